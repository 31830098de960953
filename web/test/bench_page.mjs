// SPDX-License-Identifier: MIT
// Bench of the web page (figures, not a test): the bytes a reader's browser
// fetches before the title and in all, the time from the page's start to
// its first frame and to the title picture, and the share of the page's
// main thread that the program takes while the reader only looks, in
// headless chromium with the page served precompressed.
//   node bench_page.mjs --web DIR --modules NODE_MODULES_DIR --chromium PATH
import fs from "node:fs";
import path from "node:path";

import { launchChromium, loadPlaywright } from "./browser.mjs";
import { serve } from "./static_server.mjs";

const GraphicsMode = 0x13;
const Runs = 3;
const IdleSeconds = 10;

function option(name) {
  const at = process.argv.indexOf("--" + name);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`--${name} is missing`);
  return process.argv[at + 1];
}
const web = option("web"),
  modules = option("modules"),
  chromiumPath = option("chromium");

const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(8) + " KiB";
console.log("files of " + web + " (the page sends FILE.br or FILE.gz in place of FILE where the browser takes it):");
for (const name of fs.readdirSync(web).sort()) {
  if (name.endsWith(".gz") || name.endsWith(".br")) continue;
  const size = (file) => (fs.existsSync(file) ? fs.statSync(file).size : NaN);
  const file = path.join(web, name);
  console.log(
    `  ${name.padEnd(16)} ${kb(size(file))}  gzip ${kb(size(file + ".gz"))}  brotli ${kb(size(file + ".br"))}`,
  );
}

const playwright = loadPlaywright(modules);
const { server, url } = await serve(web, modules);
const chromium = await launchChromium(playwright, chromiumPath);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => value.toFixed(0).padStart(6) + " ms";
const row = (what, value, aim) => console.log(`${what.padEnd(78)} ${value.padStart(20)}  ${aim}`);

// The files the browser fetched (headers included) up to a moment of the
// page's clock: [name, bytes] each.
function fetched(page, until) {
  return page.evaluate((until) => {
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    return entries
      .filter((entry) => entry.responseEnd <= until)
      .map((entry) => [new URL(entry.name).pathname.split("/").pop() || "index.html", entry.transferSize]);
  }, until);
}
const sum = (files) => files.reduce((total, [, bytes]) => total + bytes, 0);
async function transferred(page, until) {
  return sum(await fetched(page, until));
}
// Bytes as the goals count them: 1 KB is 1,000 bytes.
const kB = (bytes) => `${bytes.toLocaleString("en")} B = ${(bytes / 1000).toFixed(1)} KB`;

// The processes of the chromium this bench started: the one that runs with
// its own fresh profile, and every process under it (the zygote, the
// renderers), from Linux's /proc; empty where there is none.
function ownProcesses(profile) {
  const parents = {},
    own = new Set();
  if (!fs.existsSync("/proc/self/stat")) return own;
  for (const pid of fs.readdirSync("/proc").filter((name) => /^[0-9]+$/.test(name))) {
    try {
      parents[pid] = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ")[1];
      if (fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0").includes(`--user-data-dir=${profile}`))
        own.add(pid);
    } catch {
      // the process ended meanwhile
    }
  }
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of Object.entries(parents))
      if (own.has(parent) && !own.has(pid)) {
        own.add(pid);
        grew = true;
      }
  }
  return own;
}

// The processor time (seconds) so far of each renderer of this bench's
// chromium, by process id: of its main thread and of all its threads (the
// painter's worker among them), from Linux's /proc.
function rendererTimes(profile) {
  const times = {};
  const ticksPerSecond = 100; // Linux's USER_HZ
  const seconds = (file) => {
    const fields = fs.readFileSync(file, "utf8").split(") ")[1].split(" ");
    return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond; // utime, stime
  };
  for (const pid of ownProcesses(profile)) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer")) continue;
      times[pid] = { main: seconds(`/proc/${pid}/task/${pid}/stat`), all: seconds(`/proc/${pid}/stat`) };
    } catch {
      // the process ended meanwhile
    }
  }
  return times;
}

// The share of the page's main thread that is busy over a stretch of the
// browser's time, two ways: chromium's own count of its tasks' time, and
// the thread's processor time. Chromium's count leaves out what it does
// after each task, such as handing a changed canvas on to the display; the
// processor time has it all. The renderer's processor time over all its
// threads shows what moved off the main thread.
async function busyShare(page, seconds) {
  const session = await page.context().newCDPSession(page);
  await session.send("Performance.enable");
  const sample = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    return { task: value("TaskDuration"), at: value("Timestamp"), renderers: rendererTimes(chromium.profile) };
  };
  const before = await sample();
  await page.waitForTimeout(seconds * 1000); // the stretch measured, not a wait for a condition
  const after = await sample();
  await session.detach();
  const span = after.at - before.at;
  // The page's renderer is the one of this bench's chromium whose main
  // thread worked most.
  let main = NaN,
    all = NaN;
  for (const [pid, time] of Object.entries(after.renderers)) {
    const was = before.renderers[pid] || { main: 0, all: 0 };
    if (!(time.main - was.main <= main)) [main, all] = [time.main - was.main, time.all - was.all];
  }
  return { tasks: (after.task - before.task) / span, processor: main / span, renderer: all / span };
}

