// The player's recent runs in the page's storage, as the desktop keeps them in its runs folder: a
// reload or a closed tab loses none. A run is put away as the page is hidden or closed, as the
// game ends, and as a replay takes the canvas; bounded: the last few runs, each and all together
// capped, the oldest going first. The storage may be missing or refuse any call (a private
// window, storage switched off, full): every call is guarded, and the run in memory stays.
const kName = 'vortan.runs';
const kKept = 5;
const kRunChars = 1 << 20;
const kAllChars = 3 << 20;

function readRuns(storage) {
  try {
    const runs = JSON.parse(storage().getItem(kName) || '[]');
    return Array.isArray(runs) ? runs.filter((run) => run && typeof run.text === 'string') : [];
  } catch {
    return [];
  }
}

// The same run, grown: all of the older text but its ending (the count of ticks, the last line)
// begins the newer.
function sameRun(older, newer) {
  return newer.startsWith(older.slice(0, older.lastIndexOf('ticks ')));
}

export function keptRuns(storage = () => window.localStorage) {
  const page = `${Date.now()}-${Math.random()}`;
  return {
    keep(text) {
      if (!text || text.length > kRunChars) return;
      const runs = readRuns(storage);
      const last = runs[runs.length - 1];
      if (last && last.text === text) return;
      if (last && last.page === page && sameRun(last.text, text)) runs.pop();
      runs.push({ page, text });
      while (runs.length > kKept) runs.shift();
      while (runs.length > 1 && JSON.stringify(runs).length > kAllChars) runs.shift();
      // A storage that refuses the whole may take the newer runs alone.
      while (runs.length) {
        try {
          storage().setItem(kName, JSON.stringify(runs));
          return;
        } catch {
          runs.shift();
        }
      }
    },
    newest() {
      const runs = readRuns(storage);
      return runs.length ? runs[runs.length - 1].text : '';
    },
  };
}

// Puts the game's last run away whenever it might be lost, or another takes its place.
export function keepRunsAsPlayed(module, runs) {
  const lastRun = () => (module.ccall ? module.ccall('vortan_last_run', 'string', [], []) : '');
  const keep = () => {
    try {
      runs.keep(lastRun());
    } catch {
      // The game is not there yet, or has failed: nothing to keep.
    }
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keep();
  });
  window.addEventListener('pagehide', keep);
  const onGameState = module.onGameState;
  module.onGameState = (state) => {
    // Once the game's own step is over: the state is told from inside it.
    if (state === 'ended' || state === 'game') setTimeout(keep, 0);
    if (onGameState) onGameState(state);
  };
}
