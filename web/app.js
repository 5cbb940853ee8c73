// The page as an app: a full-screen control, and a service worker that keeps the site for a
// start without a network and lets it be installed.
'use strict';
self.KH_app = function(words, refocus) {
  const full = document.getElementById('fullscreen');
  if (document.fullscreenEnabled) {
    const label = () => {
      full.textContent = document.fullscreenElement ? words.leaveFullscreen : words.fullscreen;
      full.setAttribute('aria-pressed', String(!!document.fullscreenElement));
    };
    full.addEventListener('click', () => {
      const done = document.fullscreenElement ? document.exitFullscreen()
                                              : document.documentElement.requestFullscreen();
      Promise.resolve(done).catch(() => {}).then(refocus);
    });
    document.addEventListener('fullscreenchange', label);
    label();
    full.hidden = false;
  }
  // Registered once the game runs, so that its files come first; what they left in the
  // browser's cache is what the worker keeps.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no service worker:', e));
  }
};
