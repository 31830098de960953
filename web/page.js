// SPDX-License-Identifier: MIT
// The page around the magazine: it loads the program, collects the reader's
// keys (from the keyboard or the on-screen keypad) and clicks for it, shows
// the frames the program draws, sounds the speaker and hands saved files to
// the browser as downloads. Every run is a fresh instance of the program;
// when one ends, "Read again" starts another. The screen-shot archive is
// fetched once the title shows, and kept for every later run. With
// ?script=KEYS each run is driven by the script instead of the reader (used
// by the browser test).
"use strict";
(function () {
  const ArchiveName = document.querySelector('meta[name="ziruvazi-archive"]').content;
  const GraphicsMode = 0x13;
  const AgainAfterMs = 1000;  // a key this long after the end starts a fresh run
  const RetracesPerSecond = 70;  // the VGA's: the page shows no more frames a second than it did

  const canvas = document.getElementById("screen");
  // The program's picture at its own size (ImageData), which the painter
  // shows scaled.
  let picture = { width: 640, height: 400 };
  const loading = document.getElementById("loading");
  const again = document.getElementById("again");
  const keypad = document.getElementById("keypad");
  const parameters = new URLSearchParams(window.location.search);
  const script = parameters.get("script");

  const keys = [];
  // The program sleeps between its turns until the time it names, or until
  // the reader gives it something: a key, a press on the keypad or the canvas.
  let wakeProgram = null;
  function wake() { if (wakeProgram) wakeProgram(); }
  let audio = null, oscillator = null, loudness = null, toneHertz = 0;

  // ---- sound ----------------------------------------------------------------
  // Browsers let a page sound only after the reader has pressed or clicked.
  function startAudio() {
    if (audio) { if (audio.state === "suspended") audio.resume(); return; }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();
    oscillator.type = "square";
    loudness = audio.createGain();
    loudness.gain.value = 0;
    oscillator.connect(loudness).connect(audio.destination);
    oscillator.start();
    setTone(toneHertz);
  }
  function setTone(hertz) {
    toneHertz = hertz;
    if (!audio) return;
    const now = audio.currentTime;
    if (hertz > 0) oscillator.frequency.setValueAtTime(hertz, now);
    loudness.gain.setValueAtTime(hertz > 0 ? 0.08 : 0, now);
  }

  // ---- the screen -------------------------------------------------------------
  // The painter keeps the program's picture and draws it on the canvas at a
  // whole multiple of its own size, pixels repeated; the browser then
  // scales that, smoothly, to the 4:3 box the page gives the canvas. Every
  // source column and row thus comes out the same size, at any size of the
  // box. It takes messages:
  //   { canvas }                             the canvas to draw on, first;
  //   { box: { width, height } }             the box's size in device pixels;
  //   { width, height, first, last, rows }   rows first .. last - 1 of the
  //                                          picture changed: their RGBA bytes
  //                                          (answerDrawn: say when drawn;
  //                                          frame: say that it is drawn);
  //   { read: true }                         the canvas's pixels, for the test;
  // and answers { drawnAt }, { drawnFrame } and { pixels }.
  // It runs in a worker where the browser lets one draw the page's canvas:
  // handing each changed canvas on to the display costs more than drawing
  // it, and there it costs the page's own thread nothing. Elsewhere it runs
  // in the page. Its code goes to the worker as its source text, so it
  // names nothing outside itself.
  function makePainter(answer) {
    const LargestBacking = 4096;  // the canvas's backing store, in pixels across
    // The picture at its own size, in a canvas of its own, which the
    // browser repeats onto the page's canvas pixel for pixel.
    let canvas = null, context = null, picture = null, source = null, sourceContext = null;
    let box = { width: 640, height: 400 };
    function scaleForBox() {
      const wanted = Math.max(box.width / picture.width, box.height / picture.height);
      const largest = Math.max(1, Math.floor(LargestBacking / picture.width));
      return Math.min(largest, Math.max(1, Math.ceil(wanted)));
    }
    function newPicture(width, height) {
      picture = new ImageData(width, height);
      source = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(width, height)
                                                     : Object.assign(document.createElement("canvas"), { width, height });
      sourceContext = source.getContext("2d", { alpha: false });
    }
    // Rows first .. last - 1, each pixel repeated scale x scale times; a new
    // size of the canvas draws everything.
    function draw(first, last) {
      const scale = scaleForBox(), width = picture.width;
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
  let readWaiting = null;  // the test's read of the canvas
  function painterAnswered(message) {
    if (message.drawnAt) {
      if (ziruvazi.firstFrameAt === null) ziruvazi.firstFrameAt = message.drawnAt - performance.timeOrigin;
    } else if (message.pixels && readWaiting) {
      readWaiting(message.pixels);
      readWaiting = null;
    }
  }
  // The painter's worker, with the canvas handed to it; null where the
  // browser cannot give a worker the page's canvas.
  function startWorker() {
    if (!canvas.transferControlToOffscreen || !window.Worker || !window.OffscreenCanvas) return null;
    let worker = null;
    try {
      const source = `"use strict"; const take = (${makePainter})((message) => postMessage(message));
                      onmessage = (event) => take(event.data);`;
      worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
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
  // (Should the worker fail, the page goes on drawing them there.)
  function startPainter() {
    const worker = startWorker();
    if (!worker) {
      const take = makePainter(painterAnswered);
      take({ canvas });
      return (message) => take(message);
    }
    const firstFrames = document.getElementById("first-frames");
    let inPage = makePainter(painterAnswered), framesSent = 0;
    inPage({ canvas: firstFrames });
    firstFrames.hidden = false;
    worker.onmessage = (event) => {
      if (inPage && event.data.drawnFrame === framesSent) {
        inPage = null;
        firstFrames.remove();
      }
      painterAnswered(event.data);
    };
    return (message, transfer) => {
      if (inPage && !message.read) {
        inPage(message);  // before the rows go to the worker
        if (message.rows) message.frame = ++framesSent;
      }
      worker.postMessage(message, transfer || []);
    };
  }
  const paint = startPainter();

  // The box's size is read when it changes (the window, the phone's turn,
  // the zoom), not at every frame, which would lay out the page each time.
  const resized = new ResizeObserver(([entry]) => {
    const device = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    const ratio = window.devicePixelRatio || 1;
    paint({ box: device ? { width: device.inlineSize, height: device.blockSize }
                        : { width: entry.contentRect.width * ratio, height: entry.contentRect.height * ratio } });
  });
  try {
    resized.observe(canvas, { box: "device-pixel-content-box" });
  } catch (error) {
    resized.observe(canvas);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  }

  // ---- keys -----------------------------------------------------------------
  // The browser keeps its own shortcuts (with Ctrl or Meta, Ctrl+C its copy
  // among them, and F5, F11, F12); the break key is Ctrl+Break or
  // Ctrl+Pause. Every other key belongs to the magazine and must not move
  // the page's focus or scroll it.
  function browserKeeps(event) {
    if (event.metaKey) return true;
    if (event.ctrlKey && event.key !== "Pause" && event.key !== "Cancel") return true;
    return event.key === "F5" || event.key === "F11" || event.key === "F12";
  }
  function pressKey(press) {
    startAudio();
    if (run.ended) {
      if (performance.now() - ziruvazi.endedAt >= AgainAfterMs) startRun();
      return;
    }
    keys.push(press);
    wake();
  }

  window.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLButtonElement && (event.key === "Enter" || event.key === " ")) return;
    if (event.altKey && event.key === "Enter") {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (browserKeeps(event)) return;
    event.preventDefault();
    pressKey({ key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey, shift: event.shiftKey });
  });

  // The on-screen keypad: each key is the keyboard's key, nothing else. A
  // press never moves the focus, scrolls or zooms the page.
  for (const button of keypad.querySelectorAll("button")) {
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      button.classList.add("pressed");
      button.setPointerCapture(event.pointerId);
      pressKey({ key: button.dataset.key, code: button.dataset.code, alt: false, ctrl: false, shift: false });
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
      button.addEventListener(end, () => button.classList.remove("pressed"));
    button.addEventListener("click", (event) => event.preventDefault());
  }

  // A press on the canvas, with its place on the 320x200 graphics page.
  // Where the page is used by touch (or opened with ?mouse=1) a press on a
  // menu item or a drawn button does what its key does; the keypad shows.
  let press = null;
  const pointerWanted = parameters.get("mouse") === "1";
  function usePointer() {
    if (run.module && run.module._ziruvazi_use_pointer) run.module._ziruvazi_use_pointer(1);
  }
  canvas.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "mouse" && event.button !== 0) return;
    event.preventDefault();
    canvas.focus();
    startAudio();
    if (event.pointerType === "touch" && !document.body.classList.contains("touch")) {
      document.body.classList.add("touch");
      touchUsed = true;
      usePointer();
    }
    if (run.ended) return;
    const box = canvas.getBoundingClientRect();
    const across = (event.clientX - box.left) / box.width, down = (event.clientY - box.top) / box.height;
    const onPicture = picture.width === 320 && across >= 0 && across < 1 && down >= 0 && down < 1;
    press = onPicture ? { x: Math.floor(across * 320), y: Math.floor(down * 200) } : { x: 65535, y: 65535 };
    wake();
  });
  let touchUsed = false;
  canvas.addEventListener("dblclick", toggleFullscreen);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // ---- loading ---------------------------------------------------------------
  const kilobytes = (bytes) => Math.round(bytes / 1024);
  function showLoading(received) {
    const total = Number(loading.dataset.total) || 0;
    loading.textContent = total
      ? `Loading the magazine\u2026 ${kilobytes(Math.min(received, total))} of ${kilobytes(total)} KB`
      : `Loading the magazine\u2026 ${kilobytes(received)} KB`;
  }
  function loadingFailed(why) {
    loading.textContent = "The magazine could not be loaded: " + why;
    console.error("ziruvazi: the program could not be loaded: " + why);
  }

  // The program's code, compiled while it arrives, counting the bytes.
  function fetchProgram() {
    return fetch("ziruvazi.wasm", { credentials: "same-origin", mode: "cors" }).then((response) => {
      if (!response.ok) throw new Error(`ziruvazi.wasm: HTTP ${response.status}`);
      let received = 0;
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        async pull(controller) {
          const { done, value } = await reader.read();
          if (done) { controller.close(); return; }
          received += value.length;
          showLoading(received);
          controller.enqueue(value);
        },
      });
      return WebAssembly.compileStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }));
    });
  }
  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const element = document.createElement("script");
      element.src = name;
      element.onload = resolve;
      element.onerror = () => reject(new Error(name + " did not load"));
      document.head.appendChild(element);
    });
  }

  // The screen-shot archive arrives in the background, once, when the title
  // has been shown (or as soon as a run asks for a shot); until then it stands in each run's files as an empty file, so a
  // run's report finds it. A run that asks for a shot before it is here
  // waits for it. When it cannot be had, the runs from then on start
  // without it.
  const archive = { state: "waiting", bytes: null };
  function fetchArchive() {
    if (archive.state !== "waiting") return;
    archive.state = "loading";
    fetch(ArchiveName)
      .then((response) => {
        if (!response.ok) throw new Error(`HTTP ${response.status}`);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        archive.bytes = new Uint8Array(bytes);
        archive.state = "here";
        if (run.module && run.module.FS) run.module.FS.writeFile(ArchiveName, archive.bytes);
      })
      .catch((error) => {
        archive.state = "failed";
        console.warn(`ziruvazi: the screen-shot archive ${ArchiveName} could not be loaded (${error.message}); shots show nothing`);
      });
  }
  function placeArchive(module) {
    if (archive.state === "here") module.FS.writeFile(ArchiveName, archive.bytes);
    else if (archive.state !== "failed") module.FS.writeFile(ArchiveName, new Uint8Array(0));
  }

  // ---- the reader's place -------------------------------------------------------
  // The address names a place in the issue: #m=3.1 a menu path (the items
  // chosen from the main menu down, then the highlighted one), &p=2 the
  // screenful of the page it opens, or #release=NAME a release's page. The
  // program walks there with a reader's keys; here the address is only read
  // as numbers and a name, and its words are never put into the page as
  // markup.
  const MenuItems = 31, PathLength = 6, NameLength = 40, AddressEveryMs = 200;
  function readAddress(hash) {
    if (!hash || hash === "#") return null;
    const refuse = (why) => {
      console.warn(`ziruvazi: the address ${hash} is not understood (${why}); the magazine starts as usual`);
      return null;
    };
    const fields = new URLSearchParams(hash.slice(1));
    for (const name of fields.keys())
      if (!["m", "p", "release"].includes(name)) return refuse(`no part is named "${name}"`);
    let screen = 0;
    if (fields.has("p")) {
      if (!/^[1-9][0-9]?$/.test(fields.get("p"))) return refuse("p is a screenful's number from 1");
      screen = Number(fields.get("p"));
    }
    if (fields.has("release")) {
      const name = fields.get("release");
      if (fields.has("m")) return refuse("a release or a menu path, not both");
      if (!name || name.length > NameLength || /[\u0000-\u001f]/.test(name)) return refuse("no release name");
      return { release: name, screen };
    }
    if (!fields.has("m")) return refuse("no menu path");
    const path = fields.get("m").split(".");
    if (path.length > PathLength || !path.every((item) => /^[1-9][0-9]?$/.test(item) && Number(item) <= MenuItems))
      return refuse(`a menu path is up to ${PathLength} item numbers from 1 to ${MenuItems}, joined by dots`);
    return { path: path.map(Number), screen };
  }

  const words = document.getElementById("words");
  let addressTimer = null, address = null;
  function writeAddress() {
    addressTimer = null;
    if (address !== null && address !== window.location.hash)
      history.replaceState(history.state, "", window.location.pathname + window.location.search + address);
  }
  // Browsers allow only so many address changes a second: the address
  // follows a moment later, the screen reader at once.
  function readerMoved(path, screen, text) {
    if (words.textContent !== text) words.textContent = text;
    address = path ? "#m=" + path + (screen ? "&p=" + screen : "") : "";
    if (addressTimer === null) addressTimer = setTimeout(writeAddress, AddressEveryMs);
  }

  // ---- the program's side ------------------------------------------------------
  // The program's picture as the canvas will show it, and its rows not yet
  // on the canvas.
  let pending = null, frameAsked = false, frameSleeper = null;
  // The page's frame: the changed rows go to the canvas, then a program
  // asleep until this frame goes on.
  function onFrame() {
    frameAsked = false;
    drawPending();
    if (frameSleeper) frameSleeper();
  }
  function askFrame() {
    if (frameAsked) return;
    frameAsked = true;
    syncWithDisplay();
    // A timer may fire a little before its time: the frame after it comes
    // a whole tick later.
    const now = performance.now();
    display.nextAt = nextFrameAt(Math.max(now, display.nextAt + display.tick / 2));
    setTimeout(onFrame, display.nextAt - now);
  }

  // ---- the display's frames ----------------------------------------------------
  // The page's frames come from a timer set just after each frame of the
  // display begins, no more often than the VGA's retraces. The browser's own
  // animation frames come at those moments too, but each of them also runs
  // the page's layout and paint, which cost several times what drawing the
  // changed rows does (the canvas needs neither: it hands its frames to the
  // display itself). So a few animation frames a second only tell the
  // display's period and phase.
  const SyncEveryMs = 1000, SyncFrames = 4;
  const FrameDelayMs = 2;  // after the display's frame begins: a timer a little early or late stays in the frame
  const display = { frameAt: 0, tick: 1000 / 60, nextAt: -Infinity, syncedAt: -Infinity, syncing: false };
  function syncWithDisplay() {
    if (display.syncing || performance.now() - display.syncedAt < SyncEveryMs) return;
    display.syncing = true;
    const times = [];
    requestAnimationFrame(function counted(time) {
      times.push(time);
      if (times.length < SyncFrames) {
        requestAnimationFrame(counted);
        return;
      }
      // The shortest gap is about one frame of the display (a longer one
      // missed some); the whole span, in whole frames, gives it exactly.
      let shortest = Infinity;
      for (let i = 1; i < times.length; i++) shortest = Math.min(shortest, times[i] - times[i - 1]);
      const span = time - times[0], period = span / Math.max(1, Math.round(span / shortest));
      if (shortest > 0 && Number.isFinite(period)) {
        const framesPerTick = Math.max(1, Math.round(1000 / RetracesPerSecond / period));
        display.tick = period * framesPerTick;
        display.frameAt = time;
      }
      display.syncedAt = performance.now();
      display.syncing = false;
    });
  }
  // The first page frame after `now`.
  function nextFrameAt(now) {
    const base = display.frameAt + FrameDelayMs;
    return base + (Math.floor((now - base) / display.tick) + 1) * display.tick;
  }
  // The rows that changed go to the painter; a run's first frame asks it to
  // say when it is on the canvas.
  let firstFrameSent = false;
  function drawPending() {
    if (!pending) return;
    const { first, last } = pending, width = picture.width;
    pending = null;
    const rows = picture.data.slice(first * width * 4, last * width * 4).buffer;
    const message = { width, height: picture.height, first, last, rows };
    if (!firstFrameSent) {
      firstFrameSent = true;
      message.answerDrawn = true;
      loading.hidden = true;
    }
    paint(message, [rows]);
  }
  const ziruvazi = {
    script: script,
    run: 0,
    endStatus: null,
    endedAt: null,
    scriptProblem: null,
    scriptUsedUp: false,
    firstFrameAt: null,
    firstWaitAt: {},
    sleep: (milliseconds) => new Promise((resolve) => {
      const timer = setTimeout(done, milliseconds);
      function done() {
        clearTimeout(timer);
        wakeProgram = null;
        resolve();
      }
      wakeProgram = done;
    }),
    // Until the page's next frame.
    sleepFrame: () => new Promise((resolve) => {
      frameSleeper = () => {
        frameSleeper = null;
        resolve();
      };
      askFrame();
    }),
    takeKey: () => keys.shift(),
    keysWaiting: () => keys.map((press) => press.key),
    takeClick: () => { const taken = press; press = null; return taken; },
    // The program's picture, of which only rows first .. first + count - 1
    // changed since the last frame.
    showFrame(rgba, width, height, first, count) {
      if (picture.width !== width || picture.height !== height || !picture.data) {
        picture = new ImageData(width, height);
        first = 0;
        count = height;
      }
      picture.data.set(rgba.subarray(first * width * 4, (first + count) * width * 4), first * width * 4);
      const last = Math.max(first + count, pending ? pending.last : 0);
      pending = { first: Math.min(first, pending ? pending.first : first), last };
      // The first frame goes to the canvas at once; later ones at the
      // page's next frame, all rows that changed meanwhile in one go.
      if (!firstFrameSent) drawPending();
      else askFrame();
    },
    tone: setTone,
    offerFile(name, bytes) {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },
    // A shot asked for before the title showed starts the archive's fetch.
    fileArrived(name) {
      if (name !== ArchiveName) return true;
      fetchArchive();
      return archive.state === "here" || archive.state === "failed";
    },
    // When the program first waited for the reader in each video mode (the
    // first wait in the graphics mode is the title picture's).
    // The first wait in the graphics mode, the title's, starts the archive's fetch.
    waitingForReader(mode) {
      if (mode in ziruvazi.firstWaitAt) return;
      ziruvazi.firstWaitAt[mode] = performance.now();
      if (mode === GraphicsMode) fetchArchive();
    },
    ended(status) {
      ziruvazi.endStatus = status;
      ziruvazi.endedAt = performance.now();
      run.ended = true;
      again.hidden = false;
    },
    scriptError(message) { ziruvazi.scriptProblem = message; console.error("ziruvazi: " + message); },
    link: null,
    linkState: "none",
    readerMoved: readerMoved,
    linkRefused(why) {
      ziruvazi.linkState = "refused";
      console.warn(`ziruvazi: the address ${window.location.hash} leads nowhere: ${why}`);
    },
    linkArrived() { ziruvazi.linkState = "arrived"; },

    // ---- read by the browser test and the bench ----
    shots() {
      const list = [];
      const module = run.module, heap = module.HEAPU8;
      const count = module._ziruvazi_shot_count();
      for (let i = 0; i < count; i++) {
        const mode = module._ziruvazi_shot_mode(i);
        const pageBytes = mode === GraphicsMode ? 64000 : 4000;
        const page = module._ziruvazi_shot_page(i), dac = module._ziruvazi_shot_dac(i);
        const rgbBytes = mode === GraphicsMode ? 320 * 200 * 3 : 640 * 400 * 3;
        const rgb = module._ziruvazi_shot_rgb(i);
        list.push({
          name: module.UTF8ToString(module._ziruvazi_shot_name(i)),
          mode: mode,
          page: Array.from(heap.subarray(page, page + pageBytes)),
          dac: Array.from(heap.subarray(dac, dac + 768)),
          rgb: Array.from(heap.subarray(rgb, rgb + rgbBytes)),
        });
      }
      return list;
    },
    videoMode: () => run.module._ziruvazi_video_mode(),
    // The canvas's backing store as the painter last drew it: { width, height, data }.
    canvasPixels: () => new Promise((resolve) => {
      readWaiting = resolve;
      paint({ read: true });
    }),
    archiveState: () => archive.state,
    speakerState: () => ({ audio: audio ? audio.state : "none", hertz: toneHertz }),
  };

  // ---- runs ---------------------------------------------------------------------
  const run = { module: null, ended: false };
  let program = null;  // the compiled code, shared by every run

  function startRun() {
    keys.length = 0;
    press = null;
    setTone(0);
    again.hidden = true;
    run.ended = false;
    firstFrameSent = false;
    Object.assign(ziruvazi, { endStatus: null, endedAt: null, scriptProblem: null, scriptUsedUp: false, firstFrameAt: null, firstWaitAt: {} });
    ziruvazi.run++;
    // The address the page was opened with leads the first run; a run read
    // again starts from the start, and the address follows it from there.
    ziruvazi.link = ziruvazi.run === 1 ? readAddress(window.location.hash) : null;
    if (ziruvazi.run > 1) {
      address = "";
      writeAddress();
    }
    ziruvazi.linkState = ziruvazi.link ? "walking" : "none";
    const module = {
      ziruvazi: ziruvazi,
      arguments: script ? [script] : [],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program));
        return {};
      },
      preRun: [() => placeArchive(module)],
      onRuntimeInitialized: () => { if (pointerWanted || touchUsed) usePointer(); },
    };
    run.module = module;
    window.Module = module;
    createZiruvazi(module);
    canvas.focus();
  }
  again.addEventListener("click", () => { if (run.ended) startRun(); });

  showLoading(0);
  Promise.all([fetchProgram(), loadScript("ziruvazi.js")])
    .then(([compiled]) => {
      program = compiled;
      startRun();
    })
    .catch((error) => loadingFailed(error.message));
  canvas.focus();
})();
