// SPDX-License-Identifier: MIT
// The browser test: the page plays the same key script as the headless
// player, and at every shot the page's graphics page (or text page) and DAC
// must give the player's picture exactly; the review that Extract writes
// must arrive as a download whose bytes are the player's file; the run must
// end on the player's closing screen.
//   node browser_test.mjs --web DIR --play PLAYER --archive ARCHIVE
//        --modules NODE_MODULES_DIR --chromium PATH --work DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

import { launchChromium, loadPlaywright } from "./browser.mjs";
import { readPngRgb } from "./png_rgb.mjs";
import { serve } from "./static_server.mjs";

// Title, main menu, an article and its next page, the adverts menu and an
// advert, the options screen, a group's release list with its footer, a
// release page and its next page, Extract, the release's screen shots (the
// clicks move through them; a click left over is never read), back out and
// Esc to the closing screen.
const Script = [
  "shot:title Enter shot:main",
  "Down Down Enter shot:notes Enter shot:article PgDn shot:article-more Esc Esc",
  "Up Enter shot:adverts Enter shot:advert Esc Esc",
  "Up Up Enter shot:options Esc",
  "Down Enter shot:groups Enter shot:list Enter shot:release PgDn shot:release-more",
  "E shot:extracted S shot:screen-shot click click click click click click shot:release-again",
  "Esc Esc Esc shot:main-again Esc",
].join(" ");
const GraphicsMode = 0x13;

// Key presses as the browser names them, and the bytes the PC's BIOS gives
// for them (an extended key: 0, then its scan code).
const Alt = 1,
  Ctrl = 2,
  Shift = 4;
const KeyTable = [
  ["ArrowUp", "ArrowUp", 0, [0, 72]],
  ["ArrowDown", "ArrowDown", 0, [0, 80]],
  ["ArrowLeft", "ArrowLeft", 0, [0, 75]],
  ["ArrowRight", "ArrowRight", 0, [0, 77]],
  ["PageUp", "PageUp", 0, [0, 73]],
  ["PageDown", "PageDown", 0, [0, 81]],
  ["Home", "Home", 0, [0, 71]],
  ["End", "End", 0, [0, 79]],
  ["Delete", "Delete", 0, [0, 83]],
  ["F1", "F1", 0, [0, 59]],
  ["Tab", "Tab", 0, [9]],
  ["Tab", "Tab", Shift, [0, 15]],
  ["Escape", "Escape", 0, [27]],
  ["Enter", "Enter", 0, [13]],
  ["Enter", "NumpadEnter", 0, [13]],
  ["Backspace", "Backspace", 0, [8]],
  [" ", "Space", 0, [32]],
  ["+", "Equal", Shift, [43]],
  ["+", "NumpadAdd", 0, [43]],
  ["-", "Minus", 0, [45]],
  ["a", "KeyA", 0, [97]],
  ["A", "KeyA", Shift, [65]],
  ["s", "KeyS", 0, [115]],
  ["8", "Numpad8", 0, [56]],
  ["ArrowUp", "Numpad8", 0, [0, 72]],
  ["q", "KeyQ", Alt, [0, 16]],
  ["e", "KeyE", Alt, [0, 18]],
  ["1", "Digit1", Alt, [0, 120]],
  ["0", "Digit0", Alt, [0, 129]],
  ["a", "KeyA", Ctrl, [1]],
  ["Shift", "ShiftLeft", Shift, []],
  ["\u00e9", "Digit2", 0, []],
  // Ctrl+C is a control character to the program, never the break key.
  ["c", "KeyC", Ctrl, [3]],
];
// Keys that must reach the magazine without moving the page's focus or scrolling it.
const PageKeys = ["Tab", "ArrowDown", "ArrowUp", "PageDown", "PageUp", "Space", "End", "Home", "Shift+Tab"];
const PageKeyNames = ["Tab", "ArrowDown", "ArrowUp", "PageDown", "PageUp", " ", "End", "Home", "Shift", "Tab"];
// The reader's page: the script ends at the title, the reader types on.
const LiveScript = "shot:title";
// Guards against a page that never ends the run; not a measure of speed.
const RunLimitMs = 120000;

function options() {
  const wanted = { web: "", play: "", archive: "", modules: "", chromium: "", work: "" };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, "");
    if (!(name in wanted) || i + 1 >= argv.length) throw new Error(`unknown or incomplete option ${argv[i]}`);
    wanted[name] = argv[i + 1];
  }
  for (const [name, value] of Object.entries(wanted)) if (!value) throw new Error(`--${name} is missing`);
  return wanted;
}

const failures = [];
function check(condition, message) {
  if (!condition) failures.push(message);
  return condition;
}

// The player's run: its shots as PNG, its review file, its exit status and
// its closing screen (the last text screen, which it prints).
function playNative(o, name, script) {
  const folder = path.join(o.work, name);
  const shots = path.join(o.work, name + "-shots");
  fs.mkdirSync(folder, { recursive: true });
  fs.copyFileSync(o.archive, path.join(folder, archiveName()));
  const run = spawnSync(o.play, ["--dir", folder, "--shots", shots, script], { encoding: "utf8" });
  if (run.status === null || run.stderr) throw new Error(`ziruvazi-play failed (${run.status}): ${run.stderr}`);
  const reviews = fs.readdirSync(folder).filter((file) => file.endsWith(".REV"));
  return {
    shots,
    status: run.status,
    reviewName: reviews[0] || null,
    review: reviews.length ? fs.readFileSync(path.join(folder, reviews[0])) : null,
    closing: run.stdout.split("\n").filter((line, i, all) => i < all.length - 1 || line !== ""),
  };
}

