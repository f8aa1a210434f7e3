// The player's keys on the page. The program tells the page each action's keys by SDL's names (the
// settings' names: "B", "Keypad 2", "Left Shift"); the help line names them, and a touch button
// presses a key its action has. A key is pressed as a real key of that name sends it: the key, the
// code (where the key lies, which SDL reads as its scancode) and the older keyCode (which SDL
// reads as its key); a name no key event here can carry gives null.

const named = {
  Up: ['ArrowUp', 'ArrowUp', 38], Down: ['ArrowDown', 'ArrowDown', 40],
  Left: ['ArrowLeft', 'ArrowLeft', 37], Right: ['ArrowRight', 'ArrowRight', 39],
  Return: ['Enter', 'Enter', 13], Escape: ['Escape', 'Escape', 27], Pause: ['Pause', 'Pause', 19],
  Space: [' ', 'Space', 32], Tab: ['Tab', 'Tab', 9], Backspace: ['Backspace', 'Backspace', 8],
  Insert: ['Insert', 'Insert', 45], Delete: ['Delete', 'Delete', 46], Home: ['Home', 'Home', 36],
  End: ['End', 'End', 35], PageUp: ['PageUp', 'PageUp', 33], PageDown: ['PageDown', 'PageDown', 34],
  CapsLock: ['CapsLock', 'CapsLock', 20],
  'Left Shift': ['Shift', 'ShiftLeft', 16, 1], 'Right Shift': ['Shift', 'ShiftRight', 16, 2],
  'Left Ctrl': ['Control', 'ControlLeft', 17, 1], 'Right Ctrl': ['Control', 'ControlRight', 17, 2],
  'Left Alt': ['Alt', 'AltLeft', 18, 1], 'Right Alt': ['Alt', 'AltRight', 18, 2],
  ';': [';', 'Semicolon', 186], '=': ['=', 'Equal', 187], ',': [',', 'Comma', 188],
  '-': ['-', 'Minus', 189], '.': ['.', 'Period', 190], '/': ['/', 'Slash', 191],
  '`': ['`', 'Backquote', 192], '[': ['[', 'BracketLeft', 219], '\\': ['\\', 'Backslash', 220],
  ']': [']', 'BracketRight', 221], "'": ["'", 'Quote', 222],
  'Keypad *': ['*', 'NumpadMultiply', 106, 3], 'Keypad +': ['+', 'NumpadAdd', 107, 3],
  'Keypad -': ['-', 'NumpadSubtract', 109, 3], 'Keypad .': ['.', 'NumpadDecimal', 110, 3],
  'Keypad /': ['/', 'NumpadDivide', 111, 3],
};

function fieldsOf(name) {
  if (Object.prototype.hasOwnProperty.call(named, name)) return named[name];
  let match;
  if (/^[A-Z]$/.test(name)) return [name.toLowerCase(), `Key${name}`, name.charCodeAt(0)];
  if (/^[0-9]$/.test(name)) return [name, `Digit${name}`, 48 + Number(name)];
  if ((match = /^Keypad ([0-9])$/.exec(name))) return [match[1], `Numpad${match[1]}`, 96 + Number(match[1]), 3];
  if ((match = /^F([1-9]|1[0-2])$/.exec(name))) return [name, name, 111 + Number(match[1])];
  return null;
}

// The key event's fields for the key SDL calls `name`, or null.
export function keyEvent(name) {
  const fields = fieldsOf(name);
  if (!fields) return null;
  const [key, code, keyCode, location = 0] = fields;
  return { key, code, keyCode, which: keyCode, location };
}

// The key a touch button presses for an action whose keys are `names`: its own key while the
// action still has it (the defaults do), else the first of the player's keys an event can carry;
// null when none can.
export function touchKey(names, own) {
  if (names.includes(own)) return own;
  return names.find((name) => keyEvent(name) !== null) ?? null;
}

// Follows the player's keys as the program tells them, now and at every save: the help line names
// each action's first key where the player chose the keys (its arrow stays for the defaults), and
// the touch button of the action presses a key the game has for it.
// actions: [{ keys: 'bomb' | 'faster', shown: the help line's element, button, own: SDL's name of
// the button's own key }].
export function followPlayerKeys(module, actions) {
  const show = (chosen) => {
    for (const { keys, shown, button, own } of actions) {
      const names = chosen[keys];
      if (!shown.dataset.defaultText) shown.dataset.defaultText = shown.textContent;
      shown.textContent = chosen[`${keys}Own`] && names[0] ? names[0] : shown.dataset.defaultText;
      button.dataset.key = touchKey(names, own) ?? own;
    }
  };
  module.onPlayerKeys = show;
  if (module.playerKeys) show(module.playerKeys);
}
