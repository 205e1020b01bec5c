// The demo in headless Chromium as a person meets it: the help box first,
// then the tinted picture and its keys, a hidden page and its return,
// leaving full screen, missing pictures, and the ways to end it. Keys and
// clicks are trusted input events; the screen is checked on screenshots,
// pixel by pixel.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {openPage, pageState, servePage, startBrowser, waitFor, waitForScreen} from
  './support/browser.mjs';
import {patternA, patternB, pictureFile} from './support/pictures.mjs';

const grey = {red: 0, green: 0, blue: 0};
const helpLines = [
  'Controls:',
  'INSERT = Increase amount of red',
  'DELETE = Decrease amount of red',
  ' ',
  'HOME = Increase amount of green',
  'END = Decrease amount of green',
  ' ',
  'PAGE UP = Increase amount of blue',
  'PAGE DOWN = Decrease the amount of blue',
  ' ',
  'UP ARROW = Increase all colours',
  'DOWN ARROW = Decrease all colours',
  ' ',
  'ENTER = Reset all values',
  'ESCAPE / Left Mouse Button = Exit Program',
  ' ',
  'If you like this example, visit me at:',
  'https://huevane.example/',
];

let browser;
let served;
before(async () => {
  // A hidden page's timers throttled, as in a person's browser.
  browser = await startBrowser({throttled: true});
  // The same picture under both names, whichever the program picks.
  served = await servePage({'backdrop0.bmp': pictureFile(patternA),
    'backdrop1.bmp': pictureFile(patternA)});
});
after(async () => {
  await served?.close();
  await browser?.close();
});

// A page past its help box, showing the grey ramp.
async function started(options) {
  const opened = await openPage(browser, served.url, options);
  await waitFor(opened.page, (s) => s.boxOpen);
  await opened.page.keyboard.press('Enter');
  assert.equal(await waitForScreen(opened.page, patternA, grey), '');
  return opened;
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
}

const endedPage = (page) => waitFor(page, (s) => s.ended);

// While the page is away, the test scribbles over the canvas and puts
// another picture under both names in the program's file system: only a
// restore that reloads the picture shows it.
async function changeBehindTheProgram(page, pattern) {
  await page.evaluate((bytes) => {
    const file = new Uint8Array(bytes);
    for (const name of ['/backdrop0.bmp', '/backdrop1.bmp']) FS.writeFile(name, file);
    const c = document.getElementById('screen');
    c.getContext('2d').fillRect(0, 0, c.width, c.height);
  }, [...pictureFile(pattern)]);
}