// The graphics page through the DAC, each 6-bit component made 8-bit.
function graphicsRgb(page, dac) {
  const rgb = Buffer.alloc(64000 * 3);
  for (let i = 0; i < 64000; i++)
    for (let k = 0; k < 3; k++) rgb[i * 3 + k] = Math.floor(((dac[page[i] * 3 + k] & 63) * 255) / 63);
  return rgb;
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

function compareShot(shot, native, run) {
  const file = path.join(native.shots, shot.name + ".png");
  if (!check(fs.existsSync(file), `${run}, ${shot.name}: the player wrote no picture`)) return;
  const picture = readPngRgb(file);
  const graphics = shot.mode === GraphicsMode;
  const [width, height] = graphics ? [320, 200] : [640, 400];
  if (
    !check(
      picture.width === width && picture.height === height,
      `${run}, ${shot.name}: the player's picture is ${picture.width}x${picture.height}, the page's mode ${shot.mode} gives ${width}x${height}`,
    )
  )
    return;
  // The page's own bytes, converted here, and the page's drawing of them.
  const candidates = graphics ? [["graphics page and DAC", graphicsRgb(shot.page, shot.dac)]] : [];
  candidates.push(["drawn screen", Buffer.from(shot.rgb)]);
  for (const [what, rgb] of candidates) {
    const at = firstDifference(rgb, picture.rgb);
    const pixel = Math.floor(at / 3);
    check(
      at < 0,
      `${run}, ${shot.name}: the page's ${what} differs from the player's at x=${pixel % width} y=${Math.floor(pixel / width)}`,
    );
  }
}

// The text page as lines, trailing blanks removed; characters outside ASCII
// are compared as one placeholder on both sides.
function textLines(cells) {
  const lines = [];
  for (let row = 0; row < 25; row++) {
    let line = "";
    for (let column = 0; column < 80; column++) {
      const c = cells[(row * 80 + column) * 2];
      line += c >= 32 && c < 127 ? String.fromCharCode(c) : c === 0 ? " " : "\u00b7";
    }
    lines.push(line.replace(/ +$/, ""));
  }
  while (lines.length && lines[lines.length - 1] === "") lines.pop();
  return lines;
}
const placeholders = (line) => line.replace(/[^\x20-\x7e]/g, "\u00b7").replace(/ +$/, "");

// What the page's current run holds.
function runState(page) {
  return page.evaluate(() => ({
    run: Module.ziruvazi.state.run,
    status: Module.ziruvazi.state.endStatus,
    problem: Module.ziruvazi.state.scriptProblem,
    shots: Module.ziruvazi.test.shots(),
    mode: Module._ziruvazi_video_mode(),
    text: Array.from(Module.HEAPU8.subarray(Module._ziruvazi_text_page(), Module._ziruvazi_text_page() + 4000)),
    again: !document.getElementById("again").hidden,
  }));
}

// Waits until the page's run number `run` has ended, refused its script or
// used it up.
function runOver(page, run) {
  return page.waitForFunction(
    (run) =>
      window.Module &&
      Module.ziruvazi &&
      Module.ziruvazi.state.run === run &&
      (Module.ziruvazi.state.endStatus !== null ||
        Module.ziruvazi.state.scriptProblem !== null ||
        Module.ziruvazi.state.scriptUsedUp),
    run,
    { timeout: RunLimitMs, polling: 100 },
  );
}

async function checkRunState(what, page, run, script) {
  await runOver(page, run);
  const state = await runState(page);
  check(state.problem === null, `${what}: the page refused the script: ${state.problem}`);
  check(state.status !== null, `${what}: the script "${script}" was used up before the run ended`);
  return state;
}

// Noted in every page the test opens: the live region's words as they
// come, the content policy's violations, and the type of each file the page
// offers.
function watchPage() {
  window.saidWords = [];
  window.violations = [];
  window.offeredTypes = [];
  document.addEventListener("securitypolicyviolation", (event) =>
    window.violations.push(`${event.violatedDirective} ${event.blockedURI}`),
  );
  const objectUrl = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    window.offeredTypes.push(blob.type);
    return objectUrl.call(URL, blob);
  };
  // Each time the words are set the region's text is a new node (or none,
  // when cleared), however many times that happens before the observer
  // hears; the observer watches from before the page's first element.
  const note = (records) => {
    for (const record of records) {
      if (record.target.id !== "words") continue;
      if (record.addedNodes.length) for (const node of record.addedNodes) window.saidWords.push(node.textContent);
      else window.saidWords.push("");
    }
  };
  new MutationObserver(note).observe(document, { childList: true, subtree: true });
}
const watched = (page) =>
  page.evaluate(() => ({ said: window.saidWords, violations: window.violations, offered: window.offeredTypes }));

// Opens the page with the script and plays its first run; resolves to what
// the page held at the end, and the page itself.
async function playPage(chromium, url, script) {
  const page = await chromium.context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  const download = page.waitForEvent("download", { timeout: RunLimitMs }).catch(() => null);
  await page.goto(url + "?script=" + encodeURIComponent(script));
  const state = await checkRunState("the first run", page, 1, script);
  check(problems.length === 0, `the page reported errors: ${problems.join("; ")}`);
  return { page, state, download, problems };
}

// The run's end: the player's exit status and its last text screen, which
// stays on the page's canvas.
function compareEnd(what, state, native) {
  check(
    state.status === null || state.status === native.status,
    `${what}: the page's run ended with status ${state.status}, the player's with ${native.status}`,
  );
  check(state.mode !== GraphicsMode, `${what}: the run did not end in the text mode`);
  const closing = textLines(state.text),
    nativeClosing = native.closing.map(placeholders);
  check(
    JSON.stringify(closing) === JSON.stringify(nativeClosing),
    `${what}: the last text screen differs:\n  page:   ${JSON.stringify(closing)}\n  player: ${JSON.stringify(nativeClosing)}`,
  );
}

async function checkKeys(page) {
  const mapped = await page.evaluate(
    (table) =>
      table.map(([key, code, modifiers]) => {
        const strings = Module._malloc(64),
          out = Module._malloc(4);
        Module.stringToUTF8(key, strings, 32);
        Module.stringToUTF8(code, strings + 32, 32);
        const count = Module._ziruvazi_key_bytes(strings, strings + 32, modifiers, out);
        const bytes = Array.from(Module.HEAPU8.subarray(out, out + count));
        Module._free(strings);
        Module._free(out);
        return bytes;
      }),
    KeyTable,
  );
  KeyTable.forEach(([key, code, modifiers, bytes], i) =>
    check(
      JSON.stringify(mapped[i]) === JSON.stringify(bytes),
      `key ${key} (${code}, modifiers ${modifiers}) gives ${JSON.stringify(mapped[i])}, not ${JSON.stringify(bytes)}`,
    ),
  );

  // The keys the program takes from the page, noted as they go.
  await page.evaluate(() => {
    const take = Module.ziruvazi.takeKey;
    window.takenKeys = [];
    Module.ziruvazi.takeKey = () => {
      const press = take();
      if (press) window.takenKeys.push(press.key);
      return press;
    };
  });
  // Ctrl+C is the browser's copy: it never reaches the magazine.
  for (const key of ["Control+c", ...PageKeys]) await page.keyboard.press(key);
  await page.waitForFunction((count) => window.takenKeys.length >= count, PageKeyNames.length, { timeout: RunLimitMs });
  const after = await page.evaluate(() => ({
    taken: window.takenKeys,
    ended: Module.ziruvazi.state.endStatus !== null,
    focus: document.activeElement ? document.activeElement.id : "",
    scrolled: window.scrollX + window.scrollY,
    speaker: Module.ziruvazi.test.speakerState(),
  }));
  // Browsers let a page sound only once the reader has pressed a key.
  check(after.speaker.audio === "running", `the speaker's audio is ${after.speaker.audio} after the reader's keys`);
  check(after.speaker.hertz === 0, `the speaker sounds ${after.speaker.hertz} Hz at the menu`);
  check(!after.ended, "Ctrl+C or a key of the page ended the run");
  check(
    JSON.stringify(after.taken) === JSON.stringify(PageKeyNames),
    `the page passed on the keys ${JSON.stringify(after.taken)}, not ${JSON.stringify(PageKeyNames)}`,
  );
  check(after.focus === "screen", `the keys moved the focus to "${after.focus}"`);
  check(after.scrolled === 0, "the keys scrolled the page");
}

