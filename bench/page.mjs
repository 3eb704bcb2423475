// The page against the native window, in the same run: rounds that
// alternate a native run and a page visit, each measuring the menu at rest,
// a still level (consent answered, no tutorial up), the frames of level 1's
// play and the longest frames around the first tap, the opening of level 1
// and a win. Prints medians over the rounds and writes them to
// OUT_FOLDER/page-figures.json.
//
//   node page.mjs PAGE_FOLDER GAME BARE_WINDOW [ROUNDS] [OUT_FOLDER]
//
// CPU is the share of one core between two readings of /proc: the game's
// process natively, every chromium process for the page (the renderer, the
// GPU process and the browser itself: every process this script started).
// Run it under Xvfb (bench/page.sh
// does).
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { servePage } from '../tests/web/PageServer.mjs';
import { loadChromium } from '../tests/web/Playwright.mjs';
import { LogWatch } from '../tests/web/LogWatch.mjs';

const [pageArg, gameArg, bareArg, roundsArg, outArg] = process.argv.slice(2);
if (!pageArg || !gameArg || !bareArg) {
  console.error('usage: node page.mjs PAGE_FOLDER GAME BARE_WINDOW [ROUNDS] [OUT_FOLDER]');
  process.exit(2);
}
const pageFolder = resolve(pageArg);
const game = resolve(gameArg);
const bare = resolve(bareArg);
const rounds = Number(roundsArg ?? 3);
const outFolder = resolve(outArg ?? join(pageFolder, '..', 'page-bench'));
const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
const ticksPerSecond = 100;  // USER_HZ on Linux

// The game's screen positions at 540x960, as the browser test taps them.
const at = { play: [270, 690], consentNo: [380, 628], level1: [132, 202], tutorialOk: [270, 638], lane4: [272, 532] };

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// CPU ticks (user and system) of a process; 0 once it has gone.
function cpuTicks(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[11]) + Number(fields[12]);
  } catch {
    return 0;
  }
}

// The process and all its descendants.
function family(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {}
  }
  const found = [root];
  for (let i = 0; i < found.length; ++i)
    for (const [pid, parent] of parents) if (parent === found[i]) found.push(pid);
  return found;
}

// Share of a core the processes used over `seconds`, in percent.
async function cpuShare(pids, seconds) {
  const before = pids().reduce((sum, pid) => sum + cpuTicks(pid), 0);
  await sleep(seconds * 1000);
  const after = pids().reduce((sum, pid) => sum + cpuTicks(pid), 0);
  return (100 * (after - before)) / ticksPerSecond / seconds;
}

// A native run with `args` in a fresh data folder whose consent question
// is answered; CPU between `from` and `to` seconds after its start.
async function nativeCpu(program, args, from, to) {
  const data = mkdtempSync(join(tmpdir(), 'page-bench-'));
  writeFileSync(join(data, 'settings.json'), JSON.stringify({ format: 1, settings: [{ key: 'consent', int: 0 }] }));
  const child = spawn(program, [...args, '--data-dir', data], { stdio: 'ignore' });
  await sleep(from * 1000);
  const share = await cpuShare(() => [child.pid], to - from);
  child.kill('SIGTERM');
  await new Promise((done) => child.once('exit', done));
  rmSync(data, { recursive: true, force: true });
  return share;
}

// The frame function's times from now on, each with its start.
async function recordFrames(page) {
  await page.evaluate(() => {
    window.benchFrames = [];
    let begun = 0;
    Module.preMainLoop = () => {
      begun = performance.now();
    };
    Module.postMainLoop = () => window.benchFrames.push([begun, performance.now() - begun]);
  });
}
async function framesSince(page, since) {
  return page.evaluate((since) => window.benchFrames.filter(([start]) => start >= since).map(([, ms]) => ms), since);
}
const now = (page) => page.evaluate(() => performance.now());
const longest = (times) => (times.length ? Math.max(...times) : 0);
function quantile(times, q) {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : 0;
}

