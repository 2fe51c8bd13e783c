// The browser's side of the tilt (WebPlatform::watchTilt): the device's orientation events,
// passed to the game as the angles the browser reports and the screen's turn. Where the
// browser asks the player first (iOS), the question must come from a tap: it is put at the next
// tap after the game turns the tilt on, and a refusal is passed on as one.
mergeInto(LibraryManager.library, {
  $dvTilt: {
    watching: false,
    permission: '', // '', 'asking', 'granted' or 'denied'
    screenDegrees: function () {
      var o = screen.orientation;
      var angle = o && typeof o.angle === 'number' ? o.angle : Number(window.orientation) || 0;
      return ((Math.round(angle / 90) * 90) % 360 + 360) % 360;
    },
    onOrientation: function (e) {
      if (typeof e.beta !== 'number' || typeof e.gamma !== 'number') return;
      ccall('dv_set_tilt', null, ['number', 'number', 'number'],
        [e.beta, e.gamma, dvTilt.screenDegrees()]);
    },
    listen: function () {
      window.addEventListener('deviceorientation', dvTilt.onOrientation);
    },
    refuse: function () {
      ccall('dv_tilt_refused', null, [], []);
    },
    // Run inside the player's tap, as the browser requires.
    ask: function () {
      window.removeEventListener('touchend', dvTilt.ask, true);
      window.removeEventListener('click', dvTilt.ask, true);
      if (dvTilt.permission !== 'asking') return;
      DeviceOrientationEvent.requestPermission().then(
        function (state) {
          dvTilt.permission = state === 'granted' ? 'granted' : 'denied';
          if (!dvTilt.watching) return;
          if (dvTilt.permission === 'granted') dvTilt.listen();
          else dvTilt.refuse();
        },
        function () {
          dvTilt.permission = 'denied';
          if (dvTilt.watching) dvTilt.refuse();
        }
      );
    },
  },

  dv_web_tilt_watch__deps: ['$dvTilt'],
  dv_web_tilt_watch: function (on) {
    dvTilt.watching = !!on;
    if (!on) {
      window.removeEventListener('deviceorientation', dvTilt.onOrientation);
      return;
    }
    if (typeof DeviceOrientationEvent === 'undefined') return; // no sensor: no readings
    if (typeof DeviceOrientationEvent.requestPermission !== 'function') {
      dvTilt.listen();
      return;
    }
    if (dvTilt.permission === 'granted') return dvTilt.listen();
    if (dvTilt.permission === 'denied') return dvTilt.refuse();
    if (dvTilt.permission === 'asking') return;
    dvTilt.permission = 'asking';
    window.addEventListener('touchend', dvTilt.ask, true);
    window.addEventListener('click', dvTilt.ask, true);
  },
});