// The title on the canvas at three sizes of the window: drawn at a whole
// multiple of 320x200 (the smallest that covers the 4:3 box), every pixel
// the player's pixel repeated; the box 4:3 and as wide as a phone held
// upright; the help line wrapped, never cut.
const Viewports = [
  { width: 960, height: 760 },
  { width: 390, height: 844 },
  { width: 844, height: 390 },
];
async function checkSharpScaling(page, native, viewports = Viewports) {
  const title = readPngRgb(path.join(native.shots, "title.png"));
  for (const viewport of viewports) {
    await page.setViewportSize(viewport);
    // The canvas's backing store, as the page's painter drew it (in a worker
    // or in the page), read until it is drawn at this size.
    let result = null;
    for (let tries = 0; !result && tries < RunLimitMs / 50; tries++) {
      result = await page.evaluate(async (expected) => {
        const box = document.getElementById("screen").getBoundingClientRect();
        const canvas = await Module.ziruvazi.test.canvasPixels(),
          pixels = canvas.data;
        const scale = canvas.width / 320;
        const covering = Math.ceil(
          Math.max((box.width * devicePixelRatio) / 320, (box.height * devicePixelRatio) / 200),
        );
        if (!pixels || scale !== covering || canvas.height !== 200 * scale) return null; // not yet drawn at this size
        let mismatch = null;
        for (let y = 0; y < canvas.height && !mismatch; y++)
          for (let x = 0; x < canvas.width; x++) {
            const at = (y * canvas.width + x) * 4,
              from = (Math.floor(y / scale) * 320 + Math.floor(x / scale)) * 3;
            if (
              pixels[at] !== expected[from] ||
              pixels[at + 1] !== expected[from + 1] ||
              pixels[at + 2] !== expected[from + 2]
            ) {
              mismatch = { x, y };
              break;
            }
          }
        const help = document.getElementById("help");
        return {
          scale,
          width: box.width,
          height: box.height,
          mismatch,
          helpCut: help.scrollWidth > help.clientWidth + 1 || getComputedStyle(help).textOverflow === "ellipsis",
        };
      }, Array.from(title.rgb));
      if (!result) await page.waitForTimeout(50); // a poll until the canvas is redrawn, not a wait for time to pass
    }
    if (!check(result !== null, `at ${viewport.width}x${viewport.height} the canvas was never drawn at its size`))
      continue;
    const size = `${viewport.width}x${viewport.height}`;
    check(
      result.mismatch === null,
      `at ${size} the canvas (scale ${result.scale}) differs from the player's title at (${result.mismatch && result.mismatch.x}, ${result.mismatch && result.mismatch.y})`,
    );
    check(
      Math.abs(result.width / result.height - 4 / 3) < 0.01,
      `at ${size} the screen is ${result.width}x${result.height}, not 4:3`,
    );
    if (viewport.width < viewport.height)
      check(Math.abs(result.width - viewport.width) <= 1, `upright at ${size} the screen is ${result.width} wide`);
    check(!result.helpCut, `at ${size} the help line is cut off`);
  }
  await page.setViewportSize(Viewports[0]);
}

// The page's canvas is drawn by a worker where the browser lets one draw
// it (the page can then no longer draw it itself; its own drawing of the
// first frames over the screen is gone once the worker has caught up), and
// by the page where it does not: both draw the same title.
async function checkPainters(chromium, url, live, native) {
  const drawing = () => {
    const firstFrames = document.getElementById("first-frames");
    try {
      document.getElementById("screen").getContext("2d");
      return { worker: false, firstFrames: firstFrames ? !firstFrames.hidden : "gone" };
    } catch (error) {
      return { worker: true, firstFrames: firstFrames ? !firstFrames.hidden : "gone" };
    }
  };
  const inWorker = await live.evaluate(drawing);
  check(inWorker.worker, "the canvas is drawn in the page although this browser lets a worker draw it");
  check(
    inWorker.firstFrames === "gone",
    "the page still draws the frames over the screen after the worker has drawn them",
  );
  const page = await chromium.context.newPage();
  await page.addInitScript(() => {
    delete HTMLCanvasElement.prototype.transferControlToOffscreen;
  });
  await page.goto(url + "?script=" + encodeURIComponent(LiveScript));
  await page.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
    timeout: RunLimitMs,
  });
  await checkSharpScaling(page, native, Viewports.slice(0, 1));
  const inPage = await page.evaluate(drawing);
  check(!inPage.worker && inPage.firstFrames === false, "without a worker the page draws the screen's own canvas");
  await page.close();
}

