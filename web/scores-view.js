// The score list on the page: the kept table as text, saved as SCORES.DAT, replaced by a
// SCORES.DAT from the player's disk (refused, with the reason, unless the game could have
// written it) or cleared after asking. A list moves between the browser and the terminal
// game as that file. A changed list is read by the game at its next start, which follows
// at once (after asking, where a game is under way).
'use strict';
self.KH_scoresView = function(words, list, game) {
  const $ = (id) => document.getElementById(id);
  const dialog = $('scores');
  const rows = $('scores-list');
  const empty = $('scores-empty');
  const line = $('scores-line');
  const download = $('scores-download');
  const file = $('scores-file');
  const fill = (text, values) => text.replace(/\{(\w+)\}/g, (m, k) => String(values[k]));
  let kept = null;

  $('scores-title').textContent = words.scoresTitle;
  empty.textContent = words.noScores;
  download.textContent = words.download;
  $('scores-load').firstElementChild.textContent = words.upload;
  $('scores-clear').textContent = words.clear;
  $('scores-close').textContent = words.close;

  function say(text) {
    line.textContent = text;
    line.hidden = !text;
  }

  async function show() {
    kept = await list.read();
    rows.replaceChildren();
    if (kept && game.check(kept).fault === 0) {
      for (const [name, money] of game.rows(kept)) {
        const li = document.createElement('li');
        const n = document.createElement('span');
        n.textContent = name;
        const m = document.createElement('span');
        m.textContent = String(money);
        li.append(n, ' ', m);
        rows.appendChild(li);
      }
    }
    empty.hidden = rows.childElementCount > 0;
    download.disabled = !kept;
  }

  const button = $('show-scores');
  button.textContent = words.scores;
  button.hidden = false;
  button.addEventListener('click', async () => {
    say('');
    await show();
    dialog.showModal();
  });
  $('scores-close').addEventListener('click', () => dialog.close());

  download.addEventListener('click', () => {
    if (!kept) return;
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([kept], { type: 'application/octet-stream' }));
    a.download = 'SCORES.DAT';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  });

  file.addEventListener('change', async () => {
    const chosen = file.files[0];
    file.value = '';
    if (!chosen) return;
    let bytes;
    try {
      bytes = new Uint8Array(await chosen.arrayBuffer());
    } catch (e) {
      say(words.unreadable);
      return;
    }
    const check = game.check(bytes);
    const reasons = { 1: words.badSize, 2: words.badEnd, 3: words.badControl };
    if (check.fault !== 0) {
      say(fill(reasons[check.fault], { size: bytes.length, row: check.row }));
      return;
    }
    if (!game.mayRestart(words.confirmReplace, kept !== null)) return;
    await list.replace(bytes);
    game.restart();
  });

  $('scores-clear').addEventListener('click', async () => {
    if (!game.mayRestart(words.confirmClear, true)) return;
    await list.clear();
    game.restart();
  });
};
