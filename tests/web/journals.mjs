// The browser build plays the same journals as the native builds and must
// end each in the same level state: the page is served as built, but for
// the test its address line's switches are replaced by a replay of one
// journal (`--replay FILE --fast --print-state`), the journal written into
// the page's files before the game starts. The native builds check the
// same hashes (tests/journals/check.sh and levels/check.sh).
//
//   node journals.mjs PAGE_FOLDER
//
// Exits 0 when every journal ends in its state, 1 when one does not, 77
// (printing "skipped: ...") when there is nothing to test with.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage } from './PageServer.mjs';
import { testPage } from './TestPage.mjs';

const { pageFolder, chromiumPath, chromium } = await testPage(process.argv[2]);
const journals = join(fileURLToPath(new URL('.', import.meta.url)), '..', 'journals');

// The scripted journals, and levels of each kind from the checker's lines:
// the first, a drifting one, one with the mystery bottle and the last.
const cases = [];
for (const line of readFileSync(join(journals, 'journals.txt'), 'utf8').split('\n')) {
  const name = line.trim().split(/\s+/)[0];
  if (!name || name.startsWith('#')) continue;
  cases.push({ name, file: join(journals, `${name}.journal`), state: readFileSync(join(journals, `${name}.state`), 'utf8').trim() });
}
const levelStates = new Map(
  readFileSync(join(journals, 'levels', 'states.txt'), 'utf8')
    .split('\n')
    .filter((l) => l.trim() && !l.startsWith('#'))
    .map((l) => l.trim().split(/\s+/)),
);
for (const name of ['level-01', 'level-07', 'level-19', 'level-60'])
  cases.push({ name, file: join(journals, 'levels', `${name}.journal`), state: levelStates.get(name) });

const server = await servePage(pageFolder);
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const failures = [];
try {
  for (const c of cases) {
    const got = await replayInPage(c.file);
    if (got !== c.state) failures.push(`${c.name}: the page ends in state ${got ?? '(none)'}, not ${c.state}`);
  }
} finally {
  await browser.close();
  await server.close();
}
if (failures.length) {
  for (const f of failures) console.log(`FAIL: ${f}`);
  process.exit(1);
}
console.log(`the page replays ${cases.length} journals to the native builds' states`);

// Plays one journal in a fresh page; the state hash it prints at the end.
async function replayInPage(file) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  const journal = readFileSync(file, 'utf8');
  await page.route('**/bottle-lanes.html*', async (route) => {
    const response = await route.fetch();
    const html = (await response.text())
      .replace(/var args = [^;]*;/, "var args = ['--verbose', '--replay', '/test.journal', '--fast', '--print-state'];")
      .replace(
        'arguments: args,',
        `arguments: args, preRun: [function () { FS.writeFile('/test.journal', ${JSON.stringify(journal)}); }],`,
      );
    if (!html.includes('/test.journal')) throw new Error('the page has no address switches to replace');
    await route.fulfill({ response, body: html });
  });
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  let state = null;
  const printed = new Promise((done) =>
    page.on('console', (message) => {
      const m = /^state ([0-9a-f]{16})$/.exec(message.text());
      if (m) done((state = m[1]));
    }),
  );
  await page.goto(`${server.url}bottle-lanes.html`);
  await Promise.race([printed, new Promise((done) => setTimeout(done, 60000))]);
  await context.close();
  if (process.env.BL_SHOW_PAGE_LOG) console.log(lines.join('\n'));
  return state;
}
