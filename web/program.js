// SPDX-License-Identifier: MIT
// The program's side of the page: what the magazine's program calls
// (Module.ziruvazi), the state of the current run, and, under `test`, what
// the browser test and the bench read.
const GraphicsMode = 0x13;
const TextPageBytes = 4000;
const GraphicsPageBytes = 320 * 200;
const DacBytes = 768;
// The file a review is saved in holds the PC's own characters.
const ReviewType = "text/plain;charset=IBM437";

// The title's words: the program shows only its picture.
const titleWords = () => `${document.title}: the title picture. Press a key or tap.`;

export function freshRunState(number) {
  return {
    run: number,
    endStatus: null,
    endedAt: null,
    scriptProblem: null,
    scriptUsedUp: false,
    scriptUsedAt: null,
    firstFrameAt: null,
    firstWaitAt: {},
    link: null,
    linkState: "none",
  };
}

// parts: { screen, speaker, keys, clicks, words, address, archive,
// module(), onEnded(status), waitingForGraphics() }.
export function makeProgramInterface(parts) {
  const { screen, speaker, keys, clicks, words, address, archive } = parts;
  let wakeProgram = null,
    frameSleeper = null;
  const ziruvazi = {
    state: freshRunState(0),
    // The program sleeps between its turns until the time it names, or
    // until the reader gives it something: a key, a press on the keypad or
    // the canvas.
    sleep: (milliseconds) =>
      new Promise((resolve) => {
        const timer = setTimeout(done, milliseconds);
        function done() {
          clearTimeout(timer);
          wakeProgram = null;
          resolve();
        }
        wakeProgram = done;
      }),
    wake() {
      if (wakeProgram) wakeProgram();
    },
    // Until the page's next frame.
    sleepFrame: () =>
      new Promise((resolve) => {
        frameSleeper = () => {
          frameSleeper = null;
          resolve();
        };
        screen.askFrame();
      }),
    frameCame() {
      if (frameSleeper) frameSleeper();
    },
    takeKey: () => keys.shift(),
    keysWaiting: () => keys.map((press) => press.key),
    takeClick: () => clicks.take(),
    showFrame: (rgba, width, height, first, count) => screen.show(rgba, width, height, first, count),
    tone: (hertz) => speaker.tone(hertz),
    offerFile(name, bytes) {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: ReviewType }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },
    // A shot asked for before the title showed starts the archive's fetch.
    fileArrived(name) {
      if (name !== archive.name) return true;
      archive.fetch();
      return archive.state() === "here" || archive.state() === "failed";
    },
    // When the program first waited for the reader in each video mode (the
    // first wait in the graphics mode, the title's, starts the archive's
    // fetch).
    waitingForReader(mode) {
      if (mode in ziruvazi.state.firstWaitAt) return;
      ziruvazi.state.firstWaitAt[mode] = performance.now();
      if (mode === GraphicsMode) archive.fetch();
    },
    ended(status) {
      ziruvazi.state.endStatus = status;
      ziruvazi.state.endedAt = performance.now();
      parts.onEnded(status);
    },
    scriptError(message) {
      ziruvazi.state.scriptProblem = message;
      console.error("ziruvazi: " + message);
    },
    scriptUsedUp() {
      ziruvazi.state.scriptUsedUp = true;
      ziruvazi.state.scriptUsedAt = performance.now();
    },
    // The place the address names, for the program to walk to.
    link: () => ziruvazi.state.link,
    // At a menu or on a page: its path, its screenful (0 at a menu) and its words.
    readerMoved(path, pageScreen, text) {
      words.say(text);
      address.follow(path, pageScreen);
    },
    // Another screen: its kind ("report", "title", "advert", "shot",
    // "options", "closing", "error") and the words the program gives for it.
    screenShown(kind, text) {
      words.say(kind === "title" ? titleWords() : text);
    },
    linkRefused(why) {
      ziruvazi.state.linkState = "refused";
      console.warn(`ziruvazi: the address ${window.location.hash} leads nowhere: ${why}`);
      words.tell(`This link leads nowhere in the magazine (${why}); it starts as usual.`);
    },
    linkArrived() {
      ziruvazi.state.linkState = "arrived";
    },

    test: {
      shots() {
        const list = [];
        const module = parts.module(),
          heap = module.HEAPU8;
        const count = module._ziruvazi_shot_count();
        for (let i = 0; i < count; i++) {
          const mode = module._ziruvazi_shot_mode(i);
          const pageBytes = mode === GraphicsMode ? GraphicsPageBytes : TextPageBytes;
          const page = module._ziruvazi_shot_page(i),
            dac = module._ziruvazi_shot_dac(i);
          const rgbBytes = mode === GraphicsMode ? 320 * 200 * 3 : 640 * 400 * 3;
          const rgb = module._ziruvazi_shot_rgb(i);
          list.push({
            name: module.UTF8ToString(module._ziruvazi_shot_name(i)),
            mode: mode,
            page: Array.from(heap.subarray(page, page + pageBytes)),
            dac: Array.from(heap.subarray(dac, dac + DacBytes)),
            rgb: Array.from(heap.subarray(rgb, rgb + rgbBytes)),
          });
        }
        return list;
      },
      videoMode: () => parts.module()._ziruvazi_video_mode(),
      canvasPixels: () => screen.pixels(),
      archiveState: () => archive.state(),
      speakerState: () => speaker.state(),
      // What the live region says now.
      words: () => words.said(),
    },
  };
  return ziruvazi;
}
