// The game in a phone's browser, end to end: headless Chromium with a touch screen held
// sideways loads the page from a loopback server, a finger goes through the consent and the
// menus into level 1, holds the stick and the fire button until something breaks, the bot
// finishes the level, and the progress is found again after a reload, and after the tab is
// lost in the middle of the bot's writes; a phone turned upright and back to a smaller screen
// is followed, taps included. Then a browser without WebGL 2 gets the message.
//   node web/test/run.mjs SITE OUT      (SITE: the built page; OUT: screenshots)
// The software GPU draws a frame in 70-200 ms: the game runs with --render-scale 0.5, and every
// wait counts the game's frames or allows minutes; none of it is a pass condition.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchChromium } from '../lib/chromium.mjs';
import { decodePng, distinctColours } from '../lib/png.mjs';
import { serve } from '../lib/serve.mjs';
import { frames, hold, openGame, phone, state, tap, waitFor } from './game_page.mjs';
import { at, levelRoute, menuRoute } from './route.mjs';
import { gunsBought, savedSettings } from './saved_store.mjs';

const [site, out] = [resolve(process.argv[2] ?? 'build/web/site'), resolve(process.argv[3] ?? 'build/web/test-out')];
mkdirSync(out, { recursive: true });
const verbose = !!process.env.WEB_TEST_VERBOSE;
const say = (text) => console.log(text);

