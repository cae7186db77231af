// The page's side of the browser host. Index:
//   [SECTION] loading: the pack and the program fetched once, with a progress bar
//   [SECTION] the game's dialogs: payment and exit as HTML dialogs over the canvas
//   [SECTION] back key, sound unlock, end of the game
//   [SECTION] what the page's scripts may ask the game (window.deepSea)
'use strict';
(function() {
  const files = {pack: 'zuka_res', wasm: 'deepseahunter.wasm', script: 'deepseahunter.js'};
  const $ = (id) => document.getElementById(id);

  const deepSea = {
    frames: 0,
    firstFrameAt: null,  // ms from the navigation's start to the first frame drawn
    dialogOpen: false,
  };
  window.deepSea = deepSea;

  // [SECTION] loading

  /// Fetches a file, telling onBytes(received, expected) as it arrives.
  async function fetchWithProgress(name, onBytes) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    const expected = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      onBytes(received, expected);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  function showProgress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    $('loading-fill').style.width = percent + '%';
    document.querySelector('#loading .bar').setAttribute('aria-valuenow', String(percent));
    $('loading-text').textContent = text;
  }

  async function load() {
    const progress = {pack: [0, 0], wasm: [0, 0]};
    const update = () => {
      const received = progress.pack[0] + progress.wasm[0];
      const expected = progress.pack[1] + progress.wasm[1];
      const mb = (n) => (n / 1048576).toFixed(1);
      showProgress(expected ? received / expected : 0,
                   expected ? 'Loading ' + mb(received) + ' of ' + mb(expected) + ' MB' : 'Loading…');
    };
    const get = (key) => fetchWithProgress(files[key], (received, expected) => {
      progress[key] = [received, expected];
      update();
    });
    const [pack, wasm] = await Promise.all([get('pack'), get('wasm')]);
    showProgress(1, 'Starting…');
    window.Module = {
      canvas: $('game'),
      wasmBinary: wasm,
      preRun: [function() {
        FS.mkdir('/pack');
        FS.writeFile('/pack/' + files.pack, pack);
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => deepSea.failed('The game stopped: ' + what),
    };
    const script = document.createElement('script');
    script.src = files.script;
    script.onerror = () => deepSea.failed('Could not load ' + files.script);
    document.body.appendChild(script);
  }

  deepSea.failed = function(why) {
    $('loading').hidden = false;
    showProgress(0, why);
    console.error(why);
  };

  // Called by the game around each frame: the time its step and drawing
  // calls took is lastFrameMs.
  let frameStartedAt = 0;
  deepSea.lastFrameMs = 0;
  deepSea.frameStarts = function() {
    frameStartedAt = performance.now();
  };
  deepSea.frameDrawn = function() {
    deepSea.lastFrameMs = performance.now() - frameStartedAt;
    ++deepSea.frames;
    if (deepSea.firstFrameAt === null) {
      deepSea.firstFrameAt = performance.now();
      $('loading').hidden = true;
    }
    const waiting = pixelReads.splice(0);
    waiting.forEach((read) => read());
  };

  // [SECTION] the game's dialogs

  const dialogQueue = [];  // [{dialog, fill, answer}] waiting their turn

  function showNext() {
    if (deepSea.dialogOpen || dialogQueue.length === 0) return;
    const next = dialogQueue.shift();
    next.fill();
    deepSea.dialogOpen = true;
    const dialog = next.dialog;
    const finish = (value) => {
      dialog.onclose = null;
      dialog.oncancel = null;
      deepSea.dialogOpen = false;
      next.answer(value);
      $('game').focus();
      showNext();
    };
    // Escape (or a phone's back) declines or stays.
    dialog.oncancel = (e) => {
      e.preventDefault();
      dialog.close('0');
    };
    dialog.onclose = () => finish(Number(dialog.returnValue || '0'));
    dialog.returnValue = '';
    dialog.showModal();
  }

  function priceText(price) {
    const cents = Math.max(0, price);
    return Math.floor(cents / 100) + '.' + String(cents % 100).padStart(2, '0');
  }

  // Game -> page: a payment of `price` hundredths at `payPoint`.
  deepSea.showPay = function(price, payPoint) {
    dialogQueue.push({
      kind: 'pay',
      dialog: $('pay-dialog'),
      fill: () => {
        $('pay-message').textContent = 'Pay ' + priceText(price) + ' for this offer?\n(payment point ' + payPoint + ')';
        $('pay-dialog').dataset.payPoint = String(payPoint);
      },
      answer: (value) => Module._web_sdk_answer(0, value, payPoint),
    });
    showNext();
  };

  // Game -> page: may the player leave? One question is enough at a time.
  deepSea.showExit = function(title, message) {
    const exitDialog = $('exit-dialog');
    if ((deepSea.dialogOpen && exitDialog.open) || dialogQueue.some((d) => d.kind === 'exit')) return;
    dialogQueue.push({
      kind: 'exit',
      dialog: exitDialog,
      fill: () => {
        $('exit-title').textContent = title;
        $('exit-message').textContent = message;
      },
      answer: (value) => Module._web_sdk_answer(1, value, 0),
    });
    showNext();
  };

  // [SECTION] back key, sound unlock, end of the game

  // The browser's back button is the phone's back key: the page keeps one
  // history entry of its own and puts it back after each back.
  history.pushState({deepSea: true}, '');
  window.addEventListener('popstate', () => {
    history.pushState({deepSea: true}, '');
    if (!deepSea.dialogOpen && window.Module && Module._web_back_key) Module._web_back_key();
  });

  // Browsers keep sound silent until the page is touched.
  const unlockSound = () => {
    const context = window.deepSeaAudioContext;
    if (context && context.state === 'suspended') context.resume();
  };
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach((type) =>
    window.addEventListener(type, unlockSound, {capture: true, passive: true}));

  deepSea.gameEnded = function() {
    $('ended').hidden = false;
  };
  $('play-again').addEventListener('click', () => location.reload());

  // [SECTION] what the page's scripts may ask the game

  function fromGame(pointer) {
    if (!pointer) return null;
    const value = JSON.parse(UTF8ToString(pointer));
    Module._free(pointer);
    return value;
  }

  /// The screen on show, the player's coins, level and items.
  deepSea.state = () => fromGame(Module._web_inspect_state());

  /// Where the shown nodes of the running screen called `name` lie, in CSS
  /// pixels of the page, in drawing order (the last one on top).
  deepSea.nodes = function(name) {
    const bytes = new TextEncoder().encode(name + '\0');
    const at = Module._malloc(bytes.length);
    HEAPU8.set(bytes, at);
    const boxes = fromGame(Module._web_inspect_nodes(at)) || [];
    Module._free(at);
    const r = $('game').getBoundingClientRect();
    return boxes.map((box) => ({x: r.left + box.x * r.width, y: r.top + box.y * r.height,
                                width: box.w * r.width, height: box.h * r.height}));
  };

  /// How the page draws a system-font label: {drawn, width, height, ink}.
  deepSea.text = function(text, fontSize, boxWidth) {
    const bytes = new TextEncoder().encode(text + '\0');
    const at = Module._malloc(bytes.length);
    HEAPU8.set(bytes, at);
    const result = fromGame(Module._web_inspect_text(at, fontSize, boxWidth || 0));
    Module._free(at);
    return result;
  };

  const pixelReads = [];
  /// The canvas's pixels in the rectangle (drawing-buffer pixels from the
  /// top left), read right after the next frame is drawn: RGBA rows from the top.
  deepSea.readPixels = function(x, y, width, height) {
    return new Promise((resolve) => {
      pixelReads.push(() => {
        const canvas = $('game');
        const gl = canvas.getContext('webgl');
        const bottomUp = new Uint8Array(width * height * 4);
        gl.readPixels(x, canvas.height - y - height, width, height, gl.RGBA, gl.UNSIGNED_BYTE, bottomUp);
        const rows = new Uint8Array(bottomUp.length);
        const row = width * 4;
        for (let i = 0; i < height; ++i) rows.set(bottomUp.subarray((height - 1 - i) * row, (height - i) * row), i * row);
        resolve(Array.from(rows));
      });
    });
  };

  load().catch((error) => deepSea.failed('Could not load the game: ' + error.message));
})();
