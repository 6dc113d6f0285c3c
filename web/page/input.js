// The canvas's size, and touches, the mouse, going hidden and the pixel ratio forwarded to the game.
  // Where the game's own black bars beside it (a wide screen) or above it (a tall one) have room
  // for the buttons, the game takes the whole screen and the buttons sit on its bar in the top
  // right corner. Otherwise the game is fitted below them.
  function placeControls() {
    var controls = document.getElementById('controls');
    var buttons = document.getElementById('sound').getBoundingClientRect();
    var neededWidth = window.innerWidth - buttons.left;
    var scale = Math.min(window.innerWidth / DESIGN_WIDTH, window.innerHeight / DESIGN_HEIGHT);
    var barWidth = (window.innerWidth - DESIGN_WIDTH * scale) / 2;
    var barHeight = (window.innerHeight - DESIGN_HEIGHT * scale) / 2;
    var onBar = barHeight >= controls.offsetHeight || barWidth >= neededWidth;
    document.body.classList.toggle('controls-on-bar', !controls.hidden && onBar);
  }

  function fitCanvas() {
    placeControls();
    var rect = canvas.getBoundingClientRect();
    var cssWidth = Math.max(1, rect.width);
    var cssHeight = Math.max(1, rect.height);
    var ratio = pixelRatio(cssWidth, cssHeight);
    var width = Math.max(1, Math.round(cssWidth * ratio));
    var height = Math.max(1, Math.round(cssHeight * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    if (started) Module._daphnia_view_resized(cssWidth, cssHeight, width, height);
  }

  // Browsers let sound start only inside an event that counts as the player's gesture: a key,
  // a mouse button, or a finger lifted (a finger put down does not count). Before the first of
  // them the sound waits.
  function unlockAudio() {
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (Module.daphniaWeb) Module.daphniaWeb.unlockAudio();
  }

  function pointer(phase, kind, clientX, clientY) {
    if (!started) return;
    var rect = canvas.getBoundingClientRect();
    Module._daphnia_pointer(phase, kind, clientX - rect.left, clientY - rect.top);
  }

  // Ends the finger's or the mouse button's press on the game without a tap, as when the
  // browser takes the touch; set once the game listens.
  var cancelGamePointer = function () {};

  function listenToInput() {
    var finger = null;
    var mouseDown = false;
    cancelGamePointer = function () {
      if (finger !== null) pointer(3, 1, 0, 0);
      if (mouseDown) pointer(3, 0, 0, 0);
      finger = null;
      mouseDown = false;
    };
    function tracked(event) {
      for (var i = 0; i < event.changedTouches.length; ++i) {
        if (event.changedTouches[i].identifier === finger) return event.changedTouches[i];
      }
      return null;
    }
    var options = { passive: false };
    canvas.addEventListener('touchstart', function (event) {
      event.preventDefault();
      unlockAudio();
      if (finger !== null || modalOpen() || menuTakesTouch()) return;
      var touch = event.changedTouches[0];
      finger = touch.identifier;
      pointer(0, 1, touch.clientX, touch.clientY);
    }, options);
    canvas.addEventListener('touchmove', function (event) {
      event.preventDefault();
      var touch = tracked(event);
      if (touch) pointer(1, 1, touch.clientX, touch.clientY);
    }, options);
    canvas.addEventListener('touchend', function (event) {
      event.preventDefault();
      unlockAudio();
      var touch = tracked(event);
      if (!touch) return;
      finger = null;
      pointer(2, 1, touch.clientX, touch.clientY);
    }, options);
    canvas.addEventListener('touchcancel', function (event) {
      event.preventDefault();
      var touch = tracked(event);
      if (!touch) return;
      finger = null;
      pointer(3, 1, touch.clientX, touch.clientY);
    }, options);
    canvas.addEventListener('mousedown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      unlockAudio();
      if (modalOpen() || menuTakesTouch()) return;
      mouseDown = true;
      pointer(0, 0, event.clientX, event.clientY);
    });
    window.addEventListener('mousemove', function (event) {
      if (mouseDown) pointer(1, 0, event.clientX, event.clientY);
    });
    window.addEventListener('mouseup', function (event) {
      if (event.button !== 0 || !mouseDown) return;
      mouseDown = false;
      pointer(2, 0, event.clientX, event.clientY);
    });
    window.addEventListener('keydown', unlockAudio);
    ['contextmenu', 'selectstart', 'dragstart'].forEach(function (name) {
      document.addEventListener(name, function (event) { event.preventDefault(); }, options);
    });
    // The game does not zoom (its canvas takes no browser gesture, see page.css); the page's
    // own texts and dialogs do.
    ['dblclick', 'gesturestart'].forEach(function (name) {
      canvas.addEventListener(name, function (event) { event.preventDefault(); }, options);
    });
  }

  function listenToLifecycle() {
    function hidden() {
      Module.daphniaWeb.setPageHidden(true);
      Module._daphnia_page_hidden(1);
      storage.flushNow();
    }
    function visible() {
      Module.daphniaWeb.setPageHidden(false);
      Module._daphnia_page_hidden(0);
      fitCanvas();
    }
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        hidden();
      } else {
        visible();
      }
    });
    window.addEventListener('pagehide', hidden);
    window.addEventListener('pageshow', function (event) {
      if (event.persisted && document.visibilityState === 'visible') visible();
    });
    window.addEventListener('resize', fitCanvas);
    if (window.screen && screen.orientation && screen.orientation.addEventListener) {
      screen.orientation.addEventListener('change', fitCanvas);
    }
    watchPixelRatio();
  }

  // The window moved to a screen of another density, or the page was zoomed.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    if (!query.addEventListener) return;
    query.addEventListener('change', function () {
      fitCanvas();
      watchPixelRatio();
    }, { once: true });
  }
