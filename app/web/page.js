// The page around the game: checks that the browser can run it, shows a loading bar while the
// game downloads, lets one page of the game play at a time, asks for full screen in landscape
// on the player's first tap, and lets sound start on the first touch, click or key (browsers
// refuse both before a gesture). window.dairyValley.ready resolves at the game's first frame
// (page_console.js adds the console) and rejects with the reason when the game cannot start.
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  var elsewhere = document.getElementById('elsewhere');
  var playHere = document.getElementById('play-here');

  var settle = {};
  var ready = new Promise(function (resolve, reject) {
    settle.resolve = resolve;
    settle.reject = reject;
  });
  // Whoever awaits it hears of a failure; the page itself shows it.
  ready.catch(function () {});
  window.dairyValley = { ready: ready };

  function show(text, usage) {
    loading.hidden = true;
    message.textContent = text;
    if (usage) {
      var pre = document.createElement('pre');
      pre.textContent = usage;
      message.appendChild(pre);
    }
    message.hidden = false;
  }

  // The game cannot start: the page says why, and so does `ready`; another page may play.
  function fail(text, usage) {
    show(text, usage);
    settle.reject(new Error(text));
    if (releaseLock) releaseLock();
  }

  var tooOld = ', which this browser does not have. This browser is too old for the game: ' +
    'please open this page in a current browser.';
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiateStreaming !== 'function') {
    fail('Dairy Valley needs WebAssembly' + tooOld);
    return;
  }
  if (typeof WebGL2RenderingContext === 'undefined') {
    fail('Dairy Valley needs WebGL 2' + tooOld);
    return;
  }
  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('Dairy Valley needs WebGL 2, which this browser has turned off. ' +
      'Please turn hardware acceleration on, or open this page in another browser.');
    return;
  }

  function progress(fraction) {
    fill.style.width = Math.round(Math.min(1, Math.max(0, fraction)) * 100) + '%';
  }

  // The game's flags come from the address: ?arg=--level&arg=3
  var args = new URLSearchParams(location.search).getAll('arg');

  // The notch's and the system bars' insets, in CSS pixels, as the probe's padding reads them
  // (page.css): left, top, right, bottom.
  var probe = document.getElementById('safe-area-probe');
  function safeArea() {
    var style = getComputedStyle(probe);
    return [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map(
      function (v) {
        return Math.round((parseFloat(v) || 0) * 10) / 10;
      }
    );
  }
  // A --safe-area flag in the address stands for the screen's own insets (tests); otherwise
  // the game starts with the screen's and hears of every change, as a phone turns.
  var ownSafeArea = args.indexOf('--safe-area') < 0;
  var insets = safeArea();
  if (ownSafeArea && insets.some(Boolean)) args.push('--safe-area', insets.join(','));
  function followSafeArea() {
    var now = safeArea();
    if (now.join() === insets.join()) return;
    insets = now;
    window.Module.ccall('dv_set_safe_area', null, ['number', 'number', 'number', 'number'], now);
  }

  // What the game printed before it started: the usage when it refuses its flags.
  var printed = [];
  var started = false;

  // Compiles the game's code while it downloads, with the download's progress on the bar.
  function instantiateWasm(imports, done) {
    fetch('dairy-valley.wasm', { credentials: 'same-origin' })
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        // Content-Length counts compressed bytes when the server compresses: the bar then
        // fills early, and is full at the end either way.
        var total = Number(response.headers.get('Content-Length')) || 0;
        var got = 0;
        var counted = response.body.pipeThrough(
          new TransformStream({
            transform: function (chunk, out) {
              got += chunk.length;
              if (total) progress(got / total);
              out.enqueue(chunk);
            },
          })
        );
        var wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.instantiateStreaming(wasm, imports);
      })
      .then(function (result) {
        progress(1);
        done(result.instance, result.module);
      })
      .catch(function (e) {
        if (e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError) {
          fail('Dairy Valley needs a WebAssembly feature that this browser does not have (' +
            e.message + '). This browser is too old for the game: ' +
            'please open this page in a current browser.');
        } else {
          fail('Dairy Valley could not load (' + e.message + '). Please reload the page.');
        }
      });
    return {};
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    maxPixelRatio: 2,
    instantiateWasm: instantiateWasm,
    print: function (text) {
      if (!started) printed.push(text);
      console.log(text);
    },
    printErr: function (text) {
      if (!started) printed.push(text);
      console.warn(text);
    },
    onRuntimeInitialized: function () {
      requestAnimationFrame(function () {
        loading.hidden = true;
      });
      if (ownSafeArea) window.addEventListener('resize', followSafeArea);
    },
    onAbort: function (what) {
      fail('Dairy Valley stopped (' + what + '). Please reload the page.');
    },
    // main_web.cpp: the game refused its flags and has printed why (or its usage, for --help).
    dairyValleyRefused: function () {
      fail('Dairy Valley cannot start with this address.', printed.join('\n'));
    },
    // page_console.cpp, after the game's first frame.
    dairyValleyDrawn: function () {
      started = true;
      printed = [];
      settle.resolve(performance.now());
    },
    // storage.js: only the page that holds the lock writes saves.
    ownsSaves: function () {
      return holding;
    },
  };

  // One game at a time per browser: the page that holds the lock plays and saves. Any other
  // shows a card over the canvas, whose button takes the lock; the page that had it stops
  // saving and shows the same card. A browser without locks (a page served over plain http
  // from another machine) plays every page as before.
  var lockName = 'dairy-valley';
  var holding = !navigator.locks;
  var waiting = null; // the request queued at start, until the lock is granted or taken
  var releaseLock = null;

  function lostLock() {
    holding = false;
    elsewhere.hidden = false;
    if (window.Module.pauseMainLoop) window.Module.pauseMainLoop();
  }

  // Resolves once this page holds the lock; losing it later shows the card. A browser that
  // refuses the page its locks (an opaque origin) plays it as one without them.
  function takeLock(options) {
    return new Promise(function (granted) {
      navigator.locks
        .request(lockName, options, function () {
          holding = true;
          granted();
          // Held for the page's life, unless the game cannot start.
          return new Promise(function (release) {
            releaseLock = release;
          });
        })
        .catch(function (e) {
          if (e.name !== 'AbortError') {
            holding = true;
            granted();
          } else if (!(options.signal && options.signal.aborted)) {
            lostLock(); // taken by another page
          }
        });
    });
  }

  // A page reloaded waits a moment for its previous self to let go before it shows the card.
  function lockAtStart() {
    if (holding) return Promise.resolve();
    waiting = new AbortController();
    var card = setTimeout(lostLock, 500);
    return takeLock({ signal: waiting.signal }).then(function () {
      clearTimeout(card);
      waiting = null;
      elsewhere.hidden = true;
    });
  }

  var startGame;
  var gameMayStart = new Promise(function (resolve) {
    startGame = resolve;
  });

  playHere.addEventListener('click', function () {
    if (waiting) waiting.abort();
    waiting = null;
    takeLock({ steal: true }).then(function () {
      if (!script.parentNode) {
        elsewhere.hidden = true;
        startGame();
        return;
      }
      // This page's copy of the saves is stale: it starts again from the saved ones, writing
      // nothing as it goes.
      holding = false;
      location.reload();
    });
  });

  function firstGesture() {
    var root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root
        .requestFullscreen({ navigationUI: 'hide' })
        .then(function () {
          if (screen.orientation && screen.orientation.lock)
            return screen.orientation.lock('landscape');
        })
        .catch(function () {});
    }
  }

  // Every gesture may resume the sound: a browser can suspend it again (a call, a hidden tab).
  function resumeSound() {
    var sdl = window.Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended')
      sdl.audioContext.resume();
  }

  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
  // A phone's first tap; a desktop browser's window stays as the player has it.
  window.addEventListener('touchend', firstGesture, { capture: true, once: true });
  // No pinch zoom on browsers that ignore the canvas's touch-action.
  document.addEventListener('gesturestart', function (e) {
    e.preventDefault();
  });

  var script = document.createElement('script');
  script.src = 'dairy-valley.js';
  script.onerror = function () {
    fail('Dairy Valley could not load. Please reload the page.');
  };
  lockAtStart().then(startGame);
  Promise.all([window.dvOffline.start(), gameMayStart]).then(function () {
    document.body.appendChild(script);
  });
})();