// Links into the issue: the page walks to the address with a reader's keys
// and the script then keeps the screen; the player, given those keys, must
// show the same screen. On a page the live region says the lines shown,
// exactly as the player's page dump has them (an article shows 29 lines at a
// time, a release page 26); the address stays the place.
const Links = [
  {
    name: "menu",
    link: "#m=3.2",
    keys: "Enter Down Down Enter Down",
    address: "#m=3.2",
    words: "General Notes: Programmer's Note",
  },
  {
    name: "article",
    link: "#m=3.1&p=2",
    keys: "Enter Down Down Enter Enter PgDn",
    address: "#m=3.1&p=2",
    first: 30,
    perPage: 29,
  },
  {
    name: "release",
    link: "#release=Ashen%20Crown%20Saga",
    keys: "Enter Enter Enter Enter",
    address: "#m=1.1.3&p=1",
    first: 1,
    perPage: 26,
    scores: true,
  },
  // A release's name in any case.
  {
    name: "release-lower-case",
    link: "#release=ashen%20crown%20saga",
    keys: "Enter Enter Enter Enter",
    address: "#m=1.1.3&p=1",
    first: 1,
    perPage: 26,
    scores: true,
  },
];
// A release page's words end with its four scores.
const ScoreWords = /^Playability \d+ of 10, Graphics \d+ of 10, Originality \d+ of 10, Sound \d+ of 10$/;
// Addresses the page cannot read, and ones that lead nowhere, among them
// names no menu item could hold (a character of four bytes in UTF-8 first,
// one the PC's code page lacks, more characters than a title holds): the
// magazine starts as usual at its title, and the console and the page's
// status line say why, a name no menu lists always in the same words.
const BadLinks = [
  ["#m=1..2", "is not understood"],
  ["#m=1.2&p=x", "is not understood"],
  ["#m=2.9", "leads nowhere"],
  ["#release=No%20Such%20Game", 'leads nowhere: no menu lists a release named "No Such Game"'],
  ["#release=%F0%9F%98%80abc", 'leads nowhere: no menu lists a release named "\u{1F600}abc"'],
  ["#release=Ashen%E2%82%ACCrown", 'leads nowhere: no menu lists a release named "Ashen\u20acCrown"'],
  ["#release=" + "A".repeat(41), `leads nowhere: no menu lists a release named "${"A".repeat(41)}"`],
];
async function checkLinks(o, chromium, url) {
  for (const link of Links) {
    const native = playNative(o, "native-link-" + link.name, link.keys + " shot:there page:there");
    const page = await chromium.context.newPage();
    await page.goto(url + "?script=shot:there" + link.link);
    await page.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
      timeout: RunLimitMs,
      polling: 50,
    });
    await page
      .waitForFunction((address) => window.location.hash === address, link.address, { timeout: RunLimitMs })
      .catch(() => null);
    const state = await page.evaluate(() => {
      const words = document.getElementById("words"),
        box = words.getBoundingClientRect();
      return {
        shots: Module.ziruvazi.test.shots(),
        walk: Module.ziruvazi.state.linkState,
        address: window.location.hash,
        words: words.textContent,
        live: words.getAttribute("aria-live"),
        unseen: box.width <= 1 && box.height <= 1,
        name: document.getElementById("screen").getAttribute("aria-label"),
      };
    });
    const what = `the link ${link.link}`;
    check(state.live === "polite" && state.unseen, `${what}: the live region is not an unseen polite one`);
    check(Boolean(state.name), `${what}: the canvas has no accessible name`);
    check(state.walk === "arrived", `${what}: the walk ended ${state.walk}`);
    check(state.address === link.address, `${what}: the address is ${state.address}, not ${link.address}`);
    for (const shot of state.shots) compareShot(shot, native, what);
    if (link.words)
      check(state.words === link.words, `${what}: the live region says "${state.words}", not "${link.words}"`);
    if (link.first) {
      const lines = fs.readFileSync(path.join(native.shots, "there.txt"), "utf8").split("\n").slice(0, -1);
      const shown = lines.slice(link.first - 1, link.first - 1 + link.perPage).join("\n");
      const said = state.words.split("\n");
      const scores = link.scores ? said.pop() : null;
      check(said.join("\n") === shown, `${what}: the live region says\n${state.words}\nnot the player's\n${shown}`);
      if (link.scores) check(ScoreWords.test(scores), `${what}: the live region's scores are "${scores}"`);
    }
    await page.close();
  }
  // An address the page cannot read, and one that leads nowhere: the
  // magazine starts as usual at its title, and the console says why.
  const nativeTitle = playNative(o, "native-title", "shot:there");
  for (const [link, said] of BadLinks) {
    const page = await chromium.context.newPage();
    const warnings = [];
    page.on("console", (message) => warnings.push(message.text()));
    await page.goto(url + "?script=shot:there" + link);
    await page.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
      timeout: RunLimitMs,
      polling: 50,
    });
    const { shots, walk, status } = await page.evaluate(() => {
      const line = document.getElementById("status");
      return {
        shots: Module.ziruvazi.test.shots(),
        walk: Module.ziruvazi.state.linkState,
        status: line.hidden ? "" : line.textContent,
      };
    });
    for (const shot of shots) compareShot(shot, nativeTitle, `the link ${link}`);
    check(
      warnings.some((text) => text.includes(said)),
      `the link ${link}: the console does not say it ${said}: ${warnings.join(" | ")}`,
    );
    check(walk !== "walking", `the link ${link}: the page still walks to it`);
    check(status.startsWith("This link "), `the link ${link}: the page's status line says "${status}"`);
    // The line takes room above the screen, never the screen's own, also
    // on a phone on its side; a tap puts it away.
    await page.setViewportSize({ width: 844, height: 390 });
    const screenHeight = async () => (await page.locator("#screen").boundingBox()).height;
    const withLine = await screenHeight();
    check(withLine >= 250, `the link ${link}: beside the status line the screen is ${withLine} px high`);
    await page.click("#status");
    check(await page.locator("#status").isHidden(), `the link ${link}: a tap leaves the status line standing`);
    await page.close();
  }
}

// On a phone, upright and on its side, by touch alone: the keypad's keys
// and taps on the canvas (which turn the pointer on) read a review, open
// its shots, extract it, change an option and leave; every static screen
// on the way is the player's, pixel for pixel below the scroller's strip.
const TouchViewports = [
  { width: 390, height: 844 },
  { width: 844, height: 390 },
];
const ScrollerRows = 10; // rows 1 to 8 hold the scroller's strip
const Review = "Enter Enter Enter Enter"; // title, IBM Reviews, the first group, its first release
// The places of a press on the graphics page: the main menu's first and last items.
const MainFirstItem = [160, 68],
  MainOptionsItem = [160, 103];

async function tapKey(page, label) {
  await page.tap(`#keypad button:text-is("${label}")`);
}
async function tapScreen(page, [x, y]) {
  const box = await page.locator("#screen").boundingBox();
  await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200);
}
async function saysWords(page, words, what) {
  const said = await page
    .waitForFunction((words) => document.getElementById("words").textContent.startsWith(words), words, {
      timeout: RunLimitMs / 4,
    })
    .then(
      () => true,
      () => false,
    );
  check(said, `${what}: the live region never said "${words}"`);
}
// Waits until the page's graphics page, through its DAC, is the player's
// picture (below the scroller's strip).
async function showsScreen(page, file, what) {
  const at = await screenDifference(page, file, 400);
  if (at < 0) return;
  const pixel = Math.floor(at / 3) + ScrollerRows * 320;
  check(false, `${what}: the screen never became the player's (x=${pixel % 320} y=${Math.floor(pixel / 320)})`);
}
// Polls the page's screen up to `tries` times until it is the player's
// picture below the scroller's strip: -1 then, else where the last look
// found it different (in bytes of RGB from the strip's end).
async function screenDifference(page, file, tries) {
  const picture = readPngRgb(file);
  const from = ScrollerRows * 320 * 3;
  let at = 0;
  for (let i = 0; i < tries; i++) {
    const screen = await page.evaluate(() => {
      if (Module._ziruvazi_video_mode() !== 0x13) return null;
      const frame = Module._ziruvazi_frame_buffer(),
        dac = Module._ziruvazi_dac();
      return {
        page: Array.from(Module.HEAPU8.subarray(frame, frame + 64000)),
        dac: Array.from(Module.HEAPU8.subarray(dac, dac + 768)),
      };
    });
    if (screen) {
      at = firstDifference(graphicsRgb(screen.page, screen.dac).subarray(from), picture.rgb.subarray(from));
      if (at < 0) return -1;
    }
    await page.waitForTimeout(25); // a poll of the page's screen, not a wait for time to pass
  }
  return at;
}
const screenIs = async (page, file, tries) => (await screenDifference(page, file, tries)) < 0;

// Upright, the text view below the screen shows the release page's words
// (its scores last) at a readable size, above the keypad.
async function checkTextView(page, what) {
  const view = await page.evaluate(() => {
    const text = document.getElementById("text-view"),
      box = text.getBoundingClientRect();
    return {
      text: text.textContent,
      words: document.getElementById("words").textContent,
      size: parseFloat(getComputedStyle(text).fontSize),
      top: box.top,
      bottom: box.bottom,
      screenBottom: document.getElementById("screen").getBoundingClientRect().bottom,
      keypadTop: document.getElementById("keypad").getBoundingClientRect().top,
    };
  });
  check(view.size >= 16, `${what}: the text view's letters are ${view.size} px`);
  check(
    view.text === view.words && ScoreWords.test(view.text.split("\n").pop()),
    `${what}: the text view shows "${view.text.slice(0, 80)}..."`,
  );
  check(
    view.top >= view.screenBottom - 1 && view.bottom <= view.keypadTop + 1 && view.bottom - view.top >= 200,
    `${what}: the text view lies at ${view.top}..${view.bottom}, the screen ends at ${view.screenBottom}, ` +
      `the keypad starts at ${view.keypadTop}`,
  );
}

