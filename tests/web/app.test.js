// The page as an app on a desktop: a start without a network after one visit, what a screen
// reader hears, the scores view, asking before a game under way is thrown away, and a picture
// that stays clear of the lines around it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

const SEED = 7;
const START = `seed ${SEED}\nkey n\nkey n\n`;
const DESKTOP = { viewport: { width: 900, height: 700 } };
const site = h.useSite();

const running = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.state === 'running');

test('after one visit the game starts without a network, and the site can be installed', async () => {
  const page = await site.newPage(DESKTOP);
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await running(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const session = await page.context().newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);

  await page.context().setOffline(true);
  await page.reload();
  await running(page);
  await h.addPictures(page, { scores: h.headless(START).png });
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await h.untilSameAs(page, ['scores']);
  await page.close();
});

test('a new version of the site is what the next visit gets, and then what is kept', async () => {
  // A copy of the site of our own, to change between the visits.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kh-site-'));
  fs.cpSync(h.SITE, dir, { recursive: true });
  const server = await h.serve(dir);
  try {
    const page = await site.newPage(DESKTOP);
    await page.goto(server.url);
    await running(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const marked = () => page.evaluate(() => document.body.dataset.version || null);
    assert.strictEqual(await marked(), null);

    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<body>', '<body data-version="2">'));
    // Put out later than the first visit: the server's dates are in whole seconds.
    const later = new Date(Date.now() + 5000);
    fs.utimesSync(index, later, later);
    await page.reload();
    await running(page);
    assert.strictEqual(await marked(), '2');
    await page.context().setOffline(true);
    await page.reload();
    await running(page);
    assert.strictEqual(await marked(), '2');
    await page.close();
  } finally {
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the live region says the first question, and each line once', async () => {
  const offer = h.headless(`seed ${SEED}\n`, { screen: true }).screen;
  const question = offer.split('\n').find((line) => line.includes('(n/y)')).trim();
  const page = await site.newPage(DESKTOP);
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await running(page);
  await page.waitForFunction((q) => document.getElementById('reader').innerText.includes(q),
                             question);
  // The cursor blinks on: nothing more is said.
  const said = () => page.$$eval('#reader p', (all) => all.map((p) => p.textContent));
  const before = await said();
  await page.waitForTimeout(1000);
  assert.deepStrictEqual(await said(), before);
  assert.strictEqual(before.filter((line) => line.includes(question)).length, 1, before.join('|'));
  assert.strictEqual(await page.getAttribute('#reader', 'aria-live'), 'polite');
  assert.match(await page.getAttribute('#screen', 'aria-label'), /\S/);
  await page.close();
});

// A list the game could have written: "Äijä" first with 5000, the rest the default rows.
function aList(first, money) {
  const bytes = Buffer.alloc(240);
  const rows = [[first, money]];
  for (let k = 1; k < 10; ++k) rows.push([Buffer.from(' - Ei Yksik\x84\x84n -', 'latin1'), 0]);
  rows.forEach(([name, m], k) => {
    name.copy(bytes, 24 * k);
    bytes.writeInt32LE(m, 24 * k + 20);
  });
  return bytes;
}

test('scores: listed, saved and loaded byte for byte; a bad file is refused and changes nothing', async () => {
  const kept = aList(Buffer.from([0x8e, 0x69, 0x6a, 0x84]), 5000);
  const page = await site.newPage({ ...DESKTOP, acceptDownloads: true });
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await running(page);
  await h.keepScores(page, kept);
  await page.reload();
  await running(page);

  await page.click('#show-scores');
  // The view opens once it has read the list.
  await page.waitForSelector('#scores[open]');
  const rows = await page.$$eval('#scores-list li', (all) => all.map((li) => li.innerText));
  assert.strictEqual(rows.length, 10);
  assert.match(rows[0], /^Äijä\s+5000$/);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#scores-download')]);
  assert.strictEqual(download.suggestedFilename(), 'SCORES.DAT');
  assert.deepStrictEqual(fs.readFileSync(await download.path()), kept);

  const unterminated = Buffer.from(kept);
  unterminated.fill(0x41, 24 * 2, 24 * 2 + 20);
  const bad = [
    [Buffer.alloc(100), /240 tavua, tämä tiedosto 100 tavua/],
    [unterminated, /rivin 3 nimi ei pääty/],
  ];
  page.on('dialog', (d) => d.accept());
  for (const [bytes, reason] of bad) {
    await page.setInputFiles('#scores-file',
                             { name: 'SCORES.DAT', mimeType: 'application/octet-stream', buffer: bytes });
    await page.waitForFunction(() => !document.getElementById('scores-line').hidden);
    assert.match(await page.innerText('#scores-line'), reason);
    assert.deepStrictEqual(await h.keptScores(page), kept);
  }

  // A good file replaces the list and the game starts anew with it.
  const other = aList(Buffer.from('Toinen', 'latin1'), 777);
  const reloaded = page.waitForEvent('load');
  await page.setInputFiles('#scores-file',
                           { name: 'SCORES.DAT', mimeType: 'application/octet-stream', buffer: other });
  await reloaded;
  await running(page);
  assert.deepStrictEqual(await h.keptScores(page), other);
  await h.addPictures(page, { scores: h.headless(START, { scores: other }).png });
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await h.untilSameAs(page, ['scores']);

  // Cleared after asking: the default list at the next start.
  const cleared = page.waitForEvent('load');
  await page.click('#show-scores');
  await page.waitForSelector('#scores[open]');
  await page.click('#scores-clear');
  await cleared;
  await running(page);
  assert.strictEqual(await h.keptScores(page), null);
  await page.close();
});

test('switching the language mid-game asks first; at the score screen it does not', async () => {
  const page = await site.newPage(DESKTOP);
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await running(page);
  const asked = [];
  let answer = false;
  page.on('dialog', (d) => {
    asked.push(d.message());
    return answer ? d.accept() : d.dismiss();
  });
  // At the score screen before the first game: no question.
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await page.waitForFunction(() => Module._kh_web_reading());
  assert.strictEqual(await page.evaluate(() => Module._kh_web_in_game()), 0);
  // Through the title and the intro to the first purchase.
  await page.keyboard.press(' ');
  await page.waitForTimeout(100);
  await page.keyboard.press(' ');
  await page.waitForFunction(() => Module._kh_web_in_game() === 1);

  await page.click('#languages button[data-lang="en"]');
  assert.strictEqual(asked.length, 1);
  assert.match(asked[0], /Peli on kesken/);
  assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'fi');
  assert.strictEqual(await page.evaluate(() => Module._kh_web_in_game()), 1);

  answer = true;
  const reloaded = page.waitForEvent('load');
  await page.click('#languages button[data-lang="en"]');
  await reloaded;
  await page.waitForFunction(() => document.documentElement.lang === 'en' &&
                                   document.documentElement.dataset.state === 'running');
  assert.strictEqual(asked.length, 2);
  await page.close();
});

test('lines growing under the picture leave the header and themselves uncovered', async () => {
  const page = await site.newPage(DESKTOP);
  await page.goto(site.server.url);
  await running(page);
  await page.evaluate(() => {
    const notice = document.getElementById('notice');
    notice.hidden = false;
    notice.innerText = 'one\ntwo\nthree\nfour\nfive\nsix';
    document.getElementById('again').hidden = false;
  });
  await page.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const box = (s) => page.evaluate((sel) => {
    const r = document.querySelector(sel).getBoundingClientRect();
    return { top: r.top, bottom: r.bottom };
  }, s);
  const [header, picture, footer] = [await box('header'), await box('#screen'), await box('footer')];
  assert.ok(picture.top >= header.bottom && picture.bottom <= footer.top,
            JSON.stringify({ header, picture, footer }));
  await page.close();
});
