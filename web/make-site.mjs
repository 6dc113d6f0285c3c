// Writes the site of the web build: the page and its style, one script made of the site's index
// and the page's and the program's scripts (one request instead of three), the program, the
// assets in packs, the icons, the page's repair script, the service worker with the list of
// every file and a version taken from their content, and a gzip copy of every file that gets
// smaller, for the server to send as is.
//
// The packs: the splash's picture, which the game needs to start; the pictures and sounds every
// player needs, which the page fetches while the splash stands; and one for each language, with
// the pictures that have words in them and the font cut to that language's characters, of which
// a player fetches only their own. A picture drawn for a language lives in the language's folder
// (Image/en/X beside Image/X); the default one it stands for belongs to the Japanese pack, so an
// English player never downloads it. The English font is written under fonts/en/ and packed
// under the font's own name, as the game opens it.
//
// The index tells the page each pack's files and every download's size and SHA-256, for its progress bar and to tell a torn or damaged download from
// a whole one. The worker and the repair script carry every file's size and SHA-256 from the same
// reckoning, so no copy that differs from the build is ever taken for it. The site is written
// into a folder of its own beside the old one and then renamed into its place, so a server never
// sees half of it.
//
// node make-site.mjs --page web/ --program build/web/program --resources build/web/web-resources
//   --site build/web/site

import { createHash } from 'node:crypto';
import {
  copyFileSync, existsSync, mkdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { gzipSync, constants } from 'node:zlib';

const PAGE_FILES = ['index.html', 'page.css', 'manifest.webmanifest'];
// The script that offers a repair when the game cannot start; it is written with the list of files.
const REPAIR = 'repair.js';
const SCRIPT = 'game.js';
// The page's script is written in parts by job, in web/page/; they share one function's scope,
// joined in this order.
const PAGE_PARTS = ['shared.js', 'words.js', 'storage.js', 'lock.js', 'input.js', 'dialogs.js', 'controls.js',
  'language.js', 'hooks.js', 'later.js', 'start.js'].map((file) => join('page', file));
const SCRIPT_PARTS = [...PAGE_PARTS.map((file) => ['page', file]), ['program', 'daphnia.js']];
const PROGRAM_FILES = ['daphnia.wasm'];
const ICONS = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
// The icons only the manifest names, which a browser fetches when it installs the game: the worker
// keeps them when they pass, but does not fetch them on a first visit.
const MANIFEST_ONLY_ICONS = ['icon-512.png', 'icon-maskable-512.png'];
// Emscripten's packer writes every asset into one file and its index into a loader script; the
// site splits that file into the packs below and leaves the loader out.
const PACKED = ['daphnia.data', 'daphnia-data.js'];
const ASSETS_ROOT = '/assets/';
const SPLASH_ASSETS = ['LaunchImages/750_1334.png'];
// The page's icons are served beside it; the game never reads them.
const PAGE_ONLY_ASSETS = 'web/';
const PACKS = { splash: 'assets-splash.data', rest: 'assets-rest.data', ja: 'assets-ja.data', en: 'assets-en.data' };
// The languages: the first is the default, whose pictures and font live outside any language
// folder.
const LANGUAGES = ['ja', 'en'];
// What the first screens do not show (the splash, the title, the tutorial and a tank as it
// starts), and the month's event pictures, of which a visit shows one: each group comes in a pack
// of its own per language, fetched when the game first asks for one of its files, so a first
// visit downloads only what it shows. Paths are those of the default pictures; a language's own
// copy goes with them.
const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June'];
const STARTING_ITEMS = ['Aquarium/Aquarium_B_back.png', 'Aquarium/Aquarium_B_front.png', 'Object/Objet_1.png',
  'Water/Water_1.png', 'Waterweed/Waterweed_1.png'].map((item) => `Image/Scenes/Game/Items/${item}`);
const LATER_GROUPS = [
  { group: 'book', holds: (path) => /^Image\/WaterFlea\/WF\d+\/zukan_\d+\.png$/.test(path) ||
      path.startsWith('Image/Scenes/PictureBook/') },
  { group: 'shop', holds: (path) => path.startsWith('Image/Scenes/Shop/') ||
      (path.startsWith('Image/Scenes/Game/Items/') && !STARTING_ITEMS.includes(path)) },
  { group: 'catches', holds: (path) => /^Image\/WaterFlea\/WF\d+\/Capture_\d+\.png$/.test(path) },
  { group: 'music', holds: (path) => path.startsWith('Sounds/BGM/') },
  ...MONTHS.map((month) => ({ group: month.toLowerCase(), holds: (path) => path === `Image/Popup/Event_${month}.png` })),
  // What the month's event shows in a month without one.
  { group: 'waiting', holds: (path) => path === 'Image/Popup/Wait.png' },
];
const laterPackName = (group, language) => `${group}-${language}`;
const LATER_PACKS = LATER_GROUPS.flatMap(({ group }) => LANGUAGES.map((language) => laterPackName(group, language)));
for (const name of LATER_PACKS) PACKS[name] = `assets-${name}.data`;
const LANGUAGE_FOLDERS = ['Image/', 'fonts/'];
const FONTS = 'fonts/';

function option(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) {
    console.error(`make-site: ${name} DIR is needed`);
    process.exit(2);
  }
  return process.argv[at + 1];
}

