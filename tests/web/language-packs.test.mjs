// The site build's packs per language, on a small planted set of assets (no browser): a picture
// drawn for English goes to the English pack and the Japanese one it stands for to the Japanese
// pack, the English font takes the font's own name, and the rest is shared. And the page's own
// words: both languages have the same texts, and the English ones hold no Japanese script.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';

import { projectRoot, siteRoot } from './support.mjs';

const JAPANESE_SCRIPT = /[\u3000-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]/;

// Writes a program folder as the build's packer leaves it: the planted files one after the other
// in daphnia.data, and their index in the loader script.
function plantProgram(folder, assets) {
  mkdirSync(folder, { recursive: true });
  const built = join(dirname(siteRoot), 'program');
  for (const file of ['daphnia.js', 'daphnia.wasm']) copyFileSync(join(built, file), join(folder, file));
  let at = 0;
  const files = Object.entries(assets).map(([path, text]) => {
    const entry = { filename: `/assets/${path}`, start: at, end: at + Buffer.byteLength(text, 'latin1') };
    at = entry.end;
    return entry;
  });
  writeFileSync(join(folder, 'daphnia.data'), Buffer.concat(Object.values(assets).map((text) => Buffer.from(text, 'latin1'))));
  writeFileSync(join(folder, 'daphnia-data.js'), `loadPackage(${JSON.stringify({ files })});\n`);
}

// The site's index and the packs' bytes, file by file, as the page would unpack them.
function readSite(site) {
  const script = readFileSync(join(site, 'game.js'), 'utf8');
  const index = JSON.parse(script.match(/^self\.daphniaSite = (\{.*\});$/m)[1]);
  const packs = {};
  for (const [name, pack] of Object.entries(index.packs)) {
    const bytes = readFileSync(join(site, pack.file));
    if (pack.files.length === 0) continue;
    packs[name] = Object.fromEntries(pack.files.map(([path, start, end]) => [path, bytes.subarray(start, end).toString('latin1')]));
  }
  return { index, packs };
}

// The first bytes of a PNG picture of the given size, with a word after them to tell it by.
function png(width, height, word) {
  const header = Buffer.alloc(24);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]).copy(header);
  header.write('IHDR', 12, 'latin1');
  header.writeUInt32BE(width, 16);
  header.writeUInt32BE(height, 20);
  return header.toString('latin1') + word;
}

