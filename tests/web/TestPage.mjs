// What every browser test starts from: the built page named on its command
// line, Debian's chromium (or $CHROMIUM) and playwright-core. With any of
// them missing the test is skipped: it prints "skipped: ..." and exits 77,
// which ctest counts as skipped.
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { loadChromium } from './Playwright.mjs';

export function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}

// { pageFolder, chromiumPath, chromium } for the page folder `argument`.
export async function testPage(argument) {
  const pageFolder = resolve(argument ?? '');
  const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
  if (!argument || !existsSync(join(pageFolder, 'bottle-lanes.html')))
    skip(`no browser build at ${pageFolder} (bash scripts/web.sh --build-only makes it)`);
  if (!existsSync(chromiumPath)) skip(`no chromium at ${chromiumPath} (Debian package chromium)`);
  const chromium = await loadChromium();
  if (!chromium) skip('playwright-core is not installed (tests/web/run.sh installs it)');
  return { pageFolder, chromiumPath, chromium };
}