const folders = { page: option('--page'), program: option('--program') };
const resources = option('--resources');
const finalSite = option('--site');
// Built beside the old site, then swapped in.
const site = join(dirname(finalSite), `.${basename(finalSite)}.new-${process.pid}`);

for (const [folder, file] of [...SCRIPT_PARTS, ...[...PROGRAM_FILES, ...PACKED].map((file) => ['program', file])]) {
  if (!existsSync(join(folders[folder], file))) {
    console.error(`make-site: ${file} is missing from ${folders[folder]}`);
    process.exit(1);
  }
}
rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
for (const file of PAGE_FILES) copyFileSync(join(folders.page, file), join(site, file));
for (const file of PROGRAM_FILES) copyFileSync(join(folders.program, file), join(site, file));
// The text with each placeholder replaced by its value. A placeholder that is not in the text
// stops the build: a worker or a repair script without the file list would ship silently.
function filledIn(file, text, values) {
  let filled = text;
  for (const [placeholder, value] of values) {
    if (!filled.includes(placeholder)) {
      console.error(`make-site: ${file} has no "${placeholder}" to fill in`);
      rmSync(site, { recursive: true, force: true });
      process.exit(1);
    }
    filled = filled.replace(placeholder, value);
  }
  return filled;
}

// Each packed file's pack and the name it is written under. A file in a language's folder goes to
// that language's pack; the default file it stands for goes to the default language's. A
// language's font takes the font's own name, so the game finds whichever cut came.
function packsByPath(paths) {
  const [defaultLanguage, ...others] = LANGUAGES;
  const languageOf = (path) => {
    for (const folder of LANGUAGE_FOLDERS) {
      if (!path.startsWith(folder)) continue;
      const [first, ...rest] = path.slice(folder.length).split('/');
      if (others.includes(first) && rest.length > 0) return { language: first, name: folder + rest.join('/') };
    }
    return null;
  };
  const standsFor = new Set(paths.map(languageOf).filter(Boolean).map((version) => version.name));
  const result = new Map();
  const laterGroupOf = (path) => LATER_GROUPS.find(({ holds }) => holds(path))?.group;
  for (const path of paths) {
    if (path.startsWith(PAGE_ONLY_ASSETS)) continue;
    const version = languageOf(path);
    const later = laterGroupOf(version ? version.name : path);
    if (later) {
      // A language's own copy, the default one it stands for, or a file every language shares.
      const holders = version ? [version.language] : standsFor.has(path) ? [defaultLanguage] : LANGUAGES;
      result.set(path, { packs: holders.map((language) => laterPackName(later, language)), name: path });
      continue;
    }
    if (version && SPLASH_ASSETS.includes(version.name)) {
      console.error(`make-site: ${path}: the splash's picture is needed before any language's pack`);
      process.exit(1);
    }
    if (version) {
      result.set(path, { packs: [version.language], name: path.startsWith(FONTS) ? version.name : path });
    } else if (SPLASH_ASSETS.includes(path)) {
      result.set(path, { packs: ['splash'], name: path });
    } else if (standsFor.has(path)) {
      result.set(path, { packs: [defaultLanguage], name: path });
    } else {
      result.set(path, { packs: ['rest'], name: path });
    }
  }
  return result;
}

