// Plays the browser build in a real, headless chromium: the title and the
// menu come up, Play opens the level selection, level 1 is chosen, its
// tutorial closed and the level won by three taps on its lane; the complete
// panel's pixels are checked; the page is reloaded and level 1's stars
// must still be on the level selection, and level 2 open; so must they after
// a visit whose browser storage could not be read. Two replays won while the
// first one's copy to IndexedDB is still under way must both be kept; a
// visit whose copies the browser refuses, and one that cannot read the
// storage, tell the player on screen; a second tab of the game keeps nothing,
// so it never puts its fresh game over the first tab's win; a reload in the
// middle of a level comes back to it where it was. Taps are mouse
// clicks on the canvas at the game's own button positions (540x960 screen).
//
//   node play.mjs PAGE_FOLDER [OUT_FOLDER]
//
// Exits 0 when it passes, 1 when it fails, 77 (printing "skipped: ...")
// when there is nothing to test with. Writes screenshots and figures (time
// to the menu, frame cost) to OUT_FOLDER.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { servePage } from './PageServer.mjs';
import { testPage } from './TestPage.mjs';
import { expectColours, canvasPixels } from './CanvasPixels.mjs';
import { LogWatch } from './LogWatch.mjs';

const { pageFolder, chromiumPath, chromium } = await testPage(process.argv[2]);
const outFolder = resolve(process.argv[3] ?? join(pageFolder, '..', 'browser-test'));

// The game's screen positions at 540x960 (art pixels x5, 30 pixels of
// border above the art).
const at = {
  play: [270, 690],
  consentNo: [380, 628],
  level1: [132, 202],
  tutorialOk: [270, 638],
  lane4: [272, 532],
  retry: [480, 705],
};
// The save notice across the top of the screen (its left edge, clear of the text).
const noticeColours = [{ name: 'save notice', at: [14, 60], rgb: [18, 20, 42] }];

// The complete panel, once it has settled: its face, the title's line, the
// three buttons (back, Next, Retry) and a star, and the dimmed field around it.
const panelColours = [
  { name: 'panel face', at: [60, 240], rgb: [27, 30, 57] },
  { name: 'panel face below the score', at: [270, 600], rgb: [27, 30, 57] },
  { name: 'back button', at: [65, 725], rgb: [242, 193, 78] },
  { name: 'Next button', at: [160, 725], rgb: [242, 193, 78] },
  { name: 'Retry button', at: [480, 705], rgb: [242, 193, 78] },
  { name: 'first star', at: [222, 316], rgb: [242, 193, 78] },
  { name: 'dimmed field', at: [20, 200], rgb: [6, 7, 13] },
  { name: 'dimmed field right', at: [520, 400], rgb: [6, 7, 13] },
];
// Level 1 won with three stars and level 2 open, on the level selection.
const wonLevel1Colours = [
  { name: 'level 2 open (no lock)', at: [270, 232], rgb: [28, 31, 59] },
  { name: 'level 1 bottle, filled', at: [130, 228], rgb: [242, 193, 78] },
  { name: 'level 1 first star', at: [92, 268], rgb: [242, 193, 78] },
  { name: 'level 1 second star', at: [132, 268], rgb: [242, 193, 78] },
  { name: 'level 1 third star', at: [172, 268], rgb: [242, 193, 78] },
];

