// Where the page puts the game (web/page/fit.js), case by case: the size in CSS pixels, crisp or
// smoothed, and every edge on a whole device pixel.
import { fitPicture } from '../../web/page/fit.js';
import { check, failures } from './harness.mjs';

const game = { width: 798, height: 602 };
const cases = [
  // what, area (CSS pixels), device pixels a CSS pixel, expected width x height (CSS), crisp
  ['a phone sideways, smoothed to the height', { left: 0, top: 0, width: 844, height: 390 }, 3, [517, 390], false],
  ['a large window, twice the pixels', { left: 0, top: 0, width: 1700, height: 1300 }, 1, [1596, 1204], true],
  ['exactly twice the pixels', { left: 0, top: 0, width: 1596, height: 1204 }, 1, [1596, 1204], true],
  ['a pixel short of twice, smoothed', { left: 0, top: 0, width: 1595, height: 1204 }, 1, [1595, 1203], false],
  ['a screen at 1.25 with room for 2.1 times: smoothed, 2 device pixels would show it smaller',
   { left: 0, top: 0, width: 1700, height: 1300 }, 1.25, [1700, 1603 / 1.25], false],
  ['a screen at 1.25 with room for 2.5 times: 3 device pixels a pixel', { left: 0, top: 0, width: 2000, height: 1600 }, 1.25, [1915.2, 1444.8], true],
  ['a screen at 1.25 short of twice: smoothed', { left: 0, top: 0, width: 1536, height: 1000 }, 1.25, [1657 / 1.25, 1000], false],
  ['a screen at 2 short of twice: smoothed', { left: 0, top: 0, width: 900, height: 700 }, 2, [900, 679], false],
  ['a screen at 3 with room for twice: 6 device pixels a pixel', { left: 0, top: 0, width: 1700, height: 1300 }, 3, [1596, 1204], true],
  ['a tablet at 3 beside its controls: smoothed, filling', { left: 166, top: 0, width: 692, height: 768 }, 3, [692, 1566 / 3], false],
  ['an area from a fraction of a device pixel', { left: 126.5, top: 0.2, width: 591, height: 390 }, 3, [1550 / 3, 1169 / 3], false],
  ['the splash, its own size', { left: 0, top: 0, width: 1000, height: 700 }, 1, [940, 700], false, { width: 799, height: 595 }],
];
for (const [what, area, ratio, [width, height], crisp, picture = game] of cases) {
  const p = fitPicture(picture, area, ratio);
  const whole = (v) => Math.abs(v * ratio - Math.round(v * ratio)) < 1e-6;
  check(Math.abs(p.width - width) < 1e-6 && Math.abs(p.height - height) < 1e-6 && p.crisp === crisp &&
        [p.left, p.top, p.width, p.height].every(whole) &&
        p.left >= area.left && p.top >= area.top - 1e-9 &&
        p.left + p.width <= area.left + area.width + 1e-9 && p.top + p.height <= area.top + area.height + 1e-9,
        `fit: ${what} (${JSON.stringify(p)})`);
}
check(fitPicture(game, { left: 0, top: 0, width: 0, height: 300 }, 1).width === 0, 'fit: an empty area holds nothing');
process.exit(failures.length ? 1 : 0);
