// The page around the canvas: what a browser that cannot play is told, a data file that does
// not come, storage that is refused, focus and the keys the page keeps from the browser.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

const site = h.useSite();

const shownText = (page, id) => page.evaluate((which) => {
  const e = document.getElementById(which);
  return e.hidden ? null : e.innerText;
}, id);

test('without scripts the page says what it needs', async () => {
  const context = await site.browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(site.server.url);
  // Without scripts the page cannot tell the language: both lines.
  const shown = await page.innerText('footer');
  assert.match(shown, /Peli tarvitsee JavaScriptin ja WebAssemblyn/);
  assert.match(shown, /The game needs JavaScript and WebAssembly/);
  await context.close();
});

test('without WebAssembly the page says so, in its language, and loads no program', async () => {
  const cases = [[['fi'], /^Peli tarvitsee selaimen, joka osaa WebAssemblyn/],
                 [['en-GB'], /^The game needs a browser that can run WebAssembly/]];
  for (const [languages, line] of cases) {
    const page = await site.newPage({ languages });
    await page.addInitScript(() => { delete window.WebAssembly; });
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname));
    await page.goto(site.server.url);
    assert.match(await shownText(page, 'needs'), line);
    assert.ok(!asked.includes('/kasettihuma.wasm') && !asked.includes('/kasettihuma.js'),
              asked.join());
    await page.close();
  }
});

test('a program that does not come is named under the canvas, in the page\'s language', async () => {
  const cases = [['kasettihuma.js', ['fi'], /^Pelin ohjelmaa ei saatu ladattua/],
                 ['kasettihuma.wasm', ['fi'], /^Pelin ohjelmaa ei saatu ladattua/],
                 ['kasettihuma.wasm', ['en'], /^The game's program could not be loaded/]];
  for (const [name, languages, line] of cases) {
    const page = await site.newPage({ languages });
    await page.route(`**/${name}`, (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(site.server.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'failed');
    assert.match(await shownText(page, 'needs'), line, name);
    assert.strictEqual(await shownText(page, 'message'), null, name);
    await page.close();
  }
});

test('while the program comes, a line over the picture says how far; it goes when the game runs', async () => {
  const page = await site.newPage();
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route('**/kasettihuma.wasm', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(site.server.url);
  await page.waitForFunction(() => document.getElementById('loading-text').textContent !== '');
  assert.strictEqual(await page.isVisible('#loading'), true);
  assert.match(await page.innerText('#loading-text'), /^Ladataan peliä…/);
  // The data files have come meanwhile: the line counts them.
  await page.waitForFunction(() => /\d/.test(document.getElementById('loading-text').textContent));
  release();
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  assert.strictEqual(await page.isVisible('#loading'), false);
  await page.close();
});

test('a picture file that does not come ends the program as a missing file does', async () => {
  const cases = [['fi', 'GFX.PZX', 'File GFX.PZX puuttuu.'],
                 ['fi', 'GFX2.PZX', 'File GFX2.PZX puuttuu.'],
                 ['en', 'GFX2.PZX', 'File GFX2.PZX is missing.']];
  for (const [lang, name, line] of cases) {
    const terminal = h.headless('seed 1\n', { without: [name], args: ['--lang', lang] });
    assert.strictEqual(terminal.status, 1);
    // The game's own line; the native program adds where it looked for its data, which a
    // page has no say in.
    const expected = terminal.stderr.replace(/\r/g, '').trim().split('\n')[0];
    assert.strictEqual(expected, line);

    const page = await site.newPage({ languages: [lang] });
    await page.route(`**/${name}`, (route) => route.fulfill({ status: 404, body: '' }));
    await page.goto(site.server.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ended');
    assert.strictEqual(await page.evaluate(() => document.documentElement.dataset.status), '1');
    assert.strictEqual(await shownText(page, 'message'), expected);
    await page.close();
  }
});

test('refused storage: one line under the canvas, the default list, play goes on', async () => {
  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('refused', 'SecurityError'); },
    });
  });
  await page.goto(`${site.server.url}?seed=3`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await h.addPictures(page, { scores: h.headless('seed 3\nkey n\nkey n\n').png });
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await h.untilSameAs(page, ['scores']);
  const notice = await shownText(page, 'notice');
  assert.ok(notice && notice.split('\n').length === 1, notice);
  assert.match(notice, /tuloksia ei säilytetä/);
  await page.close();
});

test('the game has the keys on load, after a click beside the picture, and says when not', async () => {
  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=3`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  const state = () => page.evaluate(() => ({
    active: document.activeElement.id,
    paused: getComputedStyle(document.getElementById('paused')).display !== 'none',
  }));
  assert.deepStrictEqual(await state(), { active: 'typing', paused: false });
  await page.evaluate(() => document.activeElement.blur());
  assert.deepStrictEqual(await state(), { active: '', paused: true });
  assert.strictEqual(await page.innerText('#paused'), 'Napsauta tai napauta pelataksesi');
  // Beside the picture, under the key line: the keys come back and still play.
  await page.mouse.click(5, 695);
  assert.deepStrictEqual(await state(), { active: 'typing', paused: false });
  await h.addPictures(page, { scores: h.headless('seed 3\nkey n\nkey n\n').png });
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await h.untilSameAs(page, ['scores']);
  await page.close();
});

test('Tab is the game\'s, Shift+Tab leaves it for the page\'s controls', async () => {
  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(site.server.url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return e.dataset.lang ? `lang:${e.dataset.lang}` : e.id;
  });
  await page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'typing');
  // Backwards through the header's controls to the language switch.
  const path = [];
  for (let i = 0; i < 4 && !path.some((id) => id.startsWith('lang:')); ++i) {
    await page.keyboard.press('Shift+Tab');
    path.push(await focused());
  }
  // The switch's last language comes first going backwards.
  assert.ok(path.some((id) => id.startsWith('lang:')), path.join());
  assert.ok(!path.includes('typing'), path.join());
  assert.match(await page.innerText('#keys'), /Vaihto\+Sarkain vie pelistä/);
  await page.close();
});

test('the page keeps the keys the game reads and leaves the browser its own', async () => {
  const page = await site.newPage();
  await page.goto(site.server.url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await page.evaluate(() => {
    window.khSeen = {};
    window.addEventListener('keydown', (e) => { window.khSeen[e.key] = e.defaultPrevented; });
  });
  const kept = ['Backspace', 'Enter', 'Escape', 'Tab', ' ', 'ArrowDown', 'PageDown', 'x'];
  const left = ['F12', 'Control+l', 'Alt+d', 'Shift'];
  for (const key of [...kept, ...left]) await page.keyboard.press(key);
  const seen = await page.evaluate(() => window.khSeen);
  for (const key of kept) assert.strictEqual(seen[key], true, `${key} reached the browser`);
  for (const key of ['F12', 'l', 'd', 'Shift'])
    assert.strictEqual(seen[key], false, `${key} was kept from the browser`);
  await page.close();
});