// A picture's width and height from its PNG or WebP header (the web copy keeps ".png" names for
// both), or null.
function pictureSize(bytes) {
  const text = (at, length) => bytes.subarray(at, at + length).toString('latin1');
  if (bytes.length >= 24 && text(1, 3) === 'PNG' && text(12, 4) === 'IHDR') {
    return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
  }
  if (bytes.length < 30 || text(0, 4) !== 'RIFF' || text(8, 4) !== 'WEBP') return null;
  const chunk = text(12, 4);
  if (chunk === 'VP8L' && bytes[20] === 0x2f) {
    const bits = bytes.readUInt32LE(21);
    return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  }
  if (chunk === 'VP8X') return { width: bytes.readUIntLE(24, 3) + 1, height: bytes.readUIntLE(27, 3) + 1 };
  if (chunk === 'VP8 ') return { width: bytes.readUInt16LE(26) & 0x3fff, height: bytes.readUInt16LE(28) & 0x3fff };
  return null;
}

// A file's size and SHA-256, as the page, the worker and the repair check them.
function integrityOf(file) {
  const contents = readFileSync(join(site, file));
  return { size: contents.length, sha256: createHash('sha256').update(contents).digest('hex') };
}

// The packer's index: [{ filename, start, end }] into its one file.
const loader = readFileSync(join(folders.program, PACKED[1]), 'utf8');
const indexText = loader.match(/loadPackage\((\{"files":.*\})\);/s);
if (!indexText) {
  console.error(`make-site: ${PACKED[1]} holds no index of the packed assets`);
  process.exit(1);
}
const packed = readFileSync(join(folders.program, PACKED[0]));
const entries = JSON.parse(indexText[1]).files;
const packOf = packsByPath(entries.map((entry) => entry.filename.slice(ASSETS_ROOT.length)));
// The page's own small files, which a first visit's page hands the worker from the HTTP cache.
const handedFiles = ['./', ...PAGE_FILES.filter((file) => file !== 'index.html'), SCRIPT, REPAIR,
  ...ICONS.filter((icon) => !MANIFEST_ONLY_ICONS.includes(icon) && existsSync(join(resources, 'web', icon)))];
const index = { packs: {}, files: {}, languages: LANGUAGES, pageFiles: handedFiles };
for (const [name, file] of Object.entries(PACKS)) {
  const wanted = entries.filter((entry) => packOf.get(entry.filename.slice(ASSETS_ROOT.length))?.packs.includes(name));
  const parts = [];
  let at = 0;
  const files = wanted.map((entry) => {
    const bytes = packed.subarray(entry.start, entry.end);
    parts.push(bytes);
    at += bytes.length;
    return [ASSETS_ROOT + packOf.get(entry.filename.slice(ASSETS_ROOT.length)).name, at - bytes.length, at];
  });
  writeFileSync(join(site, file), Buffer.concat(parts));
  index.packs[name] = { file, files };
}
// The later packs of each language, and the size of every picture in them, which the game lays
// its screens out with before they arrive.
index.later = Object.fromEntries(LANGUAGES.map((language) => [language,
  LATER_GROUPS.map(({ group }) => laterPackName(group, language)).filter((name) => index.packs[name].files.length > 0)]));
