// The browser version's CPU cost in headless Chromium: the renderer process
// (the page: the program, its canvas) and the GPU process (compositing), at
// rest, with Insert held, with a new palette on every frame, and hidden.
// Prints a table of the medians over the runs.
//
//   node bench/web_cpu.mjs [--seconds S] [--runs N] [--size WxH] [BUILD_DIR]
//
// BUILD_DIR holds the browser build (default build/web); the script serves
// it on 127.0.0.1 and starts its own Chromium. Needs what ./build.sh web-test
// installs (chromium, and puppeteer-core in tests/web/node_modules).
import {readFileSync, readdirSync} from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';

import {startBrowser} from '../tests/web/support/browser.mjs';
import {serve} from '../tools/serve_web.mjs';

const {values, positionals} = parseArgs({
  options: {seconds: {type: 'string', default: '5'}, runs: {type: 'string', default: '3'},
    size: {type: 'string', default: '1280x720'}},
  allowPositionals: true,
});
const seconds = Number(values.seconds);
const runs = Number(values.runs);
const [width, height] = values.size.split('x').map(Number);
const build = positionals[0] || path.join(path.dirname(new URL(import.meta.url).pathname), '../build/web');
const ticks = 100;  // USER_HZ, the unit of /proc/PID/stat's times on Linux

// Every process below `root`, by its type (--type=renderer, --type=gpu-process, ...).
function processes(root) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'latin1');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch {
      // gone meanwhile
    }
  }
  const found = [];
  const walk = (pid) => {
    for (const child of children.get(pid) || []) {
      try {
        const cmdline = readFileSync(`/proc/${child}/cmdline`, 'latin1');
        const type = /--type=([a-z-]+)/.exec(cmdline);
        found.push({pid: child, type: type ? type[1] : 'browser'});
      } catch {
        // gone meanwhile
      }
      walk(child);
    }
  };
  walk(root);
  found.push({pid: root, type: 'browser'});
  return found;
}

function cpuTicks(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[11]) + Number(fields[12]);  // utime + stime
  } catch {
    return 0;
  }
}

// CPU of each process type, in % of one core, while `during` runs for the
// measured seconds.
async function measure(browser, during = async (ms) => new Promise((r) => setTimeout(r, ms))) {
  const all = processes(browser.process().pid);
  const before = all.map((p) => cpuTicks(p.pid));
  const start = process.hrtime.bigint();
  await during(seconds * 1000);
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  const byType = {};
  all.forEach((p, i) => {
    byType[p.type] = (byType[p.type] || 0) + (cpuTicks(p.pid) - before[i]) / ticks / wall * 100;
  });
  return byType;
}

// Key presses at `hz` for `ms`, alternating Insert and Delete so that the
// tint keeps changing without running off.
function keysAt(page, hz, key) {
  return async (ms) => {
    const until = Date.now() + ms;
    let n = 0;
    while (Date.now() < until) {
      const next = Date.now() + 1000 / hz;
      await page.keyboard.down(key(n++), {autoRepeat: n > 1});
      await new Promise((r) => setTimeout(r, Math.max(0, next - Date.now())));
    }
    await page.keyboard.up(key(n));
  };
}

const phases = ['rest', 'held', 'everyFrame', 'hidden', 'ended'];
const results = Object.fromEntries(phases.map((p) => [p, []]));
const {server, url} = await serve(build);
try {
  for (let run = 0; run < runs; ++run) {
    const browser = await startBrowser({throttled: true});
    try {
      const [blank] = await browser.pages();
      const page = await browser.newPage();
      await blank.close();
      await page.setViewport({width, height});
      await page.goto(url);
      await page.waitForSelector('#message-box[open]');
      await page.keyboard.press('Enter');
      await new Promise((r) => setTimeout(r, 2000));  // started, settled
      results.rest.push(await measure(browser));
      results.held.push(await measure(browser, keysAt(page, 25, () => 'Insert')));
      results.everyFrame.push(await measure(browser, keysAt(page, 60,
          (n) => (Math.floor(n / 100) % 2 ? 'Delete' : 'Insert'))));
      await page.keyboard.press('Enter');
      const other = await browser.newPage();
      await other.goto('about:blank');
      await new Promise((r) => setTimeout(r, 1000));
      results.hidden.push(await measure(browser));
      await other.close();
      await page.bringToFront();
      await page.keyboard.press('Escape');
      await new Promise((r) => setTimeout(r, 1000));
      results.ended.push(await measure(browser));
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const figure = (phase, type) => `${median(results[phase].map((r) => r[type] || 0)).toFixed(1)} %`;
const names = {
  rest: 'at rest (nothing changes)',
  held: 'Insert held (25 Hz auto-repeat)',
  everyFrame: 'a new palette every frame (a key each 16 ms)',
  hidden: 'hidden (another tab in front)',
  ended: 'the page after the end (no program: the floor)',
};
console.log(`Headless Chromium, ${width}x${height}, median of ${runs} runs of ${seconds} s; % of one core`);
console.log('| Phase | renderer | GPU process | browser |');
console.log('|---|---|---|---|');
for (const p of phases) {
  console.log(`| ${names[p]} | ${figure(p, 'renderer')} | ${figure(p, 'gpu-process')} | ${figure(p, 'browser')} |`);
}