const results = [];
function check(name, ok, detail) {
  results.push(ok);
  say(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${detail}`);
  return ok;
}
// A step that throws fails its check with the reason; the steps after it that need it say so.
async function step(name, body) {
  try {
    const [ok, detail] = await body();
    return check(name, ok, detail);
  } catch (e) {
    return check(name, false, e.message.split('\n')[0]);
  }
}
const notReached = (name, why) => check(name, false, `not reached (${why})`);

const query = '?args=--render-scale,0.5';
const requests = [];
const server = await serve(site, { onRequest: (path) => requests.push(path) });
const profile = mkdtempSync(join(tmpdir(), 'sh-web-test-'));
const browser = await launchChromium({ profile });
const log = (line) => { if (verbose) say(`  page: ${line}`); };
const shot = async (page, name) => {
  const png = await page.screenshot({ type: 'png' });
  writeFileSync(join(out, name), png);
  return decodePng(Buffer.from(png));
};

try {
  // The loading bar is watched from inside the page: it fills faster than a poll from here.
  const { page } = await openGame(browser, server.url, {
    query, log,
    prepare: (tab) => tab.evaluateOnNewDocument(() => {
      window.__bar = [];
      document.addEventListener('DOMContentLoaded', () => {
        const panel = document.getElementById('loading');
        if (panel) new MutationObserver(() => window.__bar.push(Number(panel.getAttribute('aria-valuenow'))))
          .observe(panel, { attributes: true, attributeFilter: ['aria-valuenow'] });
      });
    }),
  });
  let inGame = false;
  let soundBefore = null; // the page's audio contexts before the first tap

  const started = await step('the page starts the game', async () => {
    const s = await waitFor(page, 'first frame', (st) => st.frame >= 1, 180);
    const seen = await page.evaluate(() => ({
      args: window.shatterhouse.arguments, panelHidden: document.getElementById('loading').hidden,
      webgl2: window.shatterhouse.webgl2,
    }));
    const args = seen.args.join(' ');
    const wanted = ['--data-dir /data', '--assets /assets', '--width 844', '--height 390', '--touch-screen', '--render-scale 0.5'];
    const missing = wanted.filter((w) => !args.includes(w));
    return [missing.length === 0 && seen.webgl2 && seen.panelHidden && s.scene === 'Consent',
            `scene ${s.scene} at frame ${s.frame}, loading panel ${seen.panelHidden ? 'gone' : 'still up'}, arguments "${args}"` +
            (missing.length ? `, missing ${missing.join(', ')}` : '')];
  });
  await step('the loading bar counts up', async () => {
    const bar = await page.evaluate(() => window.__bar);
    const between = bar.filter((v) => v > 0 && v < 100);
    const rising = bar.every((v, i) => i === 0 || v >= bar[i - 1]);
    return [between.length > 0 && rising && bar[bar.length - 1] === 100,
            `percentages shown: ${[...new Set(bar)].join(', ')}`];
  });

  if (started) {
    await shot(page, 'consent.png');
    soundBefore = await page.evaluate(() => window.shatterhouse.audioStates());
    await tap(page, at.consentAccept);
    const consented = await step('the consent dialog takes a tap', async () => {
      const s = await waitFor(page, 'the Main scene', (st) => st.scene === 'Main', 120);
      return [true, `scene ${s.scene} after 同意`];
    });
    if (consented) {
      inGame = await step('the menus lead into level 1 by touch', async () => {
        let n = 0;
        for (const move of [...menuRoute, ...levelRoute]) {
          if (move.again) {
            for (let taps = 0; taps < 600 && !move.until(await state(page)); taps++) await tap(page, move.tap);
          } else if (move.tap) {
            await tap(page, move.tap);
          }
          if (move.until) {
            await waitFor(page, `${move.name} to lead on`, move.until, 120).catch(async (e) => {
              await shot(page, 'route-stuck.png');
              throw e;
            });
          } else {
            await frames(page, move.frames);
          }
          if (verbose) await shot(page, `route-${String(++n).padStart(2, '0')}.png`);
        }
        const s = await waitFor(page, 'the level in play', (st) => st.levelState === 'playing', 30);
        await shot(page, 'level-start.png');
        return [s.scene === 'Gameplay' && s.touchLayout === true,
                `scene ${s.scene}, level ${s.level + 1}, ${s.levelState}, touch layout ${s.touchLayout ? 'shown' : 'hidden'}`];
      });
    } else {
      notReached('the menus lead into level 1 by touch', 'no consent');
    }
  } else {
    for (const name of ['the consent dialog takes a tap', 'the menus lead into level 1 by touch'])
      notReached(name, 'the page did not start');
  }

  if (inGame) {
    await step('the stick and the fire button break something', async () => {
      // The stick (a step back, so the bot later starts from where the level put the player)
      // and the fire button held together; then a finger turns the view onto the nearest whole
      // breakable thing the game says is in sight (window.shatterhouse.aim) and fires. How far a
      // drag turns the view depends on the frame rate, so the aim is closed: drag, look where
      // the target went, drag again, with the drag's gain learnt from how far the last one moved it.
      const back = { at: at.stick, to: [at.stick[0], at.stick[1] + at.stickRadius] };
      await hold(page, [back, { at: at.fire }], 8);
      const aim = () => page.evaluate(() => window.shatterhouse.aim());
      const half = [phone.width / 2, phone.height / 2];
      let gain = [0.5, 0.5]; // finger pixels per pixel of the target's offset from the centre, signed
      let s = await state(page);
      let shots = 0, turns = 0, walks = 0;
      let lastDrag = null;
      // How far a look round drags: at a few frames a second a drag turns the view much less,
      // so each look round with nothing in sight drags half as far again, up to most of the screen.
      let lookStep = 60;
      for (let tries = 0; tries < 120 && (s = await state(page)).broken < 1; tries++) {
        const target = await aim();
        if (!target) {
          // Lost straight after a move: that move overshot, so it is undone and the gain on the
          // axes it used is halved (else the next drag overshoots again, and the finger swings
          // the target in and out of view); with no move to undo the view turns to look round.
          const back = lastDrag ? [-lastDrag[0], -lastDrag[1]] : [-lookStep, 0];
          if (lastDrag) gain = gain.map((g, i) => (Math.abs(lastDrag[i]) > 0 ? g * 0.5 : g));
          else lookStep = Math.min(lookStep * 1.5, 400);
          lastDrag = null;
          await hold(page, [{ at: at.look, to: [at.look[0] + back[0], at.look[1] + back[1]] }], 2);
          turns++;
          continue;
        }
        lookStep = 60;
        const off = [target.x * half[0], -target.y * half[1]]; // pixels right of and below the centre
        if (verbose) say(`  aim: target ${target.distance.toFixed(1)} m, ${off.map((o) => o.toFixed(0)).join(',')} px off the centre, gain ${gain.map((g) => g.toFixed(2)).join(',')}`);
        // Far off, a shot from the hip scatters past a cup: the stick walks the player up to it
        // while the view stays on it.
        if (target.distance > 2.5 && Math.abs(off[0]) < 40 && Math.abs(off[1]) < 60) {
          const forward = { at: at.stick, to: [at.stick[0], at.stick[1] - at.stickRadius * 0.5] };
          await hold(page, [forward], 0);
          walks++;
          lastDrag = null;
          continue;
        }
        // Close enough to fire: a prop a few metres off covers some 20 pixels of the phone's screen.
        if (Math.hypot(off[0], off[1]) < 16 || (shots < tries / 4 && Math.hypot(off[0], off[1]) < 28)) {
          await hold(page, [{ at: at.fire }], 6);
          if (++shots % 3 === 0) await tap(page, at.reload);
          continue;
        }
        // A finger must slide a dozen pixels before the view follows it at all: a smaller
        // correction is made as at least that much, and the gain learns what it did.
        const drag = off.map((o, i) => {
          const d = Math.max(-90, Math.min(90, o * gain[i]));
          return Math.abs(o) < 6 ? 0 : Math.sign(d) * Math.max(14, Math.abs(d));
        });
        await hold(page, [{ at: at.look, to: [at.look[0] + drag[0], at.look[1] + drag[1]] }], 2);
        lastDrag = drag;
        const after = await aim();
        if (after) {
          const moved = [(target.x - after.x) * half[0], (after.y - target.y) * half[1]];
          for (const i of [0, 1])
            if (Math.abs(drag[i]) > 4 && Math.abs(moved[i]) > 2) // signed: a look the other way round is learnt too
              gain[i] = Math.sign(drag[i] / moved[i]) * Math.max(0.05, Math.min(5, Math.abs(drag[i] / moved[i]) * 0.8));
        }
      }
      return [s.broken >= 1, `${s.broken} broken, ${s.targetsLeft} left in the wave, after ${walks} walk(s), ${shots} shot(s) and ${turns} look(s) round`];
    });
    // The game opens its sound when something first plays (in the level at the latest): by
    // then the first tap has been, and the sound must be running; before it, none may be.
    await step('sound plays after the first tap, not before', async () => {
      const after = await page.evaluate(() => window.shatterhouse.audioStates());
      return [soundBefore.every((s) => s !== 'running') && after.length > 0 && after.every((s) => s === 'running'),
              `audio contexts before the tap: [${soundBefore.join(', ')}], in the level: [${after.join(', ')}]`];
    });
    await step('the screen shows the game', async () => {
      const png = await shot(page, 'phone.png');
      const colours = distinctColours(png);
      return [colours >= 64, `${colours} distinct colours in ${png.width}x${png.height} (phone.png)`];
    });

    const finished = await step('the bot finishes level 1', async () => {
      await page.evaluate(() => window.shatterhouse.autoplay(1));
      const s = await waitFor(page, 'level 1 complete', (st) => st.levelState === 'complete', 420);
      await shot(page, 'level-complete.png');
      return [s.level === 0, `level ${s.level + 1} ${s.levelState} with ${s.broken} broken, cash ${s.cash}`];
    });

    let cash = null;
    if (finished) {
      await step('the progress is acknowledged saved', async () => {
        // The level's end is written when its dialog comes up, a little after the level is
        // complete: the write is waited for in the game's own store, then its copy to IndexedDB.
        const saves = await page.evaluate(async () => {
          const game = window.shatterhouse;
          const deadline = Date.now() + 120000;
          let c = -1, d = -1;
          while (Date.now() < deadline && game.setting('Level0CompleteStatus') !== 'Completed')
            await new Promise((r) => setTimeout(r, 50));
          c = game.savesCommitted();
          while (Date.now() < deadline && (d = game.savesDurable()) < c) await new Promise((r) => setTimeout(r, 50));
          return { c, d, status: game.setting('Level0CompleteStatus'), cash: Number(game.setting('PlayerTotalCash')) };
        });
        cash = saves.cash;
        return [saves.status === 'Completed' && saves.c > 0 && saves.d >= saves.c,
                `level 1 ${saves.status} at committed generation ${saves.c}, durable ${saves.d}, cash ${cash}`];
      });
      await step('IndexedDB holds level 1 completed', async () => {
        const saved = await savedSettings(page);
        return [saved.Level0CompleteStatus === 'Completed' && Number(saved.PlayerTotalCash) === cash,
                `Level0CompleteStatus=${saved.Level0CompleteStatus}, PlayerTotalCash=${saved.PlayerTotalCash} (the game says ${cash})`];
      });
      const reloaded = await step('the progress survives a reload', async () => {
        await openGame(browser, server.url, { page, log });
        const s = await waitFor(page, 'first frame after the reload', (st) => st.frame >= 1 && st.scene !== '', 180);
        await frames(page, 3);
        const now = await state(page);
        const status = await page.evaluate(() => window.shatterhouse.setting('Level0CompleteStatus'));
        // The consent dialog opens every start, so the reload begins there again.
        return [now.cash === cash && status === 'Completed',
                `scene ${now.scene}, level 1 ${status}, cash ${now.cash}, was ${cash}; first frame ${s.frame}`];
      });

      if (reloaded) {
        await step('a tab lost mid-write keeps every acknowledged save', async () => {
          const kind = Math.random() < 0.5 ? 'purchase' : 'level end';
          const delay = Math.floor(Math.random() * 400);
          const startCash = (await state(page)).cash;
          await page.evaluate(() => window.shatterhouse.autoplay(1));
          // Sampled as fast as the page answers: each sample is the game's cash with the
          // generations it had committed and had acknowledged at that moment.
          const samples = [];
          let trigger = null;
          const deadline = Date.now() + 420000;
          while (Date.now() < deadline) {
            const sample = await page.evaluate(() => {
              const s = window.shatterhouse.state();
              return { cash: s.cash, levelState: s.levelState, c: window.shatterhouse.savesCommitted(), d: window.shatterhouse.savesDurable() };
            });
            samples.push(sample);
            if (!trigger && ((kind === 'purchase' && sample.cash < startCash) || (kind === 'level end' && sample.levelState === 'complete')))
              trigger = Date.now();
            if (trigger && Date.now() >= trigger + delay) break;
          }
          if (!trigger) throw new Error(`the bot made no ${kind} to cut into (cash ${startCash} → ${samples.at(-1)?.cash})`);
          const cdp = await page.createCDPSession();
          await cdp.send('Page.crash').catch(() => {}); // the call never answers: the tab is gone
          const acked = Math.max(...samples.map((s) => s.d));
          const lastAcked = samples.findLastIndex((s) => s.c <= acked);
          // A sample's cash may run one commit ahead of its generation: the sample before the
          // acknowledged one is allowed too, never anything older.
          const allowed = new Set(samples.slice(Math.max(0, lastAcked - 1)).map((s) => s.cash));
          const boughtBefore = samples.slice(0, lastAcked + 1).some((s) => s.cash < startCash);

          const { page: again } = await openGame(browser, server.url, { query, log });
          const s = await waitFor(again, 'first frame after the lost tab', (st) => st.frame >= 1, 180);
          const saved = await savedSettings(again);
          const guns = gunsBought(saved);
          const ok = allowed.has(s.cash) && Number(saved.PlayerTotalCash) === s.cash &&
                     saved.Level0CompleteStatus === 'Completed' && (!boughtBefore || guns >= 1);
          await again.close();
          return [ok, `lost ${delay} ms after the bot's ${kind}: acknowledged generation ${acked} of ` +
                      `${samples.at(-1).c} committed; reopened with cash ${s.cash} (acknowledged: ${[...allowed].join(' or ')}), ` +
                      `${guns} gun(s) bought${boughtBefore ? ' (one was acknowledged)' : ''}, level 1 ${saved.Level0CompleteStatus}`];
        });
      } else {
        notReached('a tab lost mid-write keeps every acknowledged save', 'no reload');
      }
    } else {
      for (const name of ['the progress is acknowledged saved', 'IndexedDB holds level 1 completed', 'the progress survives a reload',
                          'a tab lost mid-write keeps every acknowledged save'])
        notReached(name, 'the level was not finished');
    }
  } else {
    for (const name of ['the stick and the fire button break something', 'sound plays after the first tap, not before',
                        'the screen shows the game', 'the bot finishes level 1',
                        'the progress is acknowledged saved', 'IndexedDB holds level 1 completed', 'the progress survives a reload',
                        'a tab lost mid-write keeps every acknowledged save'])
      notReached(name, 'not in the level');
  }

  // A phone turned upright and back, to a smaller screen than it opened on: the page asks for
  // it sideways again, and the game takes the new size for its picture and for where taps land
  // (the consent button's place scales with the screen's width, the same shape kept).
  if (started) {
    await step('the game follows the phone turned upright and back', async () => {
      const { page: turned } = await openGame(browser, server.url, { query, log });
      try {
        await waitFor(turned, 'the consent dialog', (st) => st.frame >= 1 && st.scene === 'Consent', 180);
        await turned.setViewport({ ...phone, width: phone.height, height: phone.width });
        const upright = await waitFor(turned, 'the game upright', (st) => st.screen[0] === phone.height, 60);
        const asked = await turned.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
        const small = { ...phone, width: 740, height: 342 };
        await turned.setViewport(small);
        const s = await waitFor(turned, 'the game at the new size', (st) => st.screen[0] === small.width && st.screen[1] === small.height, 60);
        const canvas = await turned.evaluate(() => {
          const c = document.querySelector('canvas');
          return [c.width, c.height];
        });
        const scale = small.width / phone.width;
        await frames(turned, 2);
        await tap(turned, [Math.round(at.consentAccept[0] * scale), Math.round(at.consentAccept[1] * scale)]);
        const after = await waitFor(turned, 'the Main scene', (st) => st.scene === 'Main', 60).catch(() => null);
        await shot(turned, 'turned.png');
        return [asked && canvas[0] === small.width && canvas[1] === small.height && !!after,
                `upright: the game at ${upright.screen.join('x')}, ${asked ? 'asked' : 'did not ask'} to be turned; ` +
                `sideways again at ${small.width}x${small.height}: canvas ${canvas.join('x')}, the game at ${s.screen.join('x')}, ` +
                `同意 at its scaled place led to ${after ? after.scene : 'nothing'}`];
      } finally {
        await turned.close();
      }
    });
  } else {
    notReached('the game follows the phone turned upright and back', 'the page did not start');
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}

// A browser without WebGL 2 gets the message, and none of the game's downloads.
{
  const noGl = mkdtempSync(join(tmpdir(), 'sh-web-nogl-'));
  const bare = await launchChromium({ profile: noGl, args: ['--disable-webgl'] });
  try {
    await step('without WebGL 2 the page says so', async () => {
      const page = await bare.newPage();
      await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true });
      requests.length = 0;
      // The game's script would be asked for before the page's load event: none of it may be.
      await page.goto(server.url, { waitUntil: 'load' });
      const shown = await page.evaluate(() => !document.getElementById('message').hidden && document.getElementById('message').innerText);
      await shot(page, 'no-webgl2.png');
      const fetched = requests.filter((p) => /shatterhouse\.(js|wasm|data)$/.test(p));
      return [!!shown && shown.includes('WebGL 2') && fetched.length === 0,
              `message "${(shown || '(none)').split('\n')[0]}", game files fetched: ${fetched.join(', ') || 'none'}`];
    });
  } finally {
    await bare.close();
    rmSync(noGl, { recursive: true, force: true });
  }
}
await server.close();

const failed = results.filter((ok) => !ok).length;
say(`web test: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
