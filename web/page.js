// The page around the game: picks the language, checks what the browser can do, sizes the
// canvas, brings in the data files and the kept score list, passes keys on, and keeps the
// list when the game saves it or the page goes away.
'use strict';
(function() {
  const WORDS = self.KH_WORDS;
  const LANGUAGES = Object.keys(WORDS);  // Finnish, the original, first
  const SCORE_FILE = 'SCORES.DAT';
  const GAME_DIR = '/game';
  const CHOICE = 'kasettihuma.lang';

  // A language picked with the switch is kept for the next visit; where storage is refused,
  // for this tab only.
  const choice = {
    read() {
      try {
        return localStorage.getItem(CHOICE);
      } catch (e) {
        return window.name.startsWith(CHOICE + '=') ? window.name.slice(CHOICE.length + 1) : null;
      }
    },
    write(code) {
      try {
        localStorage.setItem(CHOICE, code);
      } catch (e) {
        window.name = CHOICE + '=' + code;
      }
    },
  };

  // As the terminal reads LANGUAGE: the first of the browser's languages the game has, else
  // Finnish.
  function browserLanguage() {
    const asked = navigator.languages && navigator.languages.length ? navigator.languages
                                                                    : [navigator.language];
    for (const tag of asked) {
      const code = String(tag || '').toLowerCase().split(/[-_]/)[0];
      if (LANGUAGES.includes(code)) return code;
    }
    return LANGUAGES[0];
  }

  const picked = choice.read();
  const lang = LANGUAGES.includes(picked) ? picked : browserLanguage();
  const words = WORDS[lang];
  // "KHUMA.DOC" is "KHUMA.EN.DOC" in English, as the game names it.
  const textFile = (name) =>
      lang === LANGUAGES[0] ? name : name.replace(/(\.[^.]*)$/, '.' + lang.toUpperCase() + '$1');
  const DATA_FILES = ['GFX.PZX', 'GFX2.PZX', textFile('KHUMA.DOC'), textFile('TARINA.TXT')];

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const say = (id, text) => {
    const line = document.getElementById(id);
    line.textContent = text;
    line.hidden = false;
  };

  document.documentElement.lang = lang;
  document.getElementById('keys').textContent = words.keys;
  document.getElementById('again').textContent = words.again;

  // The switch: each language under its own name; another one starts the game anew in it.
  const languages = document.getElementById('languages');
  languages.setAttribute('aria-label', words.language);
  for (const code of LANGUAGES) {
    const button = document.createElement('button');
    button.type = 'button';
    button.lang = code;
    button.dataset.lang = code;
    button.textContent = WORDS[code].name;
    button.setAttribute('aria-pressed', String(code === lang));
    button.addEventListener('click', () => {
      if (code === lang) {
        canvas.focus({preventScroll: true});
        return;
      }
      choice.write(code);
      location.reload();
    });
    languages.appendChild(button);
  }
  languages.hidden = LANGUAGES.length < 2;

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('needs', words.noWebAssembly);
    document.documentElement.dataset.state = 'unsupported';
    return;
  }

  // The 640 x 400 screen shown 4:3, at the largest whole scale of device pixels that fits;
  // smaller than scale 1, the largest 4:3 area that fits.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const w = stage.clientWidth * ratio;
    const h = stage.clientHeight * ratio;
    const scale = Math.floor(Math.min(w / 640, h / 480));
    let width, height;
    if (scale >= 1) {
      width = 640 * scale;
      height = 480 * scale;
    } else {
      width = Math.min(w, h * 4 / 3);
      height = width * 3 / 4;
    }
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  const focus = () => canvas.focus({preventScroll: true});
  canvas.addEventListener('mousedown', (e) => {
    e.preventDefault();
    focus();
  });
  focus();

  // The score list is kept in IndexedDB as the file's bytes. Blocked storage (a private
  // window of some browsers, a policy) leaves the default list and one line saying so.
  const storage = {
    db: null,
    kept: null,
    open() {
      return new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open('kasettihuma', 1);
        } catch (e) {
          resolve(null);
          return;
        }
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
        request.onblocked = () => resolve(null);
      }).then((db) => {
        this.db = db;
        if (!db) say('notice', words.notice);
        return this.read();
      });
    },
    read() {
      if (!this.db) return Promise.resolve(null);
      return new Promise((resolve) => {
        const get = this.db.transaction('files').objectStore('files').get(SCORE_FILE);
        get.onsuccess = () => resolve(get.result instanceof Uint8Array ? get.result : null);
        get.onerror = () => resolve(null);
      }).then((bytes) => (this.kept = bytes));
    },
    // One put replaces the whole list or nothing.
    write(bytes) {
      if (!this.db) return Promise.resolve();
      const same = this.kept && this.kept.length === bytes.length &&
                   this.kept.every((b, i) => b === bytes[i]);
      if (same) return Promise.resolve();
      return new Promise((resolve) => {
        const transaction = this.db.transaction('files', 'readwrite');
        transaction.objectStore('files').put(bytes, SCORE_FILE);
        transaction.oncomplete = () => {
          this.kept = bytes;
          resolve();
        };
        transaction.onerror = transaction.onabort = () => resolve();
        // A page that is going away gives a pending transaction no time of its own.
        if (transaction.commit) transaction.commit();
      });
    },
  };

  // Started at once, so they come while the program compiles.
  const fetched = DATA_FILES.map((name) =>
      fetch(name).then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null));
  const stored = storage.open();

  let started = false;
  let ended = false;
  let firstPaint = true;
  let saving = Promise.resolve();

  // The file as the game left it goes into IndexedDB at once: at a page's end there is no
  // later.
  function keepScores() {
    let bytes = null;
    try {
      bytes = Module.FS.readFile(GAME_DIR + '/' + SCORE_FILE);
    } catch (e) {
      return;
    }
    saving = Promise.all([saving, storage.write(bytes.slice())]);
  }

  const seed = new URLSearchParams(location.search).get('seed');
  const args = ['--lang', lang];
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);

  const lines = [];
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: () => {},
    // What the program writes to its error stream, as the terminal would show it.
    // Before the start, only the loader's own reports come: for the console, not the player.
    printErr: (text) => {
      if (!started) {
        console.error(text);
        return;
      }
      const line = text.replace(/\r/g, '').trim();
      if (!line) return;
      lines.push(line);
      say('message', lines.join('\n'));
    },
    preRun: [() => {
      Module.addRunDependency('data');
      Promise.all([Promise.all(fetched), stored]).then(([files, scores]) => {
        Module.FS.mkdir(GAME_DIR);
        files.forEach((data, i) => {
          if (data) Module.FS.writeFile(GAME_DIR + '/' + DATA_FILES[i], new Uint8Array(data));
        });
        if (scores) Module.FS.writeFile(GAME_DIR + '/' + SCORE_FILE, scores);
        Module.FS.chdir(GAME_DIR);
        Module.removeRunDependency('data');
      });
    }],
    onRuntimeInitialized: () => {
      started = true;
      document.documentElement.dataset.state = 'running';
    },
    // Before the start only the program itself can fail: its .wasm did not come or compile.
    onAbort: () => {
      if (started) return;
      say('needs', words.noProgram);
      document.documentElement.dataset.state = 'failed';
    },
    onPaint: () => {
      if (!firstPaint) return;
      firstPaint = false;
      performance.mark('first-screen');
    },
    keepScores: keepScores,
    onEnded: (status) => {
      ended = true;
      saving.then(() => {
        document.documentElement.dataset.state = 'ended';
        document.documentElement.dataset.status = String(status);
        const again = document.getElementById('again');
        again.hidden = false;
        again.onclick = () => location.reload();
      });
    },
  };

  canvas.addEventListener('keydown', (e) => {
    if (!started || ended || e.isComposing) return;
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                      (e.metaKey ? 8 : 0) | (e.getModifierState('AltGraph') ? 16 : 0);
    // Longer key values than the buffer holds name no key the game reads.
    Module.stringToUTF8(e.key, Module._kh_web_key_text(), 64);
    if (Module._kh_web_key(modifiers)) e.preventDefault();
    Module.wake();
  });

  // A page closed or reloaded mid-game keeps the list as a closed window does.
  window.addEventListener('pagehide', () => {
    if (started) Module._kh_web_closing();
  });

  document.documentElement.dataset.state = 'loading';
  const script = document.createElement('script');
  script.src = 'kasettihuma.js';
  script.onerror = () => {
    say('needs', words.noProgram);
    document.documentElement.dataset.state = 'failed';
  };
  document.body.appendChild(script);
})();
