// The game's page as the browser test drives it: a phone held sideways (844x390 CSS pixels,
// touch, a mobile browser), the game's state read through the page's hooks, fingers through
// puppeteer's touchscreen.
export const phone = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Opens the page in a new tab (or reloads `page`) and records what it logs. `query`: the
// page's query string; `prepare(tab)`: run before the page loads (scripts for every document).
export async function openGame(browser, url, { query = '', page = null, log = () => {}, prepare = null } = {}) {
  if (page) {
    await page.reload({ waitUntil: 'load' });
    return { page };
  }
  const tab = await browser.newPage();
  await tab.setViewport(phone);
  tab.on('console', (m) => log(m.text()));
  tab.on('pageerror', (e) => log(`pageerror: ${e.message}`));
  if (prepare) await prepare(tab);
  await tab.goto(url + query, { waitUntil: 'load' });
  return { page: tab };
}

export const state = (page) => page.evaluate(() => (window.shatterhouse && window.shatterhouse.ready ? window.shatterhouse.state() : null));

// Resolves with the first state `test` accepts, polling once a frame of the browser's; throws
// after `seconds` with the last state seen (the software GPU is slow: the limits are generous).
export async function waitFor(page, what, test, seconds = 120) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    try {
      last = await state(page);
    } catch (e) {
      last = { error: e.message };
    }
    if (last && !last.error && test(last)) return last;
    await sleep(60);
  }
  throw new Error(`no ${what} within ${seconds} s; last state ${JSON.stringify(last)}`);
}

// Lets the game run this many of its own frames (not seconds: a slow machine only takes longer).
export async function frames(page, n) {
  const now = await state(page);
  const from = now ? now.frame : 0;
  return waitFor(page, `${n} frames`, (s) => s.frame >= from + n, 60 + n);
}

// One finger down and up at a point, with a frame of the game's between, as a person's tap:
// pressed and let go inside one frame, a button never sees the press.
export async function tap(page, [x, y]) {
  const finger = await page.touchscreen.touchStart(x, y);
  await frames(page, 1);
  await finger.end();
}

// Fingers held on the screen together: `plan` is a list of { at: [x, y], to: [x, y] } (a
// finger pressed at `at` and slid to `to`, or left where it is); held for `hold` frames.
export async function hold(page, plan, hold) {
  const fingers = [];
  for (const f of plan) fingers.push({ f, touch: await page.touchscreen.touchStart(...f.at) });
  // Slid over a few steps, as a thumb moves, so a stick sees the way it went.
  for (let step = 1; step <= 4; step++) {
    for (const { f, touch } of fingers) {
      if (!f.to) continue;
      await touch.move(f.at[0] + ((f.to[0] - f.at[0]) * step) / 4, f.at[1] + ((f.to[1] - f.at[1]) * step) / 4);
    }
    await frames(page, 1);
  }
  await frames(page, hold);
  for (const { touch } of fingers) await touch.end();
}
