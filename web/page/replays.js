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

  save.addEventListener('click', () => {
    const text = (module.ccall ? module.ccall('vortan_last_run', 'string', [], []) : '') || kept();
    if (!text) {
      status.textContent = 'No run yet: start a game first.';
      backToGame();
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = 'vortan-last.replay';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    backToGame();
  });

  open.addEventListener('click', () => picker.click());
  picker.addEventListener('change', async () => {
    const file = picker.files[0];
    picker.value = '';
    if (!file || !module.ccall) return;
    const message = module.ccall('vortan_play_replay', 'string', ['string'], [await file.text()]);
    status.textContent = message ? `${file.name}: ${message}` : '';
    backToGame();
  });
}
