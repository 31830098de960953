// SPDX-License-Identifier: MIT
// The page around the magazine: it loads the program, collects the reader's
// keys (from the keyboard or the on-screen keypad) and presses for it,
// shows the frames the program draws, sounds the speaker, says each screen's
// words and hands saved files to the browser as downloads. Every run is a
// fresh instance of the program; when one ends, "Read again" starts
// another. The screen-shot archive is fetched once the title shows, and
// kept for every later run; once it is here, a service worker keeps the
// page's files for a visit without the network. With ?script=KEYS each run
// is driven by the script instead of the reader (used by the browser test).
import { readAddress, makeAddressFollower } from "./address.js";
import { listenForKeys, listenToCanvas, listenToKeypad } from "./input.js";
import { loadingFailed, programLoaded } from "./loader.js";
import { freshRunState, makeProgramInterface } from "./program.js";
import { makeScreen } from "./screen.js";
import { makeSpeaker } from "./sound.js";
import { makeWords } from "./words.js";

const AgainAfterMs = 1000; // a key this long after the end starts a fresh run

const files = document.documentElement.dataset; // the archive's name and file, as the build named them
const canvas = document.getElementById("screen");
const loading = document.getElementById("loading");
const again = document.getElementById("again");
const parameters = new URLSearchParams(window.location.search);
const script = parameters.get("script");
const pointerWanted = parameters.get("mouse") === "1";

const run = { module: null, ended: false };
let program = null; // the compiled code, shared by every run

const keys = [];
let press = null;
const clicks = {
  take() {
    const taken = press;
    press = null;
    return taken;
  },
};
const speaker = makeSpeaker();
const words = makeWords(
  document.getElementById("words"),
  document.getElementById("text-view"),
  document.getElementById("status"),
);
const address = makeAddressFollower();

// ---- the screen-shot archive -------------------------------------------------
// It arrives in the background, once, when the title has been shown (or as
// soon as a run asks for a shot); until then it stands in each run's files
// as an empty file, so a run's report finds it. A run that asks for a shot
// before it is here waits for it. When it cannot be had, the runs from
// then on start without it.
const archive = {
  name: files.archive,
  status: "waiting",
  bytes: null,
  state: () => archive.status,
  fetch() {
    if (archive.status !== "waiting") return;
    archive.status = "loading";
    fetch(files.archiveUrl)
      .then((response) => {
        if (!response.ok) throw new Error(`HTTP ${response.status}`);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        archive.bytes = new Uint8Array(bytes);
        archive.status = "here";
        if (run.module && run.module.FS) run.module.FS.writeFile(archive.name, archive.bytes);
      })
      .catch((error) => {
        archive.status = "failed";
        console.warn(
          `ziruvazi: the screen-shot archive ${archive.name} could not be loaded (${error.message}); shots show nothing`,
        );
      })
      .finally(keepForOffline);
  },
  place(module) {
    if (archive.status === "here") module.FS.writeFile(archive.name, archive.bytes);
    else if (archive.status !== "failed") module.FS.writeFile(archive.name, new Uint8Array(0));
  },
};

// ---- the page without the network -------------------------------------------
// The service worker fetches the page's files once the page has them all,
// so that nothing is fetched twice; a page opened as a file has none.
function keepForOffline() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register("service_worker.js").catch((error) => {
    console.warn("ziruvazi: the page will not open without the network (" + error.message + ")");
  });
}

const screen = makeScreen(canvas, document.getElementById("first-frames"));
const ziruvazi = makeProgramInterface({
  screen,
  speaker,
  keys,
  clicks,
  words,
  address,
  archive,
  module: () => run.module,
  onEnded() {
    run.ended = true;
    again.hidden = false;
  },
});
screen.listen({
  onFirstFrameSent() {
    loading.hidden = true;
  },
  onFirstFrame(at) {
    if (ziruvazi.state.firstFrameAt === null) ziruvazi.state.firstFrameAt = at;
  },
  onFrame: () => ziruvazi.frameCame(),
});

// ---- the reader's input ---------------------------------------------------------
function pressKey(key) {
  speaker.start();
  if (run.ended) {
    if (performance.now() - ziruvazi.state.endedAt >= AgainAfterMs) startRun();
    return;
  }
  keys.push(key);
  ziruvazi.wake();
}
listenForKeys(pressKey);
listenToKeypad(document.getElementById("keypad"), pressKey);
// Where the page is used by touch (or opened with ?mouse=1) a press on a
// menu item or a drawn button does what its key does; the keypad shows.
function usePointer() {
  if (run.module && run.module._ziruvazi_use_pointer) run.module._ziruvazi_use_pointer(1);
}
const pointer = listenToCanvas(canvas, {
  showsGraphics: () => screen.showsGraphics(),
  onFirstTouch() {
    document.body.classList.add("touch");
    usePointer();
  },
  onPress(place) {
    speaker.start();
    if (run.ended) return;
    press = place;
    ziruvazi.wake();
  },
});

// ---- runs -------------------------------------------------------------------------
function startRun() {
  keys.length = 0;
  press = null;
  speaker.tone(0);
  again.hidden = true;
  run.ended = false;
  screen.newRun();
  words.clear();
  ziruvazi.state = freshRunState(ziruvazi.state.run + 1);
  // The address the page was opened with leads the first run; a run read
  // again starts from the start, and the address follows it from there.
  if (ziruvazi.state.run === 1) {
    const link = readAddress(window.location.hash);
    if (link && link.refused) {
      console.warn(
        `ziruvazi: the address ${window.location.hash} is not understood (${link.refused}); the magazine starts as usual`,
      );
      words.tell(`This link is not understood (${link.refused}); the magazine starts as usual.`);
    } else ziruvazi.state.link = link;
  } else address.clear();
  ziruvazi.state.linkState = ziruvazi.state.link ? "walking" : "none";
  const module = {
    ziruvazi: ziruvazi,
    arguments: script ? [script] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program));
      return {};
    },
    preRun: [() => archive.place(module)],
    onRuntimeInitialized: () => {
      if (pointerWanted || pointer.touched()) usePointer();
    },
  };
  run.module = module;
  window.Module = module;
  window.createZiruvazi(module);
  canvas.focus();
}
again.addEventListener("click", () => {
  if (run.ended) startRun();
});

programLoaded
  .then((compiled) => {
    program = compiled;
    startRun();
  })
  .catch((error) => loadingFailed(error.message));
canvas.focus();