test('each language has a pack of its own, and the shared pack holds neither', () => {
  const work = mkdtempSync(join(tmpdir(), 'daphnia-packs-'));
  try {
    plantProgram(join(work, 'program'), {
      'LaunchImages/750_1334.png': 'splash',
      'Image/Tutorial/Tutorial_1.png': 'tutorial ja',
      'Image/en/Tutorial/Tutorial_1.png': 'tutorial en',
      'Image/en/Popup/Event_May.png': png(600, 800, 'may en'),
      'Image/Popup/Event_May.png': png(600, 800, 'may ja'),
      'Image/Game/WF1.png': 'flea',
      'Image/WaterFlea/WF1/zukan_1.png': png(200, 150, 'book page'),
      'Image/Scenes/Game/Items/Object/Objet_1.png': 'the ornament a tank starts with',
      'Image/Scenes/Game/Items/Object/Objet_2.png': png(90, 60, 'an ornament from the shop'),
      'Image/english/Note.png': 'a folder that only looks like a language',
      'fonts/rounded-x-mplus-1m-bold.ttf': 'font ja',
      'fonts/en/rounded-x-mplus-1m-bold.ttf': 'font en',
      'Sounds/BGM/BGM_Main.mp3': 'music',
      'web/icon-192.png': 'icon',
    });
    mkdirSync(join(work, 'resources'));
    const made = spawnSync(process.execPath, [join(projectRoot, 'web', 'make-site.mjs'), '--page', join(projectRoot, 'web'),
      '--program', join(work, 'program'), '--resources', join(work, 'resources'), '--site', join(work, 'site')],
    { encoding: 'utf8' });
    assert.equal(made.status, 0, made.stderr);
    const { index, packs } = readSite(join(work, 'site'));
    assert.deepEqual(index.languages, ['ja', 'en']);
    assert.deepEqual(packs, {
      splash: { '/assets/LaunchImages/750_1334.png': 'splash' },
      rest: {
        '/assets/Image/Game/WF1.png': 'flea',
        '/assets/Image/english/Note.png': 'a folder that only looks like a language',
        '/assets/Image/Scenes/Game/Items/Object/Objet_1.png': 'the ornament a tank starts with',
      },
      ja: {
        '/assets/Image/Tutorial/Tutorial_1.png': 'tutorial ja',
        '/assets/fonts/rounded-x-mplus-1m-bold.ttf': 'font ja',
      },
      en: {
        '/assets/Image/en/Tutorial/Tutorial_1.png': 'tutorial en',
        '/assets/fonts/rounded-x-mplus-1m-bold.ttf': 'font en',
      },
      // What the first screens do not show comes later, in a pack per group and language; a
      // shared file goes into each language's.
      'may-ja': { '/assets/Image/Popup/Event_May.png': png(600, 800, 'may ja') },
      'may-en': { '/assets/Image/en/Popup/Event_May.png': png(600, 800, 'may en') },
      'book-ja': { '/assets/Image/WaterFlea/WF1/zukan_1.png': png(200, 150, 'book page') },
      'book-en': { '/assets/Image/WaterFlea/WF1/zukan_1.png': png(200, 150, 'book page') },
      'shop-ja': { '/assets/Image/Scenes/Game/Items/Object/Objet_2.png': png(90, 60, 'an ornament from the shop') },
      'shop-en': { '/assets/Image/Scenes/Game/Items/Object/Objet_2.png': png(90, 60, 'an ornament from the shop') },
      'music-ja': { '/assets/Sounds/BGM/BGM_Main.mp3': 'music' },
      'music-en': { '/assets/Sounds/BGM/BGM_Main.mp3': 'music' },
    });
    assert.deepEqual(index.later, { ja: ['book-ja', 'shop-ja', 'music-ja', 'may-ja'], en: ['book-en', 'shop-en', 'music-en', 'may-en'] });
    // The game lays the later pictures out with these sizes before they come.
    assert.deepEqual(index.expected.split('\n').sort(), ['Image/Popup/Event_May.png\t600\t800',
      'Image/Scenes/Game/Items/Object/Objet_2.png\t90\t60', 'Image/WaterFlea/WF1/zukan_1.png\t200\t150',
      'Image/en/Popup/Event_May.png\t600\t800']);
    // The worker knows which packs are a language's, to keep only the player's.
    assert.match(readFileSync(join(work, 'site', 'sw.js'), 'utf8'),
      /const LANGUAGE_FILES = \{"ja":"assets-ja\.data","en":"assets-en\.data"\};/);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

// The texts of a table the page's source writes as `var NAME = {...};`.
function textTable(file, name) {
  const source = readFileSync(join(projectRoot, 'web', file), 'utf8');
  const start = source.indexOf(`var ${name} = {`);
  const end = source.indexOf('\n  };\n', start);
  assert.ok(start >= 0 && end > start, `${file} writes ${name}`);
  return new Function(`${source.slice(start, end + 5)} return ${name};`)();
}

test('the page\'s words have the same texts in both languages, and the English hold no Japanese script', () => {
  for (const [file, name] of [['page/words.js', 'PAGE_TEXTS'], ['repair.js', 'TEXTS']]) {
    const table = textTable(file, name);
    assert.deepEqual(Object.keys(table).sort(), ['en', 'ja'], file);
    assert.deepEqual(Object.keys(table.en).sort(), Object.keys(table.ja).sort(), file);
    for (const [key, text] of Object.entries(table.en)) {
      const shown = typeof text === 'function' ? text('tank.sqlite3') : text;
      assert.equal(typeof shown, 'string', `${file} en.${key}`);
      assert.ok(shown.length > 0, `${file} en.${key}`);
      assert.doesNotMatch(shown, JAPANESE_SCRIPT, `${file} en.${key}`);
    }
  }
});
