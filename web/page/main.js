// The page around the game: fitting it to the window, full screen, the touch controls, sound on
// the first touch, play with no network, the replay links and the runs kept, and the player's
// keys. The shell's own script loads the game and reports its errors.
import { fitCanvas, fullScreenSwitch } from './layout.js';
import { touchControls } from './touch.js';
import { keepOffline } from './offline.js';
import { unlockSound } from './sound.js';
import { replayLinks } from './replays.js';
import { keepRunsAsPlayed, keptRuns } from './keptruns.js';
import { followPlayerKeys } from './keys.js';

const canvas = document.getElementById('canvas');
const fullScreen = document.getElementById('fullscreen');

fitCanvas(canvas, document.getElementById('stage'), document.getElementById('field'));
fullScreenSwitch(fullScreen, canvas);
// On a touch screen the full-screen button joins the controls, the keys' line being hidden.
touchControls([...document.querySelectorAll('.pad button[data-key]')], () => {
  document.getElementById('right').append(fullScreen);
});
unlockSound(window.Module);
const runs = keptRuns();
keepRunsAsPlayed(window.Module, runs);
replayLinks(window.Module, document.getElementById('save-run'),
            document.getElementById('open-run'), document.getElementById('status'), runs.newest);
followPlayerKeys(window.Module, [
  { keys: 'bomb', shown: document.getElementById('bomb-key'),
    button: document.querySelector('#right [data-key="Down"]'), own: 'Down' },
  { keys: 'faster', shown: document.getElementById('faster-key'),
    button: document.querySelector('#left [data-key="Left"]'), own: 'Left' },
]);
keepOffline();
