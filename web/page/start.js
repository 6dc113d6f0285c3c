// Start-up: the downloads, the program, the game's first frames, and offline play.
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
  // `cacheMode` is the HTTP cache's mode, 'default' when not given.
  function download(file, progress, cacheMode) {
    var expected = site.files[file].size;
    var failure = function (why) { return new Error(file + ' could not be loaded (' + why + ')'); };
    return fetch(file, { credentials: 'same-origin', cache: cacheMode || 'default' }).then(function (response) {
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

  // Writes a pack's files into the assets' folder, but for those under `skipped` when given.
  function unpack(pack, bytes, skipped) {
    var FS = Module.FS;
    pack.files.forEach(function (entry) {
      var path = entry[0];
      if (skipped && path.indexOf(skipped) === 0) return;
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
  var languagePack = null;

  function startLoading() {
    if (!site) return Promise.reject(new Error('the site has no index of its downloads'));
    loading.needed = site.files['daphnia.wasm'].size + site.files[site.packs.splash.file].size;
    loading.showProgress();
    program = streamProgram();
    splashPack = download(site.packs.splash.file, countFirst);
    splashPack.then(decodeEarly, function () {});
    // The rest and the language's pack wait for what the splash needs, so that they do not share
    // the line with it.
    var splashIn = Promise.all([program.arrived, splashPack]);
    var restArrived = 0;
    var countRest = function (bytes) {
      restArrived += bytes;
      loading.restBar.value = restArrived;
    };
    loading.restBar.max = site.files[site.packs.rest.file].size + site.files[site.packs[language].file].size;
    restPack = splashIn.then(function () { return download(site.packs.rest.file, countRest); });
    languagePack = splashIn.then(function () { return download(site.packs[language].file, countRest); });
    // Nothing waits on these until the runtime has started: a failure is reported there.
    program.arrived.catch(function () {});
    restPack.catch(function () {});
    languagePack.catch(function () {});
    return program.arrived;
  }

  // The splash's picture is decoded while the program compiles and the store opens, so that its
  // first frame does not wait for the decoder: asset path -> the promise of its bitmap, taken once
  // by the renderer (a picture drawn again later is decoded again).
  var earlyPictures = new Map();

  function decodeEarly(bytes) {
    if (!window.createImageBitmap) return;
    site.packs.splash.files.forEach(function (entry) {
      var file = bytes.subarray(entry[1], entry[2]);
      var webp = file.length > 12 && String.fromCharCode.apply(null, file.subarray(8, 12)) === 'WEBP';
      var decoding = createImageBitmap(new Blob([file], { type: webp ? 'image/webp' : 'image/png' }),
        { premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none' });
      decoding.catch(function () {});
      earlyPictures.set(entry[0].slice('/assets/'.length), decoding);
    });
  }

  function takeEarlyPicture(path) {
    var decoding = earlyPictures.get(path) || null;
    earlyPictures.delete(path);
    return decoding;
  }

  // The program's download as a response to compile while it comes (`response`), its bytes
  // counted on the way and held to the built length like every download, and whether it has
  // all arrived (`arrived`, with the bytes). Without a body stream it is read whole first.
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
          ended.resolve(bytes);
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
                ended.resolve(whole);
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
      return Promise.all([restPack, languagePack]);
    }).then(function (packs) {
      unpack(site.packs.rest, packs[0]);
      unpackLanguage(language, packs[1]);
      return Module.daphniaWeb.loadFonts();
    }).then(function () {
      clearTimeout(waiting);
      loading.restIn = true;
      loading.restBar.hidden = true;
      mark('daphnia-assets');
      Module._daphnia_assets_arrived();
      // Every file is in: from here on an error is the game's, not a damaged download's.
      if (window.daphniaRepair) window.daphniaRepair.gameStarted();
      followGameLanguage();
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
        expectLaterPictures();
        tellGameFirstLanguage();
        loadRest(markSplashShown());
        var rect = canvas.getBoundingClientRect();
        Module._daphnia_view_resized(rect.width, rect.height, canvas.width, canvas.height);
        listenToControls();
        listenToLanguage();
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
  // The game starts in the page's language; a choice kept in the game's store wins over it.
  function gameArguments() {
    var seed = new URLSearchParams(location.search).get('seed');
    var chosen = ['--language', language];
    return seed !== null && /^[0-9]{1,10}$/.test(seed) ? chosen.concat(['--seed', seed]) : chosen;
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
    daphniaArguments: gameArguments,
    daphniaFetchAsset: fetchLaterAsset,
    daphniaEarlyPicture: takeEarlyPicture
  };

  showPageLanguage(language);
  startLoading().catch(startFailed);

  // Offline play. A page the worker already serves asks it to look for a newer build, which
  // replaces the old one's cache for the next visit. The worker starts once the title can be
  // tapped, so that on a first visit its copies do not share the line with the game's downloads.
  //
  // On a first visit the page hands the worker what it has downloaded (the program and the packs,
  // each checked against the build's SHA-256 as it came, and its own small files as the HTTP
  // cache holds them), so that the worker fetches nothing again; it checks every copy itself.
  var HANDED_CACHE = 'daphnia-tank-handed';

  function handDownloads() {
    if (navigator.serviceWorker.controller || !window.caches) return Promise.resolve();
    var downloads = [['daphnia.wasm', program.arrived, 'application/wasm'],
      [site.packs.splash.file, splashPack], [site.packs.rest.file, restPack], [site.packs[language].file, languagePack]];
    return caches.open(HANDED_CACHE).then(function (cache) {
      var small = site.pageFiles.map(function (file) {
        var address = new URL(file, location.href);
        return fetch(address, { cache: 'force-cache', credentials: 'same-origin' }).then(function (response) {
          return response.ok ? cache.put(address, response) : null;
        });
      });
      return Promise.all(small.concat(downloads.map(function (download) {
        return download[1].then(function (bytes) {
          return cache.put(new URL(download[0], location.href), new Response(bytes,
            { headers: { 'Content-Type': download[2] || 'application/octet-stream' } }));
        });
      })));
    }).catch(function (error) {
      // The worker fetches them itself then.
      console.log('the downloads stay the page\'s: ' + error);
    });
  }

  if ('serviceWorker' in navigator) {
    ready.then(handDownloads).then(function () {
      var served = !!navigator.serviceWorker.controller;
      // The worker keeps the pack of the language played now; one fetched later on a switch is
      // kept as it passes through the worker.
      navigator.serviceWorker.register('sw.js?languages=' + language).then(function (registration) {
        if (served) return registration.update();
        return null;
      }).catch(function (error) {
        console.log('offline play is not available: ' + error);
      });
      if (served) keepLaterOffline();
    });
  }
