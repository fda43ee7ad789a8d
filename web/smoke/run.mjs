// Loads the smoke page in Debian's headless Chromium over a loopback server, reads what the
// program says on the console and the colour it clears to, reloads, and checks IndexedDB kept
// the saved row.   node web/smoke/run.mjs <built page folder> <screenshot.png>
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchChromium } from '../lib/chromium.mjs';
import { decodePng } from '../lib/png.mjs';
import { serve } from '../lib/serve.mjs';

const [pageDir, shotPath] = process.argv.slice(2).map((p) => resolve(p));
const checks = [];
const check = (name, ok, detail) => { checks.push(ok); console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${detail}`); };

const server = await serve(pageDir);
const profile = await mkdtemp(join(tmpdir(), 'sh-smoke-'));
// The smoke checks the sound API, not the gesture that starts it: the game's test does that.
const browser = await launchChromium({
  profile,
  args: ['--autoplay-policy=no-user-gesture-required', '--window-size=640,360'],
  viewport: { width: 640, height: 360 },
});

// Loads the page and resolves with its console lines once the save has been synced out.
async function run(page, reload) {
  const lines = [];
  const listener = (message) => { lines.push(message.text()); if (process.env.SMOKE_VERBOSE) console.log(`  page: ${message.text()}`); };
  page.on('console', listener);
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  const started = Date.now();
  if (reload) await page.reload(); else await page.goto(server.url);
  const deadline = Date.now() + 30000;
  while (!lines.some((l) => l.includes('smoke: idbfs synced') || l.startsWith('pageerror')) && Date.now() < deadline)
    await new Promise((r) => setTimeout(r, 50));
  page.off('console', listener);
  return { lines, seconds: (Date.now() - started) / 1000 };
}
const find = (lines, pattern) => lines.map((l) => l.match(pattern)).find(Boolean);

try {
  const page = await browser.newPage();
  const first = await run(page, false);
  const errors = first.lines.filter((l) => l.startsWith('pageerror') || /failed/.test(l));
  check('no errors', errors.length === 0, errors.join(' | ') || 'none');
  const gl = find(first.lines, /smoke: sdl (\S+), gl (.*)/);
  check('SDL and WebGL 2', !!gl && /WebGL 2/.test(gl[2]), gl ? `SDL ${gl[1]}, ${gl[2]}` : 'no GL line');
  check('OpenAL', first.lines.includes('smoke: openal playing'), 'a tone queued and playing');
  const ball = find(first.lines, /bullet ball came to rest at y=([\d.-]+)/);
  check('Bullet', !!ball && Math.abs(Number(ball[1]) - 0.5) < 0.05, ball ? `ball at y=${ball[1]}` : 'no step line');
  const glyphs = find(first.lines, /freetype laid out (\d+) glyphs, (\d+) px/);
  check('FreeType', !!glyphs && Number(glyphs[1]) > 0 && Number(glyphs[2]) > 0, glyphs ? glyphs[0] : 'no layout line');
  const runs = find(first.lines, /sqlite run (-?\d+) recorded/);
  check('SQLite on IDBFS', !!runs && Number(runs[1]) >= 1 && first.lines.includes('smoke: idbfs synced'),
        runs ? `row ${runs[1]} written and synced in ${first.seconds.toFixed(1)} s` : 'no row');

  const shot = await page.screenshot({ type: 'png' });
  await writeFile(shotPath, shot);
  const png = decodePng(Buffer.from(shot));
  const [r, g, b] = png.pixel(png.width >> 1, png.height >> 1);
  const near = (a, want) => Math.abs(a - want) <= 8;
  check('screen colour', near(r, 51) && near(g, 153) && near(b, 77), `rgb(${r}, ${g}, ${b}) at the centre, want about rgb(51, 153, 77)`);

  const second = await run(page, true);
  const again = find(second.lines, /sqlite run (-?\d+) recorded/);
  check('saved row survives a reload', !!runs && !!again && Number(again[1]) === Number(runs[1]) + 1,
        again ? `run ${again[1]} after run ${runs?.[1]}` : 'no row after reload');
} finally {
  await browser.close();
  await server.close();
  await rm(profile, { recursive: true, force: true });
}
const failed = checks.filter((ok) => !ok).length;
console.log(`smoke: ${checks.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
