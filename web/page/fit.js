// Where the game's picture sits in an area of the page, in CSS pixels: as large as fits with its
// proportions kept. Where each of its pixels can be a whole square of the device's pixels and the
// picture still shows twice its size or more, it is, drawn crisp; otherwise it fills the area,
// smoothed (on a dense screen whole squares smaller than that could leave a third of the room
// empty, for a sharpness the eye hardly sees there, and a larger window could show a smaller
// picture). Its size and place fall on whole device pixels, so the browser adds no blur of its own.
//   picture: { width, height } (the canvas's own pixels);
//   area: { left, top, width, height } (CSS pixels, from the page's top-left corner);
//   ratio: device pixels a CSS pixel.
// Returns { left, top, width, height, crisp } in CSS pixels from the page's top-left corner;
// width 0 where the area is empty.
export function fitPicture(picture, area, ratio) {
  const epsilon = 1e-6;
  const x0 = Math.ceil(area.left * ratio - epsilon);
  const y0 = Math.ceil(area.top * ratio - epsilon);
  const areaWidth = Math.floor((area.left + area.width) * ratio + epsilon) - x0;
  const areaHeight = Math.floor((area.top + area.height) * ratio + epsilon) - y0;
  if (picture.width <= 0 || picture.height <= 0 || areaWidth <= 0 || areaHeight <= 0)
    return { left: 0, top: 0, width: 0, height: 0, crisp: false };
  const scale = Math.min(areaWidth / picture.width, areaHeight / picture.height);
  const whole = Math.floor(scale + epsilon);
  const crisp = whole / ratio >= 2 - epsilon;
  const width = crisp ? picture.width * whole : Math.min(areaWidth, Math.round(picture.width * scale));
  const height = crisp ? picture.height * whole : Math.min(areaHeight, Math.round(picture.height * scale));
  return {
    left: (x0 + Math.floor((areaWidth - width) / 2)) / ratio,
    top: (y0 + Math.floor((areaHeight - height) / 2)) / ratio,
    width: width / ratio,
    height: height / ratio,
    crisp,
  };
}