// Two quick taps on the canvas never switch to full screen; the keypad's
// full-screen key does, and again leaves it.
async function checkFullScreenByTouch(page, what) {
  const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  const box = await page.locator("#screen").boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForTimeout(120); // the second tap of a double tap
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForTimeout(300); // a full screen would have come by now
  check(!(await fullScreen()), `${what}: two quick taps on the canvas switched to full screen`);
  if (!(await page.evaluate(() => document.fullscreenEnabled))) return;
  await page.tap('#keypad button[data-action="full-screen"]');
  const on = await page
    .waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 })
    .then(
      () => true,
      () => false,
    );
  check(on, `${what}: the keypad's full-screen key did not switch to full screen`);
  await page.tap('#keypad button[data-action="full-screen"]');
  const off = await page
    .waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 })
    .then(
      () => true,
      () => false,
    );
  check(off, `${what}: the keypad's full-screen key did not leave the full screen`);
}

async function checkTouch(o, playwright, url) {
  const native = playNative(
    o,
    "native-touch",
    `${Review} shot:release E S shot:shot click click click click click click Esc Esc Esc ` +
      "Down Down Down Down Down Enter K shot:options Esc Esc",
  );
  for (const viewport of TouchViewports) {
    const size = `${viewport.width}x${viewport.height}`;
    const phone = await launchChromium(playwright, o.chromium, { viewport, hasTouch: true, isMobile: true });
    try {
      const page = await phone.context.newPage();
      const download = page.waitForEvent("download", { timeout: RunLimitMs }).catch(() => null);
      await page.goto(url + "?script=" + encodeURIComponent(LiveScript));
      await page.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
        timeout: RunLimitMs,
        polling: 50,
      });
      const layout = await page.evaluate(() => ({
        keys: [...document.querySelectorAll("#keypad button")].map((key) => {
          const box = key.getBoundingClientRect();
          return { label: key.textContent, width: box.width, height: box.height, shown: box.width > 0 };
        }),
        overflow:
          document.documentElement.scrollHeight > window.innerHeight ||
          document.documentElement.scrollWidth > window.innerWidth,
      }));
      check(
        layout.keys.length === 15 && layout.keys.every((key) => key.shown),
        `${size}: the keypad does not show its 15 keys`,
      );
      for (const key of layout.keys)
        check(
          key.width >= 44 && key.height >= 44,
          `${size}: the keypad's ${key.label} is ${key.width}x${key.height}, under 44x44`,
        );
      check(!layout.overflow, `${size}: the page is larger than the screen`);

      // The places the program tells, counted as they come.
      await page.evaluate(() => {
        const told = Module.ziruvazi.readerMoved;
        window.tells = 0;
        Module.ziruvazi.readerMoved = (...place) => {
          window.tells++;
          told(...place);
        };
      });
      const tells = () => page.evaluate(() => window.tells);
      const toldSince = (count, ms) =>
        page
          .waitForFunction((count) => window.tells > count, count, { timeout: ms })
          .then(
            () => true,
            () => false,
          );
      const what = `by touch at ${size}`;
      await tapScreen(page, MainFirstItem); // a tap on the title is a key
      await saysWords(page, "Main Menu: IBM Reviews", what);
      await tapScreen(page, MainFirstItem); // IBM Reviews, chosen by its item
      await saysWords(page, "IBM Reviews: ", what);
      await tapKey(page, "Enter");
      await tapKey(page, "Enter");
      await showsScreen(page, path.join(native.shots, "release.png"), `${what}, the review`);
      if (viewport.height > viewport.width) await checkTextView(page, what);
      await tapKey(page, "E");
      await checkDownload(o, download, native);
      await tapKey(page, "S");
      await showsScreen(page, path.join(native.shots, "shot.png"), `${what}, the first shot`);
      // Each press moves on to the next shot; after the last the review shows
      // again (a press on the review, on no button, does nothing).
      const beforeShots = await tells();
      let back = false;
      for (let taps = 0; taps < 8 && !back; taps++) {
        await tapScreen(page, [160, 100]);
        back = await toldSince(beforeShots, 2000);
      }
      check(back, `${what}: presses on the shots never led back to the review`);
      await showsScreen(page, path.join(native.shots, "release.png"), `${what}, the review after its shots`);
      for (let i = 0; i < 3; i++) await tapKey(page, "Esc");
      await saysWords(page, "Main Menu: ", what);
      await tapScreen(page, MainOptionsItem);
      await saysWords(page, "Music is: Off\n", what);
      await tapKey(page, "K");
      await saysWords(page, "Music is: Off\nSorted by: Group\nScroller is: Off\n", what);
      await showsScreen(page, path.join(native.shots, "options.png"), `${what}, the options`);
      const inOptions = await tells();
      await tapKey(page, "Esc");
      check(await toldSince(inOptions, RunLimitMs / 4), `${what}: Esc did not leave the options`);
      await saysWords(page, "Main Menu: Options", what);
      await tapKey(page, "Esc");
      await page.waitForFunction(() => Module.ziruvazi.state.endStatus !== null, null, { timeout: RunLimitMs });
      compareEnd(what, await runState(page), native);
      await checkFullScreenByTouch(page, what);
      await page.tap("#again");
      await page.waitForFunction(() => Module.ziruvazi.state.run === 2 && Module.ziruvazi.state.scriptUsedUp, null, {
        timeout: RunLimitMs,
        polling: 50,
      });
    } finally {
      await phone.close();
    }
  }
}

// A page whose script ends at the title: from then on the reader types.
async function openLive(chromium, url) {
  const page = await chromium.context.newPage();
  await page.goto(url + "?script=" + encodeURIComponent(LiveScript));
  await page.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
    timeout: RunLimitMs,
    polling: 50,
  });
  return page;
}

// Ctrl+Pause breaks the run; the error screen stays on the canvas with the
// "Read again" button, a key in the first second does nothing, a key after
// it starts the next run.
async function checkBreakAndAgain(page, nativeBreak) {
  await page.keyboard.press("Control+Pause");
  // A key as soon as the run has ended.
  const early = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const poll = () => {
          if (Module.ziruvazi.state.endStatus === null) return setTimeout(poll, 5);
          window.dispatchEvent(new KeyboardEvent("keydown", { key: "x", code: "KeyX" }));
          resolve({ run: Module.ziruvazi.state.run, after: performance.now() - Module.ziruvazi.state.endedAt });
        };
        poll();
      }),
  );
  check(early.run === 1 || early.after >= 1000, `a key ${early.after.toFixed(0)} ms after the end started a new run`);
  const state = await runState(page);
  compareEnd("Ctrl+Pause", state, nativeBreak);
  check(state.again, 'no "Read again" button after the break');
  await page.waitForFunction(() => performance.now() - Module.ziruvazi.state.endedAt >= 1000, null, {
    timeout: RunLimitMs,
  });
  await page.keyboard.press("x");
  await page.waitForFunction(() => Module.ziruvazi.state.run === 2 && Module.ziruvazi.state.scriptUsedUp, null, {
    timeout: RunLimitMs,
    polling: 50,
  });
  check(await page.evaluate(() => document.getElementById("again").hidden), '"Read again" still shows in the new run');
  // The error screen's words, then nothing until the next run's report.
  const { said } = await watched(page);
  const error = said.findIndex((words) => words.startsWith("Our apologies, an error has occured."));
  check(
    error >= 0 && said[error].includes("Runtime Error : 255"),
    `the live region never said the error screen's words: ${JSON.stringify(said.slice(-4))}`,
  );
  check(error >= 0 && said[error + 1] === "", `the next run did not clear the error screen's words`);
}

