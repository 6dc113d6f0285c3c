// The page around the game: it takes the one tab lock, loads the saved store from IndexedDB,
// registers the web font, then starts the game; it forwards touches, the mouse, resizes and
// going hidden to it, and copies the store back to IndexedDB when the game has written. Above
// the game sit the speaker button and a menu that saves the tank to a file or loads one.
//
// The site build joins the page's parts in this order into one function of the served script:
// shared.js, words.js, storage.js, lock.js, input.js, dialogs.js, controls.js, language.js,
// hooks.js and start.js. They share that function's scope. This part holds the constants and the state they
// share.
  var LOCK_NAME = 'daphnia-tank-store';
  var DATA_DIRECTORY = '/data';
  // Writes close together are copied to IndexedDB once, this long after the first of them.
  var FLUSH_DELAY_MS = 300;
  // The backing store follows the screen's pixel ratio up to 3, and up to this many pixels.
  var MAX_PIXEL_RATIO = 3;
  var MAX_BACKING_PIXELS = 4096 * 2304;
  // The game's own screen, which it letterboxes into the canvas.
  var DESIGN_WIDTH = 750;
  var DESIGN_HEIGHT = 1334;
  // How long the game's splash stands before it gives way to the title.
  var SPLASH_SECONDS = 1;

  var canvas = document.getElementById('game');
  var message = document.getElementById('message');
  var note = document.getElementById('note');
  var started = false;
  var readyFlag = false;
  // The scene the game last showed with no fade over it ("" during a fade).
  var settledName = '';
  var resolveReady;
  var ready = new Promise(function (resolve) { resolveReady = resolve; });
  var storageState = 'memory';
