// The on-screen controls of a touch screen. Each button is a key of the desktop game and presses
// it as the keyboard does: a key event the game's SDL hears on the window, with the key and code a
// real key has. So a button cannot do anything its key does not, and the game has one way in for
// both. Held buttons hold their key while any finger stays on them; fingers on different buttons
// work together.
import { keyEvent } from './keys.js';

function sendKey(type, name) {
  const k = keyEvent(name);
  if (k) window.dispatchEvent(new KeyboardEvent(type, { ...k, bubbles: true, cancelable: true }));
}

// A button with data-key (SDL's name of its key, which the player's keys may change: see keys.js)
// and data-hold (held while touched) in the markup. A held key is let go as it was pressed.
function wire(button) {
  const hold = button.hasAttribute('data-hold');
  const fingers = new Set();
  let key = button.dataset.key;

  function release(e) {
    if (!fingers.delete(e.pointerId) || fingers.size > 0) return;
    button.classList.remove('down');
    if (hold) sendKey('keyup', key);
  }
  button.addEventListener('pointerdown', (e) => {
    e.preventDefault();  // no focus, no mouse events after it, no delay
    if (e.button !== 0 && e.pointerType === 'mouse') return;
    button.setPointerCapture(e.pointerId);  // a finger sliding off still holds its key
    fingers.add(e.pointerId);
    if (fingers.size > 1) return;
    button.classList.add('down');
    key = button.dataset.key;
    sendKey('keydown', key);
    if (!hold) sendKey('keyup', key);
  });
  button.addEventListener('pointerup', release);
  button.addEventListener('pointercancel', release);
  button.addEventListener('lostpointercapture', release);
  // Pressed with a keyboard or a screen reader (a click with no pointer behind it): a short press.
  button.addEventListener('click', (e) => {
    if (e.detail !== 0) return;
    const pressed = button.dataset.key;
    sendKey('keydown', pressed);
    setTimeout(() => sendKey('keyup', pressed), hold ? 150 : 0);
  });
  return () => {
    if (fingers.size === 0) return;
    fingers.clear();
    button.classList.remove('down');
    if (hold) sendKey('keyup', key);
  };
}

// Shows the controls on a touch screen: one whose main pointer is a finger, or any screen the
// moment a finger touches it.
export function touchControls(buttons, shown) {
  const root = document.documentElement;
  const show = () => {
    if (root.classList.contains('touch')) return;
    root.classList.add('touch');
    shown();
  };
  if (matchMedia('(pointer: coarse)').matches) show();
  window.addEventListener('touchstart', show, { capture: true, passive: true, once: true });

  const releases = buttons.map(wire);
  const releaseAll = () => releases.forEach((release) => release());
  // A page left with a finger down never hears it lift.
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => { if (document.hidden) releaseAll(); });
  // A long press on the game or a control is play, not a call for the browser's menu.
  document.getElementById('play').addEventListener('contextmenu', (e) => e.preventDefault());
  noZoom(document.getElementById('notice'));
}

// Safari may zoom on two fingers whatever the style's touch-action says: its pinch gestures and any
// finger's move are refused here too, but for a long message scrolling within its box.
function noZoom(scrolls) {
  for (const type of ['gesturestart', 'gesturechange']) document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => {
    if (!scrolls.contains(e.target) || e.touches.length > 1) e.preventDefault();
  }, { passive: false });
}
