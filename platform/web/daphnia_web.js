// The browser side of the web backend (see web_bridge.h): WebGL drawing of textured quads,
// pictures decoded by the browser, text drawn with the web font on a 2D canvas, and WebAudio.
// The page's script (web/page/) reaches the shared state as Module.daphniaWeb.

mergeInto(LibraryManager.library, {
  $DaphniaWeb__deps: ['$FS'],
  // Maps and sets are made here: the library's own values are written out as source text.
  $DaphniaWeb__postset: 'Module["daphniaWeb"] = DaphniaWeb; DaphniaWeb.textures = new Map(); ' +
    'DaphniaWeb.widths = new Map(); DaphniaWeb.loadedFonts = new Set(); DaphniaWeb.sounds = new Map(); ' +
    'DaphniaWeb.wantedEffects = new Set(); DaphniaWeb.vertices = new Float32Array(0);',
  $DaphniaWeb: {
    assetsRoot: '/assets/',
    gl: null,
    vertexBuffer: null,
    indexBuffer: null,
    vertices: null,
    maxQuads: 0,
    textures: null,  // handle -> { texture, ready }
    nextHandle: 1,
    textCanvas: null,
    textContext: null,
    widths: null,  // measured line widths
    cornerUv: [0, 0, 1, 0, 1, 1, 0, 1],  // top-left, top-right, bottom-right, bottom-left
    heldFrames: 0,
    maxHeldFrames: 30,
    restoredAt: 0,  // when the context came back, until the screen is drawn whole again

    readAsset: function (path) {
      try {
        return FS.readFile(DaphniaWeb.assetsRoot + path);
      } catch (e) {
        return null;
      }
    },

    // The CSS family name a font of the assets is registered under.
    fontFamily: function (fontPath) {
      return 'daphnia-' + fontPath.replace(/[^A-Za-z0-9]/g, '-');
    },
    loadedFonts: null,  // font paths registered as web fonts

    // Registers every font under fonts/ as a web font; resolves once they can be drawn.
    loadFonts: function () {
      var names = [];
      try {
        names = FS.readdir(DaphniaWeb.assetsRoot + 'fonts').filter(function (n) { return n !== '.' && n !== '..'; });
      } catch (e) {
        return Promise.resolve();
      }
      return Promise.all(names.map(function (name) {
        var path = 'fonts/' + name;
        var bytes = DaphniaWeb.readAsset(path);
        if (!bytes) return null;
        var face = new FontFace(DaphniaWeb.fontFamily(path), bytes);
        return face.load().then(function (loaded) {
          document.fonts.add(loaded);
          DaphniaWeb.loadedFonts.add(path);
        }, function (error) {
          console.log('font cannot be read: ' + path + ' (' + error + ')');
        });
      }));
    },

    cssFont: function (fontPath, pixelSize) {
      return pixelSize + 'px "' + DaphniaWeb.fontFamily(fontPath) + '"';
    },

    context2d: function () {
      if (!DaphniaWeb.textContext) {
        DaphniaWeb.textCanvas = document.createElement('canvas');
        DaphniaWeb.textCanvas.width = 1;
        DaphniaWeb.textCanvas.height = 1;
        DaphniaWeb.textContext = DaphniaWeb.textCanvas.getContext('2d', { willReadFrequently: false });
      }
      return DaphniaWeb.textContext;
    },

    // A line's width as the desktop's rasteriser lays it out: each glyph's advance rounded to
    // whole pixels (hinting), plus the kerning between them as the shaper gives it, the sum cut
    // to whole pixels. The rasteriser counts in 64ths of a pixel, so a 64th absorbs the float
    // noise of the canvas's measures.
    lineWidth: function (line, fontPath, pixelSize) {
      var font = DaphniaWeb.cssFont(fontPath, pixelSize);
      var key = font + '\u0000' + line;
      var known = DaphniaWeb.widths.get(key);
      if (known !== undefined) return known;
      var context = DaphniaWeb.context2d();
      context.font = font;
      context.fontKerning = 'normal';
      var rounding = 0;
      var characters = Array.from(line);
      for (var i = 0; i < characters.length; ++i) {
        var glyphKey = font + '\u0001' + characters[i];
        var advance = DaphniaWeb.widths.get(glyphKey);
        if (advance === undefined) {
          advance = context.measureText(characters[i]).width;
          DaphniaWeb.widths.set(glyphKey, advance);
        }
        rounding += Math.round(advance) - advance;
      }
      var width = Math.max(0, Math.floor(context.measureText(line).width + rounding + 1 / 64));
      if (DaphniaWeb.widths.size > 8192) DaphniaWeb.widths.clear();
      DaphniaWeb.widths.set(key, width);
      return width;
    },

    openGl: function (depthBits, stencilBits, samples) {
      var canvas = Module.canvas;
      var gl = canvas && canvas.getContext('webgl', {
        alpha: false, depth: depthBits > 0, stencil: stencilBits > 0, antialias: samples > 0,
        premultipliedAlpha: true, preserveDrawingBuffer: false, powerPreference: 'default'
      });
      if (!gl || !DaphniaWeb.setUpGl(gl)) return 0;
      DaphniaWeb.gl = gl;
      // Phones take a page's context away when it goes to the background or runs short of
      // memory. Asking to have it back (preventDefault) and, once it is back, setting it up again
      // and making every texture anew from the packed pictures in memory keeps the player in
      // the same scene.
      canvas.addEventListener('webglcontextlost', function (event) {
        event.preventDefault();
        console.log('drawing: the browser took the WebGL context away; waiting for it to come back');
      }, false);
      canvas.addEventListener('webglcontextrestored', function () { DaphniaWeb.restoreGl(); }, false);
      return 1;
    },

    // Once the context is back every program, buffer and texture of the old one is gone.
    restoreGl: function () {
      var gl = DaphniaWeb.gl;
      DaphniaWeb.restoredAt = performance.now();
      DaphniaWeb.maxQuads = 0;
      DaphniaWeb.textures.clear();
      DaphniaWeb.heldFrames = 0;
      if (!DaphniaWeb.setUpGl(gl)) {
        console.log('drawing: the WebGL context came back but cannot be set up again');
        return;
      }
      Module['_daphnia_gl_restored']();
    },

    // Shaders, buffers and drawing state on a new or restored context; false when they fail.
    setUpGl: function (gl) {
      var vertexSource =
        'attribute vec2 aPosition; attribute vec2 aUv; attribute vec4 aColor;' +
        'uniform vec2 uOutput; varying vec2 vUv; varying vec4 vColor;' +
        'void main() { vUv = aUv; vColor = vec4(aColor.rgb * aColor.a, aColor.a);' +
        '  gl_Position = vec4(aPosition.x / uOutput.x * 2.0 - 1.0, 1.0 - aPosition.y / uOutput.y * 2.0, 0.0, 1.0); }';
      var fragmentSource =
        'precision mediump float; uniform sampler2D uTexture; varying vec2 vUv; varying vec4 vColor;' +
        'void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; }';
      function compile(type, source) {
        var shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
          console.log('WebGL shader: ' + gl.getShaderInfoLog(shader));
          return null;
        }
        return shader;
      }
      var vertex = compile(gl.VERTEX_SHADER, vertexSource);
      var fragment = compile(gl.FRAGMENT_SHADER, fragmentSource);
      if (!vertex || !fragment) return false;
      var program = gl.createProgram();
      gl.attachShader(program, vertex);
      gl.attachShader(program, fragment);
      gl.bindAttribLocation(program, 0, 'aPosition');
      gl.bindAttribLocation(program, 1, 'aUv');
      gl.bindAttribLocation(program, 2, 'aColor');
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
        console.log('WebGL program: ' + gl.getProgramInfoLog(program));
        return false;
      }
      gl.useProgram(program);
      gl.uniform1i(gl.getUniformLocation(program, 'uTexture'), 0);
      DaphniaWeb.outputUniform = gl.getUniformLocation(program, 'uOutput');
      DaphniaWeb.vertexBuffer = gl.createBuffer();
      DaphniaWeb.indexBuffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, DaphniaWeb.vertexBuffer);
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, DaphniaWeb.indexBuffer);
      // x, y, u, v, r, g, b, a per corner.
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 32, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 32, 8);
      gl.vertexAttribPointer(2, 4, gl.FLOAT, false, 32, 16);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.disable(gl.DEPTH_TEST);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      return true;
    },

    // Room for `count` quads in the vertex and index buffers.
    reserve: function (count) {
      if (count <= DaphniaWeb.maxQuads) return;
      var gl = DaphniaWeb.gl;
      var quads = Math.max(count, DaphniaWeb.maxQuads * 2, 256);
      quads = Math.min(quads, 16384);
      DaphniaWeb.vertices = new Float32Array(quads * 32);
      var indices = new Uint16Array(quads * 6);
      for (var i = 0; i < quads; ++i) {
        indices.set([i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3], i * 6);
      }
      gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indices, gl.STATIC_DRAW);
      gl.bufferData(gl.ARRAY_BUFFER, DaphniaWeb.vertices.byteLength, gl.DYNAMIC_DRAW);
      DaphniaWeb.maxQuads = quads;
    },

    frame: function (width, height, quadsPointer, quadCount, clippedCount, clipX, clipY, clipWidth, clipHeight) {
      var gl = DaphniaWeb.gl;
      if (!gl || gl.isContextLost()) return;
      var input = HEAPF32.subarray(quadsPointer >> 2, (quadsPointer >> 2) + quadCount * 13);
      // While a picture of the frame is still being decoded the last frame stays on screen
      // (a few frames at most), so a new screen or popup never shows with parts missing.
      if (DaphniaWeb.heldFrames < DaphniaWeb.maxHeldFrames) {
        for (var p = 0; p < quadCount; ++p) {
          var pending = DaphniaWeb.textures.get(input[p * 13 + 12]);
          if (pending && !pending.ready && !pending.failed) {
            ++DaphniaWeb.heldFrames;
            return;
          }
        }
      }
      DaphniaWeb.heldFrames = 0;
      if (DaphniaWeb.restoredAt) {
        console.log('drawing: the screen was drawn again ' + Math.round(performance.now() - DaphniaWeb.restoredAt) +
                    ' ms after the WebGL context came back');
        DaphniaWeb.restoredAt = 0;
        if (window.performance && performance.mark) performance.mark('daphnia-context-restored');
      }
      gl.viewport(0, 0, width, height);
      gl.disable(gl.SCISSOR_TEST);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.uniform2f(DaphniaWeb.outputUniform, width, height);
      DaphniaWeb.reserve(Math.min(quadCount, 16384));
      var vertices = DaphniaWeb.vertices;
      // A run of quads on one texture and on one side of the clip is one draw call. Quads whose
      // picture is still being decoded are left out.
      var runs = [];
      var written = 0;
      for (var q = 0; q < quadCount && written < DaphniaWeb.maxQuads; ++q) {
        var at = q * 13;
        var entry = DaphniaWeb.textures.get(input[at + 12]);
        if (!entry || !entry.ready) continue;
        var clipped = q < clippedCount;
        // A picture with no transparent pixel, drawn at full opacity, is copied without blending.
        var blended = !(entry.opaque && input[at + 11] >= 1);
        var run = runs[runs.length - 1];
        if (!run || run.texture !== entry.texture || run.clipped !== clipped || run.blended !== blended) {
          run = { start: written, count: 0, texture: entry.texture, clipped: clipped, blended: blended };
          runs.push(run);
        }
        var out = written * 32;
        for (var corner = 0; corner < 4; ++corner) {
          vertices[out] = input[at + corner * 2];
          vertices[out + 1] = input[at + corner * 2 + 1];
          vertices[out + 2] = DaphniaWeb.cornerUv[corner * 2];
          vertices[out + 3] = DaphniaWeb.cornerUv[corner * 2 + 1];
          vertices[out + 4] = input[at + 8];
          vertices[out + 5] = input[at + 9];
          vertices[out + 6] = input[at + 10];
          vertices[out + 7] = input[at + 11];
          out += 8;
        }
        ++written;
        ++run.count;
      }
      if (written === 0) return;
      gl.bufferSubData(gl.ARRAY_BUFFER, 0, vertices.subarray(0, written * 32));
      for (var r = 0; r < runs.length; ++r) {
        if (runs[r].clipped) {
          gl.enable(gl.SCISSOR_TEST);
          gl.scissor(clipX, height - clipY - clipHeight, clipWidth, clipHeight);
        } else {
          gl.disable(gl.SCISSOR_TEST);
        }
        if (runs[r].blended) {
          gl.enable(gl.BLEND);
        } else {
          gl.disable(gl.BLEND);
        }
        gl.bindTexture(gl.TEXTURE_2D, runs[r].texture);
        gl.drawElements(gl.TRIANGLES, runs[r].count * 6, gl.UNSIGNED_SHORT, runs[r].start * 12);
      }
    },

    newTexture: function () {
      var gl = DaphniaWeb.gl;
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      return texture;
    },

    addEntry: function (entry) {
      var handle = DaphniaWeb.nextHandle++;
      DaphniaWeb.textures.set(handle, entry);
      return handle;
    },

    // True when a PNG's header says it has no alpha: grey or RGB, or a palette, without a
    // transparency chunk.
    pngIsOpaque: function (bytes) {
      if (bytes.length < 33 || bytes[1] !== 0x50 || bytes[2] !== 0x4e || bytes[3] !== 0x47) return false;
      var colourType = bytes[25];
      if (colourType !== 0 && colourType !== 2 && colourType !== 3) return false;
      var at = 8;
      while (at + 8 <= bytes.length) {
        var length = ((bytes[at] << 24) >>> 0) + (bytes[at + 1] << 16) + (bytes[at + 2] << 8) + bytes[at + 3];
        var type = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
        if (type === 'tRNS') return false;
        if (type === 'IDAT' || type === 'IEND') return true;
        at += 12 + length;
      }
      return false;
    },

    // The web copy of the pictures keeps their ".png" names; many of them hold WebP.
    isWebp: function (bytes) {
      return bytes.length >= 30 && String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) === 'RIFF' &&
        String.fromCharCode(bytes[8], bytes[9], bytes[10], bytes[11]) === 'WEBP';
    },

    // A lossy picture without an alpha chunk, a lossless one whose header says no alpha is used,
    // or an extended one without the alpha flag.
    webpIsOpaque: function (bytes) {
      var chunk = String.fromCharCode(bytes[12], bytes[13], bytes[14], bytes[15]);
      if (chunk === 'VP8 ') return true;
      if (chunk === 'VP8L') return (bytes[24] & 0x10) === 0;
      if (chunk === 'VP8X') return (bytes[20] & 0x10) === 0;
      return false;
    },

    picture: function (path) {
      if (!DaphniaWeb.gl) return 0;
      var bytes = DaphniaWeb.readAsset(path);
      if (!bytes) return 0;
      var webp = DaphniaWeb.isWebp(bytes);
      var opaque = webp ? DaphniaWeb.webpIsOpaque(bytes) : DaphniaWeb.pngIsOpaque(bytes);
      var entry = { texture: null, ready: false, failed: false, opaque: opaque };
      var handle = DaphniaWeb.addEntry(entry);
      // The page may have begun decoding the picture while the program was still loading.
      var early = Module.daphniaEarlyPicture ? Module.daphniaEarlyPicture(path) : null;
      (early || createImageBitmap(new Blob([bytes], { type: webp ? 'image/webp' : 'image/png' }),
                                  { premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none' }))
        .then(function (bitmap) {
          if (DaphniaWeb.textures.get(handle) !== entry) {
            bitmap.close();
            return;
          }
          var gl = DaphniaWeb.gl;
          entry.texture = DaphniaWeb.newTexture();
          gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
          bitmap.close();
          entry.ready = true;
        }, function (error) {
          entry.failed = true;
          console.log('picture cannot be decoded: ' + path + ' (' + error + ')');
        });
      return handle;
    },

    text: function (text, fontPath, pixelSize, alignment, width, height, ascent, lineSkip) {
      if (!DaphniaWeb.gl) return 0;
      var context = DaphniaWeb.context2d();
      var canvas = DaphniaWeb.textCanvas;
      canvas.width = width;
      canvas.height = height;
      context.clearRect(0, 0, width, height);
      context.font = DaphniaWeb.cssFont(fontPath, pixelSize);
      context.fontKerning = 'normal';
      context.textBaseline = 'alphabetic';
      context.textAlign = 'left';
      context.fillStyle = '#ffffff';
      var lines = text.split('\n');
      for (var i = 0; i < lines.length; ++i) {
        if (lines[i] === '') continue;
        var lineWidth = DaphniaWeb.lineWidth(lines[i], fontPath, pixelSize);
        var x = 0;
        if (alignment === 1) x = Math.floor((width - lineWidth) / 2);
        if (alignment === 2) x = width - lineWidth;
        context.fillText(lines[i], x, i * lineSkip + ascent);
      }
      var gl = DaphniaWeb.gl;
      var texture = DaphniaWeb.newTexture();
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, canvas);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      return DaphniaWeb.addEntry({ texture: texture, ready: true });
    },

    white: function () {
      if (!DaphniaWeb.gl) return 0;
      var gl = DaphniaWeb.gl;
      var texture = DaphniaWeb.newTexture();
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
      return DaphniaWeb.addEntry({ texture: texture, ready: true });
    },

    release: function (handle) {
      var entry = DaphniaWeb.textures.get(handle);
      if (!entry) return;
      DaphniaWeb.textures.delete(handle);
      if (entry.texture && DaphniaWeb.gl) DaphniaWeb.gl.deleteTexture(entry.texture);
    },

    // Sound. The context is made inside the player's first touch (unlockAudio), since browsers
    // keep a context made earlier silent; until then music waits and effects are dropped.
    audio: null,
    musicGain: null,
    sounds: null,  // path -> Promise of an AudioBuffer
    wantedEffects: null,  // effects preloaded before the context existed
    music: { path: null, loop: true, volume: 1, paused: false, source: null, startedAt: 0, offset: 0, generation: 0 },
    pageHidden: false,
    muted: false,

    // A sound the page fetches only when it is first played (the music) is waited for; one that
    // does not come is forgotten, so a later play asks again.
    sound: function (path) {
      var known = DaphniaWeb.sounds.get(path);
      if (known) return known;
      var decoded = function (bytes) {
        if (!bytes) {
          console.log('sound missing: ' + path);
          return Promise.resolve(null);
        }
        return DaphniaWeb.audio.decodeAudioData(bytes.slice().buffer).catch(function (error) {
          console.log('sound cannot be decoded: ' + path + ' (' + error + ')');
          return null;
        });
      };
      var bytes = DaphniaWeb.readAsset(path);
      var coming = !bytes && Module.daphniaFetchAsset ? Module.daphniaFetchAsset(path) : null;
      var promise = coming
        ? coming.then(function () { return decoded(DaphniaWeb.readAsset(path)); }, function (error) {
            console.log('sound did not come: ' + path + ' (' + error + ')');
            DaphniaWeb.sounds.delete(path);
            return null;
          })
        : decoded(bytes);
      DaphniaWeb.sounds.set(path, promise);
      return promise;
    },

    unlockAudio: function () {
      if (!DaphniaWeb.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        DaphniaWeb.audio = new Context();
        DaphniaWeb.musicGain = DaphniaWeb.audio.createGain();
        DaphniaWeb.musicGain.gain.value = DaphniaWeb.music.volume;
        DaphniaWeb.musicGain.connect(DaphniaWeb.audio.destination);
        DaphniaWeb.wantedEffects.forEach(function (path) { DaphniaWeb.sound(path); });
        DaphniaWeb.wantedEffects.clear();
        DaphniaWeb.startMusic();
      }
      DaphniaWeb.followAudioState();
    },

    // The context runs only while the page is seen and the sound is on.
    followAudioState: function () {
      var audio = DaphniaWeb.audio;
      if (!audio) return;
      if (DaphniaWeb.pageHidden || DaphniaWeb.muted) {
        if (audio.state === 'running') audio.suspend().catch(function () {});
      } else if (audio.state !== 'running') {
        audio.resume().catch(function () {});
      }
    },

    setPageHidden: function (hidden) {
      DaphniaWeb.pageHidden = hidden;
      DaphniaWeb.followAudioState();
    },

    stopMusicSource: function () {
      var music = DaphniaWeb.music;
      ++music.generation;
      if (music.source) {
        try { music.source.stop(); } catch (e) { /* it never started */ }
        music.source.disconnect();
        music.source = null;
      }
    },

    startMusic: function () {
      var music = DaphniaWeb.music;
      DaphniaWeb.stopMusicSource();
      if (!DaphniaWeb.audio || !music.path || music.paused) return;
      var generation = music.generation;
      DaphniaWeb.sound(music.path).then(function (buffer) {
        if (!buffer || generation !== music.generation) return;
        var source = DaphniaWeb.audio.createBufferSource();
        source.buffer = buffer;
        source.loop = music.loop;
        source.connect(DaphniaWeb.musicGain);
        var offset = music.offset % buffer.duration;
        music.startedAt = DaphniaWeb.audio.currentTime - offset;
        source.start(0, offset);
        music.source = source;
      });
    },

    pauseMusic: function () {
      var music = DaphniaWeb.music;
      if (music.paused || !music.path) return;
      if (music.source && DaphniaWeb.audio) {
        music.offset = DaphniaWeb.audio.currentTime - music.startedAt;
      }
      music.paused = true;
      DaphniaWeb.stopMusicSource();
    },
  },

  daphnia_gl_open__deps: ['$DaphniaWeb'],
  daphnia_gl_open: function (depthBits, stencilBits, samples) {
    return DaphniaWeb.openGl(depthBits, stencilBits, samples);
  },

  daphnia_gl_frame__deps: ['$DaphniaWeb'],
  daphnia_gl_frame: function (width, height, quads, quadCount, clippedCount, clipX, clipY, clipWidth, clipHeight) {
    DaphniaWeb.frame(width, height, quads, quadCount, clippedCount, clipX, clipY, clipWidth, clipHeight);
  },

  daphnia_picture_texture__deps: ['$DaphniaWeb'],
  daphnia_picture_texture: function (path) {
    return DaphniaWeb.picture(UTF8ToString(path));
  },

  daphnia_text_texture__deps: ['$DaphniaWeb'],
  daphnia_text_texture: function (text, fontPath, pixelSize, alignment, width, height, ascent, lineSkip) {
    return DaphniaWeb.text(UTF8ToString(text), UTF8ToString(fontPath), pixelSize, alignment, width, height,
                           ascent, lineSkip);
  },

  daphnia_white_texture__deps: ['$DaphniaWeb'],
  daphnia_white_texture: function () {
    return DaphniaWeb.white();
  },

  daphnia_release_texture__deps: ['$DaphniaWeb'],
  daphnia_release_texture: function (handle) {
    DaphniaWeb.release(handle);
  },

  daphnia_text_width__deps: ['$DaphniaWeb'],
  daphnia_text_width: function (line, fontPath, pixelSize) {
    var path = UTF8ToString(fontPath);
    if (!DaphniaWeb.loadedFonts.has(path)) return -1;
    return DaphniaWeb.lineWidth(UTF8ToString(line), path, pixelSize);
  },

  daphnia_sound_muted__deps: ['$DaphniaWeb'],
  daphnia_sound_muted: function (muted) {
    DaphniaWeb.muted = muted !== 0;
    DaphniaWeb.followAudioState();
  },

  daphnia_music_play__deps: ['$DaphniaWeb'],
  daphnia_music_play: function (path, loop) {
    var music = DaphniaWeb.music;
    music.path = UTF8ToString(path);
    music.loop = loop !== 0;
    music.offset = 0;
    music.paused = false;
    DaphniaWeb.startMusic();
  },

  daphnia_music_pause__deps: ['$DaphniaWeb'],
  daphnia_music_pause: function () {
    DaphniaWeb.pauseMusic();
  },

  daphnia_music_resume__deps: ['$DaphniaWeb'],
  daphnia_music_resume: function () {
    if (!DaphniaWeb.music.paused) return;
    DaphniaWeb.music.paused = false;
    DaphniaWeb.startMusic();
  },

  daphnia_music_volume__deps: ['$DaphniaWeb'],
  daphnia_music_volume: function (volume) {
    DaphniaWeb.music.volume = volume;
    if (DaphniaWeb.musicGain) DaphniaWeb.musicGain.gain.value = volume;
  },

  daphnia_effect_preload__deps: ['$DaphniaWeb'],
  daphnia_effect_preload: function (path) {
    var name = UTF8ToString(path);
    if (DaphniaWeb.audio) {
      DaphniaWeb.sound(name);
    } else {
      DaphniaWeb.wantedEffects.add(name);
    }
  },

  daphnia_effect_play__deps: ['$DaphniaWeb'],
  daphnia_effect_play: function (path, loop, pitch, pan, gain) {
    var audio = DaphniaWeb.audio;
    if (!audio || audio.state !== 'running') return;
    DaphniaWeb.sound(UTF8ToString(path)).then(function (buffer) {
      if (!buffer) return;
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.loop = loop !== 0;
      source.playbackRate.value = pitch;
      var level = audio.createGain();
      level.gain.value = gain;
      var last = source;
      if (audio.createStereoPanner) {
        var panner = audio.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        source.connect(panner);
        last = panner;
      }
      last.connect(level);
      level.connect(audio.destination);
      source.onended = function () { level.disconnect(); };
      source.start();
    });
  },

  // The page's loader fetches the pack that holds the picture (Module.daphniaFetchAsset).
  daphnia_asset_wanted: function (path) {
    if (Module.daphniaFetchAsset) Module.daphniaFetchAsset(UTF8ToString(path));
  },

  daphnia_storage_flush_soon: function () {
    if (Module.daphniaStorage) Module.daphniaStorage.flushSoon();
  },

  daphnia_scene_shown: function (name, settled) {
    if (Module.onSceneShown) Module.onSceneShown(UTF8ToString(name), settled !== 0);
  },
});
