// SPDX-License-Identifier: GPL-3.0-or-later
// The page: loads the game's files with a progress bar, decodes the pictures and sounds,
// starts the game on a click (browsers allow sound only after a gesture), keeps the canvas
// at the largest whole multiple of 640x480 that fits, and offers the test hook
// (window.zelvaneRun) that plays an input script headless and returns its trace.
'use strict';
(() => {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const play = document.getElementById('play');
  const RATE = 44100;

  // ---- loading -----------------------------------------------------------------------
  const files = new Map();     // path under /game -> bytes
  const pictures = new Map();  // '/game/…' -> {width, height, rgba}
  const sounds = new Map();    // '/game/…' -> AudioBuffer
  let audio = null;
  const url = (path) => 'game/' + path.split('/').map(encodeURIComponent).join('/');

  async function fetchAll() {
    const started = performance.now();
    const manifest = await (await fetch('game/manifest.json')).json();
    const total = manifest.files.reduce((n, f) => n + f.size, 0) || 1;
    let done = 0;
    const show = () => {
      const percent = Math.floor((100 * done) / total);
      fill.style.width = percent + '%';
      bar.setAttribute('aria-valuenow', percent);
    };
    // A few at a time, each reporting its bytes as they arrive.
    const queue = manifest.files.slice();
    const worker = async () => {
      for (let f; (f = queue.shift());) {
        const response = await fetch(url(f.path));
        if (!response.ok) throw new Error(f.path + ': ' + response.status);
        const reader = response.body.getReader();
        const parts = [];
        let length = 0;
        for (;;) {
          const {done: end, value} = await reader.read();
          if (end) break;
          parts.push(value);
          length += value.length;
          done += value.length;
          show();
        }
        const bytes = new Uint8Array(length);
        let at = 0;
        for (const p of parts) { bytes.set(p, at); at += p.length; }
        files.set(f.path, bytes);
      }
    };
    await Promise.all([worker(), worker(), worker(), worker()]);
    window.zelvaneLoadMs = performance.now() - started;
  }

  // PNG pixels exactly as stored, without premultiplying or colour conversion: through a
  // WebGL texture read back, since a 2D canvas keeps premultiplied pixels and would round
  // the half-transparent ones.
  let gl = null;
  async function decodePicture(bytes) {
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
        {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const w = bitmap.width, h = bitmap.height;
    if (!gl) gl = document.createElement('canvas').getContext('webgl2');
    const rgba = new Uint8Array(w * h * 4);
    if (gl) {
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      const fb = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, t, 0);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
      gl.deleteFramebuffer(fb);
      gl.deleteTexture(t);
    } else {
      const c = new OffscreenCanvas(w, h).getContext('2d');
      c.drawImage(bitmap, 0, 0);
      rgba.set(c.getImageData(0, 0, w, h).data);
    }
    bitmap.close();
    return {width: w, height: h, rgba};
  }

  async function decodeAll() {
    audio = new AudioContext({sampleRate: RATE});
    const jobs = [];
    for (const [path, bytes] of files) {
      const name = '/game/' + path;
      const head = String.fromCharCode(...bytes.subarray(0, 4));
      if (head === '\x89PNG') {
        jobs.push(decodePicture(bytes).then((p) => pictures.set(name, p),
            () => console.warn('zelvane: cannot decode', path)));
      } else if (head === 'RIFF' || head === 'OggS') {
        jobs.push(audio.decodeAudioData(bytes.slice().buffer).then((b) => sounds.set(name, b),
            () => console.warn('zelvane: cannot decode', path)));
      }
    }
    await Promise.all(jobs);
  }

  // ---- one run of the program ----------------------------------------------------------
  // Test runs keep the packs out of the data folder, as the desktop's clearing scripts run
  // from a game folder without them; --pack names one.
  function layFiles(Module, extra, packsOutside) {
    const FS = Module.FS;
    for (const [path, bytes] of files) {
      const full = (packsOutside && path.startsWith('packs/') ? '/' : '/game/') + path;
      FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
      FS.writeFile(full, bytes);
    }
    for (const [path, text] of Object.entries(extra || {})) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, text);
    }
  }

  function voices(Module) {
    const playing = new Map();
    let speed = 1;  // the game speed: sounds play slower and lower with the frames
    const master = audio.createGain();
    master.connect(audio.destination);
    Module.zelvaneVoice = (path, handle, buffer, on, pos, loop, gain, change) => {
      const key = handle * 4 + buffer;
      const old = playing.get(key);
      if (old && old.change === change) {
        old.gain.gain.value = gain;
        return;
      }
      if (old) {
        try { old.source.stop(); } catch (e) {}
        playing.delete(key);
      }
      const samples = sounds.get(path);
      if (!on || !samples) return;
      const source = audio.createBufferSource();
      source.buffer = samples;
      source.loop = !!loop;
      source.playbackRate.value = speed;
      const g = audio.createGain();
      g.gain.value = gain;
      source.connect(g).connect(master);
      source.start(0, Math.min(pos / RATE, samples.duration));
      playing.set(key, {source, gain: g, change});
      source.onended = () => { if (playing.get(key) && playing.get(key).source === source) playing.delete(key); };
    };
    Module.zelvaneSetSoundSpeed = (rate) => {
      speed = rate;
      for (const v of playing.values()) v.source.playbackRate.value = rate;
    };
    Module.zelvaneSoundPaused = (paused) => (paused ? audio.suspend() : audio.resume());
    Module.zelvaneSoundsEnd = () => {
      for (const v of playing.values()) { try { v.source.stop(); } catch (e) {} }
      playing.clear();
    };
  }

  function startProgram(args, options) {
    return new Promise((resolve, reject) => {
      const Module = {
        arguments: args,
        canvas: options.canvas || null,
        print: (t) => console.log(t),
        printErr: (t) => console.warn(t),
        zelvanePictures: pictures,
        preRun: [(M) => layFiles(M, options.files, options.test)],
      };
      Module.zelvaneRunFinished = (code) => resolve({code, Module});
      if (options.canvas) {
        const ctx = options.canvas.getContext('2d');
        const image = ctx.createImageData(640, 480);
        Module.zelvanePresent = (rgba) => {
          image.data.set(rgba);
          ctx.putImageData(image, 0, 0);
        };
        Module.zelvaneToggleFullScreen = toggleFullScreen;
        voices(Module);
      }
      createZelvane(Module).then((M) => { options.onModule && options.onModule(M); }, reject);
    });
  }

  // ---- the screen ----------------------------------------------------------------------
  function fit() {
    const room = stage.getBoundingClientRect();
    const whole = Math.floor(Math.min(room.width / 640, room.height / 480));
    // Below 640x480 it shrinks as it must; otherwise whole multiples only.
    const scale = whole >= 1 ? whole : Math.min(room.width / 640, room.height / 480);
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 480 * scale + 'px';
  }
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  document.getElementById('full').addEventListener('click', () => {
    toggleFullScreen();
    canvas.focus();
  });
  fit();

  let game = null;
  async function startGame() {
    cover.hidden = true;
    canvas.focus();
    await audio.resume();
    const {code} = await startProgram([], {canvas, onModule: (M) => { game = M; }});
    game = null;
    cover.hidden = false;
    status.textContent = code === 0 ? 'The game has ended.' : 'The game stopped (' + code + ').';
    play.textContent = 'Play again';
  }
  play.addEventListener('click', startGame);

  // ---- the test hook ---------------------------------------------------------------------
  let runs = 0;
  // Plays an input script headless from a fresh save folder and gives its trace (JSON Lines).
  window.zelvaneRun = async (script, options = {}) => {
    await ready;
    const n = ++runs;
    const args = ['--script', '/run/script.txt', '--trace', '/run/trace.jsonl',
      '--save', '/run/save' + n];
    if (options.lang) args.push('--lang', options.lang);
    if (options.seed !== undefined) args.push('--seed', String(options.seed));
    if (options.assist) args.push('--assist');
    if (options.pack) args.push('--pack', '/packs/' + options.pack);
    const extra = {'/run/script.txt': script};
    extra['/run/save' + n + '/セーブデータ/.keep'] = '';
    const started = performance.now();
    const {code, Module} = await startProgram(args, {files: extra, test: true});
    let trace = '';
    try { trace = Module.FS.readFile('/run/trace.jsonl', {encoding: 'utf8'}); } catch (e) {}
    return {code, trace, ms: performance.now() - started};
  };

  const ready = fetchAll().then(decodeAll).then(() => {
    status.textContent = 'Ready.';
    play.disabled = false;
    play.focus();
    window.zelvaneReady = true;
  }, (e) => {
    status.textContent = 'The game could not be loaded: ' + e.message;
    throw e;
  });
})();