// A page opened as on a first visit: the browser's cache emptied first (the
// files named by their content would else come from it).
async function firstVisit() {
  const page = await chromium.context.newPage();
  const session = await page.context().newCDPSession(page);
  await session.send("Network.clearBrowserCache");
  await session.detach();
  return page;
}

// A page whose script brings it to a screen, where the reader then is.
async function openAt(script) {
  const page = await firstVisit();
  await page.goto(url + "?script=" + encodeURIComponent(script));
  await page.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.state.scriptUsedUp, null, {
    timeout: 60000,
    polling: 20,
  });
  return page;
}

try {
  const firstFrame = [],
    title = [],
    titleScripted = [],
    beforeTitle = [],
    whole = [];
  let files = [];
  for (let run = 0; run < Runs; run++) {
    // The reader's first visit: nothing kept from the last run. The
    // program keeps its own pace, with the fades of the start-up screen and
    // of the title (3 x 64 retraces at 70 Hz).
    const page = await firstVisit();
    await page.goto(url);
    await page.waitForFunction(
      (mode) => window.Module && Module.ziruvazi && mode in Module.ziruvazi.state.firstWaitAt,
      GraphicsMode,
      { timeout: 60000, polling: 20 },
    );
    const times = await page.evaluate(
      (mode) => ({ frame: Module.ziruvazi.state.firstFrameAt, title: Module.ziruvazi.state.firstWaitAt[mode] }),
      GraphicsMode,
    );
    firstFrame.push(times.frame);
    title.push(times.title);
    beforeTitle.push(await transferred(page, times.title));
    await page.waitForFunction(() => Module.ziruvazi.test.archiveState() === "here", null, {
      timeout: 60000,
      polling: 20,
    });
    files = await fetched(page, Infinity);
    whole.push(sum(files));
    await page.close();
    // A scripted page runs on the virtual clock: loading and the program's
    // own work, without the fades' waiting.
    const scripted = await openAt("shot:title");
    titleScripted.push(await scripted.evaluate(() => Module.ziruvazi.state.scriptUsedAt));
    await scripted.close();
  }
  console.log("\nwhat the browser fetched, headers included (the last run):");
  for (const [name, bytes] of files) console.log(`  ${name.padEnd(16)} ${kB(bytes).padStart(24)}`);
  const own = sum(files.filter(([name]) => !name.endsWith(".DAT")));
  console.log(`  ${"all but the archive".padEnd(16)} ${kB(own).padStart(24)}`);
  console.log(`  (the whole page stays within 750 KB while the archive takes at most ${kB(750000 - own)})`);
  console.log(`\nthe page in headless chromium, served precompressed on 127.0.0.1 (medians of ${Runs})`);
  row("bytes fetched before the title picture", kB(median(beforeTitle)), "(aim: at most 250 KB)");
  row("bytes fetched for the whole page, the screen-shot archive too", kB(median(whole)), "(aim: at most 750 KB)");
  row("page start to the first frame on the canvas", ms(median(firstFrame)), "(aim: at most 100 ms)");
  row(
    "page start to the title picture, at the program's pace",
    ms(median(title)),
    "(the fades of 3 x 64 retraces at 70 Hz take 2743 ms of it)",
  );
  row("page start to the title picture, fades not waited for", ms(median(titleScripted)), "(aim: under 1000 ms)");

  // The idle cost: the main thread's share while the reader only looks.
  const percent = (share) => (Number.isNaN(share) ? "n/a" : (share * 100).toFixed(1)).padStart(7) + " %";
  const idle = [
    ["at the main menu, the scroller on", "shot:title Enter", "(aim: at most 5 %)"],
    ["on an article page, nothing moving", "shot:title Enter Down Down Enter Enter", "(aim: under 1 %)"],
  ];
  for (const [where, keys, aim] of idle) {
    const page = await openAt(keys);
    const busy = await busyShare(page, IdleSeconds);
    row(`main thread busy ${where}, chromium's task time`, percent(busy.tasks), aim);
    row(`main thread busy ${where}, its processor time`, percent(busy.processor), aim);
    row(`the renderer's processor time, all threads, ${where}`, percent(busy.renderer), "(for scale)");
    await page.close();
  }
} finally {
  await chromium.close();
  server.close();
}