// The words the live region said in the first scripted run, one screen
// kind after another: the start-up report, the title, a menu, an advert
// (named by its menu item) with its ticker, the options, a release page
// with its scores, a screen shot of its release, the closing lines.
function checkScreenWords(said, native, title) {
  const saysOnce = (what, test) => check(said.some(test), `the live region never said ${what}`);
  check(
    said[0].includes("Screen Shots Are On") && said[0].endsWith("Initializing . . ."),
    `the live region began with "${said[0]}", not the start-up report`,
  );
  saysOnce("the title's words", (words) => words === `${title}: the title picture. Press a key or tap.`);
  saysOnce("a menu's words", (words) => words === "Main Menu: General Notes");
  saysOnce("an advert's name and ticker", (words, i) => {
    const item = (said[i - 1] || "").split(": ").slice(1).join(": ");
    const lines = words.split("\n");
    return item !== "" && lines.length === 2 && lines[0] === item && lines[1].length > 20;
  });
  saysOnce("the options' settings", (words) => /^Music is: Off\nSorted by: \w+.*\nVolume: \d+ of 255$/s.test(words));
  saysOnce("a release page's scores", (words) => ScoreWords.test(words.split("\n").pop()));
  saysOnce("a screen shot's release and number", (words) => /^\S.*\nScreen shot 1 of \d+$/.test(words));
  check(
    said[said.length - 1] === native.closing.join("\n"),
    `the live region ended with "${said[said.length - 1]}", not the closing lines`,
  );
}

// "Read again" starts a fresh run in the same page: the script plays again
// to the same screens, the same review and the same end.
async function checkReadAgain(o, played, native) {
  const download = played.page.waitForEvent("download", { timeout: RunLimitMs }).catch(() => null);
  await played.page.click("#again");
  const state = await checkRunState("the second run", played.page, 2, Script);
  for (const shot of state.shots) compareShot(shot, native, "the second run");
  check(
    state.shots.length === played.state.shots.length,
    `the second run kept ${state.shots.length} shots, the first ${played.state.shots.length}`,
  );
  compareEnd("the second run", state, native);
  await checkDownload(o, download, native);
  check(played.problems.length === 0, `the page reported errors: ${played.problems.join("; ")}`);
}

async function checkDownload(o, download, native) {
  const file = await download;
  if (!check(native.review !== null, "the player wrote no review file")) return;
  if (!check(file !== null, "Extract offered no download")) return;
  check(
    file.suggestedFilename() === native.reviewName,
    `the download is named ${file.suggestedFilename()}, the player's file ${native.reviewName}`,
  );
  const saved = path.join(o.work, "downloaded.REV");
  await file.saveAs(saved);
  const bytes = fs.readFileSync(saved);
  check(
    bytes.equals(native.review),
    `the downloaded review differs from the player's from byte ${firstDifference(bytes, native.review)}`,
  );
}

// Holds every request for a file of the page until `release()`; `fail()`
// makes them fail instead.
async function holdFile(page, name) {
  let open;
  const gate = new Promise((resolve) => {
    open = resolve;
  });
  await page.route("**/" + name, async (route) => ((await gate) ? route.continue() : route.abort("failed")));
  return { release: () => open(true), fail: () => open(false) };
}
// The start-up report's line about the screen shots, as the current run left
// it on the text page.
function reportedShots(page) {
  return page.evaluate(() => {
    const cells = Module.HEAPU8.subarray(
      Module._ziruvazi_last_text_screen(),
      Module._ziruvazi_last_text_screen() + 4000,
    );
    let line = "";
    for (let i = 0; i < 80 * 25; i++) line += String.fromCharCode(cells[i * 2]);
    const at = line.indexOf("Screen Shots Are ");
    return at < 0 ? null : line.slice(at, at + 20).trim();
  });
}
const frameIsBlack = (page) =>
  page.evaluate(() => {
    const frame = Module._ziruvazi_frame_buffer();
    return (
      Module._ziruvazi_video_mode() === 0x13 &&
      Module.HEAPU8.subarray(frame, frame + 64000).every((index) => index === 0)
    );
  });
