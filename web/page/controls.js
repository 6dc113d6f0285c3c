// The speaker and the menu above the game, and saving the tank to a file or loading one.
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
