// The tank moves between the browser and the desktop as one file: the page's menu saves it to a
// file the desktop player imports, and loads a file the desktop player exported, keeping the tank
// it replaces as a backup in the browser's storage. A file that is no saved tank changes nothing.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  flushed, openGame, pause, playOpening, projectRoot, runDesktopScript, spritesShowing, startServer, startTime,
  store, tapDesign, watchPage, withBrowser,
} from './support.mjs';
import { withoutQuotedNames } from './wording.mjs';

let server;
let work;

before(async () => {
  server = await startServer();
  work = mkdtempSync(join(tmpdir(), 'daphnia-transfer-'));
});

after(() => {
  server.stop();
  rmSync(work, { recursive: true, force: true });
});

function desktop(...words) {
  const player = process.env.DAPHNIA_PLAYER ?? join(projectRoot, 'build', 'default', 'daphnia');
  const result = spawnSync(player, words, { encoding: 'utf8' });
  assert.equal(result.status, 0, `daphnia ${words.join(' ')}: ${result.stderr}`);
  return result.stdout;
}

// The store's entries as the desktop's `store dump` prints them, one line each.
function dumpLines(text) {
  return text.split('\n').filter((line) => line !== '').sort();
}

async function pageDump(page) {
  return dumpLines(await page.evaluate(() => window.Module.UTF8ToString(window.Module._daphnia_store_entries())));
}

async function backupsInBrowser(page) {
  return page.evaluate(() => window.Module.FS.readdir('/data').filter((name) => name.includes('.before-import-')));
}

// Makes the game stop as when the phone switches to another app: it saves, and its clock stands.
async function pauseGame(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await flushed(page);
}

// A new page at the test's fixed time, past the opening, with what it does wrong collected.
async function openPlayedGame(browser) {
  const page = await browser.context.newPage();
  await page.clock.setFixedTime(startTime);
  const problems = watchPage(page, server.origin);
  await openGame(page, server.origin);
  await playOpening(page);
  return { page, problems };
}

async function chooseInMenu(page, item) {
  await page.locator('#menu-button').tap();
  await page.locator(item).tap();
}

async function dialogButtons(page) {
  return page.locator('#dialog button:visible').allInnerTexts();
}

async function loadFile(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), chooseInMenu(page, '#load-file')]);
  await chooser.setFiles(file);
  await page.locator('#dialog').waitFor({ state: 'visible' });
  return page.locator('#dialog-text').innerText();
}

test('a tank saved from the page imports on the desktop with every entry equal', async () => {
  await withBrowser(async (browser) => {
    const { page, problems } = await openPlayedGame(browser);
    for (let taps = 0; taps < 5; ++taps) {
      const [flea] = await spritesShowing(page, '/mijinko_');
      if (flea) await tapDesign(page, flea.x, flea.y);
      await pause(150);
    }
    await pause(1500);
    await pauseGame(page);
    const saved = await pageDump(page);
    assert.ok(saved.some((line) => line.startsWith('POSSESS_COIN\t')), 'the tank has coins');

    const [download] = await Promise.all([page.waitForEvent('download'), chooseInMenu(page, '#save-file')]);
    assert.equal(download.suggestedFilename(), 'daphnia-tank-2026-05-28.sqlite3');
    const file = join(work, 'from-browser.sqlite3');
    await download.saveAs(file);

    const data = join(work, 'desktop-from-browser');
    mkdirSync(data);
    desktop('store', 'import', file, '--data-dir', data);
    assert.deepEqual(dumpLines(desktop('store', 'dump', '--data-dir', data)), saved);
    assert.deepEqual(problems, []);
  });
});

