// The page shows what the window and --png show: the same pixels for the same seed and keys.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

const SEED = 7;
const START = `seed ${SEED}\nkey n\nkey n\n`;
// The intro skipped by a key in the title animation, then the first purchase prompt.
const TO_PROMPT = `${START}key space\nwait 100\nkey space\n`;
// The figure beside the prompt turns in 16 steps of 75 ms: one picture for each.
const PROMPT_STEPS = Array.from({ length: 16 }, (_, k) => `prompt${k}`);

const site = h.useSite();

test('at scale 1 the canvas equals --png at the score screen and the first prompt', async () => {
  // Nothing the page does needs cross-origin isolation: the test server sends no such headers.
  const pictures = { scores: h.headless(START).png };
  PROMPT_STEPS.forEach((name, k) => {
    pictures[name] = h.headless(`${TO_PROMPT}wait ${500 + 75 * k}\nstop\n`).png;
  });
  for (const [name, png] of Object.entries(pictures)) assert.ok(png, `no --png for ${name}`);

  // 640 x 480 fits and fills four fifths of the space, 1280 x 960 does not fit: scale 1.
  const page = await site.newPage({ viewport: { width: 700, height: 600 } });
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await h.addPictures(page, pictures);
  const shown = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return [r.width, r.height];
  });
  assert.deepStrictEqual(shown, [640, 480]);
  assert.strictEqual(await page.evaluate(() => crossOriginIsolated), false);

  await page.keyboard.press('n');
  await page.keyboard.press('n');
  assert.strictEqual(await h.untilSameAs(page, ['scores']), 'scores');
  await page.keyboard.press(' ');
  await page.waitForTimeout(100);
  await page.keyboard.press(' ');
  assert.match(await h.untilSameAs(page, PROMPT_STEPS), /^prompt\d+$/);
  await page.close();
});

test('the cursor blinks in the cell the next character goes to', async () => {
  // --png draws no cursor: the canvas equals it while the cursor is dark, and differs from it
  // only inside the cursor's cell while it is lit.
  const offer = h.headless(`seed ${SEED}\n`, { screen: true });
  const rows = offer.screen.replace(/\n$/, '').split('\n');
  const row = rows.findIndex((line) => line.startsWith('==>'));
  assert.ok(row >= 0, offer.screen);
  // The start is in 25-row mode: cells of 8 x 16.
  const high = 400 / rows.length;
  const cell = { left: 3 * 8, top: row * high, right: 4 * 8, bottom: (row + 1) * high };

  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await h.addPictures(page, { offer: offer.png });
  await h.untilSameAs(page, ['offer']);
  const seen = { dark: 0, lit: 0 };
  // Two blink periods and more.
  for (let k = 0; k < 30; ++k) {
    const box = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const shown = canvas.getContext('2d').getImageData(0, 0, 640, 400).data;
      const picture = window.khPictures.offer.data;
      const b = { left: 640, top: 400, right: 0, bottom: 0, count: 0 };
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] === picture[i] && shown[i + 1] === picture[i + 1] &&
            shown[i + 2] === picture[i + 2])
          continue;
        const x = (i / 4) % 640;
        const y = Math.floor(i / 4 / 640);
        b.left = Math.min(b.left, x);
        b.top = Math.min(b.top, y);
        b.right = Math.max(b.right, x + 1);
        b.bottom = Math.max(b.bottom, y + 1);
        ++b.count;
      }
      return b;
    });
    if (box.count === 0) {
      ++seen.dark;
    } else {
      ++seen.lit;
      assert.ok(box.left >= cell.left && box.right <= cell.right && box.top >= cell.top &&
                box.bottom <= cell.bottom,
                `lit outside ${JSON.stringify(cell)}: ${JSON.stringify(box)}`);
    }
    await page.waitForTimeout(40);
  }
  assert.ok(seen.dark > 0 && seen.lit > 0, JSON.stringify(seen));
  await page.close();
});

