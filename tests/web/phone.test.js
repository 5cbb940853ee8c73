// The page on a phone (390 x 844 CSS px, pixel ratio 3, touch): the picture's size upright and
// on its side, the key pad, and text that comes as input rather than as key events.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

const PHONE = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
};
const site = h.useSite();

const running = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.state === 'running');
const pictureWidth = (page) =>
  page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
// Taps the pad's key that sends `key`.
const tap = (page, key) => page.locator(`#pad button[data-key="${key}"]`).tap();
// Nothing scrolled or zoomed.
const still = (page) => page.evaluate(() => ({
  scroll: [window.scrollX, window.scrollY, document.scrollingElement.scrollTop],
  zoom: window.visualViewport.scale,
}));

test('upright and on its side the picture is at least 360 px wide, the pad beside it', async () => {
  const page = await site.newPage(PHONE);
  await page.goto(site.server.url);
  await running(page);
  for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }]) {
    await page.setViewportSize(viewport);
    await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const width = await pictureWidth(page);
    assert.ok(width >= 360, `${JSON.stringify(viewport)}: ${width}`);
    // The pad, the header and the picture all on the screen, none over another.
    const boxes = await page.evaluate(() => ['header', '#screen', '#pad', '#keys'].map((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return { s, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }));
    for (const b of boxes)
      assert.ok(b.left >= 0 && b.top >= 0 && b.right <= viewport.width + 0.5 &&
                b.bottom <= viewport.height + 0.5, JSON.stringify(b));
    for (let i = 0; i < boxes.length; ++i)
      for (let j = i + 1; j < boxes.length; ++j) {
        const [a, b] = [boxes[i], boxes[j]];
        const apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                      b.bottom <= a.top;
        assert.ok(apart, `${JSON.stringify(a)} over ${JSON.stringify(b)}`);
      }
  }
  await page.close();
});

test('the pad\'s n tapped twice gives the score screen of headless n n, nothing scrolled', async () => {
  const page = await site.newPage(PHONE);
  await page.goto(`${site.server.url}?seed=7`);
  await running(page);
  await h.addPictures(page, { scores: h.headless('seed 7\nkey n\nkey n\n').png });
  const keys = await page.$$eval('#pad button[data-key]', (all) => all.map((b) => b.dataset.key));
  for (const key of ['0', '9', 'Backspace', 'Enter', 'y', 'n', 'Space', 'a', 'z', 'ä', 'ö', 'å'])
    assert.ok(keys.includes(key), `no ${key} in ${keys.join(' ')}`);
  await tap(page, 'n');
  await tap(page, 'n');
  await h.untilSameAs(page, ['scores']);
  assert.deepStrictEqual(await still(page), { scroll: [0, 0, 0], zoom: 1 });
  await page.close();
});

test('text that comes as input, not as key events, reaches the game', async () => {
  const page = await site.newPage(PHONE);
  await page.goto(`${site.server.url}?seed=7`);
  await running(page);
  await h.addPictures(page, { scores: h.headless('seed 7\nkey n\nkey n\n').png });
  // A tap on the picture gives its field the focus, which brings up the phone's keyboard.
  await page.locator('#screen').tap();
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'typing');
  await page.evaluate(() => {
    window.khKeyEvents = 0;
    document.getElementById('typing').addEventListener('keydown', () => ++window.khKeyEvents);
  });
  await page.keyboard.insertText('n');
  await page.keyboard.insertText('n');
  await h.untilSameAs(page, ['scores']);
  assert.strictEqual(await page.evaluate(() => window.khKeyEvents), 0);
  assert.strictEqual(await page.inputValue('#typing'), '');
  await page.close();
});

test('a name typed on the pad, with ä and capitals, is kept in code page 437', async () => {
  const game = h.wholeGame();
  const native = h.headless(game.script);
  assert.ok(native.scores.includes(h.NAME), 'the headless run did not keep the name');
  const page = await site.newPage(PHONE);
  await page.goto(`${site.server.url}?seed=${h.GAME_SEED}`);
  await running(page);
  const NAMED = { 8: 'Backspace', 13: 'Enter', 32: 'Space' };
  const typeName = async (code) => {
    const key = NAMED[code] || h.keyOf(code);
    if (key.length === 1 && key !== key.toLowerCase()) await page.locator('#pad button[aria-pressed]').tap();
    await tap(page, key);
  };
  await h.play(page, game.steps, { typeName });
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ended',
                             null, { timeout: 30000 });
  assert.deepStrictEqual(await h.keptScores(page), native.scores);
  await page.close();
});