test('a tank exported on the desktop loads in the page, which keeps its own tank as a backup', async () => {
  const data = join(work, 'desktop-to-browser');
  const script = join(work, 'opening.txt');
  writeFileSync(script, ['frames 10', 'wait 2.5', 'tap-sprite Start', 'wait 1.5', 'tap 375 667', 'wait 0.5',
    'tap-sprite TutorialNext', 'wait 0.5', 'tap-sprite TutorialNext', 'wait 0.5', 'tap-sprite TutorialEnd',
    'wait 0.5', 'quit', ''].join('\n'));
  runDesktopScript(script, data);
  desktop('store', 'set', 'POSSESS_COIN', 'int', '1234', '--data-dir', data);
  const file = join(work, 'daphnia-tank-from-desktop.sqlite3');
  desktop('store', 'export', file, '--data-dir', data);
  const exported = dumpLines(desktop('store', 'dump', '--data-dir', data));

  await withBrowser(async (browser) => {
    const { page, problems } = await openPlayedGame(browser);
    const own = await store(page);

    const question = await loadFile(page, file);
    assert.match(question, /「daphnia-tank-from-desktop\.sqlite3」の 水槽に おきかえますか？/);
    assert.match(question, /バックアップとして のこります/);
    assert.deepEqual(await dialogButtons(page), ['やめる', 'おきかえる']);
    await Promise.all([page.waitForEvent('load'), page.locator('#dialog-confirm').tap()]);
    await page.waitForFunction(() => window.daphnia && window.daphnia.isReady, null, { timeout: 30000 });

    // The title marks the month's event as not yet shown, so that it shows in every session;
    // everything else is the file's.
    const month = (line) => !line.startsWith('EVENT_MONTH\t');
    assert.deepEqual((await pageDump(page)).filter(month), exported.filter(month));
    assert.equal((await backupsInBrowser(page)).length, 1, 'one backup, loaded back from the lasting storage');
    assert.notEqual(own.POSSESS_COIN, 1234);
    assert.deepEqual(problems, []);
  });
});

// A small file whose table of entries computes a gigabyte of text for each row it is asked
// for: made with Debian's python3 and its SQLite, rows first, then the schema edited.
function computedColumnTank(file) {
  const script = [
    'import sqlite3, sys',
    'db = sqlite3.connect(sys.argv[1])',
    'db.executescript("""',
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value,",
    "  pad TEXT GENERATED ALWAYS AS (printf('%.*c', 1, 'x')) VIRTUAL) WITHOUT ROWID;",
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 123)",
    "  INSERT INTO entries(key, type, value) SELECT 'WF' || i || '_REGISTER_NUM', 'int', i FROM n;",
    'PRAGMA writable_schema = ON;',
    "UPDATE sqlite_master SET sql = replace(sql, ', 1,', ', 1000000000,');",
    '""")',
    'db.commit()',
  ].join('\n');
  const made = spawnSync('/usr/bin/python3', ['-c', script, file], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
}

