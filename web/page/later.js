// The packs a first visit does not fetch: the picture book's and the shop's pictures, the
// catches, the music and each month's event, in a pack per group and language (the site's index
// names them in `later`). The game lays its screens out with the pictures' sizes, which it has from
// the index (daphnia_pictures_expected), and asks for a picture that is not in yet; the pack that
// holds it is fetched then, written into the assets' folder, and the game draws it from the next
// frame. On a visit the worker serves, the worker keeps every later pack of the player's language
// after the title, so that from the second visit on the whole game plays offline.
  var LATER_RETRY_MS = 5000;
  // Pack name -> { loading: Promise while it comes, in: true once written, resting: true for a
  // while after it failed }.
  var laterPacks = {};
  var laterNoteShown = false;

  // Each language's later packs by the asset paths they hold, made at the first ask.
  var laterPackByPath = null;

  // The later pack that holds an asset path, the player's language's first.
  function laterPackOf(path) {
    if (laterPackByPath === null) {
      laterPackByPath = {};
      site.languages.forEach(function (code) {
        var byPath = laterPackByPath[code] = new Map();
        (site.later[code] || []).forEach(function (name) {
          site.packs[name].files.forEach(function (entry) { byPath.set(entry[0].slice('/assets/'.length), name); });
        });
      });
    }
    var languages = [language].concat(site.languages.filter(function (code) { return code !== language; }));
    for (var l = 0; l < languages.length; ++l) {
      var name = laterPackByPath[languages[l]].get(path);
      if (name) return name;
    }
    return null;
  }

  // A later pack's download; one that arrives damaged is fetched once more past the HTTP cache.
  function downloadLater(file) {
    return download(file, function () {}).catch(function (error) {
      if (!error.damaged) throw error;
      console.log('fetching again: ' + error.message);
      return download(file, function () {}, 'reload');
    });
  }

  // Fetches and writes the pack `name`; resolves once the game can read its files.
  function fetchLaterPack(name) {
    var state = laterPacks[name] || (laterPacks[name] = {});
    if (state.in) return Promise.resolve();
    if (state.loading) return state.loading;
    state.loading = downloadLater(site.packs[name].file).then(function (bytes) {
      unpack(site.packs[name], bytes);
      state.in = true;
      state.loading = null;
      mark('daphnia-later-' + name);
      Module._daphnia_assets_added();
    }, function (error) {
      state.loading = null;
      state.resting = true;
      setTimeout(function () { state.resting = false; }, LATER_RETRY_MS);
      console.log('later pictures not in: ' + error.message);
      if (!laterNoteShown) {
        laterNoteShown = true;
        showNote(pageText('laterFailed'));
      }
      throw error;
    });
    return state.loading;
  }

  // The game asks for an asset that is not in the assets' folder: a promise of its pack, or null
  // for a file no later pack holds. A pack that failed is tried again after a while, not at every
  // frame that asks.
  function fetchLaterAsset(path) {
    if (!site || !site.later || !started) return null;
    var name = laterPackOf(path);
    if (name === null) return null;
    var state = laterPacks[name];
    if (state && state.resting) {
      var refused = Promise.reject(new Error(name + ' failed a moment ago'));
      refused.catch(function () {});
      return refused;
    }
    var coming = fetchLaterPack(name);
    coming.catch(function () {});
    return coming;
  }

  // On a visit the worker serves, it keeps the later packs of the player's language too: it
  // fetches them itself, in the background, so a page closed or reloaded meanwhile cuts nothing.
  function keepLaterOffline() {
    var worker = navigator.serviceWorker && navigator.serviceWorker.controller;
    if (worker && site.later) worker.postMessage({ type: 'keep-later' });
  }

  function expectLaterPictures() {
    if (typeof Module._daphnia_pictures_expected !== 'function' || !site.expected) return;
    Module.ccall('daphnia_pictures_expected', null, ['string'], [site.expected]);
  }
