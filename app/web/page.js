// The page around the game: checks for WebGL 2, shows a loading bar while the game downloads,
// asks for full screen in landscape on the player's first tap, and lets sound start on the
// first touch, click or key (browsers refuse both before a gesture).
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function show(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  function progress(fraction) {
    fill.style.width = Math.round(Math.min(1, Math.max(0, fraction)) * 100) + '%';
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    show('Dairy Valley needs WebGL 2, which this browser does not offer. ' +
      'Please open this page in a current browser, with hardware acceleration on.');
    return;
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
        show('Dairy Valley could not load (' + e.message + '). Please reload the page.');
      });
    return {};
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    maxPixelRatio: 2,
    instantiateWasm: instantiateWasm,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    onRuntimeInitialized: function () {
      requestAnimationFrame(function () {
        loading.hidden = true;
      });
      if (ownSafeArea) window.addEventListener('resize', followSafeArea);
    },
    onAbort: function (what) {
      show('Dairy Valley stopped (' + what + '). Please reload the page.');
    },
  };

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
  // No pinch zoom on browsers that ignore the viewport's user-scalable=no.
  document.addEventListener('gesturestart', function (e) {
    e.preventDefault();
  });

  var script = document.createElement('script');
  script.src = 'dairy-valley.js';
  script.onerror = function () {
    show('Dairy Valley could not load. Please reload the page.');
  };
  window.dvOffline.start().then(function () {
    document.body.appendChild(script);
  });
})();
