// The picture scaled to the page, checked on page screenshots (what the
// browser shows, not only what the canvas holds): at viewports that are no
// whole multiple of 640x480 and at device pixel ratios other than 1, every
// device pixel is its nearest source pixel, the picture is the largest 4:3
// rectangle, centred, and black lies around it. (Each viewport is a whole
// number of device pixels, as a real screen's is: Chromium's emulated ratios
// also allow half pixels, which no screen has.)
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {difference, expectedScreen, openPage, pageState, screen, servePage, startBrowser,
  waitFor, waitForScreen} from './support/browser.mjs';
import {patternB, pictureFile} from './support/pictures.mjs';

const tint = {red: 40, green: -20, blue: 0};

let browser;
let served;
before(async () => {
  browser = await startBrowser();
  served = await servePage({'backdrop0.bmp': pictureFile(patternB),
    'backdrop1.bmp': pictureFile(patternB)});
});
after(async () => {
  await served?.close();
  await browser?.close();
});

describe('scaling', {timeout: 60000}, () => {
  const cases = [
    {width: 1001, height: 699, scale: 1},    // bars left and right, 1.456 times
    {width: 700, height: 900, scale: 1},     // bars above and below
    {width: 854, height: 642, scale: 1.5},   // 1281 x 963 device pixels
    {width: 611, height: 457, scale: 2},     // a little under 2 times, both odd
    {width: 500, height: 500, scale: 1.25},  // smaller than the picture's width
  ];
  for (const c of cases) {
    test(`${c.width}x${c.height} CSS pixels at ${c.scale} device pixels each`, async () => {
      const {page} = await openPage(browser, served.url, c);
      await waitFor(page, (s) => s.boxOpen);
      await page.keyboard.press('Enter');
      for (let i = 0; i < 40; ++i) await page.keyboard.press('Insert');
      for (let i = 0; i < 20; ++i) await page.keyboard.press('End');
      const diff = await waitForScreen(page, patternB, tint);
      const image = await screen(page);
      const {canvas} = await pageState(page);
      // The canvas holds the page's device pixels, one for one.
      assert.equal(image.width, Math.round(c.width * c.scale));
      assert.equal(image.height, Math.round(c.height * c.scale));
      assert.ok(Math.abs(canvas.width - image.width) <= 1, `canvas ${canvas.width} wide`);
      assert.ok(Math.abs(canvas.height - image.height) <= 1, `canvas ${canvas.height} high`);
      assert.equal(diff, '');
      // A resize draws the whole page again, bars included.
      await page.setViewport({width: c.height, height: c.width, deviceScaleFactor: c.scale});
      assert.equal(await waitForScreen(page, patternB, tint), '', 'turned on its side');
      await page.close();
    });
  }
});
