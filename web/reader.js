// The screen's text for a screen reader: a polite live region gets each line the screen
// shows as it appears, once. A row that grew says only what was added (a typed digit), a
// row that changed says itself again, and pictures say nothing: the game tells which rows
// hold words (kh_web_spoken).
'use strict';
self.KH_reader = function(region, spoken) {
  const KEPT = 40;  // lines kept in the region for a reader to go back to
  let said = [];
  let timer = 0;

  function update() {
    timer = 0;
    const rows = spoken().split('\n');
    const lines = [];
    rows.forEach((text, row) => {
      const before = said[row] || '';
      if (text === before) return;
      if (before && text.startsWith(before)) {
        const added = text.slice(before.length).trim();
        if (added) lines.push(added);
      } else if (text) {
        lines.push(text);
      }
    });
    said = rows;
    for (const line of lines) {
      const p = document.createElement('p');
      p.textContent = line;
      region.appendChild(p);
    }
    while (region.childElementCount > KEPT) region.firstElementChild.remove();
  }

  // Looked at a moment after the screen changed, so that the frames of an animation and a
  // line printed a character at a time come as one.
  return function screenChanged() {
    if (!timer) timer = setTimeout(update, 150);
  };
};
