// The language the page and the game speak, and the menu's switch between them.
  // Japanese for a browser whose first language is Japanese, English for any other, unless the
  // player chose in the menu. The game keeps the choice in its store; the page keeps a copy in
  // localStorage, so that the next visit fetches that language's pack before the game has
  // started. The packs: each language has its pictures with words and its font cut to its
  // characters; the Japanese cut holds every character the game writes, so once it is in the
  // assets' folder it stays there, and an English pack that comes later leaves it.
  var LANGUAGE_KEY = 'daphnia-tank-language';
  var FONTS_FOLDER = '/assets/fonts/';
  var languageButton = document.getElementById('language');
  var languagesIn = [];
  var fontLanguage = null;
  var switchingLanguage = false;

  function isLanguage(code) {
    // Read from the index itself: this part runs before start.js names it.
    var index = self.daphniaSite;
    return !!index && index.languages.indexOf(code) >= 0 && !!PAGE_TEXTS[code];
  }

  function storedLanguage() {
    try {
      var code = localStorage.getItem(LANGUAGE_KEY);
      return isLanguage(code) ? code : null;
    } catch (e) {
      return null;
    }
  }

  function keepLanguage(code) {
    try {
      localStorage.setItem(LANGUAGE_KEY, code);
    } catch (e) {
      console.log('the language choice is kept by the game only: ' + e);
    }
  }

  function browserLanguage() {
    var first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return /^ja(-|$)/i.test(first) ? 'ja' : 'en';
  }

  var language = storedLanguage() || browserLanguage();

  // The key of a text the page shows, in the language it was shown in; null for any other text.
  function pageTextKey(text, code) {
    var table = PAGE_TEXTS[code] || {};
    var keys = Object.keys(table).filter(function (key) { return table[key] === text; });
    return keys.length > 0 ? keys[0] : null;
  }

  // The page's labels, and a note it is showing, in the language `code`.
  function showPageLanguage(code) {
    var noteKey = pageTextKey(note.textContent, pageLanguage());
    language = code;
    document.documentElement.lang = code;
    labelPage();
    if (noteKey !== null) note.textContent = pageText(noteKey);
    if (started) showSound();
  }

  // The game's own choice, read from its store; null while the game cannot say.
  function gameLanguage() {
    if (typeof Module._daphnia_language !== 'function') return null;
    var code = Module.ccall('daphnia_language', 'string', [], []);
    return isLanguage(code) ? code : null;
  }

  function tellGame(code) {
    if (typeof Module._daphnia_set_language !== 'function') {
      console.log('the game cannot switch its language; the page speaks ' + code);
      return;
    }
    Module.ccall('daphnia_set_language', null, ['string'], [code]);
  }

  // Writes a language's pack into the assets' folder; true when its font came with it.
  function unpackLanguage(code, bytes) {
    var keepsFont = fontLanguage !== null && code !== site.languages[0];
    unpack(site.packs[code], bytes, keepsFont ? FONTS_FOLDER : null);
    if (languagesIn.indexOf(code) < 0) languagesIn.push(code);
    if (keepsFont) return false;
    fontLanguage = code;
    return true;
  }

  // The fonts registered again from the assets' folder; the old faces go once the new can draw.
  function reloadFonts() {
    var old = [];
    document.fonts.forEach(function (face) {
      if (face.family.replace(/"/g, '').indexOf('daphnia-') === 0) old.push(face);
    });
    return Module.daphniaWeb.loadFonts().then(function () {
      old.forEach(function (face) { document.fonts.delete(face); });
    });
  }

  function fetchLanguage(code) {
    var file = site.packs[code].file;
    var arrived = 0;
    loading.restBar.max = site.files[file].size;
    loading.restBar.value = 0;
    loading.restBar.hidden = false;
    return download(file, function (bytes) {
      arrived += bytes;
      loading.restBar.value = arrived;
    }).then(function (bytes) {
      loading.restBar.hidden = true;
      return unpackLanguage(code, bytes) ? reloadFonts() : null;
    }, function (error) {
      loading.restBar.hidden = true;
      throw error;
    });
  }

  // Switches the page and the game to `code` at once, fetching its pack first when it is not in.
  function switchLanguage(code) {
    if (switchingLanguage || !loading.restIn || !isLanguage(code)) return Promise.resolve();
    switchingLanguage = true;
    var packIn = languagesIn.indexOf(code) >= 0 ? Promise.resolve() : fetchLanguage(code);
    return packIn.then(function () {
      tellGame(code);
      keepLanguage(code);
      showPageLanguage(code);
      console.log('language: ' + code);
    }, function (error) {
      console.log('the language stays ' + language + ': ' + error);
      showNote(pageText('noLanguage'));
    }).then(function () {
      switchingLanguage = false;
    });
  }

  // On a visit with no choice made, the game takes the browser's language the page loaded for.
  function tellGameFirstLanguage() {
    if (storedLanguage() !== null) return;
    var game = gameLanguage();
    if (game !== null && game !== language) tellGame(language);
  }

  // The game's store has the last word (a tank loaded from a file brings its own choice): once
  // every pack of the start is in, the page follows it.
  function followGameLanguage() {
    var game = gameLanguage();
    if (game === null || game === language) return;
    if (storedLanguage() === null) return;
    switchLanguage(game);
  }

  function listenToLanguage() {
    languageButton.addEventListener('click', function () {
      openMenu(false);
      switchLanguage(language === 'ja' ? 'en' : 'ja');
    });
  }
