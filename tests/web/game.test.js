// A whole game in the browser: number entries with Backspace and Enter, a name typed with ä
// and ö, the score file IndexedDB keeps after the exit, byte for byte the file the headless
// run of the same keys writes, and the new entry on the score screen after a reload.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

const site = h.useSite();

test('a whole game keeps its name in IndexedDB, shown again after playing again', async () => {
  const game = h.wholeGame();
  const native = h.headless(game.script);
  assert.strictEqual(native.status, 0, native.stderr);
  assert.ok(native.scores.includes(h.NAME), 'the headless run did not keep the name');

  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=${h.GAME_SEED}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await h.play(page, game.steps);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ended',
                             null, { timeout: 30000 });
  assert.strictEqual(await page.evaluate(() => document.documentElement.dataset.status), '0');
  await h.addPictures(page, { exit: native.png });
  await h.untilSameAs(page, ['exit']);
  const kept = await h.keptScores(page);
  assert.ok(kept, 'nothing kept in IndexedDB');
  assert.ok(kept.includes(h.NAME), `the name is not in ${kept.toString('hex')}`);
  assert.deepStrictEqual(kept, native.scores);

  // The goodbye screen stays; the control under it starts the page anew.
  assert.strictEqual(await page.innerText('#again'), 'Pelaa uudestaan');
  await page.click('#again');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  const start = `seed ${h.GAME_SEED}\nkey n\nkey n\n`;
  await h.addPictures(page, { scores: h.headless(start, { scores: native.scores }).png });
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await h.untilSameAs(page, ['scores']);
  await page.close();
});
