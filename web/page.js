// The page around the game: picks the language, checks what the browser can do, fetches the
// program, its data files and the kept score list at once and says how far that got, passes
// keys on, asks before a game under way is thrown away, and keeps the list when the game
// saves it or the page goes away.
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
      // "pt-BR" is "pt_BR" when the game has it, else "pt".
      const [language, region] = String(tag || '').split(/[-_]/);
      const code = language.toLowerCase();
      const withRegion = region ? code + '_' + region.toUpperCase() : '';
      if (withRegion && LANGUAGES.includes(withRegion)) return withRegion;
      if (LANGUAGES.includes(code)) return code;
    }
    return LANGUAGES[0];
  }

  const picked = choice.read();
  const lang = LANGUAGES.includes(picked) ? picked : browserLanguage();
  const words = WORDS[lang];
  // "KHUMA.DOC" is "KHUMA.EN.DOC" in English, as the game names it; a language without text
  // files of its own is shown the Finnish ones.
  const textFile = (name) => self.KH_OWN_TEXTS.includes(lang)
      ? name.replace(/(\.[^.]*)$/, '.' + lang.toUpperCase() + '$1') : name;
  const DATA_FILES = ['GFX.PZX', 'GFX2.PZX', textFile('KHUMA.DOC'), textFile('TARINA.TXT')];

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const typing = document.getElementById('typing');
  const loading = document.getElementById('loading');
  const say = (id, text) => {
    const line = document.getElementById(id);
    line.textContent = text;
    line.hidden = false;
  };

  document.documentElement.lang = lang;
  document.title = words.title;
  document.querySelector('meta[name="description"]').content = words.description;
  document.getElementById('keys').textContent = words.keys;
  document.getElementById('again').textContent = words.again;
  document.getElementById('paused').textContent = words.clickToPlay;
  canvas.setAttribute('aria-label', words.screenName);
  typing.setAttribute('aria-label', words.typingName);
  // The bar is in the page from its first paint; the words come with this script.
  const loadingText = document.getElementById('loading-text');
  const loadingBar = document.getElementById('loading-bar');
  loadingText.textContent = words.loading.replace('{done}', '');
  performance.mark('loading-line');

  // Whether leaving now throws a game away; a page going away on purpose asks only once.
  let started = false;
  let ended = false;
  let leaving = false;
  let listChanged = false;
  const inGame = () => started && !ended && !leaving && Module._kh_web_in_game() === 1;
  function mayLeave(question) {
    if (!inGame()) return true;
    return confirm(question ? question + '\n' + words.leaveGame : words.leaveGame);
  }
  window.addEventListener('beforeunload', (e) => {
    if (!inGame()) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The switch: each language under its own name; another one starts the game anew in it.
  const languages = document.getElementById('languages');
  languages.setAttribute('aria-label', words.language);
  for (const code of LANGUAGES) {
    const button = document.createElement('button');
    button.type = 'button';
    button.lang = code;
    button.dataset.lang = code;
    button.textContent = WORDS[code].name;
    // A narrow page shows the code in its place (page.css); the name stays the button's.
    button.setAttribute('aria-label', WORDS[code].name);
    button.setAttribute('aria-pressed', String(code === lang));
    button.addEventListener('click', () => {
      if (code === lang || !mayLeave()) {
        focus();
        return;
      }
      leaving = true;
      choice.write(code);
      location.reload();
    });
    languages.appendChild(button);
  }
  languages.hidden = LANGUAGES.length < 2;

  // The keys go to the game while its field has the focus: on load, and after a click or a
  // tap anywhere on the page but its controls (on a phone that brings up its keyboard).
  const focus = () => typing.focus({preventScroll: true});
  const CONTROLS = 'button, input:not(#typing), a, label, select, textarea, dialog, #pad';
  document.addEventListener('mousedown', (e) => {
    if (e.target.closest(CONTROLS)) return;
    e.preventDefault();
    focus();
  });
  document.addEventListener('click', (e) => {
    if (!e.target.closest(CONTROLS)) focus();
  });
  focus();

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('needs', words.noWebAssembly);
    loading.hidden = true;
    document.documentElement.dataset.state = 'unsupported';
    return;
  }

  self.KH_fit(stage, canvas);

  // The list as the storage holds it when the page starts (score-store.js). Storage that is
  // refused (a private window of some browsers, a policy) leaves the default list; storage
  // that fails later costs the results of this page: either is said once, under the picture.
  const store = self.khScoreStore;
  let noticeShown = false;
  const notice = (text) => {
    if (noticeShown) return;
    noticeShown = true;
    say('notice', text);
  };
  const sameBytes = (a, b) => a && a.length === b.length && a.every((x, i) => x === b[i]);

  // The game's save: in one transaction, the list as it is now goes to the program, which
  // gives it back with this page's results in it (or its own table, when nothing else
  // changed it), and that is stored.
  function storeScores() {
    return store.update((now) => {
      if (now) Module.HEAPU8.set(now.subarray(0, 240), Module._kh_web_stored_list());
      const at = Module._kh_web_merge_scores(now ? now.length : -1);
      const bytes = Module.HEAPU8.slice(at, at + 240);
      return sameBytes(now, bytes) ? undefined : bytes;
    }).then((ok) => {
      if (ok) Module._kh_web_scores_kept();
      else notice(words.lost);
    }, () => notice(words.lost));
  }

  // Everything is asked for at once; the program compiles while it arrives. The line over
  // the picture says how much of it has come.
  const progress = { done: 0, total: 0, known: true };
  const showProgress = () => {
    if (started) return;
    const known = progress.known && progress.total > 0;
    const share = known ? Math.min(99, Math.floor(100 * progress.done / progress.total)) + ' %'
                        : Math.round(progress.done / 1024) + ' kB';
    loadingText.textContent = words.loading.replace('{done}', share);
    if (known) {
      loadingBar.max = progress.total;
      loadingBar.value = progress.done;
    }
  };
  function counted(response) {
    if (!response.ok || !response.body) return response;
    const length = Number(response.headers.get('Content-Length'));
    // A compressed answer's length is not that of the bytes read.
    if (!length || response.headers.get('Content-Encoding')) progress.known = false;
    progress.total += length || 0;
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        progress.done += value.byteLength;
        showProgress();
        controller.enqueue(value);
      },
      cancel: (why) => reader.cancel(why),
    });
    return new Response(body, { status: response.status, headers: response.headers });
  }
  const fetchCounted = (name) => fetch(name).then(counted);
  const program = fetchCounted('kasettihuma.wasm');
  const fetched = DATA_FILES.map((name) =>
      fetchCounted(name).then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null));
  const stored = store.read().then((bytes) => {
    if (bytes === undefined) notice(words.notice);
    return bytes || null;
  });

  function failed() {
    loading.hidden = true;
    say('needs', words.noProgram);
    document.documentElement.dataset.state = 'failed';
  }

  let firstPaint = true;
  let saving = Promise.resolve();

  function saveScores() {
    saving = saving.then(storeScores);
  }

  const seed = new URLSearchParams(location.search).get('seed');
  const args = ['--lang', lang];
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);

  const lines = [];
  // The game's text is code page 437; the game gives the table.
  let codePage = null;
  function decode(bytes) {
    if (!codePage) {
      const at = Module._kh_web_code_page() >> 2;
      codePage = Array.from(Module.HEAPU32.subarray(at, at + 256), (c) => String.fromCodePoint(c));
      codePage[10] = '\n';  // rows of text end in it
    }
    let text = '';
    for (const b of bytes) text += codePage[b];
    return text;
  }
  const screenChanged = self.KH_reader(document.getElementById('reader'), () => {
    const at = Module._kh_web_spoken();
    return decode(Module.HEAPU8.subarray(at, Module.HEAPU8.indexOf(0, at)));
  });
  window.Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: (imports, done) => {
      program.then((r) => {
        if (!r.ok) throw new Error(`kasettihuma.wasm: ${r.status}`);
        return r.headers.get('Content-Type') === 'application/wasm'
            ? WebAssembly.instantiateStreaming(r, imports)
            : r.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
      }).then((made) => done(made.instance, made.module)).catch((e) => {
        console.error(e);
        failed();
      });
      return {};
    },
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
      loading.hidden = true;
      document.documentElement.dataset.state = 'running';
      self.KH_app(words, focus);
      self.KH_scoresView(words, {
        read: () => store.read().then((bytes) => bytes || null),
        replace: (bytes) => store.update(() => bytes),
        clear: () => store.update(() => null),
      }, {
        check: (bytes) => {
          Module.HEAPU8.set(bytes.subarray(0, 240), Module._kh_web_score_file());
          const r = Module._kh_web_check_score_file(bytes.length);
          return { fault: r >> 4, row: r & 15 };
        },
        // Each row's name, up to its end, and money, as the score screen lists them.
        rows: (bytes) => Array.from({ length: 10 }, (_, k) => {
          const row = bytes.subarray(24 * k, 24 * k + 24);
          const end = row.indexOf(0);
          return [decode(row.subarray(0, end < 0 || end > 20 ? 20 : end)),
                  new DataView(row.buffer, row.byteOffset + 20, 4).getInt32(0, true)];
        }),
        mayRestart: (question, ask) => (inGame() ? mayLeave(question) : !ask || confirm(question)),
        // A list changed on purpose is not written over by the one this page holds.
        restart: () => {
          leaving = true;
          listChanged = true;
          location.reload();
        },
      });
    },
    // Before the start only the program itself can fail: its .wasm did not come or compile.
    onAbort: () => {
      if (!started) failed();
    },
    onPaint: () => {
      screenChanged();
      if (!firstPaint) return;
      firstPaint = false;
      performance.mark('first-screen');
    },
    storeScores: saveScores,
    onEnded: (status) => {
      ended = true;
      // Storage that never answers does not keep the player from playing again.
      const patience = new Promise((resolve) => setTimeout(resolve, 3000));
      Promise.race([saving, patience]).then(() => {
        document.documentElement.dataset.state = 'ended';
        document.documentElement.dataset.status = String(status);
        const again = document.getElementById('again');
        again.hidden = false;
        again.onclick = () => location.reload();
        again.focus();
      });
    },
  };

  // One key for the game, as a key event's key value; true when the game took it.
  function send(key, modifiers) {
    if (!started || ended) return false;
    // Longer key values than the buffer holds name no key the game reads.
    Module.stringToUTF8(key, Module._kh_web_key_text(), 64);
    const kept = Module._kh_web_key(modifiers) === 1;
    Module.wake();
    return kept;
  }
  self.KH_typing(typing, document.getElementById('pad'), words, send);

  // A page closed or reloaded with results not yet stored stores them, at once: there is no
  // later. A page that only read the list writes nothing, and one that replaced or cleared
  // the list leaves it as it was made.
  window.addEventListener('pagehide', () => {
    if (started && !listChanged && Module._kh_web_unsaved_scores()) storeScores();
  });

  document.documentElement.dataset.state = 'loading';
  const script = document.createElement('script');
  script.src = 'kasettihuma.js';
  script.onerror = failed;
  document.body.appendChild(script);
})();
