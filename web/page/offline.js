// The page keeps its files for play with no network: the service worker (sw.js, written by the
// build with the list of the page's files and a name made from their contents) stores them at the
// first visit and answers from its store. A new build's worker takes over at once; a page still
// on its splash reloads into the new build, a game in play goes on with the files it has.
export function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const updating = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating && document.body.dataset.state !== 'game') location.reload();
  });
  const register = () => navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn(`The page cannot be kept for offline play: ${error.message}`);
  });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
