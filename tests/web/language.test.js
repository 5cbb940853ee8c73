// The page's language: the first of the browser's languages the game has, else Finnish; the
// switch starts the game anew in the other one and is kept for the next visit. The game's
// screens are compared with headless runs given the same --lang.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

const SEED = 7;
const START = `seed ${SEED}\nkey n\nkey n\n`;
// The key line each language's words give the page.
const keysLine = (lang) => require(`../../web/words/${lang}.json`).keys;

const site = h.useSite();

const pictures = {};
// The score screen after both offers are declined, as headless --lang `lang` draws it.
function scoreScreen(lang) {
  if (!pictures[lang]) pictures[lang] = h.headless(START, { args: ['--lang', lang] }).png;
  return pictures[lang];
}

const running = (page, lang) => page.waitForFunction(
    (want) => document.documentElement.lang === want &&
              document.documentElement.dataset.state === 'running', lang);

// The page's words and the game's score screen are in `lang`.
async function speaks(page, lang) {
  await running(page, lang);
  assert.strictEqual(await page.innerText('#keys'), keysLine(lang));
  const pressed = await page.$$eval('#languages button[aria-pressed="true"]',
                                    (all) => all.map((b) => b.dataset.lang));
  assert.deepStrictEqual(pressed, [lang]);
  await h.addPictures(page, { [lang]: scoreScreen(lang) });
  await page.keyboard.press('n');
  await page.keyboard.press('n');
  await h.untilSameAs(page, [lang]);
}

test('the browser\'s first language the game has, else Finnish', async () => {
  const cases = [
    [['en-US', 'fi'], 'en'],
    [['fi-FI', 'en-US'], 'fi'],
    [['de-DE', 'en-GB', 'fi'], 'en'],
    // "zxx", no linguistic content, is a language no build has; a region is dropped when
    // the game has the language without it.
    [['zxx-SE', 'de'], 'fi'],
    [['sv-FI', 'en'], 'sv'],
    [['EN'], 'en'],
    [[], 'fi'],
  ];
  for (const [languages, lang] of cases) {
    const page = await site.newPage({ languages, viewport: { width: 900, height: 700 } });
    await page.goto(`${site.server.url}?seed=${SEED}`);
    await speaks(page, lang).catch((e) => {
      throw new Error(`${JSON.stringify(languages)}: ${e.message}`);
    });
    await page.close();
  }
});

test('the switch starts the game anew in the other language, kept after a reload', async () => {
  // Where storage is refused the choice lasts as long as the tab.
  for (const refused of [false, true]) {
    const page = await site.newPage({ languages: ['fi'], viewport: { width: 900, height: 700 } });
    if (refused) {
      await page.addInitScript(() => {
        for (const name of ['localStorage', 'indexedDB'])
          Object.defineProperty(window, name, {
            get() { throw new DOMException('refused', 'SecurityError'); },
          });
      });
    }
    await page.goto(`${site.server.url}?seed=${SEED}`);
    await speaks(page, 'fi');

    await page.click('#languages button[data-lang="en"]');
    await speaks(page, 'en');
    if (refused) assert.match(await page.innerText('#notice'), /results will not be kept/);
    await page.reload();
    await speaks(page, 'en');

    await page.click('#languages button[data-lang="fi"]');
    await speaks(page, 'fi');
    await page.close();
  }
});

test('the address gives the seed and no language', async () => {
  const page = await site.newPage({ languages: ['fi'], viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=${SEED}&lang=en`);
  await speaks(page, 'fi');
  await page.close();
});

test('in English the instructions and the story come from the English files', async () => {
  const page = await site.newPage({ languages: ['en'], viewport: { width: 900, height: 700 } });
  const asked = [];
  page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await running(page, 'en');
  const instructions = h.headless(`seed ${SEED}\nkey y\n`, { args: ['--lang', 'en'] }).png;
  await h.addPictures(page, { instructions });
  await page.keyboard.press('y');
  await h.untilSameAs(page, ['instructions']);
  assert.ok(asked.includes('/KHUMA.EN.DOC') && asked.includes('/TARINA.EN.TXT'), asked.join());
  assert.ok(!asked.includes('/KHUMA.DOC') && !asked.includes('/TARINA.TXT'), asked.join());
  await page.close();
});

test('the switch and the noscript lines hold every language of po/LINGUAS', async () => {
  const fs = require('node:fs');
  const path = require('node:path');
  const listed = fs.readFileSync(path.join(__dirname, '../../po/LINGUAS'), 'utf8')
      .split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean)
      .flatMap((l) => l.split(/\s+/));
  const all = ['fi', ...listed];
  const page = await site.newPage({ languages: ['fi'], viewport: { width: 900, height: 700 } });
  await page.goto(`${site.server.url}?seed=${SEED}`);
  await running(page, 'fi');
  const buttons = await page.$$eval('#languages button', (b) => b.map((x) => x.dataset.lang));
  assert.deepStrictEqual(buttons, all);
  const html = fs.readFileSync(path.join(process.env.KH_SITE, 'index.html'), 'utf8');
  const noscript = [...html.matchAll(/<p lang="([^"]+)">/g)].map((m) => m[1]);
  assert.deepStrictEqual(noscript, all);
  await page.close();
});