async function pageVisit(browser, url) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const log = new LogWatch(page, 30000);
  const canvas = page.locator('#canvas');
  const click = async ([x, y]) => {
    const box = await canvas.boundingBox();
    await page.mouse.click(box.x + (x * box.width) / 540, box.y + (y * box.height) / 960);
  };
  // chromium and its helpers: everything this script started that still runs
  const chromiumPids = () => family(process.pid).filter((pid) => pid !== process.pid);
  const figures = {};

  const started = performance.now();
  await page.goto(url);
  await log.waitFor('Scene 1 shown');
  figures.menuShownMs = performance.now() - started;
  await recordFrames(page);
  // The menu's show rests 6 s after the last input; measure from 8 s to 13 s.
  await sleep(Math.max(0, 8000 - (performance.now() - started)));
  const restFrom = await now(page);
  figures.menuRestCpu = await cpuShare(chromiumPids, 5);
  const rested = await framesSince(page, restFrom);
  figures.menuRestCallbacks = rested.length / 5;
  figures.menuRestWorkingFrames = rested.filter((ms) => ms >= 0.1).length / 5;

  let from = await now(page);
  await click(at.play);  // the first tap: the sound opens
  await log.waitFor('Scene 2 shown');
  await sleep(2500);
  figures.firstTapLongestMs = longest(await framesSince(page, from));
  await click(at.consentNo);
  await sleep(1000);
  from = await now(page);
  await click(at.level1);
  await log.waitFor('Tutorials are here');
  await sleep(2500);  // the tutorial panel comes after 1.2 s
  figures.openLevelLongestMs = longest(await framesSince(page, from));
  await click(at.tutorialOk);
  await sleep(2000);
  from = await now(page);
  figures.stillLevelCpu = await cpuShare(chromiumPids, 5);
  const still = await framesSince(page, from);
  figures.stillLevelWorkingFrames = still.filter((ms) => ms >= 0.1).length / 5;

  from = await now(page);
  for (let i = 0; i < 3; ++i) {
    await click(at.lane4);
    await sleep(400);
  }
  const play = (await framesSince(page, from)).filter((ms) => ms >= 0.1);
  figures.levelFrameMedianMs = quantile(play, 0.5);
  figures.levelFrameP95Ms = quantile(play, 0.95);
  await log.waitFor('first time unlocked level');
  await sleep(3000);
  figures.winLongestMs = longest(await framesSince(page, from));
  await context.close();
  return figures;
}

// The native frames of the same play, from bench/frame_cost when it is
// built beside the game.
function median(values) {
  return quantile(values, 0.5);
}

mkdirSync(outFolder, { recursive: true });
const chromium = await loadChromium();
if (!chromium) {
  console.error('playwright-core is not installed (bench/page.sh installs it)');
  process.exit(1);
}
const server = await servePage(pageFolder);
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const all = [];
try {
  for (let round = 0; round < rounds; ++round) {
    const native = {
      bareCpu: await nativeCpu(bare, [], 2, 7),
      menuRestCpu: await nativeCpu(game, ['--scene', '1'], 8, 13),
      stillLevelCpu: await nativeCpu(game, ['--level', '1', '--no-tutorials'], 3, 8),
    };
    const page = await pageVisit(browser, `${server.url}bottle-lanes.html?verbose`);
    all.push({ native, page });
    console.log(`round ${round + 1}: ${JSON.stringify({ native, page })}`);
  }
} finally {
  await browser.close();
  server.close();
}
const summary = { native: {}, page: {} };
for (const side of ['native', 'page'])
  for (const key of Object.keys(all[0][side]))
    summary[side][key] = Number(median(all.map((r) => r[side][key])).toFixed(3));
writeFileSync(join(outFolder, 'page-figures.json'), JSON.stringify({ rounds: all, summary }, null, 2) + '\n');
console.log(`medians over ${rounds} rounds:`);
console.log(JSON.stringify(summary, null, 2));
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : '-');
console.log(`menu at rest, page / native CPU: ${ratio(summary.page.menuRestCpu, summary.native.menuRestCpu)}`);
console.log(`still level, native / bare CPU: ${ratio(summary.native.stillLevelCpu, summary.native.bareCpu)}`);
