// The browser's side of the tilt (WebPlatform::watchTilt): the device's orientation events,
// passed to the game as the angles the browser reports and the screen's turn. Where the
// browser asks the player first (iOS), the question must come from a tap: when it will not ask
// at the moment the game turns the tilt on, it is put at the next tap; a refusal is passed on.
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
    answered: function (state) {
      dvTilt.permission = state === 'granted' ? 'granted' : 'denied';
      if (!dvTilt.watching) return;
      if (dvTilt.permission === 'granted') dvTilt.listen();
      else dvTilt.refuse();
    },
    // The question put inside the player's tap, as such a browser requires.
    ask: function () {
      window.removeEventListener('touchend', dvTilt.ask, true);
      if (dvTilt.permission !== 'asking') return;
      if (!dvTilt.watching) {
        dvTilt.permission = ''; // the pads were chosen again meanwhile: no question
        return;
      }
      DeviceOrientationEvent.requestPermission().then(dvTilt.answered, function () {
        dvTilt.answered('denied');
      });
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
    // Outside a tap a browser answers at once only what it already knows (Chromium grants,
    // iOS remembers an earlier answer); else it refuses the question, which then waits for the
    // next tap. Only iOS asks, and a finger's lift is a tap there.
    dvTilt.permission = 'asking';
    DeviceOrientationEvent.requestPermission().then(dvTilt.answered, function () {
      if (dvTilt.permission !== 'asking') return;
      window.addEventListener('touchend', dvTilt.ask, true);
    });
  },
});
