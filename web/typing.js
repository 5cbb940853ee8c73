// The ways keys reach the game: key events on the field that holds the game's keys, text
// that arrives as input instead (a phone's keyboard, an input method, a paste), passed on a
// character at a time, and on a touch screen a key pad under the picture.
'use strict';
self.KH_typing = function(field, pad, words, send) {
  // Text as the key values the game's key mapping reads.
  function typeText(text) {
    for (const c of text.replace(/\r\n?/g, '\n')) {
      if (c === '\n') send('Enter', 0);
      else if (c === '\t') send('Tab', 0);
      else send(c, 0);
    }
  }

  field.addEventListener('keydown', (e) => {
    // An input method's keys make text, which comes as input.
    if (e.isComposing || e.keyCode === 229) return;
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                      (e.metaKey ? 8 : 0) | (e.getModifierState('AltGraph') ? 16 : 0);
    if (send(e.key, modifiers)) e.preventDefault();
  });
  field.addEventListener('beforeinput', (e) => {
    if (e.isComposing) return;
    if (e.inputType.startsWith('delete')) {
      send('Backspace', 0);
      e.preventDefault();
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      send('Enter', 0);
      e.preventDefault();
    } else if (typeof e.data === 'string' && e.data) {
      typeText(e.data);
      e.preventDefault();
    }
  });
  // What could not be taken before it landed in the field (a composition, a paste without its
  // text in the event) is taken from it, and the field is emptied again.
  const drain = () => {
    if (field.value) typeText(field.value);
    field.value = '';
  };
  field.addEventListener('input', (e) => {
    if (!e.isComposing) drain();
  });
  field.addEventListener('compositionend', drain);

  // The pad: each key a button whose data-key is what it sends.
  const ROWS = [
    ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'],
    ['q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', 'å'],
    ['a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'ö', 'ä'],
    ['Shift', 'z', 'x', 'c', 'v', 'b', 'n', 'm', 'Backspace'],
    ['Space', 'Enter'],
  ];
  const NAMED = {
    Shift: ['⇧', words.shift, 'wide'],
    Backspace: ['⌫', words.backspace, 'wide'],
    Space: [words.space, words.space, 'space'],
    Enter: ['Enter ⏎', 'Enter', 'wide'],
  };
  pad.setAttribute('role', 'group');
  pad.setAttribute('aria-label', words.pad);
  const letters = [];
  let shift = null;
  let capitals = false;
  const setCapitals = (on) => {
    capitals = on;
    shift.setAttribute('aria-pressed', String(on));
    for (const b of letters) {
      b.dataset.key = on ? b.dataset.key.toUpperCase() : b.dataset.key.toLowerCase();
      b.textContent = b.dataset.key;
    }
  };
  for (const keys of ROWS) {
    const row = document.createElement('div');
    row.className = 'row';
    for (const key of keys) {
      const b = document.createElement('button');
      b.type = 'button';
      if (NAMED[key]) {
        const [label, name, kind] = NAMED[key];
        b.textContent = label;
        b.setAttribute('aria-label', name);
        b.className = kind;
      } else {
        b.textContent = key;
        if (/^\p{L}$/u.test(key)) letters.push(b);
      }
      if (key === 'Shift') {
        shift = b;
      } else {
        b.dataset.key = key;
      }
      row.appendChild(b);
    }
    pad.appendChild(row);
  }
  setCapitals(false);
  // A pressed key takes no focus (a phone's keyboard, if up, stays up) and selects nothing.
  pad.addEventListener('mousedown', (e) => e.preventDefault());
  pad.addEventListener('click', (e) => {
    const b = e.target.closest('button');
    if (!b) return;
    if (b === shift) {
      setCapitals(!capitals);
      return;
    }
    const key = b.dataset.key;
    send(key === 'Space' ? ' ' : key, 0);
    if (capitals && letters.includes(b)) setCapitals(false);
  });

  // The pad is there where the screen is touched.
  const touch = matchMedia('(pointer: coarse)');
  const showPad = () => {
    pad.hidden = !touch.matches;
    document.documentElement.classList.toggle('touch', touch.matches);
  };
  touch.addEventListener('change', showPad);
  showPad();
};