// Presses keys one by one until the screen is the player's picture.
async function pressUntilScreen(page, key, file, limit, what) {
  for (let presses = 0; presses < limit; presses++) {
    await page.keyboard.press(key);
    if (await screenIs(page, file, 40)) return;
  }
  check(false, `${what}: ${limit} presses of ${key} never led to the player's screen ${path.basename(file)}`);
}
// The page on a slow link: the loading indicator counts the program's
// bytes from the first paint to the first frame; a shot asked for while the
// archive is still on its way shows as soon as it arrives, and a key before
// that moves on to the next shot. An archive that cannot be had: its shots
// show nothing, the console says why once, and the next run's report says
// the shots are off.
async function checkSlowAndFailedArchive(o, chromium, url) {
  const native = playNative(o, "native-late-shot", `${Review} shot:release S click shot:second`);
  const wasm = fs.readdirSync(o.web).find((name) => /^ziruvazi\.[0-9a-f]{16}\.wasm$/.test(name));
  const total = Math.round(fs.statSync(path.join(o.web, wasm)).size / 1000);
  const page = await chromium.context.newPage();
  await page.addInitScript(() => {
    window.loadingSaid = [];
    document.addEventListener("DOMContentLoaded", () => {
      const loading = document.getElementById("loading");
      const note = () => window.loadingSaid.push(loading.hidden ? "(hidden)" : loading.textContent);
      note();
      new MutationObserver(note).observe(loading, {
        childList: true,
        characterData: true,
        subtree: true,
        attributes: true,
      });
    });
  });
  const program = await holdFile(page, "ziruvazi.*.wasm");
  const archive = await holdFile(page, hashedPattern(archiveName()));
  await page.goto(url + "?script=" + encodeURIComponent(LiveScript), { waitUntil: "domcontentloaded" });
  const waiting = await page.evaluate(() => ({
    shown: !document.getElementById("loading").hidden,
    text: document.getElementById("loading").textContent,
  }));
  check(
    waiting.shown && waiting.text.endsWith(`0 of ${total} KB`),
    `while the program is on its way the page says "${waiting.text}", not that 0 of ${total} KB are here`,
  );
  program.release();
  await page.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
    timeout: RunLimitMs,
    polling: 50,
  });
  const said = await page.evaluate(() => window.loadingSaid);
  const counts = said
    .filter((text) => text !== "(hidden)")
    .map((text) => Number((text.match(/(\d+) of \d+ KB$/) || [])[1]));
  check(
    said[said.length - 1] === "(hidden)",
    `the loading indicator still shows after the first frame: ${said.join(" | ")}`,
  );
  check(
    counts.length >= 2 &&
      counts.every((count, i) => i === 0 || count >= counts[i - 1]) &&
      counts[counts.length - 1] === total,
    `the loading indicator does not count up to ${total} KB: ${said.join(" | ")}`,
  );
  check(
    (await reportedShots(page)) === "Screen Shots Are On",
    "the report says the shots are off while the archive is on its way",
  );

  const what = "a shot asked for before the archive arrived";
  for (const key of ["Enter", "Enter", "Enter"]) await page.keyboard.press(key);
  await pressUntilScreen(page, "Enter", path.join(native.shots, "release.png"), 1, what);
  await page.keyboard.press("s");
  await page.waitForFunction(() => Module._ziruvazi_video_mode() === 0x13, null, { timeout: RunLimitMs });
  await page.waitForTimeout(300); // the viewer waits for the archive: nothing may show meanwhile
  check(await frameIsBlack(page), `${what}: the screen is not black while the archive is on its way`);
  check(
    (await page.evaluate(() => Module.ziruvazi.test.archiveState())) === "loading",
    `${what}: the archive is not on its way`,
  );
  await page.keyboard.press("Space"); // moves on to the second shot, still without its image
  await page.waitForTimeout(300);
  check(await frameIsBlack(page), `${what}: the second shot's screen is not black before the archive arrived`);
  archive.release();
  check(
    await screenIs(page, path.join(native.shots, "second.png"), 400),
    `${what}: the second shot never showed when the archive arrived`,
  );
  await pressUntilScreen(page, "Space", path.join(native.shots, "release.png"), 8, what);
  await page.close();

  // The archive fails to arrive: the first run's shots show nothing, and
  // the second run's report says they are off.
  const failing = await chromium.context.newPage();
  const warnings = [];
  failing.on("console", (message) => {
    if (message.text().includes(archiveName())) warnings.push(message.text());
  });
  const lost = await holdFile(failing, hashedPattern(archiveName()));
  lost.fail();
  await failing.goto(url + "?script=" + encodeURIComponent(LiveScript));
  await failing.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
    timeout: RunLimitMs,
    polling: 50,
  });
  await failing.waitForFunction(() => Module.ziruvazi.test.archiveState() === "failed", null, { timeout: RunLimitMs });
  check(
    (await reportedShots(failing)) === "Screen Shots Are On",
    "the report of the run whose archive failed later says the shots are off",
  );
  for (const key of ["Enter", "Enter", "Enter"]) await failing.keyboard.press(key);
  await pressUntilScreen(failing, "Enter", path.join(native.shots, "release.png"), 1, "a failed archive");
  for (let shot = 0; shot < 2; shot++) {
    await failing.keyboard.press(shot === 0 ? "s" : "Space");
    await failing.waitForTimeout(200);
    check(await frameIsBlack(failing), `a failed archive: shot ${shot + 1} shows something`);
  }
  await pressUntilScreen(failing, "Space", path.join(native.shots, "release.png"), 8, "a failed archive");
  check(
    warnings.length === 1 && warnings[0].includes("could not be loaded"),
    `a failed archive: the console said ${warnings.length} times why: ${warnings.join(" | ")}`,
  );
  for (let i = 0; i < 4; i++) await failing.keyboard.press("Escape");
  await failing.waitForFunction(() => Module.ziruvazi.state.endStatus !== null, null, { timeout: RunLimitMs });
  await failing.click("#again");
  await failing.waitForFunction(() => Module.ziruvazi.state.run === 2 && Module.ziruvazi.state.scriptUsedUp, null, {
    timeout: RunLimitMs,
    polling: 50,
  });
  const second = await reportedShots(failing);
  check(second === "Screen Shots Are Off", `after the archive failed, the next run's report says "${second}"`);
  check(warnings.length === 1, `a failed archive: the console said ${warnings.length} times why, over two runs`);
  await failing.close();
}

// The page as a web app: its manifest and icons, its files named by their
// content's hash and sent with the headers of the headers file (the policy
// among them), and, once the service worker has the page's files, a visit
// without the network that shows the title and a screen shot as the player
// does. The server is one of this check's own, stopped before that visit.
async function checkWebApp(o, playwright) {
  const names = fs.readdirSync(o.web);
  for (const [name, pattern] of [
    ["the program's code", /^ziruvazi\.[0-9a-f]{16}\.wasm$/],
    ["the program's script", /^ziruvazi\.[0-9a-f]{16}\.js$/],
    ["the screen-shot archive", new RegExp("^" + hashedPattern(archiveName()).replace(".*", "\\.[0-9a-f]{16}") + "$")],
  ])
    check(names.filter((file) => pattern.test(file)).length === 1, `${name} is not once under a hashed name`);
  check(!names.includes("ziruvazi.wasm") && !names.includes(archiveName()), "the page's folder has unhashed copies");

  const own = await serve(o.web, o.modules);
  const browser = await launchChromium(playwright, o.chromium, { serviceWorkers: "allow" });
  try {
    const page = await browser.context.newPage();
    await page.addInitScript(watchPage);
    const responses = {};
    page.on("response", (response) => {
      responses[new URL(response.url()).pathname] = response;
    });
    const native = playNative(o, "native-offline", `shot:title ${Review.slice("Enter ".length)} S shot:shot`);
    const script = "?script=" + encodeURIComponent(`shot:title ${Review.slice("Enter ".length)} S shot:shot`);
    await page.goto(own.url + script);
    await runOver(page, 1);

    // The manifest, valid, with its icons of the sizes it names.
    const manifestUrl = await page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
    const manifest = await (await fetch(manifestUrl)).json();
    check(
      manifest.name === (await page.title()) && manifest.short_name && manifest.display === "standalone",
      `the manifest names the page "${manifest.name}" (${manifest.short_name}), shown ${manifest.display}`,
    );
    check(
      manifest.start_url && manifest.background_color && manifest.theme_color,
      "the manifest lacks a start or colours",
    );
    const sizes = [];
    for (const icon of manifest.icons) {
      const bytes = Buffer.from(await (await fetch(new URL(icon.src, manifestUrl))).arrayBuffer());
      const [width, height] = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
      check(
        bytes.subarray(1, 4).toString() === "PNG" && icon.sizes === `${width}x${height}`,
        `the icon ${icon.src} is not a PNG of ${icon.sizes}`,
      );
      sizes.push(icon.sizes + (icon.purpose ? " " + icon.purpose : ""));
    }
    for (const wanted of ["192x192", "512x512", "512x512 maskable"])
      check(sizes.includes(wanted), `the manifest has no icon of ${wanted}`);
    const links = await page.evaluate(() =>
      ["icon", "apple-touch-icon"].map((rel) => document.querySelector(`link[rel="${rel}"]`)?.href),
    );
    for (const link of links) check(link && (await fetch(link)).ok, `the page's icon ${link} cannot be had`);

    // The headers: the policy (also in the page), the hashed files kept for
    // good, the page asked for again, the precompressed copies by encoding.
    const policy = await page.evaluate(
      () => document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content,
    );
    check(
      policy && policy.includes("default-src 'self'") && !policy.includes("unsafe-inline"),
      `the page's policy is "${policy}"`,
    );
    const wasmPath = Object.keys(responses).find((name) => name.endsWith(".wasm"));
    const sent = async (pathname) => (responses[pathname] ? await responses[pathname].allHeaders() : {});
    const page_ = await sent("/");
    const wasm = await sent(wasmPath);
    check(
      (page_["content-security-policy"] || "").startsWith(policy) && page_["cache-control"] === "no-cache",
      `the page is sent with "${page_["content-security-policy"]}", "${page_["cache-control"]}"`,
    );
    check(
      /immutable/.test(wasm["cache-control"] || "") && /Accept-Encoding/.test(wasm.vary || ""),
      `the program's code is sent with Cache-Control "${wasm["cache-control"]}", Vary "${wasm.vary}"`,
    );

    // Kept for a visit without the network.
    const kept = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      // ready gives the worker as soon as it is activating; its caches are
      // whole only once it is activated, which a loaded machine may delay.
      const worker = registration.active;
      while (worker.state === "activating")
        await new Promise((resolve) => worker.addEventListener("statechange", resolve, { once: true }));
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { state: registration.active.state, names, count: (await cache.keys()).length };
    });
    check(
      kept.state === "activated" && kept.names.length === 1 && kept.names[0].startsWith("ziruvazi-") && kept.count > 10,
      `the service worker is ${kept.state} with the caches ${kept.names.join(", ")} of ${kept.count} files`,
    );
    const seen = await watched(page);
    check(seen.violations.length === 0, `the page broke its policy: ${seen.violations.join("; ")}`);
    own.server.close();
    await new Promise((resolve) => own.server.server.close(resolve));
    const offline = await browser.context.newPage();
    await offline.goto(own.url + script);
    await runOver(offline, 1);
    const state = await runState(offline);
    check(state.shots.length === 2, `without the network the page kept ${state.shots.length} shots, not 2`);
    for (const shot of state.shots) compareShot(shot, native, "without the network");
    await offline.close();
    await page.close();
  } finally {
    await browser.close();
    own.server.close();
  }
}

