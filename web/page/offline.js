// The page keeps its files for play with no network: the service worker (sw.js, written by the
// build with the list of the page's files and a name made from their contents) stores them at the
// first visit and answers from its store. A new build's worker takes over at once and tells the
// pages of the old one: a page still loading or on its splash reloads into the new build, a game
// in play goes on with the files it has.
export function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const worker = navigator.serviceWorker;
  worker.addEventListener('message', (event) => {
    const state = document.body.dataset.state;
    if (event.data === 'new build' && (!state || state === 'splash')) location.reload();
  });
  worker.startMessages();
  const register = () => worker.register('sw.js').catch((error) => {
    console.warn(`The page cannot be kept for offline play: ${error.message}`);
  });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
