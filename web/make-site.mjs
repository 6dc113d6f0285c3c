// Writes the site of the web build: the page and its style, one script made of the page's own,
// the assets' loader and the program's (one request instead of three), the program and the packed
// assets, the two icons, the service worker with the list of every file and a version taken from
// their content, and a gzip copy of every file that gets smaller, for the server to send as is.
// The worker and the page's repair script carry every file's size and SHA-256, so a torn or
// damaged copy is never taken for the real one. The site is written into a folder of its own
// beside the old one and then renamed into its place, so a server never sees half of it.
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
const SCRIPT_PARTS = [['page', 'page.js'], ['program', 'daphnia-data.js'], ['program', 'daphnia.js']];
const PROGRAM_FILES = ['daphnia.wasm', 'daphnia.data'];
const ICONS = ['icon-192.png', 'icon-512.png'];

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

for (const [folder, file] of [...SCRIPT_PARTS, ...PROGRAM_FILES.map((file) => ['program', file])]) {
  if (!existsSync(join(folders[folder], file))) {
    console.error(`make-site: ${file} is missing from ${folders[folder]}`);
    process.exit(1);
  }
}
rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
for (const file of PAGE_FILES) copyFileSync(join(folders.page, file), join(site, file));
for (const file of PROGRAM_FILES) copyFileSync(join(folders.program, file), join(site, file));
// The assets' loader names its package by the path it was packed at, which is the builder's own
// folder: the site gives it the file's name alone.
let scriptText = SCRIPT_PARTS.map(([folder, file]) => readFileSync(join(folders[folder], file), 'utf8')).join('\n');
const packedAt = scriptText.match(/var PACKAGE_NAME = '([^']*)';/);
if (packedAt) scriptText = scriptText.replaceAll(packedAt[1], 'daphnia.data');
writeFileSync(join(site, SCRIPT), scriptText);
for (const icon of ICONS) {
  const drawn = join(resources, 'web', icon);
  if (existsSync(drawn)) {
    copyFileSync(drawn, join(site, icon));
  } else {
    console.error(`make-site: no ${drawn}; the page goes without that icon`);
  }
}

function integrityOf(file) {
  const contents = readFileSync(join(site, file));
  return { size: contents.length, sha256: createHash('sha256').update(contents).digest('hex') };
}

// Every file the game needs, as the worker asks for them: the page as "./".
const urlOf = (file) => (file === 'index.html' ? './' : file);
const listed = [...PAGE_FILES, SCRIPT, ...PROGRAM_FILES, ...ICONS.filter((icon) => existsSync(join(site, icon)))];
const repairList = {};
for (const file of listed) repairList[urlOf(file)] = integrityOf(file);
writeFileSync(join(site, REPAIR), readFileSync(join(folders.page, REPAIR), 'utf8')
  .replace('var SITE_FILES = {};', `var SITE_FILES = ${JSON.stringify(repairList)};`));

const files = [...listed, REPAIR];
const integrity = {};
for (const file of files) integrity[urlOf(file)] = integrityOf(file);
const version = createHash('sha256');
for (const file of files) {
  version.update(file);
  version.update(integrity[urlOf(file)].sha256);
}
const worker = readFileSync(join(folders.page, 'sw.js'), 'utf8')
  .replace("const VERSION = 'unbuilt';", `const VERSION = '${version.digest('hex').slice(0, 16)}';`)
  .replace('const FILES = {};', `const FILES = ${JSON.stringify(integrity)};`);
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
