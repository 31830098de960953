// SPDX-License-Identifier: MIT
// The magazine's screen on the page: the program's picture as the canvas
// will show it, its rows not yet on the canvas, and the painter that draws
// them, in a worker where the browser lets one draw the page's canvas
// (handing each changed canvas on to the display costs more than drawing
// it, and there it costs the page's own thread nothing), elsewhere in the
// page.
import { makeFrameTimer, mergeRows } from "./frames.js";
import { makePainter } from "./painter.js";

// The painter's worker, with the canvas handed to it; null where the
// browser cannot give a worker the page's canvas.
function startWorker(canvas) {
  if (!canvas.transferControlToOffscreen || !window.Worker || !window.OffscreenCanvas) return null;
  let worker = null;
  try {
    worker = new Worker(new URL("painter.js", import.meta.url), { type: "module" });
    const offscreen = canvas.transferControlToOffscreen();
    worker.postMessage({ canvas: offscreen }, [offscreen]);
    worker.onerror = (event) => console.error("ziruvazi: the screen's painter failed: " + event.message);
    return worker;
  } catch (error) {
    if (worker) worker.terminate();
    console.warn("ziruvazi: the screen is drawn in the page (" + error.message + ")");
    return null;
  }
}

// A worker takes a while to start, and the first frames should not wait
// for it: until it has drawn the latest frame sent, the page draws the
// frames too, on a canvas of its own over the screen, which then goes.
// (Should the worker fail, the page goes on drawing them there.) Returns
// the function that sends the painter a message.
function startPainter(canvas, firstFrames, answered) {
  const worker = startWorker(canvas);
  if (!worker) {
    const take = makePainter(answered);
    take({ canvas });
    return (message) => take(message);
  }
  let inPage = makePainter(answered),
    framesSent = 0;
  inPage({ canvas: firstFrames });
  firstFrames.hidden = false;
  worker.onmessage = (event) => {
    if (inPage && event.data.drawnFrame === framesSent) {
      inPage = null;
      firstFrames.remove();
    }
    answered(event.data);
  };
  return (message, transfer) => {
    if (inPage && !message.read) {
      inPage(message); // before the rows go to the worker
      if (message.rows) message.frame = ++framesSent;
    }
    worker.postMessage(message, transfer || []);
  };
}

// What the screen tells, once listened to: onFirstFrameSent(), a run's
// first frame is on its way to the canvas; onFirstFrame(at), it is there,
// at that moment of the page's clock; onFrame(), the page's frame has come
// (the changed rows are on their way to the canvas).
export function makeScreen(canvas, firstFrames) {
  const told = { onFirstFrameSent() {}, onFirstFrame() {}, onFrame() {} };
  // The program's picture at its own size (ImageData).
  let picture = { width: 640, height: 400 };
  let pending = null,
    firstFrameSent = false,
    readWaiting = null;
  const paint = startPainter(canvas, firstFrames, (message) => {
    if (message.drawnAt) told.onFirstFrame(message.drawnAt - performance.timeOrigin);
    else if (message.pixels && readWaiting) {
      readWaiting(message.pixels);
      readWaiting = null;
    }
  });

  // The rows that changed go to the painter; a run's first frame asks it to
  // say when it is on the canvas.
  function drawPending() {
    if (!pending) return;
    const { first, last } = pending,
      width = picture.width;
    pending = null;
    const rows = picture.data.slice(first * width * 4, last * width * 4).buffer;
    const message = { width, height: picture.height, first, last, rows };
    if (!firstFrameSent) {
      firstFrameSent = true;
      message.answerDrawn = true;
      told.onFirstFrameSent();
    }
    paint(message, [rows]);
  }
  const askFrame = makeFrameTimer(() => {
    drawPending();
    told.onFrame();
  });

  // The box's size is read when it changes (the window, the phone's turn,
  // the zoom), not at every frame, which would lay out the page each time.
  const resized = new ResizeObserver(([entry]) => {
    const device = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    const ratio = window.devicePixelRatio || 1;
    paint({
      box: device
        ? { width: device.inlineSize, height: device.blockSize }
        : { width: entry.contentRect.width * ratio, height: entry.contentRect.height * ratio },
    });
  });
  try {
    resized.observe(canvas, { box: "device-pixel-content-box" });
  } catch {
    resized.observe(canvas);
  }

  return {
    listen(handlers) {
      Object.assign(told, handlers);
    },
    // The program's picture, of which only rows first .. first + count - 1
    // changed since the last frame. The first frame of a run goes to the
    // canvas at once; later ones at the page's next frame, all rows that
    // changed meanwhile in one go.
    show(rgba, width, height, first, count) {
      if (picture.width !== width || picture.height !== height || !picture.data) {
        picture = new ImageData(width, height);
        first = 0;
        count = height;
      }
      picture.data.set(rgba.subarray(first * width * 4, (first + count) * width * 4), first * width * 4);
      pending = mergeRows(pending, first, count);
      if (!firstFrameSent) drawPending();
      else askFrame();
    },
    askFrame,
    // The graphics page's size: a press on the canvas has a place on it.
    showsGraphics: () => picture.width === 320,
    newRun() {
      firstFrameSent = false;
    },
    // The canvas's backing store as the painter last drew it: { width, height, data }.
    pixels: () =>
      new Promise((resolve) => {
        readWaiting = resolve;
        paint({ read: true });
      }),
  };
}
