// Remakes docs/screenshot-web.png from the real page in headless Chromium:
// the browser build from build/web (./build.sh web-test makes it, and
// installs puppeteer-core in tests/web), a 960x540 page showing the
// program's spheres picture tinted with the offset keys.
//   node tools/web_screenshot.mjs [BUILD_DIR] [OUTPUT]
import {copyFileSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {startBrowser, waitFor} from '../tests/web/support/browser.mjs';
import {serve} from './serve_web.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const build = process.argv[2] || path.join(root, 'build/web');
const output = process.argv[3] || path.join(root, 'docs/screenshot-web.png');

// The spheres under both names, so that the program's random choice shows them.
const folder = mkdtempSync(path.join(tmpdir(), 'huevane-shot-'));
for (const name of ['index.html', 'huevane.js', 'huevane.wasm']) {
  copyFileSync(path.join(build, name), path.join(folder, name));
}
for (const name of ['backdrop0.bmp', 'backdrop1.bmp']) {
  copyFileSync(path.join(build, 'backdrop0.bmp'), path.join(folder, name));
}
const {server, url} = await serve(folder);
const browser = await startBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 960, height: 540});
  await page.goto(url);
  await waitFor(page, (s) => s.boxOpen);
  await page.keyboard.press('Enter');
  const keys = [['Insert', 48], ['Home', 8], ['PageDown', 40]];
  for (const [key, times] of keys) {
    for (let i = 0; i < times; ++i) await page.keyboard.press(key);
  }
  await new Promise((resolve) => setTimeout(resolve, 300));  // a few frames
  await page.screenshot({path: output, type: 'png'});
  console.log(`web_screenshot: wrote ${output}`);
} finally {
  await browser.close();
  server.close();
  rmSync(folder, {recursive: true, force: true});
}