const expected = [];
for (const entry of entries) {
  const path = entry.filename.slice(ASSETS_ROOT.length);
  const placed = packOf.get(path);
  if (!placed || !placed.packs.some((name) => LATER_PACKS.includes(name)) || !path.endsWith('.png')) continue;
  const size = pictureSize(packed.subarray(entry.start, entry.end));
  if (!size) {
    console.error(`make-site: ${path} comes later, but its size cannot be read: the game could not lay it out`);
    process.exit(1);
  }
  expected.push(`${placed.name}\t${size.width}\t${size.height}`);
}
index.expected = expected.join('\n');
for (const path of SPLASH_ASSETS) {
  if (!index.packs.splash.files.some(([file]) => file === ASSETS_ROOT + path)) {
    console.error(`make-site: the splash's ${path} is not among the packed assets`);
    process.exit(1);
  }
}
for (const file of [...PROGRAM_FILES, ...Object.values(PACKS)]) index.files[file] = integrityOf(file);
const siteIndex = `self.daphniaSite = ${JSON.stringify(index)};\n`;
const pageScript = `(function () {\n  'use strict';\n\n${PAGE_PARTS.map((file) => readFileSync(join(folders.page, file), 'utf8')).join('\n')}}());\n`;
writeFileSync(join(site, SCRIPT), `${siteIndex}${pageScript}\n${readFileSync(join(folders.program, 'daphnia.js'), 'utf8')}`);
for (const icon of ICONS) {
  const drawn = join(resources, 'web', icon);
  if (existsSync(drawn)) {
    copyFileSync(drawn, join(site, icon));
  } else {
    console.error(`make-site: no ${drawn}; the page goes without that icon`);
  }
}

// Every file the game needs, as the worker asks for them: the page as "./".
const urlOf = (file) => (file === 'index.html' ? './' : file);
const listed = [...PAGE_FILES, SCRIPT, ...PROGRAM_FILES, ...Object.values(PACKS),
  ...ICONS.filter((icon) => existsSync(join(site, icon)))];
// The repair fetches what a start needs; a later pack is checked each time it is fetched, and
// fetched again past the HTTP cache when it arrives damaged.
const laterFiles = LATER_PACKS.map((name) => PACKS[name]);
const repairList = {};
for (const file of listed.filter((name) => !laterFiles.includes(name))) repairList[urlOf(file)] = integrityOf(file);
writeFileSync(join(site, REPAIR), filledIn(REPAIR, readFileSync(join(folders.page, REPAIR), 'utf8'),
  [['var SITE_FILES = {};', `var SITE_FILES = ${JSON.stringify(repairList)};`]]));

const files = [...listed, REPAIR];
const integrity = {};
for (const file of files) integrity[urlOf(file)] = integrityOf(file);
const version = createHash('sha256');
for (const file of files) {
  version.update(file);
  version.update(integrity[urlOf(file)].sha256);
}
const languageFiles = Object.fromEntries(LANGUAGES.map((language) => [language, PACKS[language]]));
const worker = filledIn('sw.js', readFileSync(join(folders.page, 'sw.js'), 'utf8'), [
  ["const VERSION = 'unbuilt';", `const VERSION = '${version.digest('hex').slice(0, 16)}';`],
  ['const FILES = {};', `const FILES = ${JSON.stringify(integrity)};`],
  ['const LANGUAGE_FILES = {};', `const LANGUAGE_FILES = ${JSON.stringify(languageFiles)};`],
  ['const LATER_FILES = {};', `const LATER_FILES = ${JSON.stringify(Object.fromEntries(LANGUAGES.map((language) =>
    [language, index.later[language].map((name) => PACKS[name])])))};`],
  ['const KEPT_WHEN_ASKED = [];', `const KEPT_WHEN_ASKED = ${JSON.stringify([
    ...MANIFEST_ONLY_ICONS.filter((icon) => existsSync(join(site, icon))), ...laterFiles])};`],
]);
writeFileSync(join(site, 'sw.js'), worker);

for (const name of [...files, 'sw.js']) {
  const path = join(site, name);
  const raw = readFileSync(path);
  const packed = gzipSync(raw, { level: constants.Z_BEST_COMPRESSION });
  if (packed.length < raw.length) writeFileSync(path + '.gz', packed);
}

let total = 0;
let packedTotal = 0;
for (const name of [...files, 'sw.js']) {
  const size = statSync(join(site, name)).size;
  const gz = existsSync(join(site, name + '.gz')) ? statSync(join(site, name + '.gz')).size : size;
  total += size;
  packedTotal += gz;
}
// The old site goes only once the new one stands in its place.
const oldSite = join(dirname(finalSite), `.${basename(finalSite)}.old-${process.pid}`);
if (existsSync(finalSite)) renameSync(finalSite, oldSite);
renameSync(site, finalSite);
rmSync(oldSite, { recursive: true, force: true });

console.log(`site: ${files.length + 1} files, ${(total / 1e6).toFixed(2)} MB, ${(packedTotal / 1e6).toFixed(2)} MB compressed`);
