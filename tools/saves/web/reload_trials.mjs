// Saves in the browser are acknowledged only once IndexedDB has them. Loads the store's page
// (save_page.cpp) in Debian's headless Chromium, makes writes from the page and reads what the
// store calls committed and durable; then reloads the tab in the middle of a run of writes, as a
// player closing it would, and checks every write called durable came back.
//   node tools/saves/web/reload_trials.mjs <built page folder> [reloads]   (default 20 of each clock)
import { createRequire } from 'node:module';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const puppeteer = createRequire(join(root, 'web', 'package.json'))('puppeteer-core');
const { serve } = await import(join(root, 'web', 'lib', 'serve.mjs'));

const pageDir = resolve(process.argv[2]);
const reloads = Number(process.argv[3] ?? 20);
let failed = 0;
const check = (name, ok, detail) => {
  if (!ok) failed += 1;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${detail}`);
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const server = await serve(pageDir);
const profile = await mkdtemp(join(tmpdir(), 'sh-saves-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox'],
});
const lines = [];
const totals = { reloads: 0, durable: 0, lost: 0 };

try {
  const page = await browser.newPage();
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror ${error.message}`));
  const generations = () => page.evaluate(() => [saves.committed(), saves.durable()]);
  const cash = async () => Number((await page.evaluate(() => saves.setting('PlayerTotalCash'))) || 0);
  const load = async (query) => {
    lines.length = 0;
    await page.goto(`${server.url}${query}`);
    await page.waitForFunction(() => window.Module?._sh_saves_committed && window.Module.calledRun, { timeout: 20000 });
  };
  // Waits, without a time that counts for anything, until the store calls everything durable.
  const settle = async () => {
    const seen = [];
    for (let i = 0; i < 2000; ++i) {
      const [committed, durable] = await generations();
      seen.push([committed, durable]);
      if (durable === committed) break;
      await sleep(2);
    }
    return seen;
  };

  for (const [clock, query] of [['a running clock', ''], ['a clock standing still', '?still']]) {
    await load(query);
    const start = await generations();
    check(`${clock}: a store just opened`, start[0] === 0 && start[1] === 0, `committed ${start[0]}, durable ${start[1]}`);

    // A burst in one go: the first commit starts a copy, the other 51 wait for one more.
    const before = await cash();
    await page.evaluate(() => saves.write(50));
    const right = await generations();
    check(`${clock}: nothing in a burst is saved when its calls return`, right[0] === 52 && right[1] === 0,
          `committed ${right[0]}, durable ${right[1]}`);
    const seen = await settle();
    const last = seen.at(-1);
    check(`${clock}: the burst is saved`, last[0] === 52 && last[1] === 52, `committed ${last[0]}, durable ${last[1]}`);
    check(`${clock}: durable never passes committed`, seen.every(([c, d]) => d <= c), `${seen.length} readings`);
    const steps = [...new Set(seen.map(([, d]) => d))];
    check(`${clock}: two copies carry the burst`, steps.every((d) => [0, 1, 52].includes(d)), `durable went ${steps.join(', ')}`);
    const overlaps = lines.filter((l) => l.includes('operations in flight'));
    check(`${clock}: one copy at a time`, overlaps.length === 0, overlaps[0] ?? 'no copies overlapped');
    const values = await page.evaluate(() =>
      ['PlayerTotalCash', 'Level0CompleteStatus', 'Sensitivity', 'NeverSet'].map((k) => saves.setting(k)).join('|'));
    check(`${clock}: sh_setting reads each type as text`, values === `${before + 50}|Completed|0.75|`, values);

    // Runs of writes from the page, the tab reloaded once some are durable and some not.
    let owedTotal = 0;
    for (let trial = 0; trial < reloads; ++trial) {
      const history = []; // [committed after the call, cash it wrote]
      let at = null;
      for (let call = 0; call < 400 && !at; ++call) {
        const written = await page.evaluate(() => saves.write(3));
        const [committed, durable] = await generations();
        history.push([committed, written]);
        // Reload at a different depth each trial, once a call's writes are all durable and later ones not.
        if (durable < committed && history.some(([g]) => g <= durable) && call >= trial % 7) at = [committed, durable];
      }
      if (!at) {
        check(`${clock}: reload ${trial}`, false, 'the store never had writes left to copy');
        continue;
      }
      const owed = Math.max(...history.filter(([g]) => g <= at[1]).map(([, c]) => c));
      await load(query);
      const back = await cash();
      totals.reloads += 1;
      totals.durable += at[1];
      owedTotal += 1;
      if (back < owed) {
        totals.lost += 1;
        check(`${clock}: reload ${trial}`, false,
              `cash ${back} came back, but ${owed} was durable (committed ${at[0]}, durable ${at[1]} at the reload)`);
      }
    }
    check(`${clock}: every durable write came back after ${owedTotal} reloads mid-run`, totals.lost === 0,
          `${totals.lost} reloads lost some`);

    // The browser's storage refuses copies for a while.
    lines.length = 0;
    const f0 = await generations();
    await page.evaluate(() => {
      const idbfs = Module.IDBFS;
      idbfs.realGetRemoteSet = idbfs.getRemoteSet;
      idbfs.getRemoteSet = (mount, done) => done(new Error('QuotaExceededError: no room left'));
    });
    for (let i = 0; i < 4; ++i) {
      await page.evaluate(() => saves.write(2));
      await sleep(5);
    }
    const f1 = await generations();
    const errors = lines.filter((l) => l.startsWith('error'));
    check(`${clock}: refused copies save nothing`, f1[1] === f0[1] && f1[0] === f0[0] + 16,
          `committed ${f0[0]} to ${f1[0]}, durable ${f0[1]} to ${f1[1]}`);
    check(`${clock}: a run of refusals is said once`, errors.length === 1, errors.join(' | ') || 'nothing said');
    await page.evaluate(() => { Module.IDBFS.getRemoteSet = Module.IDBFS.realGetRemoteSet; });
    await page.evaluate(() => saves.write(1));
    const f2 = (await settle()).at(-1);
    check(`${clock}: the next commit saves everything`, f2[0] === f0[0] + 19 && f2[1] === f2[0],
          `committed ${f2[0]}, durable ${f2[1]}; ${lines.find((l) => l.includes('again')) ?? 'no line said it'}`);
  }
  // A page that keeps the data folder in memory saves nothing, and says so once.
  await load('?unmounted');
  await page.evaluate(() => saves.write(3));
  await page.evaluate(() => saves.write(3));
  const kept = await generations();
  const said = lines.filter((l) => l.startsWith('error'));
  check('a data folder not in IndexedDB is never called saved', kept[0] === 10 && kept[1] === 0 && said.length === 1,
        `committed ${kept[0]}, durable ${kept[1]}; ${said.join(' | ') || 'nothing said'}`);
} finally {
  await browser.close();
  await server.close();
  await rm(profile, { recursive: true, force: true });
}
console.log(`reload trials: ${totals.reloads} reloads mid-run, ${totals.durable} generations durable at them, ` +
            `${totals.lost} with a durable write missing; ${failed ? `FAIL (${failed})` : 'PASS'}`);
process.exit(failed ? 1 : 0);
