// Headless Chromium (Debian's, found on PATH) driven by puppeteer-core, and
// the page served on 127.0.0.1 from a folder of its own, with the pictures
// each test gives it.
import {accessSync, constants, mkdtempSync, rmSync, copyFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

import {serve} from '../../../tools/serve_web.mjs';
import {decodePng} from './png.mjs';
import {fit, indexAt, nearest, pictureHeight, pictureWidth, tinted} from './pictures.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser build: HUEVANE_WEB_BUILD, as ctest sets it, else build/web.
export const buildFolder = process.env.HUEVANE_WEB_BUILD || path.join(here, '../../../build/web');

function onPath(names) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(folder, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} is on PATH (apt-get install chromium)`);
}

// Without the background services the machine's closed network refuses
// them; the sandbox cannot start as root. throttled: hidden pages' timers
// are throttled as in a person's browser (puppeteer switches that off).
export async function startBrowser({throttled = false} = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'huevane-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: onPath(['chromium', 'chromium-browser']), headless: true, args,
    ignoreDefaultArgs: throttled ? ['--disable-background-timer-throttling',
      '--disable-backgrounding-occluded-windows', '--disable-renderer-backgrounding'] : [],
    // The tests end what they start; puppeteer's own handlers would only
    // add listeners per browser.
    handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// The page's files in a folder of their own (less those named in
// `without`), with these pictures, served on 127.0.0.1: {url, close}.
export async function servePage(pictures, {without = []} = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'huevane-page-'));
  for (const name of ['index.html', 'huevane.js', 'huevane.wasm']) {
    if (without.includes(name)) continue;
    copyFileSync(path.join(buildFolder, name), path.join(folder, name));
  }
  for (const [name, bytes] of Object.entries(pictures)) {
    if (bytes) writeFileSync(path.join(folder, name), bytes);
  }
  const {server, url} = await serve(folder);
  return {
    url,
    async close() {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      rmSync(folder, {recursive: true, force: true});
    },
  };
}

// A new tab on the page: {page, messages} where messages collects the
// console's lines as "error: ...".
export async function openPage(browser, url, {width = 640, height = 480, scale = 1,
  withoutKeyboardLock = false, refuseFullscreen = false} = {}) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));
  if (withoutKeyboardLock) {
    // A browser without the Keyboard Lock API.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'keyboard', {get: () => undefined});
    });
  }
  if (refuseFullscreen) {
    // A browser that refuses full screen, as one may for a page or a frame.
    await page.evaluateOnNewDocument(() => {
      Element.prototype.requestFullscreen = () =>
        Promise.reject(new TypeError('Permissions check failed'));
    });
  }
  await page.setViewport({width, height, deviceScaleFactor: scale});
  await page.goto(url);
  return {page, messages};
}

export const screen = async (page) => decodePng(await page.screenshot({type: 'png'}));

// The state of the page's parts a person sees.
export const pageState = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  const box = document.getElementById('message-box');
  return {
    boxOpen: box.open,
    canvasShown: !!canvas && getComputedStyle(canvas).visibility === 'visible',
    canvas: canvas && {width: canvas.width, height: canvas.height},
    fullscreen: !!document.fullscreenElement,
    ended: !document.getElementById('ended').hidden,
    endedText: document.getElementById('ended').innerText,
  };
});

// What the screen must show: the canvas fills the page (canvasWidth x
// canvasHeight device pixels from the top left), and the picture fills the
// largest 4:3 rectangle of it, centred, nearest neighbour, black around.
export function expectedScreen(pattern, tint, canvasWidth, canvasHeight) {
  const r = fit(canvasWidth, canvasHeight);
  const colours = Array.from({length: 256}, (_, i) => tinted(i, tint));
  return (x, y) => {
    if (x < r.left || y < r.top || x >= r.left + r.width || y >= r.top + r.height) return 0;
    return colours[indexAt(pattern, nearest(x - r.left, pictureWidth, r.width),
        nearest(y - r.top, pictureHeight, r.height))];
  };
}

const hex = (c) => `#${c.toString(16).padStart(6, '0')}`;

// The first few pixels where the image differs; '' when it is the same.
export function difference(image, expected) {
  const wrong = [];
  let count = 0;
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const want = expected(x, y);
      const got = image.rgb(x, y);
      if (got !== want && count++ < 4) wrong.push(`(${x}, ${y}) is ${hex(got)}, not ${hex(want)}`);
    }
  }
  return count === 0 ? '' : `${count} pixels differ: ${wrong.join('; ')}`;
}

// Polls screenshots until the screen shows the pattern under the tint, or
// `ms` have passed; returns the last difference ('' once it does).
export async function waitForScreen(page, pattern, tint, ms = 5000) {
  const until = Date.now() + ms;
  for (;;) {
    const image = await screen(page);
    const {canvas} = await pageState(page);
    const size = canvas || {width: image.width, height: image.height};
    const diff = difference(image, expectedScreen(pattern, tint, size.width, size.height));
    if (diff === '' || Date.now() > until) return diff;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function waitFor(page, test, ms = 5000) {
  const until = Date.now() + ms;
  for (;;) {
    const state = await pageState(page);
    if (test(state) || Date.now() > until) return state;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}
