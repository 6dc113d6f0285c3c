// When the game cannot start because one of its files arrived damaged (a download cut short, a
// copy spoiled on the phone), this says so in words and offers a repair: it drops the offline
// copies, fetches every file of the build again past the browser's cache until each matches
// its size and SHA-256, and loads the page again. The saved tank lives in IndexedDB, which the
// repair never touches.
//
// This script is separate from game.js and runs before it, so it still speaks when game.js
// itself is broken. The page calls window.daphniaRepair.offer(reason) when the game cannot
// start, and window.daphniaRepair.gameStarted() once every file is in and the game runs.
(function () {
  'use strict';

  // The build writes every file's size and SHA-256 here, the page as "./".
  var SITE_FILES = {};
  var TRIES = 3;

  // Its words, in the page's language and in the page's plain style (game.js, which holds the
  // page's other words, may be the file that is broken).
  var TEXTS = {
    ja: {
      offer: 'ゲームの ファイルが こわれていて、はじめられません。「なおす」で ファイルを とりなおします。水槽は そのままです。',
      fetching: 'ファイルを とりなおしています…',
      failed: 'ファイルを とりなおせませんでした。インターネットに つないでから、もう一度 ためして ください。水槽は そのままです。',
      button: 'なおす'
    },
    en: {
      offer: 'Some of the game\'s files are damaged, so it cannot start. "Repair" fetches them again. Your tank stays as it is.',
      fetching: 'Fetching the files again…',
      failed: 'The files could not be fetched again. Please connect to the internet and try once more. Your tank stays as it is.',
      button: 'Repair'
    }
  };

  var started = false;
  var offered = false;

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (byte) {
      return (byte < 16 ? '0' : '') + byte.toString(16);
    }).join('');
  }

  function isWhole(path, bytes) {
    var expected = SITE_FILES[path];
    if (!expected || bytes.byteLength !== expected.size) return Promise.resolve(false);
    if (!window.crypto || !crypto.subtle) return Promise.resolve(true);
    return crypto.subtle.digest('SHA-256', bytes).then(function (digest) { return hex(digest) === expected.sha256; });
  }

  // Fetches one file past the HTTP cache, which then keeps the whole copy, until it matches. The
  // mode is not the preload hints' (index.html), so an answer the page had preloaded while the
  // file was damaged, and never used, is not taken for the new one.
  function fetchWhole(path, triesLeft) {
    var status = 0;
    return fetch(path, { cache: 'reload', mode: 'same-origin' }).then(function (response) {
      status = response.status;
      return response.ok ? response.arrayBuffer().then(function (bytes) { return isWhole(path, bytes); }) : false;
    }).then(function (whole) {
      if (whole) return undefined;
      if (triesLeft <= 1) throw new Error(path + ' keeps arriving damaged (status ' + status + ')');
      return fetchWhole(path, triesLeft - 1);
    });
  }

  function dropOfflineCopies() {
    if (!window.caches) return Promise.resolve();
    return caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) { return name.indexOf('daphnia-tank-') === 0; })
        .map(function (name) { return caches.delete(name); }));
    });
  }

  function element(id) {
    return document.getElementById(id);
  }

  function text(name) {
    var language = TEXTS[document.documentElement.lang] ? document.documentElement.lang : 'ja';
    return TEXTS[language][name];
  }

  // The page's language, chosen as game.js chooses it (the player's choice, else the browser's
  // first language), so that the repair speaks it even when game.js is the file that is broken.
  function choosePageLanguage() {
    var stored = null;
    try {
      stored = localStorage.getItem('daphnia-tank-language');
    } catch (e) {
      stored = null;
    }
    var first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    document.documentElement.lang = TEXTS[stored] ? stored : (/^ja(-|$)/i.test(first) ? 'ja' : 'en');
  }

  // In the page's message, in place of the loading bar.
  function say(name) {
    element('message-text').textContent = text(name);
    element('loading').hidden = true;
    element('rest-progress').hidden = true;
    element('message').hidden = false;
  }

  function repair() {
    var button = element('repair');
    button.disabled = true;
    say('fetching');
    var began = Date.now();
    dropOfflineCopies().then(function () {
      return Promise.all(Object.keys(SITE_FILES).map(function (path) { return fetchWhole(path, TRIES); }));
    }).then(function () {
      console.log('repair: every file of the game fetched again in ' + (Date.now() - began) + ' ms');
      location.reload();
    }).catch(function (error) {
      console.log('repair: ' + error);
      button.disabled = false;
      say('failed');
    });
  }

  // Says the game cannot start and shows the repair button; once is enough.
  function offer(reason) {
    if (started || offered) return;
    offered = true;
    console.log('the game cannot start: ' + reason);
    say('offer');
    // A note about saving means nothing while the game cannot start.
    element('note').hidden = true;
    var button = element('repair');
    button.textContent = text('button');
    button.hidden = false;
    button.onclick = repair;
  }

  choosePageLanguage();

  window.daphniaRepair = Object.freeze({
    offer: offer,
    gameStarted: function () { started = true; }
  });

  // An error nothing caught before the game started: a script that stops halfway, a file the
  // loader could not read.
  window.addEventListener('error', function (event) {
    offer(event.message || 'an error while loading');
  });
  // Once every script of the page has run, the game's own must have set itself up.
  document.addEventListener('DOMContentLoaded', function () {
    if (!window.Module || !window.Module.daphniaArguments) offer('game.js did not run');
  });
}());
