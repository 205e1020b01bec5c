// The page around the program, as the web backend drives it: the canvas
// that fills the page, the help box, the pictures beside the page, full
// screen, the waits between frames, and the plain page at the end.
//
// Nothing here runs the program's handlers: the browser's events are queued
// by the backend, and the program's waits below only end early when an
// event may need it.
var huevanePage = (() => {
  const $ = (id) => document.getElementById(id);
  const pictureNames = ['backdrop0.bmp', 'backdrop1.bmp'];

  // The canvas's box in device pixels, as the browser shows it.
  let box = {width: 0, height: 0};
  let resized = false;
  // Ends the program's current wait, when it may have something to handle.
  let wakeWait = null;
  let context = null;
  let escapeLocked = false;
  // The canvas was drawn since the program last waited for a frame; how many
  // waits since then; the longest wait at rest, in ms.
  let drawn = false;
  let idlePasses = 0;
  const restWait = 100;
  let pictures = null;
  let failureLine = '';

  function wake() {
    const resolve = wakeWait;
    wakeWait = null;
    if (resolve) resolve();
  }

  // device-pixel-content-box is the size the browser snaps the box to. Where
  // it is not known, or disagrees with the CSS size times the device pixel
  // ratio by more than that snapping (Chromium's emulated ratios report CSS
  // pixels there), the CSS size times the ratio.
  function observeCanvas(canvas) {
    const measure = (entry) => {
      const r = canvas.getBoundingClientRect();
      const width = r.width * devicePixelRatio, height = r.height * devicePixelRatio;
      const exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (exact && Math.abs(exact.inlineSize - width) <= 1 &&
          Math.abs(exact.blockSize - height) <= 1) {
        return {width: exact.inlineSize, height: exact.blockSize};
      }
      return {width: Math.round(width), height: Math.round(height)};
    };
    box = measure(null);
    const observer = new ResizeObserver((entries) => {
      const next = measure(entries[entries.length - 1]);
      if (next.width === box.width && next.height === box.height) return;
      box = next;
      resized = true;
      wake();
    });
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      observer.observe(canvas);
    }
  }

  // Both pictures are asked for at once, while the help box is read.
  function fetchPictures() {
    pictures = pictureNames.map((name) =>
      fetch(name, {cache: 'no-cache'})
        .then((response) => {
          if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
          return response.arrayBuffer();
        })
        .then(
          (bytes) => ({name, bytes}),
          (error) => {
            console.warn(`Huevane: ${name} was not fetched: ${error.message}`);
            return {name, bytes: null};
          }));
  }

  // Until the deadline, or until an event is queued.
  function until(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(resolve, Math.max(0, ms));
      wakeWait = () => {
        clearTimeout(timer);
        resolve();
      };
    });
  }

  return {
    start() {
      const canvas = $('screen');
      context = canvas.getContext('2d', {alpha: false});
      observeCanvas(canvas);
      fetchPictures();
    },

    // The folder the page is in, as the program's file system names it.
    folder() {
      const path = decodeURIComponent(location.pathname);
      return path.slice(0, path.lastIndexOf('/'));
    },

    // Puts the fetched pictures into that folder; a picture that could not
    // be fetched is not there, and loading it fails as for a missing file.
    async storePictures(folder) {
      const fetched = await Promise.all(pictures);
      for (const picture of fetched) {
        if (!picture.bytes) continue;
        FS.mkdirTree(folder || '/');
        FS.writeFile(`${folder}/${picture.name}`, new Uint8Array(picture.bytes));
      }
    },

    showCanvas() {
      $('screen').style.visibility = 'visible';
      window.focus();
    },

    canvasBox: () => box,
    takeResized() {
      const was = resized;
      resized = false;
      return was;
    },

    clearCanvas(width, height) {
      const canvas = $('screen');
      canvas.width = width;
      canvas.height = height;
      context.fillStyle = '#000';
      context.fillRect(0, 0, width, height);
    },

    drawPixels(rgba, left, top, width, height) {
      context.putImageData(new ImageData(rgba, width, height), left, top);
      drawn = true;
    },

    // Called in the program's start-up right after the help box's OK, which
    // is the user gesture full screen needs. Refused, the demo fills the page.
    requestFullscreen() {
      const page = document.documentElement;
      if (!page.requestFullscreen) {
        console.info('Huevane: this browser has no full screen; the demo fills the page');
        return;
      }
      page.requestFullscreen({navigationUI: 'hide'}).then(
        () => {
          if (!(navigator.keyboard && navigator.keyboard.lock)) {
            console.info('Huevane: no keyboard lock: Escape leaves full screen, then ends the demo');
            return;
          }
          navigator.keyboard.lock(['Escape']).then(
            () => { escapeLocked = true; },
            (error) => console.info(
              `Huevane: keyboard lock refused (${error.message}): Escape leaves full screen, then ends the demo`));
        },
        (error) => console.info(`Huevane: full screen refused (${error.message}); the demo fills the page`));
    },

    exitFullscreen() {
      escapeLocked = false;
      if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    },

    escapeLocked: () => escapeLocked && !!document.fullscreenElement,

    // The message box, modal over the page. Enter, Space and Escape press
    // OK, as does a click on it.
    showBox(title, text, information) {
      const dialog = $('message-box');
      $('message-title').textContent = title;
      $('message-icon').hidden = !information;
      const lines = $('message-text');
      lines.replaceChildren(
        ...text.replace(/(\r\n|\r|\n)$/, '').split(/\r\n|\r|\n/).map((line) => {
          const div = document.createElement('div');
          div.textContent = line;
          return div;
        }));
      return new Promise((resolve) => {
        const ok = $('message-ok');
        const done = (event) => {
          if (event) event.preventDefault();
          dialog.removeEventListener('keydown', onKey);
          dialog.removeEventListener('cancel', done);
          ok.removeEventListener('click', done);
          dialog.close();
          resolve();
        };
        const onKey = (event) => {
          if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') done(event);
        };
        dialog.addEventListener('keydown', onKey);
        dialog.addEventListener('cancel', done);  // Escape, as the browser reports it
        ok.addEventListener('click', done);
        dialog.showModal();
        ok.focus();
      });
    },

    // The wait between two passes of the frame loop. After a pass that drew,
    // it is the browser's next animation frame, which shows the drawing: the
    // frames are paced by the display's refresh, whatever its rate. After a
    // pass that drew nothing (the demo at rest), an animation frame would
    // only make the browser run its rendering for nothing: a timer until the
    // deadline, ended early by any event. Once nothing has been drawn for
    // half a second, the timer runs up to restWait: at rest only an event
    // can change the picture, and every event ends the wait at once. A
    // hidden page gets no animation frames and throttled timers; its wait
    // ends when it is shown again.
    waitFrame(ms) {
      if (!drawn) {
        idlePasses += 1;
        return until(idlePasses > 30 ? Math.max(ms, restWait) : ms);
      }
      if (document.hidden) return until(ms);
      idlePasses = 0;
      drawn = false;
      return new Promise((resolve) => {
        const frame = requestAnimationFrame(() => {
          document.removeEventListener('visibilitychange', hidden);
          resolve();
        });
        const hidden = () => {
          cancelAnimationFrame(frame);
          resolve();
        };
        document.addEventListener('visibilitychange', hidden, {once: true});
      });
    },
    waitEvents: (ms) => until(ms),
    wake,

    noteFailure(line) {
      failureLine = line;
    },

    // The end: a plain page that says so and how to start again.
    end(status) {
      this.exitFullscreen();
      const canvas = $('screen');
      if (canvas) canvas.remove();
      const dialog = $('message-box');
      if (dialog.open) dialog.close();
      $('ended-title').textContent = status === 0 ? 'Huevane has ended' : 'Huevane has stopped';
      $('ended-why').textContent = status === 0 ? '' : failureLine || `It stopped with status ${status}.`;
      $('ended').hidden = false;
      document.title = 'Huevane (ended)';
    },
  };
})();

Module['printErr'] = (text) => {
  console.error(text);
  if (text.startsWith('huevane: ')) huevanePage.noteFailure(text);
};
// A program that cannot start (no WebAssembly, a file missing) ends the same
// way. The runtime reports such an abort again as it unwinds: the first
// report says what went wrong.
Module['onAbort'] = (what) => {
  if (huevanePage.aborted) return;
  huevanePage.aborted = true;
  const line = `huevane: start: ${what}`;
  console.error(line);
  huevanePage.noteFailure(line);
  huevanePage.end(1);
};
