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
//   laterPacks()          { in: [names], loading: [names] }: the packs fetched when the game
//                         first showed what they hold (see later.js)
// and the performance marks "daphnia-runtime" (the program loaded), "daphnia-main" (the store
// and the splash's picture ready, the game starts), "daphnia-splash" (the first frame that shows
// the splash's picture), "daphnia-assets" (every asset and the font in place) and
// "daphnia-title" (the title can be tapped) and "daphnia-later-NAME" (a later pack written).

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
      flushed: storage.flushed,
      laterPacks: function () {
        var names = Object.keys(laterPacks);
        return {
          in: names.filter(function (name) { return laterPacks[name].in; }),
          loading: names.filter(function (name) { return !!laterPacks[name].loading; })
        };
      }
    });
  }