test('a file that is no saved tank is refused in plain Japanese and the tank stays as it was', async () => {
  const notATank = join(work, 'holiday.jpg');
  writeFileSync(notATank, Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 7919 + 13) % 256)));
  const far = join(work, 'far-too-large.sqlite3');
  writeFileSync(far, Buffer.alloc(5 * 1024 * 1024));
  const empty = join(work, 'empty.sqlite3');
  writeFileSync(empty, '');
  // Another program's database, and a tank cut short in its copy.
  const otherProgram = join(work, 'notes.sqlite3');
  const made = spawnSync('python3', ['-c', 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); '
    + 'db.execute("CREATE TABLE notes (body TEXT)"); db.execute("INSERT INTO notes VALUES (\'milk\')"); db.commit()',
  otherProgram]);
  assert.equal(made.status, 0, String(made.stderr));
  const data = join(work, 'desktop-cut');
  mkdirSync(data);
  desktop('store', 'set', 'POSSESS_COIN', 'int', '5', '--data-dir', data);
  const whole = join(work, 'whole.sqlite3');
  desktop('store', 'export', whole, '--data-dir', data);
  const cut = join(work, 'cut-short.sqlite3');
  writeFileSync(cut, readFileSync(whole).subarray(0, 1000));
  const computed = join(work, 'computed.sqlite3');
  computedColumnTank(computed);
  // A tank kept in WAL mode, copied without the -wal that holds its table of entries.
  const walOnly = join(work, 'wal-only.sqlite3');
  const walMade = spawnSync('python3', ['-c', 'import shutil, sqlite3, sys; db = sqlite3.connect(sys.argv[1] + ".live"); '
    + 'db.execute("CREATE TABLE other (x)"); db.commit(); db.execute("PRAGMA journal_mode = WAL"); '
    + 'db.execute("PRAGMA wal_autocheckpoint = 0"); '
    + 'db.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"); '
    + 'db.execute("INSERT INTO entries VALUES (\'POSSESS_COIN\', \'int\', 5)"); db.commit(); '
    + 'shutil.copyfile(sys.argv[1] + ".live", sys.argv[1])', walOnly]);
  assert.equal(walMade.status, 0, String(walMade.stderr));
  const cases = [
    { file: notATank, reason: /「holiday\.jpg」は 水槽の ファイルでは ありません。/ },
    { file: far, reason: /「far-too-large\.sqlite3」は 大きすぎます。/ },
    { file: empty, reason: /「empty\.sqlite3」は からっぽです。/ },
    { file: otherProgram, reason: /「notes\.sqlite3」は 水槽の ファイルでは ありません。/ },
    { file: cut, reason: /「cut-short\.sqlite3」は こわれているか、/ },
    // Checking it row by row would hold the tab for many minutes: it is refused by its schema.
    { file: computed, reason: /「computed\.sqlite3」は 水槽の ファイルでは ありません。/ },
    { file: walOnly, reason: /「wal-only\.sqlite3」だけでは 水槽に なりません。変更が となりの 「wal-only\.sqlite3-wal」に/ },
  ];
  await withBrowser(async (browser) => {
    const { page, problems } = await openPlayedGame(browser);
    await pauseGame(page);
    const before = await pageDump(page);
    for (const c of cases) {
      const text = await loadFile(page, c.file);
      assert.match(text, c.reason);
      assert.match(text, /いまの 水槽は そのままです。/);
      assert.doesNotMatch(withoutQuotedNames(text), /[A-Za-z]/, `${c.file}: in Japanese alone`);
      assert.deepEqual(await dialogButtons(page), ['とじる'], 'only the button that closes it');
      await page.locator('#dialog-confirm').tap();
      assert.equal(await page.locator('#dialog').isVisible(), false);
      assert.deepEqual(await pageDump(page), before);
      assert.deepEqual(await backupsInBrowser(page), []);
    }
    assert.deepEqual(problems, []);
  });
});

// With the question to replace the tank open, a player who taps, clicks or types on the game
// behind it changes nothing; Escape answers "no", and the game takes touches again.
test('a page dialog is modal, and Escape closes it without replacing the tank', async () => {
  await withBrowser(async (browser) => {
    const { page, problems } = await openPlayedGame(browser);
    const [download] = await Promise.all([page.waitForEvent('download'), chooseInMenu(page, '#save-file')]);
    const file = join(work, 'the-same-tank.sqlite3');
    await download.saveAs(file);
    await pauseGame(page);
    const before = await pageDump(page);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });

    await loadFile(page, file);
    const [shop] = await spritesShowing(page, 'Shop_Button');
    const shopOnPage = await page.evaluate(([x, y]) => window.daphnia.designToClient(x, y), [shop.x, shop.y]);
    const speaker = await page.locator('#sound').boundingBox();
    await page.touchscreen.tap(shopOnPage.x, shopOnPage.y);
    await page.mouse.click(shopOnPage.x, shopOnPage.y);
    await page.touchscreen.tap(speaker.x + speaker.width / 2, speaker.y + speaker.height / 2);
    await page.keyboard.press('m');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.getElementById('dialog').contains(document.activeElement)), true,
      'the focus stays in the dialog');
    await pause(1500);
    assert.equal(await page.evaluate(() => window.daphnia.sceneName()), 'game', 'the shop did not open');
    assert.equal(await page.locator('#sound').getAttribute('aria-label'), '音を消す', 'the speaker did not change');
    assert.equal(await page.locator('#dialog').isVisible(), true);

    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#dialog').isVisible(), false, 'Escape closed it');
    assert.deepEqual(await backupsInBrowser(page), [], 'and nothing was replaced');
    await pause(500);
    await page.touchscreen.tap(shopOnPage.x, shopOnPage.y);
    await page.waitForFunction(() => window.daphnia.sceneName() === 'shop');
    await pauseGame(page);
    assert.deepEqual((await pageDump(page)).filter((line) => !line.startsWith('EXIT_TIME\t')),
      before.filter((line) => !line.startsWith('EXIT_TIME\t')));
    assert.deepEqual(problems, []);
  });
});
