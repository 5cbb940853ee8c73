// What the page costs: bytes transferred, time to the loading line, the first paint and the
// first screen, processor time while the
// program waits at a prompt and while the intro runs. Printed and kept in
// build-web/measurements.json; the waits are also checked for wake-ups, which do not
// depend on the machine's speed.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('./harness');

const site = h.useSite();

// Processor time of the browser's processes in seconds, by kind (renderer, GPU...).
async function browserCpu(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const byKind = {};
  for (const p of processInfo) byKind[p.type] = (byKind[p.type] || 0) + p.cpuTime;
  return byKind;
}

// The page's time in scripts (the program and the page's own), in seconds.
async function scriptTime(page) {
  const { metrics } = await page.khSession.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ScriptDuration').value;
}

// Share of one core the browser used over `ms`, in all, by kind of process and in the page's
// scripts, and how often the program woke meanwhile.
async function overWhile(page, session, ms) {
  const sleeps0 = await page.evaluate(() => Module._kh_web_sleeps());
  const script0 = await scriptTime(page);
  const cpu0 = await browserCpu(session);
  const t0 = Date.now();
  await page.waitForTimeout(ms);
  const cpu1 = await browserCpu(session);
  const elapsed = Date.now() - t0;
  const script = Math.round((await scriptTime(page) - script0) / (elapsed / 1000) * 1000) / 1000;
  const sleeps1 = await page.evaluate(() => Module._kh_web_sleeps());
  const byKind = {};
  for (const kind of Object.keys(cpu1))
    byKind[kind] = Math.round((cpu1[kind] - (cpu0[kind] || 0)) / (elapsed / 1000) * 1000) / 1000;
  const core = Object.values(byKind).reduce((sum, c) => sum + c, 0);
  return { core, byKind, script, wakeUps: sleeps1 - sleeps0, elapsed };
}

test('bytes, first screen and processor time', async () => {
  const session = await site.browser.newBrowserCDPSession();
  const page = await site.newPage();
  page.khSession = await page.context().newCDPSession(page);
  await page.khSession.send('Performance.enable');
  const transferred = {};
  page.on('requestfinished', async (request) => {
    const sizes = await request.sizes();
    transferred[new URL(request.url()).pathname.slice(1) || 'index.html'] =
        sizes.responseBodySize + sizes.responseHeadersSize;
  });
  await page.goto(site.server.url);
  await page.waitForFunction(() => performance.getEntriesByName('first-screen').length > 0);
  const firstScreenMs = await page.evaluate(
      () => Math.round(performance.getEntriesByName('first-screen')[0].startTime));
  // The loading line against the page's first paint.
  const { firstPaintMs, loadingLineMs } = await page.evaluate(() => ({
    firstPaintMs: Math.round(performance.getEntriesByName('first-paint')[0].startTime),
    loadingLineMs: Math.round(performance.getEntriesByName('loading-line')[0].startTime),
  }));

  // The instructions offer: a blocking read, its cursor blinking every 229 ms.
  const offer = await overWhile(page, session, 2000);
  assert.ok(offer.wakeUps <= offer.elapsed / 229 + 2, JSON.stringify(offer));
  // The score screen: a blocking read with no cursor wakes the program not at all.
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await page.waitForTimeout(500);
  const scores = await overWhile(page, session, 2000);
  assert.strictEqual(scores.wakeUps, 0, JSON.stringify(scores));
  // The title animation and the intro: delays, then a spin on the key test.
  await page.keyboard.press(' ');
  const intro = await overWhile(page, session, 25000);
  const spinning = await overWhile(page, session, 3000);
  // One key test a display refresh (16 ms) at most, however fast the machine.
  assert.ok(spinning.wakeUps <= spinning.elapsed / 16 + 2, JSON.stringify(spinning));

  const files = {};
  for (const name of fs.readdirSync(h.SITE)) {
    const bytes = fs.readFileSync(path.join(h.SITE, name));
    files[name] = {
      bytes: bytes.length,
      gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes).length,
    };
  }
  const report = {
    transferred, files, firstScreenMs, firstPaintMs, loadingLineMs,
    cpu: { offerPrompt: offer, scoreScreen: scores, intro, introSpinning: spinning },
  };
  fs.writeFileSync(path.join(h.SITE, '..', 'measurements.json'), JSON.stringify(report, null, 2));
  console.log(JSON.stringify(report));
  await page.close();
});
