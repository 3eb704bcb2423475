// The browser build as a phone sees it, in headless chromium emulating a
// 390x844 phone at pixel ratio 3 with touch (and nothing else): the canvas
// draws the game's art and is shown at the largest whole scale, filling the
// screen; the page is an installable app (no installability errors);
// level 1 is played with touches only; a tab hidden in the middle of the
// level comes back paused; with the network off, a reload still starts the
// game from the kept copy; and a page served with a new version replaces
// the kept copy with the new one.
//
//   node phone.mjs PAGE_FOLDER [OUT_FOLDER]
//
// Exits 0 when it passes, 1 when it fails, 77 (printing "skipped: ...")
// when there is nothing to test with. Writes screenshots and the screen
// shares (figures-phone.json) to OUT_FOLDER.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { servePage } from './PageServer.mjs';
import { LogWatch } from './LogWatch.mjs';
import { testPage } from './TestPage.mjs';

const { pageFolder, chromiumPath, chromium } = await testPage(process.argv[2]);
const outFolder = resolve(process.argv[3] ?? join(pageFolder, '..', 'browser-test'));

// The camera's sizing (presentation/PixelCamera, at least 101 art pixels
// across, taller art on narrower screens, and on a screen of one scale
// taller than that) for a screen of w x h pixels.
function pixelCamera(w, h) {
  let scale = Math.floor(h / 180);
  let artH = 180;
  if (Math.floor(w / 101) < scale || (scale === 1 && w * 180 < h * 101)) {
    scale = Math.max(1, Math.floor(w / 101));
    artH = Math.max(180, Math.floor(h / scale / 2) * 2);
  }
  const artW = Math.floor(w / scale);
  return { scale, artW, artH, x: Math.floor((w - artW * scale) / 2), y: Math.floor((h - artH * scale) / 2) };
}

// Where the game's buttons are, in art pixels of the 108x180 layout and by
// what they hang from: the menu's Play from the bottom, the prompts and the
// field from the middle, the level buttons from the top.
const targets = {
  play: { x: 0, y: -48, from: 'bottom' },
  consentNo: { x: 22, y: 29.6, from: 'centre' },
  level1: { x: -27.6, y: 34.4, from: 'top' },
  tutorialOk: { x: 0, y: 31.6, from: 'centre' },
  resume: { x: 0, y: -7, from: 'centre' },
  lane4: { x: 0.4, y: 10.4, from: 'centre' },
};

const phones = [
  { name: '390x844x3', width: 390, height: 844, ratio: 3 },
  { name: '412x915x2.625', width: 412, height: 915, ratio: 2.625 },
];

mkdirSync(outFolder, { recursive: true });
const failures = [];
const figures = {};
const consoleLines = [];
const server = await servePage(pageFolder);

try {
  for (const phone of phones) await screenShare(phone);
  await playAsAPhone(phones[0]);
} catch (error) {
  failures.push(String(error.message ?? error));
} finally {
  writeFileSync(join(outFolder, 'console-phone.txt'), consoleLines.join('\n') + '\n');
  await server.close();
}

writeFileSync(join(outFolder, 'figures-phone.json'), JSON.stringify(figures, null, 2) + '\n');
for (const [name, f] of Object.entries(figures))
  console.log(`${name}: canvas ${f.canvas}, scale ${f.scale}, art ${f.art}, ${f.sharePercent}% of the screen`);
if (failures.length) {
  for (const f of failures) console.log(`FAIL: ${f}`);
  console.log(`screenshots in ${outFolder}`);
  process.exit(1);
}
console.log('the phone page fills its screen, installs, plays by touch, pauses when hidden and starts offline');

