// Sound on an iPhone or an iPad: Safari lets a page start its sound only within a touch on the
// page, and the game opens its sound output on the frame after the tap that passes the splash, too
// late. So the page makes the audio context itself within the first touch, click or key (on the
// splash or on a control) and starts it there; SDL takes the context it finds in Module.SDL2
// rather than make its own. A later touch starts it again where the system stopped it (a call,
// another app's sound).
export function unlockSound(module) {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  const unlock = (event) => {
    // The keys the touch controls send are the page's own, no gesture of the player's.
    if (!event.isTrusted) return;
    module.SDL2 ??= {};
    const made = !module.SDL2.audioContext;
    if (made) module.SDL2.audioContext = new Context();
    const context = module.SDL2.audioContext;
    // A context only just made may call itself running before it has started: start it anyway.
    if (!made && context.state === 'running') return;
    context.resume().catch(() => {});
    // An older Safari starts a context only once it plays within the touch: a silent sample.
    const silence = context.createBufferSource();
    silence.buffer = context.createBuffer(1, 1, context.sampleRate);
    silence.connect(context.destination);
    silence.start(0);
  };
  // Safari counts a touch's end, not its start, as the player's gesture.
  for (const type of ['touchend', 'click', 'mousedown', 'keydown'])
    window.addEventListener(type, unlock, { capture: true, passive: true });
}
