// Starts the game on the page: checks for WebGL 2 before anything big is fetched, prepares the
// Module object emscripten's loader reads (arguments, the saved-data folder on IndexedDB, the
// loading bar), then loads shatterhouse.js. window.shatterhouse is the page's handle on the
// running game for people poking at it in the console and for the browser test.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');

  function showMessage(zh, en, detail) {
    document.getElementById('message-zh').textContent = zh;
    document.getElementById('message-en').textContent = detail ? `${en} (${detail})` : en;
    document.getElementById('message').hidden = false;
    loading.hidden = true;
  }

  // A scratch canvas: asking the game's own canvas would fix its context's attributes before
  // SDL asks with the ones the renderer wants.
  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    showMessage('此浏览器不支持 WebGL 2，无法运行游戏。请换用较新版本的 Chrome、Firefox 或 Safari，或在浏览器设置中打开硬件加速。',
                'This browser does not support WebGL 2, which the game needs. Try a recent Chrome, Firefox or Safari, or turn on hardware acceleration in the browser\'s settings.');
    window.shatterhouse = Object.assign(window.shatterhouse || {}, { webgl2: false, ready: false, state: () => null });
    return;
  }

  // Phones report 3 and more; the game's picture at twice the CSS size is already sharp there
  // and a third of the pixels to fill. SDL reads window.devicePixelRatio itself, so the cap has
  // to be where it looks.
  const maxPixelRatio = 2;
  const nativeRatio = window.devicePixelRatio || 1;
  if (nativeRatio > maxPixelRatio) {
    try {
      Object.defineProperty(window, 'devicePixelRatio', { get: () => maxPixelRatio, configurable: true });
    } catch (e) { /* a browser that will not let us: the full ratio then */ }
  }
  const pixelRatio = Math.min(nativeRatio, maxPixelRatio);

  const touch = window.matchMedia('(pointer: coarse)').matches;
  const extra = new URLSearchParams(location.search).get('args');
  const size = (css) => String(Math.min(16384, Math.max(64, Math.round(css * pixelRatio))));
  const args = ['--data-dir', '/data', '--assets', '/assets',
                '--width', size(canvas.clientWidth || window.innerWidth),
                '--height', size(canvas.clientHeight || window.innerHeight)];
  if (touch) args.push('--touch-screen');
  if (extra) args.push(...extra.split(',').filter((a) => a.length > 0));

  // The loading bar: the game's module and its data package are the two big downloads. The
  // data package reports through setStatus ("Downloading data... (loaded/total)"); the module
  // is fetched here so its bytes count too.
  const parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  let shown = 0;
  function showProgress() {
    const known = Object.values(parts).filter((p) => p.total > 0);
    if (known.length === 0) return;
    const loaded = known.reduce((n, p) => n + Math.min(p.loaded, p.total), 0);
    const total = known.reduce((n, p) => n + p.total, 0);
    // Never backwards: a part whose size turns up late would otherwise pull the bar back.
    shown = Math.max(shown, Math.floor((100 * loaded) / total));
    if (known.length < 2) shown = Math.min(shown, 95);
    fill.style.width = `${shown}%`;
    loading.setAttribute('aria-valuenow', String(shown));
    loadingText.firstChild.textContent = `加载中… ${shown}% `;
    loadingText.lastChild.textContent = `Loading… ${shown}%`;
  }
  function showStarting() {
    shown = 100;
    fill.style.width = '100%';
    loading.setAttribute('aria-valuenow', '100');
    loadingText.firstChild.textContent = '启动中… ';
    loadingText.lastChild.textContent = 'Starting…';
  }

  async function fetchWasm(url) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    // With a compressing server the length is of the compressed body and the bytes counted are
    // not; the bar is capped at the total either way.
    parts.wasm.total = Number(response.headers.get('Content-Length')) || 6e6;
    showProgress();
    if (!response.body) return response;
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) { controller.close(); return; }
        parts.wasm.loaded += value.byteLength;
        showProgress();
        controller.enqueue(value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
    return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
  }

  const started = performance.now();
  const marks = {};
  const fs = () => window.Module.FS || window.FS;

  const Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus(text) {
      const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || '');
      if (m && /data/i.test(text)) {
        parts.data.loaded = Number(m[1]);
        parts.data.total = Number(m[2]);
        showProgress();
      } else if (/^Running/.test(text || '')) {
        showStarting();
      }
    },
    monitorRunDependencies(left) {
      if (left === 0) showStarting();
    },
    instantiateWasm(imports, receive) {
      (async () => {
        const url = 'shatterhouse.wasm';
        let result;
        try {
          result = await WebAssembly.instantiateStreaming(fetchWasm(url), imports);
        } catch (e) {
          // A server without application/wasm, or an old browser: compile from the bytes.
          console.warn(`page: streaming compile failed (${e.message}), compiling from the whole file`);
          const bytes = await (await fetch(url)).arrayBuffer();
          result = await WebAssembly.instantiate(bytes, imports);
        }
        parts.wasm.loaded = parts.wasm.total;
        showProgress();
        receive(result.instance, result.module);
      })().catch((e) => showMessage('游戏无法载入，请刷新页面重试。', 'The game could not be loaded; reload the page to try again.', e.message));
      return {}; // exports arrive through receive()
    },
    // The saved progress is a folder on IndexedDB: read back into memory before main() runs, so
    // the game starts with its store where it left it.
    preRun: [function () {
      const FS = fs();
      FS.mkdir('/data');
      FS.mount(window.Module.IDBFS || window.IDBFS, {}, '/data');
      (window.Module.addRunDependency || window.addRunDependency)('idbfs');
      FS.syncfs(true, (err) => {
        if (err) console.error(`page: saved data could not be read from IndexedDB: ${err}`);
        marks.savesRead = performance.now() - started;
        (window.Module.removeRunDependency || window.removeRunDependency)('idbfs');
      });
    }],
    onRuntimeInitialized() {
      marks.runtime = performance.now() - started;
      window.shatterhouse.ready = true;
      waitForFirstFrame();
    },
    onAbort(what) {
      showMessage('游戏出错停止了，请刷新页面。', 'The game stopped with an error; reload the page.', String(what));
    },
  };
  window.Module = Module;

  // An exception out of the game's frame ends its loop for good (emscripten calls no onAbort
  // for it): say so rather than leave a frozen picture.
  window.addEventListener('error', (event) => {
    if (!window.shatterhouse.ready) return;
    showMessage('游戏出错停止了，请刷新页面。', 'The game stopped with an error; reload the page.',
                String((event.error && event.error.message) || event.message || 'exception'));
  });

  const has = (name) => typeof Module[`_${name}`] === 'function';
  const call = (name, type, fallback) => (has(name) ? Module.ccall(name, type, [], []) : fallback);

  // The loading panel stays up until the game has drawn its first frame: the first scene is
  // built inside that frame, and a black canvas would look like a hang.
  function waitForFirstFrame() {
    const state = window.shatterhouse.state();
    if (!state || state.frame >= 1) {
      marks.firstFrame = performance.now() - started;
      loading.hidden = true;
      return;
    }
    requestAnimationFrame(waitForFirstFrame);
  }

  // Everything the game has committed is copied out to IndexedDB when the page goes away or
  // out of sight: a phone may end a hidden tab without another word.
  let syncing = null;
  function syncOut() {
    const FS = window.shatterhouse.ready ? fs() : null;
    if (!FS) return Promise.resolve();
    if (syncing) return syncing;
    syncing = new Promise((resolve) => FS.syncfs(false, (err) => {
      if (err) console.error(`page: saved data could not be written to IndexedDB: ${err}`);
      syncing = null;
      resolve(!err);
    }));
    return syncing;
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') syncOut(); });
  window.addEventListener('pagehide', syncOut);

  window.shatterhouse = Object.assign(window.shatterhouse || {}, {
    webgl2: true,
    ready: false,
    touch,
    arguments: args,
    marks,
    // {"frame", "scene", "level", "broken", "levelState", "touchLayout", "cash", ...}, or null
    // before the game runs.
    state() {
      const text = window.shatterhouse.ready ? call('sh_state', 'string', null) : null;
      return text ? JSON.parse(text) : null;
    },
    // The nearest whole breakable thing in view, {x, y} in clip space (-1..1, y up), or null.
    aim() {
      const text = window.shatterhouse.ready ? call('sh_aim', 'string', null) : null;
      return text ? JSON.parse(text) : null;
    },
    // Hands the game to the bot for this many levels, from wherever it is.
    autoplay(levels = 1) {
      if (!has('sh_autoplay')) throw new Error('this build has no sh_autoplay');
      Module.ccall('sh_autoplay', null, ['number'], [levels]);
    },
    // Generations of the saved progress: committed to the store, and copied to IndexedDB.
    savesCommitted: () => call('sh_saves_committed', 'number', -1),
    savesDurable: () => call('sh_saves_durable', 'number', -1),
    // One stored setting's text as the running game's store has it ('' when absent).
    setting: (key) => (window.shatterhouse.ready && has('sh_setting') ? Module.ccall('sh_setting', 'string', ['string'], [key]) : null),
    sync: syncOut,
  });

  const script = document.createElement('script');
  script.src = 'shatterhouse.js';
  script.async = true;
  script.onerror = () => showMessage('游戏无法载入，请刷新页面重试。', 'The game could not be loaded; reload the page to try again.', 'shatterhouse.js');
  document.body.appendChild(script);
})();