// A browser with a profile of its own (installability is not judged in a
// private window), emulating `phone`.
async function openPhone(phone) {
  const profile = mkdtempSync(join(tmpdir(), 'bl-phone-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.ratio,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const log = new LogWatch(page);
  page.on('console', (message) => consoleLines.push(`[${phone.name}] ${message.text()}`));
  page.on('pageerror', (error) => failures.push(`${phone.name}: the page threw: ${error.message}`));
  return {
    context,
    page,
    log,
    close: async () => {
      failures.push(...log.errors().map((line) => `${phone.name}: the game logged an error: ${line}`));
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The canvas's backing store (the game's art), how it is shown (each art
// pixel a square of whole device pixels) and how much of the screen the
// game's picture covers.
async function screenShare(phone) {
  const p = await openPhone(phone);
  await p.page.goto(`${server.url}bottle-lanes.html?verbose`);
  await p.log.waitFor('Scene 1 shown');
  await p.page.waitForTimeout(500);
  const size = await p.page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  const screenW = Math.round(phone.width * phone.ratio), screenH = Math.round(phone.height * phone.ratio);
  const { scale } = pixelCamera(screenW, screenH);
  const artW = Math.floor(screenW / scale), artH = Math.floor(screenH / scale);
  if (size.w !== artW || size.h !== artH)
    failures.push(`${phone.name}: the canvas draws ${size.w}x${size.h}, not the screen's ${artW}x${artH} art pixels at scale ${scale}`);
  const box = await p.page.locator('#canvas').boundingBox();
  const shownW = Math.round(box.width * phone.ratio), shownH = Math.round(box.height * phone.ratio);
  if (Math.abs(shownW - size.w * scale) > 1 || Math.abs(shownH - size.h * scale) > 1)
    failures.push(`${phone.name}: the canvas shows ${shownW}x${shownH} device pixels, not ${scale} for each of its ${size.w}x${size.h}`);
  // The game's camera on the canvas: its picture, in device pixels.
  const cam = pixelCamera(size.w, size.h);
  const share = (cam.artW * cam.scale * scale * cam.artH * cam.scale * scale) / (screenW * screenH);
  figures[phone.name] = {
    canvas: `${size.w}x${size.h}`,
    scale,
    art: `${cam.artW}x${cam.artH}`,
    sharePercent: Number((share * 100).toFixed(1)),
  };
  if (share < 0.97) failures.push(`${phone.name}: the game covers only ${(share * 100).toFixed(1)}% of the screen`);
  await p.page.screenshot({ path: join(outFolder, `phone-${phone.name}-menu.png`) });
  await p.close();
}

async function playAsAPhone(phone) {
  const p = await openPhone(phone);
  const { page, log } = p;
  const canvasSize = async () => page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  // A touch at a game target, in CSS pixels of the page.
  const tap = async (name) => {
    const t = targets[name];
    const { w, h } = await canvasSize();
    const cam = pixelCamera(w, h);
    const ax = cam.artW / 2 + t.x;
    const ay = t.from === 'top' ? t.y : t.from === 'bottom' ? cam.artH + t.y : cam.artH / 2 + t.y;
    const box = await page.locator('#canvas').boundingBox();
    const cssPerPixel = box.width / w;
    await page.touchscreen.tap(box.x + (cam.x + ax * cam.scale) * cssPerPixel, box.y + (cam.y + ay * cam.scale) * cssPerPixel);
  };
  // Mouse events would be a desktop's: any that reach the page fail the test.
  await page.addInitScript(() => {
    window.bottleLanesMice = 0;
    for (const kind of ['mousedown', 'mouseup'])
      window.addEventListener(kind, (e) => { if (!e.sourceCapabilities?.firesTouchEvents) window.bottleLanesMice++; }, true);
  });

  await page.goto(`${server.url}bottle-lanes.html?verbose`);
  await log.waitFor('Scene 1 shown');
  await page.evaluate(() => navigator.serviceWorker.ready);

  // An installable app: the manifest, its icons and the service worker.
  const cdp = await p.context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  for (const e of installabilityErrors) failures.push(`not installable: ${e.errorId} ${JSON.stringify(e.errorArguments)}`);
  const manifest = JSON.parse(readFileSync(join(pageFolder, 'manifest.webmanifest'), 'utf8'));
  if (!manifest.icons.some((i) => i.sizes === '256x256')) failures.push('the manifest has no 256-pixel icon');

  await page.waitForTimeout(1000);
  await tap('play');
  await log.waitFor('Scene 2 shown');
  await page.waitForTimeout(2500);
  await tap('consentNo');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(outFolder, 'phone-select.png') });
  await tap('level1');
  await log.waitFor('Tutorials are here');
  await page.waitForTimeout(2500);
  await tap('tutorialOk');
  await page.waitForTimeout(700);
  await tap('lane4');
  await page.waitForTimeout(400);

  // The tab is hidden in the middle of the level, then shown again.
  const setHidden = (hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  const soundWhileHidden = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  if (soundWhileHidden === 'running') failures.push('the sound still runs while the tab is hidden');
  await page.waitForTimeout(500);
  await setHidden(false);
  await log.waitFor('Paused while the player is away');
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(outFolder, 'phone-paused.png') });
  await tap('resume');
  await page.waitForTimeout(500);
  for (let i = 0; i < 2; ++i) {
    await tap('lane4');
    await page.waitForTimeout(400);
  }
  await log.waitFor('first time unlocked level');
  await page.waitForTimeout(3000);
  await page.screenshot({ path: join(outFolder, 'phone-complete.png') });
  const mice = await page.evaluate(() => window.bottleLanesMice);
  if (mice) failures.push(`${mice} mouse presses reached the page; a phone sends touches`);
  await page.waitForFunction(() => Module.bottleLanesStored(), null, { timeout: 10000 });

  // With the network off, the kept copy starts the game.
  await p.context.setOffline(true);
  log.clear();
  await page.reload();
  await log.waitFor('Scene 1 shown');
  if (log.saw('no save file')) failures.push('offline, the game found no save file');
  await page.screenshot({ path: join(outFolder, 'phone-offline.png') });
  await p.context.setOffline(false);

  // A new version served: the page keeps it in place of the old one.
  const kept = () => page.evaluate(() => caches.keys());
  const before = await kept();
  const worker = join(pageFolder, 'service-worker.js');
  const original = readFileSync(worker, 'utf8');
  try {
    writeFileSync(worker, original.replace(/const version = '([^']*)'/, "const version = '$1-next'"));
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
    });
    await page.waitForFunction(() => caches.keys().then((k) => k.some((n) => n.endsWith('-next'))), null, { timeout: 20000 });
    await page.waitForFunction(() => caches.keys().then((k) => k.length === 1), null, { timeout: 10000 });
  } catch {
    failures.push(`a new version was not taken: caches ${JSON.stringify(before)} then ${JSON.stringify(await kept())}`);
  } finally {
    writeFileSync(worker, original);
  }
  await p.close();
}
