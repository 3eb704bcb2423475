// Plays the browser build in a real, headless chromium: the title and the
// menu come up, Play opens the level selection, level 1 is chosen, its
// tutorial closed and the level won by three taps on its lane; the complete
// panel's pixels are checked; the page is reloaded and level 1's stars
// must still be on the level selection, and level 2 open. Taps are mouse clicks on the
// canvas at the game's own button positions (540x960 screen).
//
//   node play.mjs PAGE_FOLDER [OUT_FOLDER]
//
// Exits 0 when it passes, 1 when it fails, 77 (printing "skipped: ...")
// when there is nothing to test with. Writes screenshots and figures (time
// to the menu, frame cost) to OUT_FOLDER.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { servePage } from './PageServer.mjs';
import { expectColours, canvasPixels } from './CanvasPixels.mjs';
import { LogWatch } from './LogWatch.mjs';

const SKIP = 77;
const pageFolder = resolve(process.argv[2] ?? '');
const outFolder = resolve(process.argv[3] ?? join(pageFolder, '..', 'browser-test'));
const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}

if (!process.argv[2] || !existsSync(join(pageFolder, 'bottle-lanes.html')))
  skip(`no browser build at ${pageFolder} (bash scripts/web.sh --build-only makes it)`);
if (!existsSync(chromiumPath)) skip(`no chromium at ${chromiumPath} (Debian package chromium)`);
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed (npm ci in tests/web)');
}

// The game's screen positions at 540x960 (art pixels x5, 30 pixels of
// border above the art).
const at = {
  play: [270, 690],
  consentNo: [380, 628],
  level1: [132, 202],
  tutorialOk: [270, 638],
  lane4: [272, 532],
};

// The complete panel, once it has settled: its face, the title's line, the
// three buttons (back, Next, Retry) and a star, and the dimmed field around it.
const panelColours = [
  { name: 'panel face', at: [60, 240], rgb: [27, 30, 57] },
  { name: 'panel face below the score', at: [270, 600], rgb: [27, 30, 57] },
  { name: 'back button', at: [60, 645], rgb: [242, 193, 78] },
  { name: 'Next button', at: [140, 645], rgb: [242, 193, 78] },
  { name: 'Retry button', at: [480, 705], rgb: [242, 193, 78] },
  { name: 'first star', at: [222, 346], rgb: [242, 193, 78] },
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
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
const failures = [];
const figures = {};
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const log = new LogWatch(page);
  page.on('pageerror', (error) => failures.push(`the page threw: ${error.message}`));
  const canvas = page.locator('#canvas');
  const click = async ([x, y]) => {
    const box = await canvas.boundingBox();
    await page.mouse.click(box.x + (x * box.width) / 540, box.y + (y * box.height) / 960);
  };
  const shot = (name) => canvas.screenshot({ path: join(outFolder, name) });
  const check = async (what, colours) => {
    const pixels = await canvasPixels(page, await canvas.screenshot());
    failures.push(...expectColours(pixels, colours).map((f) => `${what}: ${f}`));
  };

  // First visit: no save yet.
  const started = performance.now();
  await page.goto(`${server.url}bottle-lanes.html?verbose`);
  await log.waitFor('Scene 0 shown');
  await log.waitFor('Scene 1 shown');
  figures.menuMs = Math.round(performance.now() - started);
  await page.waitForTimeout(1500);
  await shot('menu.png');
  figures.menuFrame = await frameCost(page, 2000);

  await click(at.play);
  await log.waitFor('Scene 2 shown');
  await page.waitForTimeout(2500);  // the selection fades in
  await shot('consent.png');
  // A first visit asks about play stats over the selection; no, thanks.
  await click(at.consentNo);
  await page.waitForTimeout(1000);
  await shot('select.png');
  await click(at.level1);
  await log.waitFor('Tutorials are here');
  await page.waitForTimeout(2500);  // the tutorial panel comes after 1.2 s
  await shot('tutorial.png');
  await click(at.tutorialOk);
  await page.waitForTimeout(700);
  const play = frameCost(page, 3500);
  for (let i = 0; i < 3; ++i) {
    await click(at.lane4);
    await page.waitForTimeout(400);
  }
  figures.playFrame = await play;
  await log.waitFor('first time unlocked level');
  await page.waitForTimeout(3000);  // the pour, then the panel
  await shot('complete.png');
  await check('complete panel', panelColours);

  // The save must be in IndexedDB before the page goes.
  await page.waitForFunction(() => Module.bottleLanesStored(), null, { timeout: 10000 });
  log.clear();
  await page.reload();
  await log.waitFor('Scene 1 shown');
  if (log.saw('no save file')) failures.push('after the reload the game found no save file');
  await page.waitForTimeout(1000);
  await click(at.play);
  await log.waitFor('Scene 2 shown');
  await page.waitForTimeout(2500);
  await shot('select-after-reload.png');
  await check('level selection after the reload', wonLevel1Colours);
  for (const line of log.errors()) failures.push(`the game logged an error: ${line}`);
  writeFileSync(join(outFolder, 'console.txt'), log.all.join('\n') + '\n');
} catch (error) {
  failures.push(String(error.message ?? error));
} finally {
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
console.log('level 1 won in chromium, and its stars were there after a reload');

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
