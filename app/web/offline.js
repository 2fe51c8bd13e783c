// The page as an app that starts without a network: registers the service worker that keeps
// this build's files, and lets a newer build take over only as the page starts, before the
// game is loaded, never while it is played. dvOffline.start() resolves when the game may load;
// when a newer build is waiting, the page reloads into it instead.
(function () {
  'use strict';

  function start() {
    if (!('serviceWorker' in navigator)) return Promise.resolve();
    return navigator.serviceWorker
      .register('service-worker.js')
      .then(function (registration) {
        var waiting = registration.waiting;
        if (!waiting || !navigator.serviceWorker.controller) return;
        return new Promise(function () {
          navigator.serviceWorker.addEventListener('controllerchange', function () {
            location.reload();
          });
          waiting.postMessage('take-over');
        });
      })
      .catch(function (e) {
        // The game still plays, only not offline (a browser that keeps no workers here).
        console.warn('Dairy Valley will not start offline: ' + e.message);
      });
  }

  window.dvOffline = { start: start };
})();
