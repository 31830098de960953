// The page around the magazine: it collects the reader's keys and clicks for
// the program, shows the frames the program draws, sounds the speaker and
// hands saved files to the browser as downloads. With ?script=KEYS the run
// is driven by the script instead of the reader (used by the browser test).
"use strict";
(function () {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const parameters = new URLSearchParams(window.location.search);
  const script = parameters.get("script");

  const keys = [];
  let clicks = 0;
  let audio = null, oscillator = null, loudness = null, toneHertz = 0;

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

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  }

  // The browser keeps its own shortcuts (with Ctrl or Meta, and F5, F11,
  // F12); every other key belongs to the magazine and must not move the
  // page's focus or scroll it.
  function browserKeeps(event) {
    if (event.metaKey) return true;
    if (event.ctrlKey && event.code !== "KeyC" && event.key !== "Pause" && event.key !== "Cancel") return true;
    return event.key === "F5" || event.key === "F11" || event.key === "F12";
  }

  window.addEventListener("keydown", (event) => {
    startAudio();
    if (event.altKey && event.key === "Enter") {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (browserKeeps(event)) return;
    event.preventDefault();
    keys.push({ key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey, shift: event.shiftKey });
  });
  canvas.addEventListener("mousedown", (event) => {
    startAudio();
    if (event.button === 0) { clicks++; event.preventDefault(); }
  });
  canvas.addEventListener("dblclick", toggleFullscreen);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  let image = null;
  const ziruvazi = {
    script: script,
    endStatus: null,
    scriptProblem: null,
    scriptUsedUp: false,
    firstFrameAt: null,
    takeKey: () => keys.shift(),
    keysWaiting: () => keys.map((press) => press.key),
    takeClick: () => { const any = clicks > 0; clicks = 0; return any; },
    showFrame(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height || !image) {
        canvas.width = width;
        canvas.height = height;
        image = context.createImageData(width, height);
      }
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      if (ziruvazi.firstFrameAt === null) ziruvazi.firstFrameAt = performance.now();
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
    // When the program first waited for the reader in each video mode (the
    // first wait in the graphics mode is the title picture's).
    firstWaitAt: {},
    waitingForReader(mode) { if (!(mode in ziruvazi.firstWaitAt)) ziruvazi.firstWaitAt[mode] = performance.now(); },
    ended(status) { ziruvazi.endStatus = status; },
    scriptError(message) { ziruvazi.scriptProblem = message; console.error("ziruvazi: " + message); },

    // ---- read by the browser test and the bench ----
    shots() {
      const list = [];
      const count = Module._ziruvazi_shot_count();
      for (let i = 0; i < count; i++) {
        const mode = Module._ziruvazi_shot_mode(i);
        const pageBytes = mode === 0x13 ? 64000 : 4000;
        const page = Module._ziruvazi_shot_page(i), dac = Module._ziruvazi_shot_dac(i);
        const rgbBytes = mode === 0x13 ? 320 * 200 * 3 : 640 * 400 * 3;
        const rgb = Module._ziruvazi_shot_rgb(i);
        list.push({
          name: UTF8ToString(Module._ziruvazi_shot_name(i)),
          mode: mode,
          page: Array.from(HEAPU8.subarray(page, page + pageBytes)),
          dac: Array.from(HEAPU8.subarray(dac, dac + 768)),
          rgb: Array.from(HEAPU8.subarray(rgb, rgb + rgbBytes)),
        });
      }
      return list;
    },
    videoMode: () => Module._ziruvazi_video_mode(),
    speakerState: () => ({ audio: audio ? audio.state : "none", hertz: toneHertz }),
  };

  window.Module = {
    ziruvazi: ziruvazi,
    arguments: script ? [script] : [],
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  canvas.focus();
})();