// axe-core finds no serious or critical fault on the title, a menu and a
// release page.
async function checkAccessibility(o, chromium, url) {
  const require = createRequire(path.join(path.resolve(o.modules), "package.json"));
  const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  for (const [where, script] of [
    ["the title", "shot:title"],
    ["the main menu", "shot:title Enter"],
    ["a release page", Review],
  ]) {
    const page = await chromium.context.newPage();
    await page.goto(url + "?script=" + encodeURIComponent(script));
    await runOver(page, 1);
    // Evaluated by the test's own hand, outside the page's policy.
    await page.evaluate(axeSource);
    const found = await page.evaluate(async () => {
      const results = await window.axe.run(document);
      return results.violations
        .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
        .map((violation) => `${violation.id} (${violation.nodes.map((node) => node.target.join(" ")).join(", ")})`);
    });
    check(found.length === 0, `axe-core at ${where}: ${found.join("; ")}`);
    await page.close();
  }
}

// The painter's canvas at a menu and on a release page, as at the title:
// every pixel the player's, repeated (below the scroller's strip at the
// menu, where the scroller moves on).
async function checkCanvasScreens(o, chromium, url, native) {
  const nativeReview = playNative(o, "native-canvas", `${Review} shot:release`);
  for (const [where, script, file, fromRow] of [
    ["the main menu", "shot:title Enter", path.join(native.shots, "main.png"), ScrollerRows],
    ["a release page", Review, path.join(nativeReview.shots, "release.png"), 0],
  ]) {
    const page = await chromium.context.newPage();
    await page.goto(url + "?script=" + encodeURIComponent(script));
    await runOver(page, 1);
    const expected = Array.from(readPngRgb(file).rgb);
    let mismatch = "never drawn";
    for (let tries = 0; mismatch && tries < 200; tries++) {
      mismatch = await page.evaluate(
        async ({ expected, fromRow }) => {
          const canvas = await Module.ziruvazi.test.canvasPixels(),
            pixels = canvas.data;
          const scale = canvas.width / 320;
          if (!pixels || canvas.height !== 200 * scale) return "never drawn";
          for (let y = fromRow * scale; y < canvas.height; y++)
            for (let x = 0; x < canvas.width; x++) {
              const at = (y * canvas.width + x) * 4,
                from = (Math.floor(y / scale) * 320 + Math.floor(x / scale)) * 3;
              for (let k = 0; k < 3; k++) if (pixels[at + k] !== expected[from + k]) return `(${x}, ${y})`;
            }
          return null;
        },
        { expected, fromRow },
      );
      if (mismatch) await page.waitForTimeout(50); // a poll until the canvas is redrawn
    }
    check(mismatch === null, `at ${where} the canvas differs from the player's picture at ${mismatch}`);
    await page.close();
  }
}

const o = options();
// The screen-shot archive's name in the run's files, and the pattern of its
// name among the page's files (which carry their content's hash).
const archiveName = () => path.basename(o.archive);
const hashedPattern = (name) => name.replace(/(\.[^.]+)$/, ".*$1");
fs.rmSync(o.work, { recursive: true, force: true });
fs.mkdirSync(o.work, { recursive: true });
const native = playNative(o, "native", Script);
// The break key at the main menu: the run ends on the error screen.
const nativeBreak = playNative(o, "native-break", "Enter Down break");

const playwright = loadPlaywright(o.modules);
const { server, url } = await serve(o.web, o.modules);
const chromium = await launchChromium(playwright, o.chromium);
await chromium.context.addInitScript(watchPage);
let compared;
try {
  const played = await playPage(chromium, url, Script);
  const { state } = played;
  const expected = Script.split(/\s+/)
    .filter((t) => t.startsWith("shot:"))
    .map((t) => t.slice(5));
  check(
    JSON.stringify(state.shots.map((s) => s.name)) === JSON.stringify(expected),
    `the page kept the shots ${state.shots.map((s) => s.name).join(" ")}, not ${expected.join(" ")}`,
  );
  for (const shot of state.shots) compareShot(shot, native, "the first run");
  compared = state.shots.length;
  compareEnd("the whole run", state, native);
  check(state.again, 'no "Read again" button at the end of the run');
  await checkDownload(o, played.download, native);
  const seen = await watched(played.page);
  checkScreenWords(seen.said, native, await played.page.title());
  check(seen.violations.length === 0, `the page broke its policy: ${seen.violations.join("; ")}`);
  check(
    seen.offered.length === 1 && seen.offered[0] === "text/plain;charset=ibm437",
    `the review was offered as ${seen.offered.join(", ")}, not as text in the PC's characters`,
  );
  await checkReadAgain(o, played, native);

  await checkLinks(o, chromium, url);
  const live = await openLive(chromium, url);
  await checkSharpScaling(live, native);
  await checkPainters(chromium, url, live, native);
  await checkKeys(live);
  await checkBreakAndAgain(live, nativeBreak);
  await checkTouch(o, playwright, url);
  await checkSlowAndFailedArchive(o, chromium, url);
  await checkCanvasScreens(o, chromium, url, native);
  await checkAccessibility(o, chromium, url);
  await checkWebApp(o, playwright);
} finally {
  await chromium.close();
  server.close();
}
if (failures.length) {
  for (const failure of failures) console.error("FAIL: " + failure);
  process.exit(1);
}
console.log(
  `the page matched the player at ${compared} screens in each of two runs in one page load, at their ends ` +
    `and after the break key, in the extracted review, and in ${KeyTable.length} keys`,
);