mkdirSync(outFolder, { recursive: true });
const server = await servePage(pageFolder);
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const failures = [];
const figures = {};
const consoleLines = [];
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });

  // First visit: no save yet. Play level 1 and win it.
  const first = await visit(context);
  const started = performance.now();
  await first.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await first.log.waitFor('Scene 0 shown');
  await first.log.waitFor('Scene 1 shown');
  figures.menuMs = Math.round(performance.now() - started);
  await first.page.waitForTimeout(1500);
  await first.shot('menu.png');
  figures.menuFrame = await frameCost(first.page, 2000);
  // Sound waits for the player's first tap (browsers refuse it before).
  const audio = () => first.page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  if ((await audio()) !== 'none') failures.push(`sound was opened before any tap (${await audio()})`);
  await openLevelSelection(first);
  if ((await audio()) !== 'running') failures.push(`after the first tap the sound is ${await audio()}, not running`);
  await first.shot('consent.png');
  // A first visit asks about play stats over the selection; no, thanks.
  await first.click(at.consentNo);
  await first.page.waitForTimeout(1000);
  await first.shot('select.png');
  await first.click(at.level1);
  await first.log.waitFor('Tutorials are here');
  await first.page.waitForTimeout(2500);  // the tutorial panel comes after 1.2 s
  await first.shot('tutorial.png');
  await first.click(at.tutorialOk);
  await first.page.waitForTimeout(700);
  const play = frameCost(first.page, 3500);
  await winLevel1(first);
  figures.playFrame = await play;
  await first.log.waitFor('first time unlocked level');
  await first.page.waitForTimeout(3000);  // the pour, then the panel
  await first.shot('complete.png');
  await first.check('complete panel', panelColours);
  await first.page.waitForFunction(() => Module.bottleLanesStored(), null, { timeout: 10000 });

  // Two replays won in quick succession: the copies to IndexedDB are held
  // until both are won, so the second save comes while the first is copied.
  await holdCopies(first.page);
  for (let replay = 1; replay <= 2; ++replay) {
    await first.click(at.retry);
    await first.page.waitForTimeout(1500);
    await winLevel1(first);
    await first.log.waitForCount('reapeating same level with lower star rating', replay);
    await first.page.waitForTimeout(3000);
  }
  await releaseCopies(first.page);
  await first.page.waitForFunction(() => Module.bottleLanesStored(), null, { timeout: 10000 });
  const saved = await saveBytes(first.page);

  // A reload finds the game won, and the last replay's save.
  first.log.clear();
  await first.page.reload();
  await first.log.waitFor('Scene 1 shown');
  if ((await saveBytes(first.page)) !== saved) failures.push('after the reload the save was not the last one written');
  await first.page.waitForTimeout(1000);
  await openLevelSelection(first);
  if (first.log.saw('no save file')) failures.push('after the reload the game found no save file');
  await first.shot('select-after-reload.png');
  await first.check('level selection after the reload', wonLevel1Colours);
  await first.page.close();

  // A visit whose storage cannot be read plays without progress and must
  // not write its empty game over the kept one.
  const unread = await visit(context);
  await unread.page.addInitScript(() => {
    const open = indexedDB.open.bind(indexedDB);
    let refused = false;
    indexedDB.open = (...args) => {
      if (refused) return open(...args);
      refused = true;
      throw new Error('storage refused by the test');
    };
  });
  await unread.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await unread.log.waitFor('could not be read');
  await unread.log.waitFor('Scene 1 shown');
  await unread.page.waitForTimeout(1000);
  await unread.click(at.play);
  await unread.log.waitFor("The browser's storage could not be read; playing on without saving");
  await unread.page.waitForTimeout(1500);
  await unread.shot('unread-notice.png');
  await unread.check('the notice of a storage that cannot be read', noticeColours);
  await unread.page.waitForTimeout(1000);
  await unread.click(at.consentNo);  // a settings write
  await unread.page.waitForTimeout(1500);
  await unread.page.close();

  const last = await visit(context);
  await last.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await last.log.waitFor('Scene 1 shown');
  await last.page.waitForTimeout(1000);
  await openLevelSelection(last);
  if (last.log.saw('no save file')) failures.push('after a visit that could not read the storage, the save was gone');
  await last.shot('select-after-unread-visit.png');
  await last.check('level selection after a visit that could not read the storage', wonLevel1Colours);
  await last.page.close();

  // A visit whose every copy to IndexedDB is refused (the storage is full):
  // the game's first save, as it opens, is told as not saved, on screen, and
  // the page does not report it stored.
  const full = await visit(context);
  await full.page.addInitScript(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('the test refuses every write', 'QuotaExceededError');
    };
  });
  await full.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await full.log.waitFor('Scene 1 shown');
  await full.page.waitForTimeout(1000);
  await full.click(at.play);
  await full.log.waitFor('The browser did not keep the save');
  await full.page.waitForTimeout(1500);
  await full.shot('refused-notice.png');
  await full.check('the notice of a save the browser refused', noticeColours);
  if (await full.page.evaluate(() => Module.bottleLanesStored()))
    failures.push('after the browser refused every copy, the page said all was stored');
  await full.page.close();
} catch (error) {
  failures.push(String(error.message ?? error));
}

// Two tabs of one game: the second keeps nothing, so the first tab's win
// stays, whatever the second does after it.
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const owner = await visit(context);
  await owner.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await owner.log.waitFor('Scene 1 shown');
  const second = await visit(context);
  await second.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await second.log.waitFor('The game is open in another tab');
  await second.log.waitFor('Scene 1 shown');

  await owner.page.bringToFront();
  await openLevelSelection(owner);
  await owner.click(at.consentNo);
  await owner.page.waitForTimeout(1000);
  await owner.click(at.level1);
  await owner.log.waitFor('Tutorials are here');
  await owner.page.waitForTimeout(2500);
  await owner.click(at.tutorialOk);
  await owner.page.waitForTimeout(700);
  await winLevel1(owner);
  await owner.log.waitFor('first time unlocked level');
  await owner.page.waitForTimeout(1000);
  await owner.page.waitForFunction(() => Module.bottleLanesStored(), null, { timeout: 10000 });

  // The second tab opens its game only now, with the fresh game it read.
  await second.page.bringToFront();
  await second.click(at.play);
  await second.log.waitFor('Another copy of the game owns the data folder; progress is not saved');
  await second.page.waitForTimeout(1500);
  await second.shot('second-tab-notice.png');
  await second.check('the notice of a second tab', noticeColours);
  await second.click(at.consentNo);  // a settings write too
  await second.page.waitForTimeout(1500);
  await second.page.close();
  await owner.page.close();

  const after = await visit(context);
  await after.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await after.log.waitFor('Scene 1 shown');
  await after.page.waitForTimeout(1000);
  await openLevelSelection(after);
  if (after.log.saw('no save file')) failures.push('after a second tab, the first tab\'s save was gone');
  await after.shot('select-after-two-tabs.png');
  await after.check('level selection after a second tab', wonLevel1Colours);

  // Reloaded in the middle of a level, the page comes back to that level
  // where it was, paused for the player.
  await after.click(at.level1);
  await after.page.waitForTimeout(1500);
  await after.click(at.lane4);
  await after.page.waitForTimeout(1000);
  await after.page.waitForFunction(() => Module.bottleLanesStored(), null, { timeout: 10000 });
  after.log.clear();
  await after.page.reload();
  await after.log.waitFor('Resumed where you left off (level 1');
  await after.page.waitForTimeout(1000);
  await after.shot('resumed-after-reload.png');
  await after.page.close();
} catch (error) {
  failures.push(String(error.message ?? error));
} finally {
  writeFileSync(join(outFolder, 'console.txt'), consoleLines.join('\n') + '\n');
  await browser.close();
  await server.close();
}

