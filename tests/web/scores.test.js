// The score list shared by the tabs of the site: each page's results are merged into the list
// as it is when they are saved, right after the name entry and at the exit; a page that only
// read the list never writes; storage cleared or failing mid-game costs no "play again".
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

const SEED = h.GAME_SEED;
const site = h.useSite();
const game = h.wholeGame();

// How often NAME stands in the kept list (null: no list).
const entries = (bytes) => {
  if (!bytes) return null;
  let count = 0;
  for (let at = bytes.indexOf(h.NAME); at >= 0; at = bytes.indexOf(h.NAME, at + 1)) ++count;
  return count;
};

// A page of the site; with `beside`, another tab of the same browser profile, which shares
// its storage.
async function opened(beside = null) {
  const page = beside ? await beside.context().newPage()
                      : await site.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  return page;
}

async function untilEnded(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ended', null,
                             { timeout: 30000 });
}

async function until(what, ms = 10000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await what()) return true;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return false;
}

test('a page that only read the list leaves it as it was when it is closed', async () => {
  // A short file: a save would write the whole table.
  const short = Buffer.alloc(100);
  short.write('Lyhyt Lista', 0, 'latin1');
  short.writeInt32LE(777, 20);
  const page = await opened();
  await h.keepScores(page, short);
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await page.waitForFunction(() => Module._kh_web_reading());
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  assert.deepStrictEqual(await h.keptScores(page), short);
  await page.close();
});

test('two pages: one that read the list and is closed keeps what the other stored', async () => {
  const player = await opened();  // at the first offer: the list is not read yet
  const reader = await opened(player);
  await reader.keyboard.press('n');
  await reader.keyboard.press('n');
  await reader.waitForFunction(() => Module._kh_web_reading());  // at the score screen

  await h.play(player, game.steps);
  await untilEnded(player);
  assert.strictEqual(entries(await h.keptScores(player)), 1);
  await reader.close();
  assert.strictEqual(entries(await h.keptScores(player)), 1, 'the reader wrote its list back');
  await player.close();
});

test('two pages that each enter a result keep both', async () => {
  const first = await opened();
  const second = await opened(first);
  await Promise.all([h.play(first, game.steps), h.play(second, game.steps)]);
  await Promise.all([untilEnded(first), untilEnded(second)]);
  const kept = await h.keptScores(first);
  assert.strictEqual(entries(kept), 2, kept && kept.toString('hex'));
  await second.close();
  await first.close();
});

test('a tab that crashes after the name entry has kept the result', async () => {
  const page = await opened();
  // Up to the Enter that ends the name: the stone and the replay question are never answered.
  const enter = game.steps.length - 4;
  assert.strictEqual(game.steps[enter].code, 13);
  await h.play(page, game.steps.slice(0, enter + 1));
  const watcher = await opened(page);
  assert.ok(await until(async () => entries(await h.keptScores(watcher)) === 1),
            'the result was not stored at its entry');
  const session = await page.context().newCDPSession(page);
  const crashed = new Promise((resolve) => page.once('crash', resolve));
  // The crash answers no command: it is not waited for, the page's end is.
  session.send('Page.crash').catch(() => {});
  await crashed;
  const later = await opened(watcher);
  assert.strictEqual(entries(await h.keptScores(later)), 1);
  await page.context().close().catch(() => {});
});

test('storage cleared or failing mid-game: the game ends, says so once, and plays again',
     async () => {
  const cases = [
    // The site's data cleared from the browser: the page opens the storage anew.
    { what: 'cleared', kept: 1 },
    // Every write refused: the result cannot be kept, and the page says so.
    { what: 'failing', kept: null, notice: /Tulosta ei saatu talteen/ },
  ];
  for (const c of cases) {
    const page = await site.newPage({ viewport: { width: 900, height: 700 } });
    if (c.what === 'failing') {
      await page.addInitScript(() => {
        IDBObjectStore.prototype.put = () => {
          throw new DOMException('full', 'QuotaExceededError');
        };
      });
    }
    await page.goto(`${site.server.url}?seed=${SEED}`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    let half = Math.floor(game.steps.length / 2);
    while (game.steps[half + 1] && game.steps[half + 1].tick !== undefined) ++half;
    await h.play(page, game.steps.slice(0, half));
    const session = await page.context().newCDPSession(page);
    await session.send('Storage.clearDataForOrigin',
                       { origin: new URL(site.server.url).origin, storageTypes: 'indexeddb' });
    await h.play(page, game.steps.slice(half));
    await untilEnded(page);
    assert.strictEqual(await page.evaluate(() => document.documentElement.dataset.status), '0');
    const notice = await page.evaluate(() => {
      const line = document.getElementById('notice');
      return line.hidden ? null : line.textContent;
    });
    if (c.notice) assert.match(notice || '', c.notice, c.what);
    else assert.strictEqual(notice, null, c.what);
    assert.strictEqual(entries(await h.keptScores(page)), c.kept, c.what);
    await page.click('#again');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    await page.close();
  }
});
