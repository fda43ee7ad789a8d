// Reads the game's saved progress as the browser holds it, in IndexedDB: the copy a reloaded or
// reopened page starts from, not the one in the running game's memory. The store's files are
// taken out of emscripten's IDBFS database and opened with Debian's sqlite3.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const mount = '/data';
const files = ['settings.sqlite', 'settings.sqlite-wal'];

// The store's files as IDBFS keeps them (base64), read in `page` (any page of the game's origin).
function readFiles(page) {
  return page.evaluate((mountPoint, names) => new Promise((done, fail) => {
    const open = indexedDB.open(mountPoint, 21); // IDBFS's own database version
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA'); // none yet: empty
    open.onerror = () => fail(new Error(`IndexedDB: ${open.error}`));
    open.onsuccess = () => {
      const db = open.result;
      const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
      const out = {};
      let left = names.length;
      for (const name of names) {
        const get = store.get(`${mountPoint}/${name}`);
        get.onsuccess = () => {
          const bytes = get.result && get.result.contents;
          if (bytes) {
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
            out[name] = btoa(text);
          }
          if (--left === 0) { db.close(); done(out); }
        };
        get.onerror = () => fail(new Error(`IndexedDB: ${get.error}`));
      }
    };
  }), mount, files);
}

// Every setting the saved store holds, as { key: value }; {} when nothing was saved yet.
export async function savedSettings(page) {
  const stored = await readFiles(page);
  if (!stored['settings.sqlite']) return {};
  const dir = mkdtempSync(join(tmpdir(), 'sh-web-store-'));
  try {
    for (const [name, text] of Object.entries(stored)) writeFileSync(join(dir, name), Buffer.from(text, 'base64'));
    const rows = execFileSync('sqlite3', ['-json', join(dir, 'settings.sqlite'), 'select key, value from settings'],
                              { encoding: 'utf8' });
    return Object.fromEntries((rows.trim() ? JSON.parse(rows) : []).map((r) => [r.key, String(r.value)]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Guns owned beyond the rifle and the pistols every player starts with.
export function gunsBought(settings) {
  return Object.entries(settings).filter(([key, value]) => value === 'Unlocked' &&
    ((/^SetGun\d+Status$/.test(key) && key !== 'SetGun1Status') ||
     (/^SetSecondary\d+Status$/.test(key) && key !== 'SetSecondary0Status'))).length;
}
