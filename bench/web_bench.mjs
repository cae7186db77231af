// The browser build's figures, in one run beside the desktop build:
//   sizes     deepseahunter.wasm and .js, raw and gzip -9, and the pack
//   load      page load to the first title frame in headless Chromium (ms
//             since the navigation began; a fresh browser profile each round,
//             so the pack and the program are fetched from the local server)
//   frame     the busy sea (app/BusySea.h: 60 fish, 30 bullets, the whole HUD)
//             in the browser, on the phone's 1560 x 720 canvas and on a
//             960 x 540 one: the time between drawn frames (the browser makes
//             at most 60 a second; SwiftShader rasterises in its GPU process)
//             and the game's own code in each frame (the step and the WebGL
//             calls), beside the desktop's bench/play_frame_bench (960 x 540
//             on Mesa's llvmpipe, each frame up to its glFinish)
// Run pinned for the 2-core figures (the browser's processes inherit it):
//   taskset -c 0,1 node bench/web_bench.mjs [--rounds N] [--frames N] [--out FILE.csv]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {root, startBrowser} from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const rounds = Number(option('--rounds', '5'));
const sampleFrames = Number(option('--frames', '600'));
const out = option('--out', path.join(root, 'bench/results/llvmpipe-15core/web_bench.csv'));
const site = path.join(root, 'build/web/site');
const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const rows = [];
const record = (metric, value, unit) => {
  rows.push([metric, typeof value === 'number' ? Number(value.toFixed(3)) : value, unit]);
  console.log(metric.padEnd(34) + String(rows[rows.length - 1][1]).padStart(12) + ' ' + unit);
};

// [SECTION] sizes
for (const file of ['deepseahunter.wasm', 'deepseahunter.js', 'zuka_res']) {
  const bytes = fs.readFileSync(path.join(site, file));
  record(file + ' raw', bytes.length / 1024, 'KiB');
  record(file + ' gzip', zlib.gzipSync(bytes, {level: 9}).length / 1024, 'KiB');
}

// [SECTION] load to the first title frame
const loads = [];
for (let r = 0; r < rounds; ++r) {
  const browser = await startBrowser();
  const page = await browser.context.newPage();
  await page.goto(browser.url);
  await page.waitForFunction(() => window.deepSea && window.deepSea.firstFrameAt !== null, null, {timeout: 120000});
  loads.push(await page.evaluate(() => window.deepSea.firstFrameAt));
  await browser.close();
}
record('load to first title frame (median)', median(loads), 'ms');
record('load to first title frame (min)', Math.min(...loads), 'ms');

// [SECTION] the busy sea in the browser
async function busySea(label, viewport, deviceScaleFactor) {
  const browser = await startBrowser({viewport, deviceScaleFactor});
  const page = await browser.context.newPage();
  await page.goto(browser.url);
  await page.waitForFunction(() => window.deepSea && window.deepSea.frames > 10, null, {timeout: 120000});
  await page.evaluate(() => Module._web_bench_seasoned_player());
  const [play] = await page.evaluate(() => window.deepSea.nodes('entry_btn'));
  await page.touchscreen.tap(play.x + play.width / 2, play.y + play.height / 2);
  await page.waitForFunction(() => window.deepSea.state().screen === 'sea', null, {timeout: 60000});
  const times = await page.evaluate(async (samples) => {
    Module._web_bench_busy_sea(1);
    const frameAfter = (n) => new Promise((resolve) => {
      const target = window.deepSea.frames + n;
      const check = () => (window.deepSea.frames >= target ? resolve() : requestAnimationFrame(check));
      check();
    });
    await frameAfter(600);  // the sea fills up, every sheet is uploaded
    const gaps = [];
    const work = [];
    const fish = [];
    const bullets = [];
    let last = performance.now();
    for (let i = 0; i < samples; ++i) {
      await frameAfter(1);
      const now = performance.now();
      gaps.push(now - last);
      work.push(window.deepSea.lastFrameMs);
      last = now;
      if (i % 10 === 0) {
        const s = window.deepSea.state();
        fish.push(s.fishAlive);
        bullets.push(s.bulletsAlive);
      }
    }
    const canvas = document.getElementById('game');
    return {gaps, work, fish, bullets, size: canvas.width + 'x' + canvas.height};
  }, sampleFrames);
  const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
  record('browser ' + label + ' canvas', times.size, 'pixels');
  record('browser ' + label + ' fish (mean)', mean(times.fish), 'fish');
  record('browser ' + label + ' bullets (mean)', mean(times.bullets), 'bullets');
  record('browser ' + label + ' frame interval (median)', median(times.gaps), 'ms');
  record('browser ' + label + ' game code (median)', median(times.work), 'ms');
  await browser.close();
}
await busySea('busy sea, phone', {width: 780, height: 360}, 2);
await busySea('busy sea, 960x540', {width: 960, height: 540}, 1);

// [SECTION] the same sea on the desktop, in the same run
{
  const bench = path.join(root, 'build/dev/bin/play_frame_bench');
  const json = JSON.parse(execFileSync(bench, ['--benchmark_format=json', '--benchmark_min_time=3'], {
    encoding: 'utf8', env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'},
    stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 24}));
  const b = json.benchmarks.find((x) => x.name === 'BM_BusyPlayFrame');
  const unit = {ns: 1e-6, us: 1e-3, ms: 1}[b.time_unit];
  record('desktop busy sea frame to glFinish', b.real_time * unit, 'ms');
  record('desktop busy sea main thread', b.main_cpu_us / 1000, 'ms');
}

fs.mkdirSync(path.dirname(out), {recursive: true});
const note = '# ' + os.cpus().length + '-core machine shared with other jobs, ' + new Date().toISOString().slice(0, 10) +
             ', run on cores ' + execFileSync('sh', ['-c', 'taskset -pc $$ | sed "s/.*: //"'], {encoding: 'utf8'}).trim();
fs.writeFileSync(out, note + '\nmetric,value,unit\n' + rows.map((r) => r.join(',')).join('\n') + '\n');
console.log('written ' + path.relative(root, out));
