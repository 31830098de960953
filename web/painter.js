// SPDX-License-Identifier: MIT
// The painter keeps the program's picture and draws it on a canvas at a
// whole multiple of its own size, pixels repeated; the browser then scales
// that, smoothly, to the 4:3 box the page gives the canvas. Every source
// column and row thus comes out the same size, at any size of the box. It
// takes messages:
//   { canvas }                             the canvas to draw on, first;
//   { box: { width, height } }             the box's size in device pixels;
//   { width, height, first, last, rows }   rows first .. last - 1 of the
//                                          picture changed: their RGBA bytes
//                                          (answerDrawn: say when drawn;
//                                          frame: say that it is drawn);
//   { read: true }                         the canvas's pixels, for the test;
// and answers { drawnAt }, { drawnFrame } and { pixels }.
// This file is also the painter's worker: where the browser lets a worker
// draw the page's canvas, the page starts it as one.

const LargestBacking = 4096; // the canvas's backing store, in pixels across

export function makePainter(answer) {
  // The picture at its own size, in a canvas of its own, which the
  // browser repeats onto the canvas drawn on, pixel for pixel.
  let canvas = null,
    context = null,
    picture = null,
    source = null,
    sourceContext = null;
  let box = { width: 640, height: 400 };
  function scaleForBox() {
    const wanted = Math.max(box.width / picture.width, box.height / picture.height);
    const largest = Math.max(1, Math.floor(LargestBacking / picture.width));
    return Math.min(largest, Math.max(1, Math.ceil(wanted)));
  }
  function newPicture(width, height) {
    picture = new ImageData(width, height);
    source =
      typeof OffscreenCanvas === "function"
        ? new OffscreenCanvas(width, height)
        : Object.assign(document.createElement("canvas"), { width, height });
    sourceContext = source.getContext("2d", { alpha: false });
  }
  // Rows first .. last - 1, each pixel repeated scale x scale times; a new
  // size of the canvas draws everything.
  function draw(first, last) {
    const scale = scaleForBox(),
      width = picture.width;
    if (canvas.width !== width * scale || canvas.height !== picture.height * scale) {
      canvas.width = width * scale;
      canvas.height = picture.height * scale;
      first = 0;
      last = picture.height;
    }
    sourceContext.putImageData(picture, 0, 0, 0, first, width, last - first);
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, first, width, last - first, 0, first * scale, width * scale, (last - first) * scale);
  }
  return function take(message) {
    if (message.canvas) {
      canvas = message.canvas;
      context = canvas.getContext("2d", { alpha: false, desynchronized: true });
    } else if (message.box) {
      box = message.box;
      if (picture) draw(0, picture.height);
    } else if (message.read) {
      const pixels = picture ? context.getImageData(0, 0, canvas.width, canvas.height).data : null;
      answer({ pixels: { width: canvas.width, height: canvas.height, data: pixels } });
    } else {
      const { width, height, first, last, rows } = message;
      if (!picture || picture.width !== width || picture.height !== height) newPicture(width, height);
      picture.data.set(new Uint8ClampedArray(rows), first * width * 4);
      draw(first, last);
      // When, on the page's clock (a worker has a clock of its own).
      if (message.answerDrawn) answer({ drawnAt: performance.timeOrigin + performance.now() });
      if (message.frame) answer({ drawnFrame: message.frame });
    }
  };
}

// Started as the painter's worker.
if (typeof WorkerGlobalScope === "function" && globalThis instanceof WorkerGlobalScope) {
  const take = makePainter((message) => globalThis.postMessage(message));
  globalThis.onmessage = (event) => take(event.data);
}