// The picture is 4:3, centred in the stage, and sized by the rule: at `scale` (0: none) it is
// 640 x 480 times that in device pixels, fills four fifths of the space and the next scale
// would not fit; without one it is the largest 4:3 area that fits.
async function assertFitted(page, deviceScaleFactor, scale, label) {
    const shown = await page.evaluate(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      const stage = document.getElementById('stage');
      const s = stage.getBoundingClientRect();
      const pad = parseFloat(getComputedStyle(stage).paddingLeft);
      return {
        c: [c.left, c.top, c.width, c.height],
        s: [s.left + pad, s.top + pad, s.width - 2 * pad, s.height - 2 * pad],
      };
    });
    const [cl, ct, cw, ch] = shown.c;
    const [sl, st, sw, sh] = shown.s;
    const what = `${label}: ${JSON.stringify(shown)}`;
    // Layout keeps sizes to 1/64 px.
    assert.ok(Math.abs(cw / ch - 4 / 3) < 0.01 && cw <= sw && ch <= sh, what);
    assert.ok(Math.abs(cl + cw / 2 - (sl + sw / 2)) <= 0.5 &&
              Math.abs(ct + ch / 2 - (st + sh / 2)) <= 0.5, what);
    // In device pixels: the largest 4:3 width that fits.
    const fits = Math.min(sw, sh * 4 / 3) * deviceScaleFactor;
    if (scale > 0) {
      // 640 x 480 times the scale: the next one would not fit, and this one fills 4/5.
      // Layout keeps CSS sizes to 1/64 px.
      assert.ok(Math.abs(cw * deviceScaleFactor - 640 * scale) < 0.1 &&
                Math.abs(ch * deviceScaleFactor - 480 * scale) < 0.1, what);
      assert.ok(640 * (scale + 1) > fits && 640 * scale >= 0.8 * fits, what);
    } else {
      // The largest 4:3 area that fits touches two sides, and no whole scale fills 4/5.
      assert.ok(Math.abs(cw - sw) < 1 || Math.abs(ch - sh) < 1, what);
      assert.ok(640 * Math.floor(fits / 640) < 0.8 * fits, what);
    }
}

test('4:3, centred, at a whole scale where it fills four fifths of the space, also after a resize', async () => {
  // The viewport, its pixel ratio, and the whole scale the rule gives there (0: none, the
  // picture as large as fits).
  const cases = [
    [{ width: 700, height: 600 }, 1, 1],
    [{ width: 900, height: 700 }, 1, 0],
    [{ width: 1500, height: 1150 }, 1, 2],
    [{ width: 1000, height: 600 }, 2, 2],
    [{ width: 600, height: 420 }, 1, 0],
    [{ width: 450, height: 350 }, 2, 1],
    [{ width: 600, height: 420 }, 2, 0],
  ];
  for (const [viewport, deviceScaleFactor, scale] of cases) {
    const page = await site.newPage({ viewport: { width: 300, height: 200 }, deviceScaleFactor });
    await page.goto(site.server.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    await page.setViewportSize(viewport);
    await page.waitForFunction((w) => document.getElementById('stage').clientWidth === w,
                               viewport.width);
    await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await assertFitted(page, deviceScaleFactor, scale, `${JSON.stringify(viewport)} x${deviceScaleFactor}`);
    await page.close();
  }
});

test('a zoom refits the picture to the space and the pixel ratio it leaves', async () => {
  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(site.server.url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  const session = await page.context().newCDPSession(page);
  const width = () => page.evaluate(() => document.getElementById('screen').style.width);
  // What a zoom is to the page: fewer CSS pixels, more device pixels to each. A 900 x 700
  // window at 100 %, 200 % and 150 %.
  const steps = [[{ width: 900, height: 700 }, 1, 0], [{ width: 450, height: 350 }, 2, 1],
                 [{ width: 600, height: 467 }, 1.5, 1]];
  let before = null;
  for (const [viewport, deviceScaleFactor, scale] of steps) {
    await session.send('Emulation.setDeviceMetricsOverride',
                       { ...viewport, deviceScaleFactor, mobile: false });
    await page.waitForFunction((r) => window.devicePixelRatio === r, deviceScaleFactor);
    await page.waitForFunction((w) => document.getElementById('stage').clientWidth === w,
                               viewport.width);
    await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await assertFitted(page, deviceScaleFactor, scale,
                       `${JSON.stringify(viewport)} x${deviceScaleFactor}`);
    const now = await width();
    assert.notStrictEqual(now, before, `${JSON.stringify(viewport)} x${deviceScaleFactor}`);
    before = now;
  }
  await page.close();
});