describe('the journey', {timeout: 60000}, () => {
  test('the help box comes first, over a hidden screen, and Enter, Space or Escape press OK',
      async () => {
        for (const key of ['Enter', 'Space', 'Escape']) {
          const {page} = await openPage(browser, served.url);
          const state = await waitFor(page, (s) => s.boxOpen);
          assert.equal(state.canvasShown, false);
          const box = await page.evaluate(() => ({
            title: document.getElementById('message-title').textContent,
            icon: !document.getElementById('message-icon').hidden,
            lines: [...document.querySelectorAll('#message-text div')].map((d) => d.textContent),
            focused: document.activeElement.id,
          }));
          assert.deepEqual(box, {title: 'Info', icon: true, lines: helpLines, focused: 'message-ok'});
          await page.keyboard.press(key);
          const shown = await waitFor(page, (s) => s.canvasShown && !s.boxOpen);
          assert.equal(shown.boxOpen, false, key);
          assert.equal(shown.ended, false, `${key} pressed OK, and no more`);
          assert.equal(await waitForScreen(page, patternA, grey), '', key);
          await page.close();
        }
      });

  test('keys pressed while the help box is up never reach the program', async () => {
    const {page} = await openPage(browser, served.url);
    await waitFor(page, (s) => s.boxOpen);
    await press(page, 'Insert', 3);
    await press(page, 'PageDown', 2);
    // Enter held down presses OK, and its auto-repeats are the box's too:
    // were they the program's, each would undo the Inserts before it.
    await page.keyboard.down('Enter');
    for (let i = 0; i < 3; ++i) {
      await press(page, 'Insert');
      await page.keyboard.down('Enter', {autoRepeat: true});
    }
    await page.keyboard.up('Enter');
    assert.equal(await waitForScreen(page, patternA, {red: 3, green: 0, blue: 0}), '');
    // Pressed again, Enter is the program's.
    await press(page, 'Enter');
    assert.equal(await waitForScreen(page, patternA, grey), '');
    await page.close();
  });

  test('the offset keys tint the picture, and Enter brings the grey ramp back', async () => {
    const {page} = await started();
    const tint = {...grey};
    const steps = [
      ['Insert', 'red', 12], ['Delete', 'red', -2], ['Home', 'green', 5], ['End', 'green', -9],
      ['PageUp', 'blue', 3], ['PageDown', 'blue', -30],
    ];
    for (const [key, channel, times] of steps) {
      await press(page, key, Math.abs(times));
      tint[channel] += times;
      assert.equal(await waitForScreen(page, patternA, tint), '', `after ${key}`);
    }
    await press(page, 'ArrowUp', 4);
    for (const c of ['red', 'green', 'blue']) tint[c] += 4;
    assert.equal(await waitForScreen(page, patternA, tint), '', 'after Up');
    await press(page, 'ArrowDown');
    for (const c of ['red', 'green', 'blue']) tint[c] -= 1;
    assert.equal(await waitForScreen(page, patternA, tint), '', 'after Down');
    // Every modifier acts alike.
    await page.keyboard.down('Shift');
    await press(page, 'Insert');
    await page.keyboard.up('Shift');
    await page.keyboard.down('Control');
    await press(page, 'Insert');
    await page.keyboard.up('Control');
    tint.red += 2;
    assert.equal(await waitForScreen(page, patternA, tint), '', 'with Shift and Ctrl');
    await press(page, 'Enter');
    assert.equal(await waitForScreen(page, patternA, grey), '', 'after Enter');
    await page.close();
  });

  test('at rest nothing is drawn; a key draws the picture\'s rectangle, once', async () => {
    const page = await browser.newPage();
    // Every drawing on the canvas, as the page makes it.
    await page.evaluateOnNewDocument(() => {
      window.drawings = [];
      const proto = CanvasRenderingContext2D.prototype;
      const put = proto.putImageData;
      proto.putImageData = function(image, x, y) {
        window.drawings.push(`put ${x},${y} ${image.width}x${image.height}`);
        return put.apply(this, arguments);
      };
      const fill = proto.fillRect;
      proto.fillRect = function(x, y, w, h) {
        window.drawings.push(`fill ${x},${y} ${w}x${h}`);
        return fill.apply(this, arguments);
      };
    });
    await page.setViewport({width: 800, height: 500});
    await page.goto(served.url);
    await waitFor(page, (s) => s.boxOpen);
    await press(page, 'Enter');
    assert.equal(await waitForScreen(page, patternA, grey), '');
    // The first frame: the black page, then the picture's 4:3 rectangle.
    assert.deepEqual(await page.evaluate(() => window.drawings.splice(0)),
        ['fill 0,0 800x500', 'put 66,0 667x500']);
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(await page.evaluate(() => window.drawings.splice(0)), [], 'at rest');
    await press(page, 'Insert');
    assert.equal(await waitForScreen(page, patternA, {red: 1, green: 0, blue: 0}), '');
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.deepEqual(await page.evaluate(() => window.drawings.splice(0)), ['put 66,0 667x500']);
    await page.close();
  });

  test('a hidden page loses the screen; shown again, the picture is back with its tint',
      async () => {
        const {page} = await started();
        await press(page, 'Home', 20);
        const tint = {red: 0, green: 20, blue: 0};
        assert.equal(await waitForScreen(page, patternA, tint), '');
        const other = await browser.newPage();
        await other.bringToFront();
        await waitFor(page, () => true);
        assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
        await changeBehindTheProgram(page, patternB);
        await other.close();
        await page.bringToFront();
        assert.equal(await waitForScreen(page, patternB, tint), '');
        const state = await pageState(page);
        assert.equal(state.ended, false);
        // Switching tabs left full screen; Escape, the program's again, ends it.
        assert.equal(state.fullscreen, false);
        await press(page, 'Escape');
        assert.equal((await endedPage(page)).ended, true);
        await page.close();
      });

  test('in full screen with the keyboard locked, one Escape ends the demo', async () => {
    const {page, messages} = await started();
    assert.equal((await pageState(page)).fullscreen, true);
    await press(page, 'Escape');
    const state = await endedPage(page);
    assert.equal(state.ended, true);
    assert.equal(state.fullscreen, false);
    assert.match(state.endedText, /Huevane has ended/);
    assert.match(state.endedText, /reload this page/);
    assert.deepEqual(messages.filter((m) => /^(error|pageerror)/.test(m)), []);
    await page.close();
  });

  test('without the keyboard lock, Escape leaves full screen, which is a loss; then it ends',
      async () => {
        const {page, messages} = await started({withoutKeyboardLock: true});
        assert.ok(messages.some((m) => /no keyboard lock/.test(m)), messages.join('\n'));
        await press(page, 'Insert', 7);
        const tint = {red: 7, green: 0, blue: 0};
        assert.equal(await waitForScreen(page, patternA, tint), '');
        // Escape in full screen is the browser's. Headless Chromium does not
        // act on it, so the test leaves full screen as the browser would.
        await press(page, 'Escape');
        await press(page, 'Insert');
        tint.red += 1;
        assert.equal(await waitForScreen(page, patternA, tint), '', 'Escape ended nothing');
        assert.equal((await pageState(page)).ended, false);
        await changeBehindTheProgram(page, patternB);
        await page.evaluate(() => document.exitFullscreen());
        assert.equal(await waitForScreen(page, patternB, tint), '', 'restored after the loss');
        await press(page, 'Escape');
        assert.equal((await endedPage(page)).ended, true);
        await page.close();
      });

  test('full screen refused: the demo fills the page, and one Escape ends it', async () => {
    const {page, messages} = await started({refuseFullscreen: true, width: 700, height: 480});
    assert.ok(messages.some((m) => /full screen refused/.test(m)), messages.join('\n'));
    assert.equal((await pageState(page)).fullscreen, false);
    await press(page, 'Delete', 3);
    assert.equal(await waitForScreen(page, patternA, {red: -3, green: 0, blue: 0}), '');
    await press(page, 'Escape');
    assert.equal((await endedPage(page)).ended, true);
    await page.close();
  });

  test('a click ends the demo; a press released outside the page does not', async () => {
    const {page} = await started();
    await page.mouse.move(320, 240);
    await page.mouse.down();
    await page.mouse.move(-10, 240);
    await page.mouse.up();
    // Handled before the key that follows it, which shows: no end.
    await press(page, 'Insert');
    assert.equal(await waitForScreen(page, patternA, {red: 1, green: 0, blue: 0}), '');
    assert.equal((await pageState(page)).ended, false);
    await page.mouse.click(320, 240);
    const state = await endedPage(page);
    assert.equal(state.ended, true);
    assert.match(state.endedText, /Huevane has ended/);
    await page.close();
  });

  test('missing pictures: the start fails with one line, on the page and in the console',
      async () => {
        const bare = await servePage({});
        try {
          const {page, messages} = await openPage(browser, bare.url);
          await waitFor(page, (s) => s.boxOpen);
          await press(page, 'Enter');
          const state = await endedPage(page);
          assert.equal(state.ended, true);
          const line = /^huevane: CreateSurfaceFromFile: cannot open \/backdrop[01]\.bmp: No such file or directory$/;
          const errors = messages.filter((m) => m.startsWith('error: huevane:'));
          assert.equal(errors.length, 1, messages.join('\n'));
          assert.match(errors[0].slice('error: '.length), line);
          assert.match(state.endedText, /Huevane has stopped/);
          assert.ok(state.endedText.includes(errors[0].slice('error: '.length)), state.endedText);
          assert.match(state.endedText, /reload this page/);
          await page.close();
        } finally {
          await bare.close();
        }
      });

  test('without its WebAssembly the page says it could not start', async () => {
    const bare = await servePage({}, {without: ['huevane.wasm']});
    try {
      const {page, messages} = await openPage(browser, bare.url);
      const state = await endedPage(page);
      assert.equal(state.ended, true);
      assert.match(state.endedText, /Huevane has stopped\s+huevane: start: .*wasm/);
      assert.ok(messages.some((m) => /^error: huevane: start: /.test(m)), messages.join('\n'));
      await page.close();
    } finally {
      await bare.close();
    }
  });

  test('with two pictures, a restore may bring either', async () => {
    const both = await servePage({'backdrop0.bmp': pictureFile(patternA),
      'backdrop1.bmp': pictureFile(patternB)});
    try {
      const {page} = await openPage(browser, both.url);
      await waitFor(page, (s) => s.boxOpen);
      await press(page, 'Enter');
      const a = await waitForScreen(page, patternA, grey, 2000);
      const b = a === '' ? '' : await waitForScreen(page, patternB, grey, 2000);
      assert.equal(b, '', `neither picture: ${a}`);
      await page.close();
    } finally {
      await both.close();
    }
  });
});
