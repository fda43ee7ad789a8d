// The page's figures for docs/performance.md: what it downloads (raw, and gzip -9 as a
// compressing server sends it), and how long headless Chromium takes from navigation to the
// game's first screens, the median of several loads. A measurement, never a test.
//   node web/test/measure.mjs SITE [LOADS]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchChromium } from '../lib/chromium.mjs';
import { serve } from '../lib/serve.mjs';
import { phone, state, tap, waitFor } from './game_page.mjs';
import { at } from './route.mjs';

const site = resolve(process.argv[2] ?? 'build/web/site');
const loads = Number(process.argv[3] ?? 5);
const gzipSize = (bytes) => execFileSync('gzip', ['-9', '-c'], { input: bytes, maxBuffer: 1 << 28 }).length;
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[s.length >> 1]; };

// Sizes: every file of the site, and the font's share of the data package (its place in the
// package is in the loader's file list).
console.log('| file | bytes | gzip -9 |\n| --- | ---: | ---: |');
let raw = 0, packed = 0;
for (const name of readdirSync(site).sort()) {
  const file = join(site, name);
  if (!statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  const z = gzipSize(bytes);
  raw += bytes.length; packed += z;
  console.log(`| \`${name}\` | ${bytes.length} (${bytes.length > 1048576 ? mb(bytes.length) : kb(bytes.length)}) | ${z} (${z > 1048576 ? mb(z) : kb(z)}) |`);
}
console.log(`| **total** | ${raw} (${mb(raw)}) | ${packed} (${mb(packed)}) |`);
const loader = readFileSync(join(site, 'shatterhouse.js'), 'utf8');
const font = /"filename":"\/font\/ui\.otf","start":(\d+),"end":(\d+)/.exec(loader);
if (font) {
  const bytes = readFileSync(join(site, 'shatterhouse.data')).subarray(Number(font[1]), Number(font[2]));
  console.log(`\nof which the font (\`/font/ui.otf\` in the data package): ${bytes.length} bytes (${kb(bytes.length)}), ${gzipSize(bytes)} gzip -9 (${kb(gzipSize(bytes))})`);
}

// Times, in the page's own clock (performance.now() counts from the navigation).
const server = await serve(site);
const browser = await launchChromium({});
const query = '?args=--render-scale,0.5';
const firstFrameOf = (page, scene) => page.waitForFunction(
  (want) => { const s = window.shatterhouse && window.shatterhouse.ready && window.shatterhouse.state();
              return s && s.frame >= 1 && (!want || s.scene === want) ? performance.now() : false; },
  { polling: 'raf', timeout: 180000 }, scene).then((h) => h.jsonValue());
const rows = { consent: [], menuAfterTap: [], reloadMenu: [] };
try {
  for (let i = 0; i < loads; i++) {
    // A first visit: nothing cached, nothing saved.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(server.url + query);
    rows.consent.push(await firstFrameOf(page, 'Consent'));
    await tap(page, at.consentAccept);
    rows.menuAfterTap.push(await firstFrameOf(page, 'Main'));
    // The game writes the consent; a reload then starts from the saved data (and the cache).
    await waitFor(page, 'the menu', (s) => s.scene === 'Main', 60);
    await page.evaluate(() => window.shatterhouse.sync());
    await page.reload();
    rows.reloadMenu.push(await firstFrameOf(page, ''));
    const s = await state(page);
    if (s.scene !== 'Main') console.log(`(reload ${i + 1} started at ${s.scene}, not the menu: the consent was not kept)`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
const show = (xs) => `${(median(xs) / 1000).toFixed(2)} s (runs: ${xs.map((x) => (x / 1000).toFixed(2)).join(', ')})`;
console.log(`\nnavigation to the consent dialog drawn, first visit: ${show(rows.consent)}`);
console.log(`navigation to the menu, first visit, consent tapped as soon as it shows: ${show(rows.menuAfterTap)}`);
console.log(`navigation to the menu, reload with the saved data: ${show(rows.reloadMenu)}`);
