// What the browser tests share: the site served on 127.0.0.1, Debian's headless Chromium
// driven by playwright-core, headless runs of the native program, and pixel comparisons
// made in the page so that the browser itself decodes the reference pictures.
'use strict';
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { chromium } = require('playwright-core');

const SITE = process.env.KH_SITE;
const NATIVE = process.env.KH_NATIVE;
const DATA = process.env.KH_DATA;
const BROWSER = process.env.KH_BROWSER || '/usr/bin/chromium-headless-shell';
if (!SITE || !NATIVE || !DATA) throw new Error('KH_SITE, KH_NATIVE and KH_DATA must be set');

// python3 -m http.server on a port the system picks; resolves to its base URL.
function serve(dir = SITE) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'],
                        { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const found = (chunk) => {
      out += chunk;
      const m = /port (\d+)/.exec(out);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => child.kill() });
    };
    child.stdout.on('data', found);
    child.stderr.on('data', () => {});
    child.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${out}`)));
  });
}

function launch() {
  return chromium.launch({ executablePath: BROWSER, args: ['--no-sandbox'] });
}

// The site served and the browser started for the tests of one file: both are there, as
// `server` and `browser`, once its tests run. `newPage` opens a page in a context of its own
// whose browser prefers `languages` (Finnish unless given); closing the page closes it.
function useSite() {
  const site = {
    async newPage({ languages = ['fi-FI'], ...options } = {}) {
      const context = await site.browser.newContext(options);
      await context.addInitScript((list) => {
        Object.defineProperty(Navigator.prototype, 'languages', { get: () => list.slice() });
        Object.defineProperty(Navigator.prototype, 'language', { get: () => list[0] });
      }, languages);
      const page = await context.newPage();
      page.on('close', () => context.close().catch(() => {}));
      return page;
    },
  };
  test.before(async () => {
    site.server = await serve();
    site.browser = await launch();
  });
  test.after(async () => {
    await site.browser.close();
    site.server.stop();
  });
  return site;
}

// The native program's headless run of `keys` in a scratch directory holding the data files
// (all but `without`) and `scores` as SCORES.DAT if given, with `args` added to its command
// line; gives its status, its --png picture, its error stream, the SCORES.DAT it left and,
// with `screen`, its --screen text.
function headless(keys, { without = [], scores = null, args = [], screen = false } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kh-web-'));
  try {
    for (const name of fs.readdirSync(DATA))
      if (!without.includes(name)) fs.copyFileSync(path.join(DATA, name), path.join(dir, name));
    if (scores) fs.writeFileSync(path.join(dir, 'SCORES.DAT'), scores);
    fs.writeFileSync(path.join(dir, 'run.keys'), keys);
    const options = [...args, ...(screen ? ['--screen', 'out.txt'] : [])];
    const run = spawnSync(NATIVE,
                          ['--headless', '--keys', 'run.keys', '--png', 'out.png', ...options],
                          { cwd: dir, encoding: 'buffer' });
    const png = fs.existsSync(path.join(dir, 'out.png'))
                    ? fs.readFileSync(path.join(dir, 'out.png')) : null;
    const kept = path.join(dir, 'SCORES.DAT');
    const scoresAfter = fs.existsSync(kept) ? fs.readFileSync(kept) : null;
    const text = screen ? fs.readFileSync(path.join(dir, 'out.txt'), 'utf8') : null;
    return {
      status: run.status, png, stderr: run.stderr.toString('latin1'), scores: scoresAfter,
      screen: text,
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Puts PNG pictures into the page under `names`, decoded by the browser without any colour
// conversion, for sameAs() to compare with.
async function addPictures(page, pictures) {
  const encoded = Object.fromEntries(
      Object.entries(pictures).map(([name, png]) => [name, png.toString('base64')]));
  await page.evaluate(async (all) => {
    window.khPictures = window.khPictures || {};
    for (const [name, b64] of Object.entries(all)) {
      const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
      const bitmap = await createImageBitmap(
          blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      window.khPictures[name] = context.getImageData(0, 0, bitmap.width, bitmap.height);
    }
  }, encoded);
}

// The names of the pictures the game's canvas equals now, pixel for pixel, and the fewest
// differing pixels against any of them.
function sameAs(page, names) {
  return page.evaluate((wanted) => {
    const canvas = document.getElementById('screen');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const equal = [];
    let fewest = Infinity;
    for (const name of wanted) {
      const picture = window.khPictures[name];
      if (picture.width !== canvas.width || picture.height !== canvas.height) continue;
      let differing = 0;
      for (let i = 0; i < shown.length; i += 4)
        if (shown[i] !== picture.data[i] || shown[i + 1] !== picture.data[i + 1] ||
            shown[i + 2] !== picture.data[i + 2])
          ++differing;
      if (differing === 0) equal.push(name);
      fewest = Math.min(fewest, differing);
    }
    return { equal, fewest };
  }, names);
}

// Waits until the canvas equals one of `names`; gives its name, or throws with how close it
// came.
async function untilSameAs(page, names, ms = 20000) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await sameAs(page, names);
    if (last.equal.length) return last.equal[0];
    await page.waitForTimeout(50);
  }
  throw new Error(`the canvas never equalled ${names.join(', ')}: ` +
                  `at best ${last && last.fewest} pixels differed`);
}

// The score file the page keeps in IndexedDB, or null.
function keptScores(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('kasettihuma', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      // A database made anew by this look has no store: nothing is kept.
      if (!open.result.objectStoreNames.contains('files')) {
        open.result.close();
        resolve(null);
        return;
      }
      const get = open.result.transaction('files').objectStore('files').get('SCORES.DAT');
      get.onsuccess = () => {
        resolve(get.result ? Array.from(get.result) : null);
        open.result.close();
      };
      get.onerror = () => reject(get.error);
    };
  })).then((bytes) => (bytes ? Buffer.from(bytes) : null));
}

// Puts `bytes` into the page's IndexedDB as the kept score file.
function keepScores(page, bytes) {
  return page.evaluate((all) => new Promise((resolve, reject) => {
    const open = indexedDB.open('kasettihuma', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const t = open.result.transaction('files', 'readwrite');
      t.objectStore('files').put(new Uint8Array(all), 'SCORES.DAT');
      t.oncomplete = () => {
        open.result.close();
        resolve();
      };
      t.onerror = () => reject(t.error);
    };
  }), Array.from(bytes));
}

// The whole game of game_keys.py for GAME_SEED: its steps for play() and its headless
// script. It enters the list as NAME, "Pöhkö Jäärä" in code page 437.
const GAME_SEED = 11;
const NAME = Buffer.from([0x50, 0x94, 0x68, 0x6b, 0x94, 0x20, 0x4a, 0x84, 0x84, 0x72, 0x84, 0]);
function wholeGame() {
  const made = spawnSync('python3', [path.join(__dirname, 'game_keys.py'), String(GAME_SEED)]);
  if (made.status !== 0) throw new Error(made.stderr.toString());
  return JSON.parse(made.stdout.toString());
}

const KEY_NAMES = { 8: 'Backspace', 13: 'Enter', 27: 'Escape', 32: ' ', 132: 'ä', 148: 'ö' };
const keyOf = (code) => KEY_NAMES[code] || String.fromCharCode(code);

// Plays `steps` on the page. A key with a wait comes that long after the program took the
// one before (and a little more: a later key changes nothing where the program waits for
// it); the others are typed ahead. A recording
// key is typed the moment the program starts the delay before its tick, so that its tick
// does not depend on how fast the browser is.
// Keys of the name (marked by game_keys.py) go to `typeName` instead, when given.
async function play(page, steps, { typeName = null } = {}) {
  const session = await page.context().newCDPSession(page);
  // Keys outside the US layout playwright knows go in as the browser's own key events.
  const press = async (key) => {
    if (key.length === 1 && key.charCodeAt(0) > 127) {
      await session.send('Input.dispatchKeyEvent',
                         { type: 'keyDown', key, text: key, unmodifiedText: key });
      await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
    } else {
      await page.keyboard.press(key);
    }
  };
  await page.evaluate(() => {
    window.khTicks = null;
    // The recording's ticks are its delays; each sleeps once as a delay (kind 1) at least.
    Module.onSleep = (ms, kind) => {
      const plan = window.khTicks;
      if (!plan || kind !== 1) return;
      ++plan.delays;
      while (plan.keys.length && plan.keys[0].tick - 1 === plan.delays) {
        const key = plan.keys.shift().key;
        document.getElementById('typing').dispatchEvent(
            new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
      }
    };
  });
  for (let i = 0; i < steps.length; ++i) {
    const step = steps[i];
    if (step.tick !== undefined) continue;
    const ticks = [];
    for (let j = i + 1; j < steps.length && steps[j].tick !== undefined; ++j)
      ticks.push({ tick: steps[j].tick, key: keyOf(steps[j].code) });
    if (step.wait) {
      // A wait counts from the moment the program took the key before.
      await page.waitForFunction(() => Module._kh_web_keys_waiting() === 0);
      await page.waitForTimeout(step.wait + 300);
    }
    if (ticks.length) {
      // The key that starts the recording goes to a program that has read every key before
      // it and waits for this one, so that the delays counted are the recording's.
      await page.waitForFunction(() => Module._kh_web_reading());
      await page.evaluate((keys) => { window.khTicks = { delays: 0, keys }; }, ticks);
    }
    if (step.name && typeName) await typeName(step.code);
    else await press(keyOf(step.code));
    if (ticks.length) {
      await page.waitForFunction(() => window.khTicks.keys.length === 0);
      await page.evaluate(() => { window.khTicks = null; });
    }
  }
}

module.exports = {
  SITE, serve, launch, useSite, headless, addPictures, sameAs, untilSameAs, keptScores, keepScores,
  GAME_SEED, NAME, wholeGame, play, keyOf,
};
