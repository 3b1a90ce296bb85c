// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build against the desktop, frame by frame: each input script is played by
// zelvane-replay and, through the page's test hook, by the browser build in headless
// chromium; the two traces must be equal line for line. Any difference fails, naming the
// first frame and the fields that differ.
//
// node tools/web/identity.mjs --site build/web/site --replay build/release/zelvane-replay
//   --game build/release/game [--chromium chromium] [--shots DIR] SCRIPT[:OPTIONS]...
// OPTIONS after the colon: pack=NAME (a sample pack's folder under data/packs).
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const [value] = args.splice(i, 2).slice(1);
  return value;
};
const site = path.resolve(option('--site', 'build/web/site'));
const replay = path.resolve(option('--replay', 'build/release/zelvane-replay'));
const game = path.resolve(option('--game', 'build/release/game'));
// A bare name is looked up on PATH, as a shell would.
const onPath = (name) => name.includes('/') ? name : (process.env.PATH || '').split(':')
    .map((dir) => path.join(dir, name)).find((file) => fs.existsSync(file)) || name;
const chromium = onPath(option('--chromium', 'chromium'));
const shots = option('--shots', '');
const scripts = args;
if (scripts.length === 0) {
  console.error('usage: identity.mjs [--site DIR] [--replay BIN] [--game DIR] SCRIPT...');
  process.exit(2);
}

// A static server for the site, on the loopback only.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(site + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (err, data) => {
    if (err) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    res.end(data);
  });
});
await new Promise((go) => server.listen(0, '127.0.0.1', go));
const origin = `http://127.0.0.1:${server.address().port}/`;

function desktopTrace(script, pack) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvane-identity-'));
  fs.mkdirSync(path.join(work, 'セーブデータ'));
  for (const folder of ['画像', '音楽']) fs.symlinkSync(path.join(game, folder), path.join(work, folder));
  const trace = path.join(work, 'trace.jsonl');
  const extra = pack ? ['--pack', pack] : [];
  const run = spawnSync(replay, ['--workdir', work, '--script', path.resolve(script),
    '--trace', trace, ...extra], {encoding: 'utf8'});
  const text = fs.existsSync(trace) ? fs.readFileSync(trace, 'utf8') : '';
  fs.rmSync(work, {recursive: true, force: true});
  return {code: run.status, trace: text, stderr: run.stderr};
}

function firstDifference(a, b) {
  const la = a.split('\n'), lb = b.split('\n');
  for (let i = 0; i < Math.max(la.length, lb.length); ++i) {
    if (la[i] === lb[i]) continue;
    let fields = '';
    try {
      const x = JSON.parse(la[i]), y = JSON.parse(lb[i]);
      fields = Object.keys({...x, ...y})
          .filter((k) => JSON.stringify(x[k]) !== JSON.stringify(y[k]))
          .map((k) => `${k}: desktop ${JSON.stringify(x[k])}, browser ${JSON.stringify(y[k])}`)
          .join('; ');
    } catch (e) {
      fields = `desktop ${JSON.stringify((la[i] || '').slice(0, 200))}, browser ${JSON.stringify((lb[i] || '').slice(0, 200))}`;
    }
    return `frame ${i + 1}: ${fields}`;
  }
  return '';
}

const browser = await puppeteer.launch({executablePath: chromium, headless: true,
  args: ['--no-sandbox', '--headless=new', '--autoplay-policy=no-user-gesture-required']});
let failed = 0;
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error('page:', m.text()); });
  const loadStart = Date.now();
  await page.goto(origin, {waitUntil: 'load'});
  await page.waitForFunction('window.zelvaneReady === true', {timeout: 120000});
  console.log(`page loaded and decoded in ${Date.now() - loadStart} ms`);
  for (const argument of scripts) {
    const [script, ...opts] = argument.split(':');
    const packOpt = opts.find((o) => o.startsWith('pack='));
    const pack = packOpt ? packOpt.slice(5) : '';
    const desk = desktopTrace(script, pack ? path.resolve('data/packs', pack) : '');
    const text = fs.readFileSync(script, 'utf8');
    const web = await page.evaluate((t, p) => window.zelvaneRun(t, p ? {pack: p} : {}), text,
        pack);
    const frames = desk.trace.split('\n').filter(Boolean).length;
    const diff = firstDifference(desk.trace, web.trace);
    const name = path.basename(script);
    if (desk.code !== 0 || web.code !== 0 || frames === 0 || diff) {
      ++failed;
      console.log(`FAIL ${name}: desktop exit ${desk.code}, browser exit ${web.code}, ` +
          `${frames} desktop frames${diff ? '; first difference at ' + diff : ''}`);
      if (desk.stderr) console.log(desk.stderr.trim());
    } else {
      console.log(`ok   ${name}: ${frames} frames identical ` +
          `(browser ${(frames / (web.ms / 1000)).toFixed(0)} frames/s headless)`);
    }
  }
  if (shots) {
    fs.mkdirSync(shots, {recursive: true});
    await page.screenshot({path: path.join(shots, 'loaded.png')});
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`${scripts.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
