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
  const pictures = { scores: h.headless(START).png };
  PROMPT_STEPS.forEach((name, k) => {
    pictures[name] = h.headless(`${TO_PROMPT}wait ${500 + 75 * k}\nstop\n`).png;
  });
  for (const [name, png] of Object.entries(pictures)) assert.ok(png, `no --png for ${name}`);

  // 640 x 480 fits, 1280 x 960 does not: scale 1.
  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await h.addPictures(page, pictures);
  const shown = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return [r.width, r.height];
  });
  assert.deepStrictEqual(shown, [640, 480]);

  await page.keyboard.press('n');
  await page.keyboard.press('n');
  assert.strictEqual(await h.untilSameAs(page, ['scores']), 'scores');
  await page.keyboard.press(' ');
  await page.waitForTimeout(100);
  await page.keyboard.press(' ');
  assert.match(await h.untilSameAs(page, PROMPT_STEPS), /^prompt\d+$/);
  await page.close();
});
