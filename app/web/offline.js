// The page as an app that starts without a network: registers the service worker that keeps
// this build's files, and lets a newer build take over only as the page starts, before the
// game is loaded, never while it is played. dvOffline.start() resolves when the game may load;
// when a newer build is already waiting in the browser, the page reloads into it instead.
// Nothing here waits on the network: registering (which checks for a new build, and waits for
// one downloading) goes on in the background, and the page starts from the build it has.
(function () {
  'use strict';

  // A newer build that the browser holds ready takes over within this time, or the page starts
  // with the one it has (Chromium can keep the old build's worker until it has been idle for
  // 30 s) and the new one takes over at a later start.
  var takeOverMs = 3000;

  function register() {
    navigator.serviceWorker.register('service-worker.js').catch(function (e) {
      // The game still plays, only not offline (a browser that keeps no workers here).
      console.warn('Dairy Valley will not start offline: ' + e.message);
    });
  }

  function takeOver(waiting) {
    return new Promise(function (resolve) {
      var reload = function () {
        location.reload();
      };
      navigator.serviceWorker.addEventListener('controllerchange', reload);
      waiting.postMessage('take-over');
      // Once the game loads, nothing reloads it under the player.
      setTimeout(function () {
        navigator.serviceWorker.removeEventListener('controllerchange', reload);
        resolve();
      }, takeOverMs);
    });
  }

  function start() {
    if (!('serviceWorker' in navigator)) return Promise.resolve();
    return navigator.serviceWorker
      .getRegistration()
      .then(function (registration) {
        var waiting = registration && registration.waiting;
        if (waiting && navigator.serviceWorker.controller) return takeOver(waiting).then(register);
        register();
      })
      .catch(function () {
        register();
      });
  }

  window.dvOffline = { start: start };
})();
