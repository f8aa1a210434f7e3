// The help line's replay links: "Save the last run" downloads the run in play as a .replay file,
// "Play a replay" opens one and the game plays it in the canvas (Esc ends it). Before the game has
// a run, the newest kept in the page's storage is saved (`kept`).
export function replayLinks(module, save, open, status, kept = () => '') {
  // Keys go back to the game, not to the button just clicked (Enter would click it again).
  const backToGame = () => document.getElementById('canvas').focus();
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.replay';
  picker.hidden = true;
  open.after(picker);

  // The last download's address stays until the next one: a browser may start the download well
  // after the click (Safari does), and an address revoked by then downloads nothing.
  let saved = null;
  save.addEventListener('click', () => {
    const text = (module.ccall ? module.ccall('vortan_last_run', 'string', [], []) : '') || kept();
    if (!text) {
      status.textContent = 'No run yet: start a game first.';
      backToGame();
      return;
    }
    if (saved) URL.revokeObjectURL(saved);
    saved = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = saved;
    link.download = 'vortan-last.replay';
    link.click();
    backToGame();
  });

  open.addEventListener('click', () => picker.click());
  picker.addEventListener('change', async () => {
    const file = picker.files[0];
    picker.value = '';
    if (!file || !module.ccall) return;
    status.textContent = await play(module, file);
    backToGame();
  });
}

// Plays the file; what the player is told, '' when it plays. The game takes the file's bytes
// through its heap, and only up to its largest replay: a larger file is refused before it is read.
async function play(module, file) {
  const largest = module.ccall('vortan_replay_largest', 'number', [], []);
  const tooLarge = `${file.name}: This file is too large to be a replay (over ${largest} bytes).`;
  if (file.size > largest) return tooLarge;
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    // Moved or deleted since it was picked, or refused by the system: the game goes on.
    return `${file.name}: The file cannot be read (${error.message || error.name}).`;
  }
  if (bytes.length > largest) return tooLarge;  // it grew since it was picked
  module.vortanReplay = bytes;
  const message = module.ccall('vortan_play_replay', 'string', ['number'], [bytes.length]);
  delete module.vortanReplay;
  return message ? `${file.name}: ${message}` : '';
}
