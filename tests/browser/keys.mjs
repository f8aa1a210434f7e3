// The player's keys on the page (web/page/keys.js): the key event a key of SDL's name sends, as
// SDL reads it (the code for its place, the keyCode for its key), and the key a touch button
// presses for an action, which must be one the game has for that action.
import { keyEvent, touchKey } from '../../web/page/keys.js';
import { check, failures } from './harness.mjs';

const events = [
  // SDL's name, key, code, keyCode, location
  ['B', 'b', 'KeyB', 66, 0],
  ['Z', 'z', 'KeyZ', 90, 0],
  ['7', '7', 'Digit7', 55, 0],
  ['Keypad 2', '2', 'Numpad2', 98, 3],
  ['Keypad +', '+', 'NumpadAdd', 107, 3],
  ['Down', 'ArrowDown', 'ArrowDown', 40, 0],
  ['Left', 'ArrowLeft', 'ArrowLeft', 37, 0],
  ['Return', 'Enter', 'Enter', 13, 0],
  ['Escape', 'Escape', 'Escape', 27, 0],
  ['Pause', 'Pause', 'Pause', 19, 0],
  ['Space', ' ', 'Space', 32, 0],
  ['F12', 'F12', 'F12', 123, 0],
  ['Right Shift', 'Shift', 'ShiftRight', 16, 2],
  [';', ';', 'Semicolon', 186, 0],
];
for (const [name, key, code, keyCode, location] of events) {
  const e = keyEvent(name);
  check(e !== null && e.key === key && e.code === code && e.keyCode === keyCode && e.which === keyCode &&
        e.location === location, `keys: "${name}" is sent as ${key} ${code} ${keyCode} (${JSON.stringify(e)})`);
}
for (const name of ['b', 'Hyperdrive', 'F13', '', 'toString', 'Keypad 10'])
  check(keyEvent(name) === null, `keys: no key event for "${name}"`);

const touches = [
  // what, the action's keys, the button's own key, the key it presses
  ['the defaults keep the arrow', ['J', 'Down', 'Keypad 2'], 'Down', 'Down'],
  ['the player\'s keys without the arrow: their first', ['B'], 'Down', 'B'],
  ['the arrow among the player\'s keys stays', ['B', 'Down'], 'Down', 'Down'],
  ['a first key no event carries is passed over', ['Hyperdrive', 'Keypad 5'], 'Left', 'Keypad 5'],
  ['no key an event carries: none', ['Hyperdrive'], 'Left', null],
];
for (const [what, names, own, pressed] of touches)
  check(touchKey(names, own) === pressed, `touch: ${what} (${touchKey(names, own)})`);
process.exit(failures.length ? 1 : 0);
