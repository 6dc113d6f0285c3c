// The saved store: copies of the data folder to IndexedDB, loading it back, and the advice that
// the browser may delete it.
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