writeFileSync(join(outFolder, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`time to the menu: ${figures.menuMs} ms`);
for (const [what, cost] of [['menu', figures.menuFrame], ['level 1 play', figures.playFrame]])
  if (cost) console.log(`frame cost, ${what}: median ${cost.median} ms, 95th ${cost.p95} ms over ${cost.frames} frames`);
if (failures.length) {
  for (const f of failures) console.log(`FAIL: ${f}`);
  console.log(`screenshots in ${outFolder}`);
  process.exit(1);
}
console.log('level 1 won in chromium; its stars were there after a reload, after a visit that could not read the storage ' +
            'and after a second tab; quick replays were all kept, and refused copies were told');

// A page in `context` with its log, clicks in game positions, screenshots
// and colour checks (failures go to the list).
async function visit(context) {
  const page = await context.newPage();
  const log = new LogWatch(page);
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => failures.push(`the page threw: ${error.message}`));
  page.on('close', () => failures.push(...log.errors().map((line) => `the game logged an error: ${line}`)));
  const canvas = page.locator('#canvas');
  return {
    page,
    log,
    click: async ([x, y]) => {
      const box = await canvas.boundingBox();
      await page.mouse.click(box.x + (x * box.width) / 540, box.y + (y * box.height) / 960);
    },
    shot: (name) => canvas.screenshot({ path: join(outFolder, name) }),
    check: async (what, colours) => {
      const pixels = await canvasPixels(page, await canvas.screenshot());
      failures.push(...expectColours(pixels, colours).map((f) => `${what}: ${f}`));
    },
  };
}

// Level 1 (its tutorial closed) won by three taps on its lane.
async function winLevel1(v) {
  for (let i = 0; i < 3; ++i) {
    await v.click(at.lane4);
    await v.page.waitForTimeout(400);
  }
}

// Copies to IndexedDB run as ever, but none is reported done until
// releaseCopies: the page sees every copy still under way, as on a slow disk.
async function holdCopies(page) {
  await page.evaluate(() => {
    const sync = FS.syncfs.bind(FS);
    window.heldCopies = [];
    FS.syncfs = (populate, done) =>
      sync(populate, (err) => (window.heldCopies ? window.heldCopies.push(() => done(err)) : done(err)));
  });
}

async function releaseCopies(page) {
  await page.evaluate(() => {
    const held = window.heldCopies;
    window.heldCopies = null;
    for (const done of held) done();
  });
}

// The save file as the page's data folder holds it, as text (one character a byte).
function saveBytes(page) {
  return page.evaluate(() => {
    const find = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = `${folder}/${name}`;
        if (name === 'Player.dat') return path;
        if (FS.isDir(FS.stat(path).mode)) {
          const found = find(path);
          if (found) return found;
        }
      }
      return null;
    };
    const path = find('/libsdl');
    return path ? Array.from(FS.readFile(path), (b) => String.fromCharCode(b)).join('') : 'no save file';
  });
}

// From the menu to the level selection, once it has faded in.
async function openLevelSelection(v) {
  await v.click(at.play);
  await v.log.waitFor('Scene 2 shown');
  await v.page.waitForTimeout(2500);
}

// The time each of the game's frames takes (the whole frame function,
// drawing and presenting included), over `ms` of real time.
async function frameCost(page, ms) {
  const times = await page.evaluate(async (ms) => {
    const times = [];
    let begun = 0;
    Module.preMainLoop = () => {
      begun = performance.now();
    };
    Module.postMainLoop = () => times.push(performance.now() - begun);
    await new Promise((done) => setTimeout(done, ms));
    delete Module.preMainLoop;
    delete Module.postMainLoop;
    return times;
  }, ms);
  times.sort((a, b) => a - b);
  const pick = (q) => Number(times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(3));
  return times.length ? { frames: times.length, median: pick(0.5), p95: pick(0.95) } : null;
}
