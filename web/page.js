// The page around the game: it takes the one tab lock, loads the saved store from IndexedDB,
// registers the web font, then starts the game; it forwards touches, the mouse, resizes and
// going hidden to it, and copies the store back to IndexedDB when the game has written. Above
// the game sit the speaker button and a menu that saves the tank to a file or loads one.
//
// For tests and tools, window.daphnia (read only) once the page has started:
//   ready                 a promise, resolved when the title screen can be tapped
//   isReady               true from then on
//   sceneName()           the running scene: "splash", "title", "game", "shop", "picturebook"
//   storeDump()           every saved entry: [{ key, type, value }], sorted by key; a 64-bit
//                         integer's value is a BigInt
//   storeGet(key)         the saved value of a key (a boolean, number or string), or undefined
//   sceneDump()           what the running scene draws, in the desktop player's dump-scene lines
//   designToClient(x, y)  the page position { x, y } of a design point (750 x 1334, y up)
//   spriteCentre(text)    the design point { x, y } at the centre of the top-most drawn sprite
//                         whose picture path holds the text, or null
//   storage               "persistent", "memory" (progress is not kept) or "elsewhere"
//   flushed()             a promise, resolved once every write so far has reached IndexedDB,
//                         rejected when the copy that was to carry them failed
//   frameUpdates()        { count, milliseconds }: the frame updates (the stage's ticks) so far
//                         and the time they took
//   wasmMemoryBytes()     the size of the program's memory
// and the performance marks "daphnia-runtime" (program and assets loaded), "daphnia-main" (the
// store and the font ready, the game starts) and "daphnia-title" (the title can be tapped).
(function () {
  'use strict';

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

  var canvas = document.getElementById('game');
  var message = document.getElementById('message');
  var note = document.getElementById('note');
  var started = false;
  var readyFlag = false;
  var resolveReady;
  var ready = new Promise(function (resolve) { resolveReady = resolve; });
  var storageState = 'memory';

  function show(japanese, english) {
    document.getElementById('message-ja').textContent = japanese;
    document.getElementById('message-en').textContent = english;
    message.hidden = false;
  }

  function showNote(text) {
    note.textContent = text;
    note.hidden = false;
  }

  // Copies of the data folder to IndexedDB. Each copy is one transaction whose writes are all
  // asked for before it is started, so a page that is being hidden or closed still completes
  // it; IndexedDB runs them in order. The records are those Emscripten's IDBFS loads at start.
  // Every copy writes the whole folder, so one that works after others failed leaves IndexedDB
  // holding the tank as the game holds it.
  var storage = {
    timer: 0,
    copying: 0,
    waiting: [],  // the { resolve, reject } of each flushed() not answered yet
    failed: false,
    failure: null,  // why the last copy failed, while copies fail
    database: null,
    flushSoon: function () {
      if (storageState !== 'persistent' || storage.timer) return;
      storage.timer = setTimeout(storage.flushNow, FLUSH_DELAY_MS);
    },
    flushNow: function () {
      clearTimeout(storage.timer);
      storage.timer = 0;
      if (storageState !== 'persistent') return;
      if (!storage.database) {
        // The connection is being made again; its first copy takes these writes too.
        storageRepair.reconnectSoon(0);
        return;
      }
      ++storage.copying;
      try {
        var transaction = writeSaveFiles(storage.database);
        transaction.oncomplete = function () { storage.copied(null); };
        // An abort with no error of its own (the connection closed under it) failed all the same.
        transaction.onabort = function () {
          storage.copied(transaction.error || new Error('the copy was aborted'));
        };
      } catch (error) {
        storage.copied(error);
      }
    },
    copied: function (error) {
      --storage.copying;
      if (error) {
        storageRepair.copyFailed(error);
      } else if (storage.failed) {
        storageRepair.savingWorksAgain();
      }
      storage.answerWaiting();
    },
    // Answers the flushed() promises once nothing is on its way to IndexedDB.
    answerWaiting: function () {
      if (storage.copying > 0 || storage.timer || storageRepair.opening) return;
      var waiting = storage.waiting;
      storage.waiting = [];
      var failure = storage.failed ? storage.failure : null;
      waiting.forEach(function (promise) {
        if (failure) {
          promise.reject(failure);
        } else {
          promise.resolve();
        }
      });
    },
    flushed: function () {
      if (storageState !== 'persistent') return Promise.resolve();
      if (!storage.copying && !storage.timer && !storageRepair.opening) {
        return storage.failed ? Promise.reject(storage.failure) : Promise.resolve();
      }
      return new Promise(function (resolve, reject) { storage.waiting.push({ resolve: resolve, reject: reject }); });
    }
  };

  // When a copy fails (the disk is full, or the site's storage was cleared while the game runs)
  // the browser may close the page's connection to IndexedDB, and every later copy through it
  // would fail too. So after a failure, and whenever the browser closes the connection, the
  // page opens the database again (making it anew if it was deleted) and writes the whole data
  // folder; while that fails it tries again, waiting longer each time. The note says when
  // saving fails and when it works again.
  var RECONNECT_FIRST_MS = 1000;
  var RECONNECT_LONGEST_MS = 30000;
  var RECOVERED_NOTE_MS = 6000;
  var SAVE_FAILED_NOTE = '保存できませんでした。Progress could not be saved on this device.';
  var SAVE_WORKS_NOTE = 'また 保存できるように なりました。Saving works again.';
  var storageRepair = {
    opening: false,
    timer: 0,
    delay: RECONNECT_FIRST_MS,

    // The connection the copies go through, watched for the browser closing it.
    adopt: function (database) {
      storage.database = database;
      database.onclose = function () {
        if (storage.database !== database) return;
        console.log('storage: the browser closed the connection to IndexedDB; opening it again');
        storage.database = null;
        storageRepair.reconnectSoon(0);
      };
      // Another page deletes or upgrades the database (clearing the site's data does): let go.
      database.onversionchange = function () {
        if (storage.database !== database) return;
        database.close();
        storage.database = null;
        storageRepair.reconnectSoon(0);
      };
    },

    copyFailed: function (error) {
      console.log('storage: the save could not be written to IndexedDB (' + error + ')');
      if (!storage.failed) showNote(SAVE_FAILED_NOTE);
      storage.failed = true;
      storage.failure = error instanceof Error ? error : new Error(String(error));
      if (storage.database) {
        try { storage.database.close(); } catch (e) { /* it is closed already */ }
        storage.database = null;
      }
      storageRepair.reconnectSoon(storageRepair.delay);
      storageRepair.delay = Math.min(storageRepair.delay * 2, RECONNECT_LONGEST_MS);
    },

    savingWorksAgain: function () {
      console.log('storage: saving to IndexedDB works again');
      storage.failed = false;
      storage.failure = null;
      storageRepair.delay = RECONNECT_FIRST_MS;
      showNote(SAVE_WORKS_NOTE);
      setTimeout(function () {
        if (note.textContent === SAVE_WORKS_NOTE) note.hidden = true;
      }, RECOVERED_NOTE_MS);
    },

    reconnectSoon: function (milliseconds) {
      if (storageRepair.opening || storageRepair.timer) return;
      storageRepair.timer = setTimeout(storageRepair.reconnect, milliseconds);
    },

    reconnect: function () {
      storageRepair.timer = 0;
      if (storage.database || storageRepair.opening) return;
      var IDBFS = Module.FS.filesystems.IDBFS;
      storageRepair.opening = true;
      var finished = function (database, error) {
        storageRepair.opening = false;
        if (database) {
          storageRepair.adopt(database);
          storage.flushNow();
        } else {
          storageRepair.copyFailed(error);
          storage.answerWaiting();
        }
      };
      try {
        var opened = indexedDB.open(DATA_DIRECTORY, IDBFS.DB_VERSION);
        // The database is gone (the site's data was cleared): made again as IDBFS makes it.
        opened.onupgradeneeded = function () {
          var database = opened.result;
          var records = database.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
            ? opened.transaction.objectStore(IDBFS.DB_STORE_NAME)
            : database.createObjectStore(IDBFS.DB_STORE_NAME);
          if (!records.indexNames.contains('timestamp')) records.createIndex('timestamp', 'timestamp', { unique: false });
        };
        opened.onsuccess = function () { finished(opened.result, null); };
        opened.onerror = function () { finished(null, opened.error || new Error('IndexedDB could not be opened')); };
      } catch (error) {
        finished(null, error);
      }
    }
  };

  // Starts one transaction that writes every file of the data folder and drops a journal the
  // store has since folded back into its file, so it does not come back on the next load.
  function writeSaveFiles(database) {
    var FS = Module.FS;
    var transaction = database.transaction([FS.filesystems.IDBFS.DB_STORE_NAME], 'readwrite');
    try {
      var records = transaction.objectStore(FS.filesystems.IDBFS.DB_STORE_NAME);
      var folder = FS.stat(DATA_DIRECTORY);
      records.put({ timestamp: folder.mtime, mode: folder.mode }, DATA_DIRECTORY);
      var present = {};
      FS.readdir(DATA_DIRECTORY).forEach(function (name) {
        var path = DATA_DIRECTORY + '/' + name;
        if (name === '.' || name === '..' || !FS.isFile(FS.stat(path).mode)) return;
        var file = FS.stat(path);
        records.put({ timestamp: file.mtime, mode: file.mode, contents: FS.readFile(path) }, path);
        present[name] = true;
      });
      ['store.sqlite3-wal', 'store.sqlite3-shm', 'store.sqlite3-journal'].forEach(function (name) {
        if (!present[name]) records.delete(DATA_DIRECTORY + '/' + name);
      });
    } catch (error) {
      // Half a copy must never be committed.
      try { transaction.abort(); } catch (e) { /* it was aborted already */ }
      throw error;
    }
    if (transaction.commit) transaction.commit();
    return transaction;
  }

  // One tab per origin plays; the lock is held for as long as the page lives.
  function takeLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise(function () {});
      }).catch(function (error) {
        console.log('storage: the tab lock is not available (' + error + ')');
        resolve(true);
      });
    });
  }

  // The saved store, loaded from IndexedDB into the data folder before the game opens it. When
  // the browser refuses storage the folder stays in memory and the game plays on.
  function openStorage(FS) {
    FS.mkdir(DATA_DIRECTORY);
    var refused = function (reason) {
      console.log('storage: ' + reason + '; progress will not be kept');
      storageState = 'memory';
      showNote('この端末には保存されません。Progress will not be kept in this browser.');
    };
    var indexedDBOpen = false;
    try {
      indexedDBOpen = !!window.indexedDB;
    } catch (e) {
      indexedDBOpen = false;
    }
    if (!indexedDBOpen) {
      refused('IndexedDB is not available');
      return Promise.resolve();
    }
    try {
      FS.mount(FS.filesystems.IDBFS, {}, DATA_DIRECTORY);
    } catch (error) {
      refused('the data folder cannot be mounted (' + error + ')');
      return Promise.resolve();
    }
    return new Promise(function (resolve) {
      FS.syncfs(true, function (error) {
        if (error) {
          try { FS.unmount(DATA_DIRECTORY); } catch (e) { /* it stays as it is */ }
          refused('IndexedDB refused the saved game (' + error + ')');
          resolve();
          return;
        }
        // The connection the page's copies write through, open before the game first saves.
        var opened = indexedDB.open(DATA_DIRECTORY, FS.filesystems.IDBFS.DB_VERSION);
        opened.onsuccess = function () {
          storageRepair.adopt(opened.result);
          storageState = 'persistent';
          askToKeepStorage();
          resolve();
        };
        opened.onerror = function () {
          refused('IndexedDB refused the saved game (' + opened.error + ')');
          resolve();
        };
      });
    });
  }

  // A browser may delete a site's storage: a private window when it closes, some browsers after
  // days without a visit unless the game is installed to the home screen. The page asks to keep
  // it; when the browser will not promise that, the player is told once, and the menu always
  // says how to keep the tank. Where the browser cannot be asked at all, only the menu says it.
  var STORAGE_TOLD_KEY = 'daphnia-tank-storage-advice-shown';
  var STORAGE_ADVICE_NOTE_MS = 10000;
  var STORAGE_ADVICE_NOTE = 'このブラウザは 水槽を 消すことが あります。のこしかたは メニューに。' +
    'This browser may delete the tank; the menu says how to keep it.';
  var STORAGE_ADVICE = 'このブラウザは 水槽を 消すことが あります（プライベート ウインドウは とじたとき、しばらく ' +
    'ひらかないと 消す ブラウザも あります）。のこすには ホーム画面に 追加するか、ファイルに 保存してください。 ' +
    'This browser may delete the tank: a private window does when it closes, and some browsers do after days without ' +
    'a visit. To keep it, add the game to the home screen, or save the tank to a file.';

  function showStorageAdvice(inNoteToo) {
    var advice = document.getElementById('storage-advice');
    if (advice) {
      advice.textContent = STORAGE_ADVICE;
      advice.hidden = false;
    }
    if (!inNoteToo) return;
    var told = false;
    try {
      told = localStorage.getItem(STORAGE_TOLD_KEY) === '1';
      localStorage.setItem(STORAGE_TOLD_KEY, '1');
    } catch (e) {
      told = false;
    }
    if (told || !note.hidden) return;
    showNote(STORAGE_ADVICE_NOTE);
    setTimeout(function () {
      if (note.textContent === STORAGE_ADVICE_NOTE) note.hidden = true;
    }, STORAGE_ADVICE_NOTE_MS);
  }

  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) {
      showStorageAdvice(false);
      return;
    }
    var persisted = navigator.storage.persisted ? navigator.storage.persisted() : Promise.resolve(false);
    persisted.then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (kept) {
      if (!kept) showStorageAdvice(true);
    }).catch(function (error) {
      console.log('storage: could not ask to keep the saved game (' + error + ')');
      showStorageAdvice(true);
    });
  }

  function pixelRatio(cssWidth, cssHeight) {
    var ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);
    var pixels = cssWidth * cssHeight * ratio * ratio;
    if (pixels > MAX_BACKING_PIXELS) ratio *= Math.sqrt(MAX_BACKING_PIXELS / pixels);
    return Math.max(ratio, 0.25);
  }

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

  function listenToInput() {
    var finger = null;
    var mouseDown = false;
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
      if (finger !== null || menuTakesTouch()) return;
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
      if (menuTakesTouch()) return;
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
    ['contextmenu', 'selectstart', 'dblclick', 'gesturestart', 'dragstart'].forEach(function (name) {
      document.addEventListener(name, function (event) { event.preventDefault(); }, options);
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

  // The strip above the game: the speaker and the menu that carries the tank to and from a file.
  // A picked file is checked under its own name in a folder of its own, so that the game's
  // messages name the file the player chose.
  var IMPORT_FOLDER = '/import';
  var EXPORT_PATH = '/tmp/daphnia-export.sqlite3';
  var dialog = document.getElementById('dialog');
  var menu = document.getElementById('menu');
  var menuButton = document.getElementById('menu-button');
  var soundButton = document.getElementById('sound');
  var picker = document.getElementById('load-picker');
  var dialogAnswer = null;

  function showSound() {
    var muted = Module._daphnia_sound_is_muted() !== 0;
    soundButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
    soundButton.title = muted ? 'Sound off' : 'Sound on';
    soundButton.setAttribute('aria-label', soundButton.title);
  }

  function openMenu(open) {
    menu.hidden = !open;
    menuButton.setAttribute('aria-expanded', open ? 'true' : 'false');
  }

  // A touch on the game while the menu is open only closes the menu, as outside any menu.
  function menuTakesTouch() {
    if (menu.hidden) return false;
    openMenu(false);
    return true;
  }

  // Shows a message with one button, or a question with two; `answer` is told which was chosen.
  function ask(lines, confirmLabel, cancelLabel, answer) {
    var text = document.getElementById('dialog-text');
    text.textContent = '';
    lines.forEach(function (line) {
      var paragraph = document.createElement('p');
      paragraph.textContent = line;
      text.appendChild(paragraph);
    });
    var confirm = document.getElementById('dialog-confirm');
    var cancel = document.getElementById('dialog-cancel');
    confirm.textContent = confirmLabel;
    cancel.textContent = cancelLabel || '';
    cancel.hidden = !cancelLabel;
    dialogAnswer = answer || null;
    dialog.hidden = false;
    confirm.focus();
  }

  function answerDialog(confirmed) {
    dialog.hidden = true;
    var answer = dialogAnswer;
    dialogAnswer = null;
    if (answer) answer(confirmed);
  }

  function refuse(reason) {
    ask(['読みこめませんでした。', reason], 'OK');
  }

  function removeFile(path) {
    try { Module.FS.unlink(path); } catch (e) { /* it was not there */ }
  }

  // The player's own date, for the file's name.
  function todayText() {
    var now = new Date();
    var two = function (n) { return (n < 10 ? '0' : '') + n; };
    return now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
  }

  function saveToFile() {
    var failure = Module.ccall('daphnia_export_store', 'string', ['string'], [EXPORT_PATH]);
    if (failure) {
      removeFile(EXPORT_PATH);
      ask(['保存できませんでした。', failure], 'OK');
      return;
    }
    var bytes = Module.FS.readFile(EXPORT_PATH);
    removeFile(EXPORT_PATH);
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/vnd.sqlite3' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = 'daphnia-tank-' + todayText() + '.sqlite3';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function loadFromFile(file) {
    if (storageState !== 'persistent') {
      refuse('This browser keeps no saved game, so a loaded tank would be lost at once.');
      return;
    }
    var tooLarge = Module.ccall('daphnia_store_file_size_refusal', 'string', ['string', 'number'], [file.name, file.size]);
    if (tooLarge) {
      refuse(tooLarge);
      return;
    }
    var name = file.name.replace(/[\/\x00-\x1f\x7f]/g, '_');
    if (name === '' || name === '.' || name === '..') name = 'tank.sqlite3';
    // Runs a call of the game on the picked file, from inside its folder.
    var onPicked = function (what) {
      var FS = Module.FS;
      FS.chdir(IMPORT_FOLDER);
      try {
        return Module.ccall(what, 'string', ['string'], [name]);
      } finally {
        FS.chdir('/');
      }
    };
    var forget = function () { removeFile(IMPORT_FOLDER + '/' + name); };
    file.arrayBuffer().then(function (contents) {
      var FS = Module.FS;
      if (!FS.analyzePath(IMPORT_FOLDER).exists) FS.mkdir(IMPORT_FOLDER);
      forget();
      FS.writeFile(IMPORT_FOLDER + '/' + name, new Uint8Array(contents));
      var reason = onPicked('daphnia_check_store_file');
      if (reason) {
        forget();
        refuse(reason);
        return;
      }
      ask(['この水槽を「' + file.name + '」の水槽に おきかえます。いまの水槽は このブラウザに バックアップとして のこります。',
           'The tank you play now will be replaced by the one in "' + file.name + '". It is kept as a backup in this browser\'s storage.'],
          'Replace', 'Cancel', function (confirmed) {
        if (!confirmed) {
          forget();
          return;
        }
        var failure = onPicked('daphnia_import_store');
        forget();
        // The game has stopped either way; it starts again from the lasting copy of the store.
        storage.flushNow();
        var restart = function () { whenSaved(function () { location.reload(); }); };
        if (failure) {
          ask(['読みこめませんでした。', failure], 'OK', null, restart);
          return;
        }
        show('水槽を 読みこみました。', 'The tank was loaded. Starting again…');
        restart();
      });
    }).catch(function (error) {
      forget();
      refuse(file.name + ' could not be read (' + error + ').');
    });
  }

  // Runs `then` once every write so far is in IndexedDB, however many copies that takes.
  function whenSaved(then) {
    storage.flushed().then(then, function () {
      setTimeout(function () {
        storage.flushNow();
        whenSaved(then);
      }, RECONNECT_FIRST_MS);
    });
  }

  function listenToControls() {
    showSound();
    document.getElementById('controls').hidden = false;
    fitCanvas();
    soundButton.addEventListener('click', function () {
      unlockAudio();
      Module._daphnia_set_sound_muted(Module._daphnia_sound_is_muted() !== 0 ? 0 : 1);
      showSound();
    });
    menuButton.addEventListener('click', function () { openMenu(menu.hidden); });
    document.getElementById('save-file').addEventListener('click', function () {
      openMenu(false);
      saveToFile();
    });
    document.getElementById('load-file').addEventListener('click', function () {
      openMenu(false);
      picker.value = '';
      picker.click();
    });
    picker.addEventListener('change', function () {
      if (picker.files && picker.files.length > 0) loadFromFile(picker.files[0]);
    });
    document.getElementById('dialog-confirm').addEventListener('click', function () { answerDialog(true); });
    document.getElementById('dialog-cancel').addEventListener('click', function () { answerDialog(false); });
    window.addEventListener('keydown', function (event) {
      if (event.key !== 'Escape') return;
      openMenu(false);
      if (!dialog.hidden) answerDialog(false);
    });
  }

  function storeDump() {
    if (!started) return [];
    var text = Module.UTF8ToString(Module._daphnia_store_entries());
    return text.split('\n').filter(function (line) { return line !== ''; }).map(function (line) {
      var parts = line.split('\t');
      var raw = parts.slice(2).join('\t').replace(/\\(.)/g, function (all, c) {
        return c === 't' ? '\t' : c === 'n' ? '\n' : c;
      });
      var value = raw;
      if (parts[1] === 'bool') value = raw === 'true';
      if (parts[1] === 'int' || parts[1] === 'float') value = Number(raw);
      // A 64-bit integer does not fit a JavaScript number exactly.
      if (parts[1] === 'int64') value = BigInt(raw);
      return { key: parts[0], type: parts[1], value: value };
    });
  }

  function publishHooks() {
    window.daphnia = Object.freeze({
      ready: ready,
      get isReady() { return readyFlag; },
      get storage() { return storageState; },
      sceneName: function () { return started ? Module.UTF8ToString(Module._daphnia_scene_name()) : ''; },
      storeDump: storeDump,
      frameUpdates: function () {
        return started ? { count: Module._daphnia_frame_update_count(), milliseconds: Module._daphnia_frame_update_ms() }
                       : { count: 0, milliseconds: 0 };
      },
      wasmMemoryBytes: function () { return started ? Module.HEAPU8.length : 0; },
      sceneDump: function () { return started ? Module.UTF8ToString(Module._daphnia_scene_dump()) : ''; },
      storeGet: function (key) {
        var entry = storeDump().find(function (e) { return e.key === key; });
        return entry ? entry.value : undefined;
      },
      spriteCentre: function (text) {
        if (!started) return null;
        var x = Module.ccall('daphnia_sprite_centre', 'number', ['string', 'number'], [String(text), 0]);
        var y = Module.ccall('daphnia_sprite_centre', 'number', ['string', 'number'], [String(text), 1]);
        return Number.isNaN(x) || Number.isNaN(y) ? null : { x: x, y: y };
      },
      designToClient: function (x, y) {
        var rect = canvas.getBoundingClientRect();
        return {
          x: rect.left + Module._daphnia_design_to_view(x, y, 0),
          y: rect.top + Module._daphnia_design_to_view(x, y, 1)
        };
      },
      flushed: storage.flushed
    });
  }

  // The packed assets are unpacked under /assets, file after file, so their sizes add up to the
  // package's exactly; a download cut short leaves them short. Answers why they are damaged, or ''.
  var ASSETS_FOLDER = '/assets';
  var packedAssetsSize = 0;

  function folderBytes(FS, path) {
    var total = 0;
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var child = path + '/' + name;
      var status = FS.stat(child);
      total += FS.isDir(status.mode) ? folderBytes(FS, child) : status.size;
    });
    return total;
  }

  function packedAssetsDamage(FS) {
    if (!packedAssetsSize) return '';
    var unpacked = 0;
    try {
      unpacked = folderBytes(FS, ASSETS_FOLDER);
    } catch (error) {
      return 'the packed assets cannot be read (' + error + ')';
    }
    return unpacked === packedAssetsSize ? '' : 'the packed assets hold ' + unpacked + ' of ' + packedAssetsSize + ' bytes';
  }

  function offerRepair(reason) {
    if (window.daphniaRepair) {
      window.daphniaRepair.offer(reason);
    } else {
      console.log('the game cannot start: ' + reason);
      show('ゲームを はじめられませんでした。', 'The game could not start in this browser.');
    }
  }

  function mark(name) {
    if (window.performance && performance.mark) performance.mark(name);
  }

  function launch() {
    mark('daphnia-runtime');
    var FS = Module.FS;
    takeLock().then(function (ours) {
      if (!ours) {
        storageState = 'elsewhere';
        publishHooks();
        show('ミジンコ水槽は ほかのタブで ひらいています。そちらを とじると、ここで はじまります。',
             'Daphnia Tank is already open in another tab. Close it there, and the game starts here by itself.');
        // Once the other tab closes, this one takes over.
        navigator.locks.request(LOCK_NAME, function () { location.reload(); });
        return null;
      }
      var damage = packedAssetsDamage(FS);
      if (damage) {
        offerRepair(damage);
        return null;
      }
      return openStorage(FS).then(function () {
        return Module.daphniaWeb.loadFonts();
      }).then(function () {
        fitCanvas();
        listenToInput();
        listenToLifecycle();
        started = true;
        publishHooks();
        mark('daphnia-main');
        if (window.daphniaRepair) window.daphniaRepair.gameStarted();
        Module.callMain(Module.daphniaArguments());
        var rect = canvas.getBoundingClientRect();
        Module._daphnia_view_resized(rect.width, rect.height, canvas.width, canvas.height);
        listenToControls();
        if (Module.daphniaWeb.gl) {
          message.hidden = true;
        } else {
          show('このブラウザでは ゲームを えがけません（WebGL が ありません）。',
               'This browser cannot draw the game: WebGL is not available.');
        }
        if (document.visibilityState === 'hidden') {
          Module.daphniaWeb.setPageHidden(true);
          Module._daphnia_page_hidden(1);
        }
      });
    }).catch(function (error) {
      console.log('the game could not start: ' + error);
      show('ゲームを はじめられませんでした。', 'The game could not start in this browser.');
    });
  }

  // "?seed=N" makes the draws repeatable, for tests of the page.
  function gameArguments() {
    var seed = new URLSearchParams(location.search).get('seed');
    return seed !== null && /^[0-9]{1,10}$/.test(seed) ? ['--seed', seed] : [];
  }

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    // The game's log lines (its stderr) are information, not page errors.
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function () {},
    onRuntimeInitialized: launch,
    onAbort: function (what) {
      console.log('the game stopped: ' + what);
      // Before it started, the program itself did not load: a damaged file, which a reload
      // would only bring back.
      if (!started) {
        offerRepair('the program did not load (' + what + ')');
        return;
      }
      show('ゲームが とまりました。', 'The game stopped. Reload the page to play again.');
    },
    // The loader of the packed assets tells its expected size here; the page checks it.
    getPreloadedPackage: function (name, size) {
      packedAssetsSize = size;
      return null;
    },
    onSceneShown: function (name, settled) {
      if (!readyFlag && name === 'title' && settled) {
        mark('daphnia-title');
        readyFlag = true;
        resolveReady();
      }
    },
    daphniaStorage: storage,
    daphniaArguments: gameArguments
  };

  // Offline play. A page the worker already serves asks it to look for a newer build, which
  // replaces the old one's cache for the next visit.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      var served = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        if (served) return registration.update();
        return null;
      }).catch(function (error) {
        console.log('offline play is not available: ' + error);
      });
    });
  }
}());
