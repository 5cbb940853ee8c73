// A whole game in the browser: number entries with Backspace and Enter, a name typed with ä
// and ö, the score file IndexedDB keeps after the exit, byte for byte the file the headless
// run of the same keys writes, and the new entry on the score screen after a reload.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const h = require('./harness');

const SEED = 11;
const KEY_NAMES = { 8: 'Backspace', 13: 'Enter', 27: 'Escape', 32: ' ', 132: 'ä', 148: 'ö' };
const keyOf = (code) => KEY_NAMES[code] || String.fromCharCode(code);
// "Pöhkö Jäärä" in code page 437.
const NAME = Buffer.from([0x50, 0x94, 0x68, 0x6b, 0x94, 0x20, 0x4a, 0x84, 0x84, 0x72, 0x84, 0]);

const site = h.useSite();

// Plays `steps` on the page. A key with a wait comes that long after the program took the
// one before (and a little more: a later key changes nothing where the program waits for
// it); the others are typed ahead. A recording
// key is typed the moment the program starts the delay before its tick, so that its tick
// does not depend on how fast the browser is.
async function play(page, steps) {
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
    await press(keyOf(step.code));
    if (ticks.length) {
      await page.waitForFunction(() => window.khTicks.keys.length === 0);
      await page.evaluate(() => { window.khTicks = null; });
    }
  }
}

test('a whole game keeps its name in IndexedDB, shown again after playing again', async () => {
  const made = spawnSync('python3', [path.join(__dirname, 'game_keys.py'), String(SEED)]);
  assert.strictEqual(made.status, 0, made.stderr.toString());
  const game = JSON.parse(made.stdout.toString());
  const native = h.headless(game.script);
  assert.strictEqual(native.status, 0, native.stderr);
  assert.ok(native.scores.includes(NAME), 'the headless run did not keep the name');

  const page = await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await play(page, game.steps);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ended',
                             null, { timeout: 30000 });
  assert.strictEqual(await page.evaluate(() => document.documentElement.dataset.status), '0');
  await h.addPictures(page, { exit: native.png });
  await h.untilSameAs(page, ['exit']);
  const kept = await h.keptScores(page);
  assert.ok(kept, 'nothing kept in IndexedDB');
  assert.ok(kept.includes(NAME), `the name is not in ${kept.toString('hex')}`);
  assert.deepStrictEqual(kept, native.scores);

  // The goodbye screen stays; the control under it starts the page anew.
  assert.strictEqual(await page.innerText('#again'), 'Pelaa uudestaan');
  await page.click('#again');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  const start = `seed ${SEED}\nkey n\nkey n\n`;
  await h.addPictures(page, { scores: h.headless(start, { scores: native.scores }).png });
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await h.untilSameAs(page, ['scores']);
  await page.close();
});
