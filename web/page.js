// The page around the game: it takes the one tab lock, loads the saved store from IndexedDB,
// registers the web font, then starts the game; it forwards touches, the mouse, resizes and
// going hidden to it, and copies the store back to IndexedDB when the game has written. Above
// the game sit the speaker button and a menu that saves the tank to a file or loads one.
//
// For tests and tools, window.daphnia (read only) once the page has started:
//   ready                 a promise, resolved when the title screen can be tapped
//   isReady               true from then on
//   sceneName()           the running scene: "splash", "title", "game", "shop", "picturebook"
//   settledScene()        the running scene's name once the fade that brought it in has ended
//                         and taps reach it, "" before then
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
// and the performance marks "daphnia-runtime" (the program loaded), "daphnia-main" (the store
// and the splash's picture ready, the game starts), "daphnia-splash" (the first frame that shows
// the splash's picture), "daphnia-assets" (every asset and the font in place) and
// "daphnia-title" (the title can be tapped).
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

  // The page's own words, in the page's language, one language to each message and dialog.
  // Japanese lines put a space between phrases, where they may break (see page.css). A text
  // that names a file takes the name as its argument.
  var PAGE_TEXTS = {
    ja: {
      loading: 'よみこみ中…',
      otherTab: 'ミジンコ水槽は ほかの タブで ひらいています。そちらを とじると、ここで はじまります。',
      noDrawing: 'この ブラウザでは ゲームを えがけません。ほかの ブラウザで ためして ください。',
      cannotStart: 'この ブラウザでは ゲームを はじめられませんでした。',
      loadFailed: 'ゲームを よみこめませんでした。インターネットへの つながりを たしかめてから、ページを よみこみなおして ください。',
      stopped: 'ゲームが とまりました。ページを よみこみなおすと、また あそべます。',
      loaded: '水槽を 読みこみました。ゲームを はじめから ひらきなおします…',
      notKept: 'この ブラウザには 水槽が 保存されません。ページを とじると、はじめからに なります。',
      saveFailing: '水槽を 保存できませんでした。',
      savingAgain: 'また 保存できるように なりました。',
      storageNote: 'この ブラウザは 水槽を 消すことが あります。のこしかたは メニューに あります。',
      storageAdvice: 'この ブラウザは 水槽を 消すことが あります（プライベート ウインドウは とじたとき、しばらく ' +
        'ひらかないと 消す ブラウザも あります）。のこすには ホーム画面に 追加するか、ファイルに 保存して ください。',
      soundOff: '音を消す',
      soundOn: '音を出す',
      menu: 'メニュー',
      saveFile: '水槽を ファイルに 保存',
      loadFile: 'ファイルから 水槽を 読みこむ',
      gameView: 'ミジンコ水槽の ゲーム画面',
      close: 'とじる',
      replace: 'おきかえる',
      cancel: 'やめる',
      notSaved: 'ファイルに 保存できませんでした。',
      notSavedWhy: 'ファイルを 作れませんでした。もう一度 ためして ください。',
      notLoaded: '読みこめませんでした。',
      unchanged: 'いまの 水槽は そのままです。',
      replaceQuestion: function (name) {
        return 'いまの 水槽を 「' + name + '」の 水槽に おきかえますか？ いまの 水槽は この ブラウザに バックアップとして のこります。';
      },
      noStorage: 'この ブラウザは 水槽を 保存しないので、読みこんでも すぐに 消えてしまいます。',
      tooLarge: function (name) { return '「' + name + '」は 大きすぎます。水槽の ファイルは 4メガバイト までです。'; },
      empty: function (name) { return '「' + name + '」は からっぽです。'; },
      notATank: function (name) { return '「' + name + '」は 水槽の ファイルでは ありません。'; },
      walMode: function (name) {
        return '「' + name + '」だけでは 水槽に なりません。変更が となりの 「' + name + '-wal」に のこっています。' +
          'ゲームの 「水槽を ファイルに 保存」で 保存した ファイルを えらんで ください。';
      },
      damaged: function (name) { return '「' + name + '」は こわれているか、とちゅうまでしか ありません。'; },
      otherData: function (name) { return '「' + name + '」には この ゲームが 使わない データが 入っています。'; },
      unreadable: function (name) { return '「' + name + '」を 読めませんでした。'; }
    }
  };

  function pageLanguage() {
    return PAGE_TEXTS[document.documentElement.lang] ? document.documentElement.lang : 'ja';
  }

  function pageText(name, argument) {
    var text = PAGE_TEXTS[pageLanguage()][name];
    return typeof text === 'function' ? text(argument) : text;
  }

  // The game's reasons for refusing a file are English sentences for its log and the desktop's
  // tool; the player is told the kind of fault in the page's words.
  function refusalText(reason, name) {
    var kinds = [
      [/MiB, more than a saved tank can be/, 'tooLarge'],
      [/ is empty/, 'empty'],
      [/kept in WAL mode/, 'walMode'],
      [/is not a saved tank|not an SQLite database|holds no saved tank|is a folder|not a regular file/, 'notATank'],
      [/damaged|incomplete|does not fit its type|cannot be read to its end/, 'damaged'],
      [/ keeps .* but the game reads it as |which the game does not use/, 'otherData']
    ];
    for (var i = 0; i < kinds.length; ++i) {
      if (kinds[i][0].test(reason)) return pageText(kinds[i][1], name);
    }
    return pageText('unreadable', name);
  }

  // The page's own labels, written in the page as it is served too, so that it reads right before
  // this script runs.
  function labelPage() {
    document.getElementById('message-text').textContent = pageText('loading');
    document.getElementById('rest-progress').setAttribute('aria-label', pageText('loading'));
    canvas.setAttribute('aria-label', pageText('gameView'));
    var menuButton = document.getElementById('menu-button');
    menuButton.title = pageText('menu');
    menuButton.setAttribute('aria-label', menuButton.title);
    document.getElementById('save-file').textContent = pageText('saveFile');
    document.getElementById('load-file').textContent = pageText('loadFile');
  }

  function show(text) {
    document.getElementById('message-text').textContent = text;
    document.getElementById('loading').hidden = true;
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
      if (!storage.failed) showNote(pageText('saveFailing'));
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
      showNote(pageText('savingAgain'));
      setTimeout(function () {
        if (note.textContent === pageText('savingAgain')) note.hidden = true;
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
      showNote(pageText('notKept'));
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

  function showStorageAdvice(inNoteToo) {
    var advice = document.getElementById('storage-advice');
    if (advice) {
      advice.textContent = pageText('storageAdvice');
      advice.hidden = false;
    }
    // While the game cannot start the note would only hide the offer of the repair.
    if (!inNoteToo || repairOffered) return;
    var told = false;
    try {
      told = localStorage.getItem(STORAGE_TOLD_KEY) === '1';
      localStorage.setItem(STORAGE_TOLD_KEY, '1');
    } catch (e) {
      told = false;
    }
    if (told || !note.hidden) return;
    showNote(pageText('storageNote'));
    setTimeout(function () {
      if (note.textContent === pageText('storageNote')) note.hidden = true;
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

  // Page dialogs are modal. While one is open nothing else on the page takes a touch, a click or
  // the focus (it is inert, the game's canvas too, and a backdrop lies over it), a touch already
  // on the game is cancelled, and Escape dismisses the topmost dialog as its own cancel would.
  // Any page dialog opens with openModal(element, dismiss) and closes with closeModal(element).
  var modals = [];  // { element, dismiss, focused }, the topmost last
  var backdrop = document.getElementById('backdrop');

  function modalOpen() {
    return modals.length > 0;
  }

  function makeInert() {
    var open = modals.map(function (modal) { return modal.element; });
    Array.prototype.forEach.call(document.body.children, function (element) {
      var covered = open.length > 0 && element !== backdrop && open.indexOf(element) < 0;
      if (covered) {
        element.setAttribute('inert', '');
      } else {
        element.removeAttribute('inert');
      }
    });
    backdrop.hidden = open.length === 0;
  }

  function openModal(element, dismiss) {
    closeModal(element);
    openMenu(false);
    cancelGamePointer();
    modals.push({ element: element, dismiss: dismiss, focused: document.activeElement });
    element.hidden = false;
    // The topmost dialog stands over the others and over the backdrop.
    element.style.zIndex = String(10 + 2 * modals.length);
    backdrop.style.zIndex = String(9 + 2 * modals.length);
    makeInert();
  }

  function closeModal(element) {
    var at = modals.findIndex(function (modal) { return modal.element === element; });
    if (at < 0) return;
    var closed = modals.splice(at, 1)[0];
    element.hidden = true;
    element.style.zIndex = '';
    if (modals.length > 0) backdrop.style.zIndex = String(9 + 2 * modals.length);
    makeInert();
    if (closed.focused && closed.focused.focus && document.contains(closed.focused)) closed.focused.focus();
  }

  // Escape is the page's before any other listener sees it, and no key reaches what lies under
  // an open dialog but the dialog itself.
  window.addEventListener('keydown', function (event) {
    if (!modalOpen()) return;
    var top = modals[modals.length - 1];
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (top.dismiss) top.dismiss();
      return;
    }
    if (event.key !== 'Tab' && !top.element.contains(event.target)) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);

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

  // The speaker shows the sound's state and is named for what a press does.
  function showSound() {
    var muted = Module._daphnia_sound_is_muted() !== 0;
    soundButton.classList.toggle('muted', muted);
    soundButton.title = pageText(muted ? 'soundOn' : 'soundOff');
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

  // Shows a message with one button, or a question with two; `answer` is told which was chosen
  // (Escape chooses the cancel, or the one button).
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
    openModal(dialog, function () { answerDialog(false); });
    confirm.focus();
  }

  function answerDialog(confirmed) {
    closeModal(dialog);
    var answer = dialogAnswer;
    dialogAnswer = null;
    if (answer) answer(confirmed);
  }

  // A picked file is refused; `reason` is the game's, for the log.
  function refuse(text, reason) {
    if (reason) console.log('store: ' + reason);
    ask([pageText('notLoaded'), text, pageText('unchanged')], pageText('close'));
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
      ask([pageText('notSaved'), pageText('notSavedWhy')], pageText('close'));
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
      refuse(pageText('noStorage'));
      return;
    }
    var tooLarge = Module.ccall('daphnia_store_file_size_refusal', 'string', ['string', 'number'], [file.name, file.size]);
    if (tooLarge) {
      refuse(pageText('tooLarge', file.name), tooLarge);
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
        refuse(refusalText(reason, file.name), reason);
        return;
      }
      ask([pageText('replaceQuestion', file.name)], pageText('replace'), pageText('cancel'), function (confirmed) {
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
          console.log('store: ' + failure);
          ask([pageText('notLoaded'), pageText('unchanged')], pageText('close'), null, restart);
          return;
        }
        show(pageText('loaded'));
        restart();
      });
    }).catch(function (error) {
      forget();
      refuse(pageText('unreadable', file.name), file.name + ' could not be read (' + error + ').');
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
      if (event.key === 'Escape') openMenu(false);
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
      settledScene: function () { return started ? settledName : ''; },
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

  // Loading. What the game needs to start (the program and the splash's picture, the index in
  // self.daphniaSite, which the build writes before this script) is fetched first, with a bar of
  // the bytes that have arrived; the game starts on it and shows its splash while the page
  // fetches the rest of the assets. Until they are in, the splash holds before it gives way to
  // the title (the game's own rule, see main.cpp), and a slim bar shows how far they are.
  var site = self.daphniaSite;
  var loading = {
    needed: 0,  // bytes of what the splash needs
    arrived: 0,
    bar: document.getElementById('load-progress'),
    restBar: document.getElementById('rest-progress'),
    restIn: false,
    // Shows the first downloads' progress under the loading message.
    showProgress: function () {
      var bar = loading.bar;
      bar.max = Math.max(1, loading.needed);
      bar.value = Math.min(loading.arrived, bar.max);
      bar.setAttribute('aria-valuetext', megabytes(loading.arrived) + ' / ' + megabytes(loading.needed) + ' MB');
      document.getElementById('load-amount').textContent = bar.getAttribute('aria-valuetext');
    }
  };

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
  }

  // A download that arrived, but not as the build wrote it.
  function damagedFile(file, why) {
    var error = new Error(file + ' arrived damaged (' + why + ')');
    error.damaged = true;
    return error;
  }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (byte) {
      return (byte < 16 ? '0' : '') + byte.toString(16);
    }).join('');
  }

  // Holds a whole download to the SHA-256 the build wrote for it, where the browser can reckon one.
  function checkHash(file, bytes) {
    if (!window.crypto || !crypto.subtle) return Promise.resolve(bytes);
    return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
      if (hex(digest) !== site.files[file].sha256) throw damagedFile(file, 'its SHA-256 is not the build\'s');
      return bytes;
    });
  }

  // Fetches one file of the site and reads it whole, telling `progress` of every piece as it
  // comes. A body shorter or longer than the build wrote, or with other bytes, is refused as
  // damaged: a connection that broke off may still be handed over as complete.
  function download(file, progress) {
    var expected = site.files[file].size;
    var failure = function (why) { return new Error(file + ' could not be loaded (' + why + ')'); };
    return fetch(file, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw failure('HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          progress(buffer.byteLength);
          return { bytes: new Uint8Array(buffer), length: buffer.byteLength };
        });
      }
      var bytes = new Uint8Array(expected);
      var at = 0;
      var reader = response.body.getReader();
      var pump = function () {
        return reader.read().then(function (piece) {
          if (piece.done) return { bytes: bytes, length: at };
          if (at + piece.value.length > expected) throw damagedFile(file, 'more than ' + expected + ' bytes');
          bytes.set(piece.value, at);
          at += piece.value.length;
          progress(piece.value.length);
          return pump();
        });
      };
      return pump();
    }).then(function (got) {
      if (got.length !== expected) throw damagedFile(file, got.length + ' of ' + expected + ' bytes');
      return checkHash(file, got.bytes);
    }, function (error) {
      throw error.damaged || /could not be loaded/.test(error.message) ? error : failure(error.message);
    });
  }

  // Writes a pack's files into the assets' folder.
  function unpack(pack, bytes) {
    var FS = Module.FS;
    pack.files.forEach(function (entry) {
      var path = entry[0];
      var folder = path.slice(0, path.lastIndexOf('/'));
      FS.mkdirTree(folder);
      FS.writeFile(path, bytes.subarray(entry[1], entry[2]));
    });
  }

  function countFirst(bytes) {
    loading.arrived += bytes;
    loading.showProgress();
  }

  var program = null;
  var splashPack = null;
  var restPack = null;

  function startLoading() {
    if (!site) return Promise.reject(new Error('the site has no index of its downloads'));
    loading.needed = site.files['daphnia.wasm'].size + site.files[site.packs.splash.file].size;
    loading.showProgress();
    program = streamProgram();
    splashPack = download(site.packs.splash.file, countFirst);
    // The rest waits for what the splash needs, so the two do not share the line.
    restPack = Promise.all([program.arrived, splashPack]).then(function () {
      var restArrived = 0;
      var restNeeded = site.files[site.packs.rest.file].size;
      loading.restBar.max = restNeeded;
      return download(site.packs.rest.file, function (bytes) {
        restArrived += bytes;
        loading.restBar.value = restArrived;
      });
    });
    // Nothing waits on these two until the runtime has started: a failure is reported there.
    program.arrived.catch(function () {});
    restPack.catch(function () {});
    return program.arrived;
  }

  // The program's download as a response to compile while it comes (`response`), its bytes
  // counted on the way and held to the built length like every download, and whether it has
  // all arrived (`arrived`). Without a body stream it is read whole first.
  function streamProgram() {
    var file = 'daphnia.wasm';
    var expected = site.files[file].size;
    var failure = function (why) { return new Error(file + ' could not be loaded (' + why + ')'); };
    var ended = {};
    var arrived = new Promise(function (resolve, reject) {
      ended.resolve = resolve;
      ended.reject = reject;
    });
    var response = fetch(file, { credentials: 'same-origin' }).then(function (answer) {
      if (!answer.ok) throw failure('HTTP ' + answer.status);
      if (!answer.body || !answer.body.getReader || !window.ReadableStream) {
        return download(file, countFirst).then(function (bytes) {
          ended.resolve();
          return new Response(bytes, { headers: { 'Content-Type': 'application/wasm' } });
        });
      }
      var reader = answer.body.getReader();
      var at = 0;
      var pieces = [];
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (piece) {
            if (piece.done) {
              if (at !== expected) throw damagedFile(file, at + ' of ' + expected + ' bytes');
              // The stream ends only once the whole program has the build's hash, so the
              // compile never completes on other bytes.
              var whole = new Uint8Array(at);
              pieces.reduce(function (offset, part) { whole.set(part, offset); return offset + part.length; }, 0);
              return checkHash(file, whole).then(function () {
                controller.close();
                ended.resolve();
              });
            }
            at += piece.value.length;
            if (at > expected) throw damagedFile(file, 'more than ' + expected + ' bytes');
            countFirst(piece.value.length);
            pieces.push(piece.value);
            controller.enqueue(piece.value);
          }).catch(function (error) {
            var reported = error.damaged || /could not be loaded/.test(error.message) ? error : failure(error.message);
            ended.reject(reported);
            controller.error(reported);
            reader.cancel().catch(function () {});
          });
        }
      });
      return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
    });
    response.catch(function (error) { ended.reject(error); });
    return { response: response, arrived: arrived };
  }

  // The program compiles as it downloads, where the browser can.
  function instantiateProgram(imports, receive) {
    program.response.then(function (response) {
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (error) {
      // A compile that stopped because the download did is told as the download's failure.
      program.arrived.then(function () { startFailed(error); }, startFailed);
    });
    return {};
  }

  // Once the rest of the assets is in, the fonts among them are registered and the game may go
  // on to the title. The files are written only after the splash's first frame, which would
  // otherwise wait for them on a fast line. While the splash waits for them, the slim bar shows.
  function loadRest(splashShown) {
    var waiting = setTimeout(function () {
      if (!loading.restIn) loading.restBar.hidden = false;
    }, SPLASH_SECONDS * 1000);
    return splashShown.then(function () {
      return restPack;
    }).then(function (bytes) {
      unpack(site.packs.rest, bytes);
      return Module.daphniaWeb.loadFonts();
    }).then(function () {
      clearTimeout(waiting);
      loading.restIn = true;
      loading.restBar.hidden = true;
      mark('daphnia-assets');
      Module._daphnia_assets_arrived();
      // Every file is in: from here on an error is the game's, not a damaged download's.
      if (window.daphniaRepair) window.daphniaRepair.gameStarted();
    }, function (error) {
      clearTimeout(waiting);
      loading.restBar.hidden = true;
      startFailed(error);
    });
  }

  // Marks the first frame that shows the splash's picture; resolves then, or after a few
  // seconds when no picture is ever drawn (a browser without WebGL).
  function markSplashShown() {
    return new Promise(function (resolve) {
      var frames = 0;
      var look = function () {
        var textures = Array.from(Module.daphniaWeb.textures.values());
        var drawn = textures.length > 0 && textures.every(function (entry) { return entry.ready || entry.failed; });
        if (!drawn && ++frames < 180) {
          requestAnimationFrame(look);
          return;
        }
        // This frame's drawing is the one the next animation frame puts on the screen.
        requestAnimationFrame(function () {
          if (drawn) mark('daphnia-splash');
          resolve();
        });
      };
      requestAnimationFrame(look);
    });
  }

  // A file of the game arrived damaged (cut short, or other bytes than the build's), or the
  // program would not compile: fetching the same copies again would not help, so the player is
  // offered the repair, which fetches every file anew.
  var repairOffered = false;

  function offerRepair(reason) {
    repairOffered = true;
    if (window.daphniaRepair) {
      window.daphniaRepair.offer(reason);
    } else {
      // The repair script belongs to every build: a page without it is broken itself.
      console.error('the game cannot start, and there is no repair to offer: ' + reason);
      show(pageText('cannotStart'));
    }
  }

  // Why the game could not start, told to the player: a damaged file offers the repair, a
  // download that never came asks for the connection.
  function startFailed(error) {
    // One failure often brings others after it; the offer of the repair stays.
    if (repairOffered) {
      console.log('the game could not start: ' + error);
      return;
    }
    if (error && (error.damaged || (window.WebAssembly && error instanceof WebAssembly.CompileError))) {
      offerRepair(String(error.message || error));
      return;
    }
    console.log('the game could not start: ' + error);
    show(pageText('loadFailed'));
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
        show(pageText('otherTab'));
        // Once the other tab closes, this one takes over.
        navigator.locks.request(LOCK_NAME, function () { location.reload(); });
        return null;
      }
      return Promise.all([openStorage(FS), splashPack]).then(function (done) {
        unpack(site.packs.splash, done[1]);
        fitCanvas();
        listenToInput();
        listenToLifecycle();
        started = true;
        publishHooks();
        mark('daphnia-main');
        Module.callMain(Module.daphniaArguments());
        loadRest(markSplashShown());
        var rect = canvas.getBoundingClientRect();
        Module._daphnia_view_resized(rect.width, rect.height, canvas.width, canvas.height);
        listenToControls();
        if (Module.daphniaWeb.gl) {
          message.hidden = true;
        } else {
          console.log('WebGL is not available');
          show(pageText('noDrawing'));
        }
        if (document.visibilityState === 'hidden') {
          Module.daphniaWeb.setPageHidden(true);
          Module._daphnia_page_hidden(1);
        }
      });
    }).catch(function (error) {
      if (error && (error.damaged || /could not be loaded/.test(String(error)))) {
        startFailed(error);
        return;
      }
      // Not a download that failed: the page's own start-up went wrong.
      console.error('the game could not start: ' + error);
      show(pageText('cannotStart'));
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
    instantiateWasm: instantiateProgram,
    onRuntimeInitialized: launch,
    onAbort: function (what) {
      // Before it started, the program itself did not load: a damaged file, which a reload
      // would only bring back.
      if (!started) {
        console.log('the game stopped: ' + what);
        offerRepair('the program did not load (' + what + ')');
        return;
      }
      // A game that stops while it runs has failed itself.
      console.error('the game stopped: ' + what);
      show(pageText('stopped'));
    },
    onSceneShown: function (name, settled) {
      settledName = settled ? name : '';
      if (!readyFlag && name === 'title' && settled) {
        mark('daphnia-title');
        readyFlag = true;
        resolveReady();
      }
    },
    daphniaStorage: storage,
    daphniaArguments: gameArguments
  };

  labelPage();
  startLoading().catch(startFailed);

  // Offline play. A page the worker already serves asks it to look for a newer build, which
  // replaces the old one's cache for the next visit. The worker starts once the title can be
  // tapped, so that on a first visit its copies do not share the line with the game's downloads.
  if ('serviceWorker' in navigator) {
    ready.then(function () {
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
