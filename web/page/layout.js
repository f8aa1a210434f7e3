// The game fits the page: the canvas keeps its own pixels (the splash's, then the game's) and the
// page scales it into the field, the part of the window the controls and texts leave, following
// every change of the window's size, the device's turn and its pixel ratio. The page never
// scrolls: everything lives in the window as it is.
import { fitPicture } from './fit.js';

export function fitCanvas(canvas, stage, field) {
  // The canvas is 0 x 0 between the splash and the game window: the last picture's size holds.
  let picture = { width: canvas.width, height: canvas.height };

  function layout() {
    if (canvas.width > 0 && canvas.height > 0) picture = { width: canvas.width, height: canvas.height };
    const area = field.getBoundingClientRect();
    const place = fitPicture(picture, area, window.devicePixelRatio || 1);
    if (place.width === 0) return;
    stage.style.left = `${place.left - area.left}px`;
    stage.style.top = `${place.top - area.top}px`;
    stage.style.width = `${place.width}px`;
    stage.style.height = `${place.height}px`;
    stage.classList.toggle('crisp', place.crisp);
  }

  new ResizeObserver(layout).observe(field);
  window.addEventListener('resize', layout);
  new MutationObserver(layout).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });
  // A change of pixel ratio alone (a zoom, a move to another screen) need not resize the field.
  (function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => { layout(); watchRatio(); }, { once: true });
  })();
  layout();
}

// Full screen for the whole page, so that the controls come along: the button, and Alt+Enter as
// in the desktop game. F11 stays the browser's own (a larger window, which the page fits); the
// game never sees those keys, as on the desktop, where they are the window's.
export function fullScreenSwitch(button, canvas) {
  const root = document.documentElement;
  if (!document.fullscreenEnabled || !root.requestFullscreen) {
    button.hidden = true;
    return;
  }
  function toggle() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});  // a phone that does not turn by itself, or a refusal: the page fits anyway
  }
  button.addEventListener('click', () => {
    toggle();
    canvas.focus();  // the keys go on to the game, not to this button
  });
  document.addEventListener('fullscreenchange', () => {
    button.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
  });
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      e.stopPropagation();
      if (!e.repeat) toggle();
    } else if (e.key === 'F11') {
      e.stopPropagation();
    }
  }, { capture: true });
  window.addEventListener('keyup', (e) => {
    if ((e.key === 'Enter' && e.altKey) || e.key === 'F11') e.stopPropagation();
  }, { capture: true });
}
