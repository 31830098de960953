// Bench of the web page (figures, not a test): the bytes a reader's browser
// fetches, and the time from the page's start to the title picture in
// headless chromium.
//   node bench_page.mjs --web DIR --modules NODE_MODULES_DIR --chromium PATH
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { launchChromium, loadPlaywright } from "./browser.mjs";
import { serve } from "./static_server.mjs";

const GraphicsMode = 0x13;
const Runs = 3;

function option(name) {
  const at = process.argv.indexOf("--" + name);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`--${name} is missing`);
  return process.argv[at + 1];
}
const web = option("web"), modules = option("modules"), chromiumPath = option("chromium");

const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(8) + " KiB";
let total = 0, totalGzip = 0;
console.log("transfer size of " + web + " (as served, and gzip -9 for a server that compresses):");
for (const name of fs.readdirSync(web).sort()) {
  const bytes = fs.readFileSync(path.join(web, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalGzip += packed;
  console.log(`  ${name.padEnd(16)} ${kb(bytes.length)}  ${kb(packed)}`);
}
console.log(`  ${"total".padEnd(16)} ${kb(total)}  ${kb(totalGzip)}   (aim: at most 1536 KiB)`);

const playwright = loadPlaywright(modules);
const { server, url } = await serve(web);
const chromium = await launchChromium(playwright, chromiumPath);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  const firstFrame = [], title = [], titleScripted = [];
  for (let run = 0; run < Runs; run++) {
    // The reader's page: the program keeps its own pace, with the fades of
    // the start-up screen and of the title (3 x 64 retraces at 70 Hz).
    const page = await chromium.context.newPage();
    await page.goto(url);
    await page.waitForFunction((mode) => window.Module && Module.ziruvazi && mode in Module.ziruvazi.firstWaitAt,
                               GraphicsMode, { timeout: 60000, polling: 20 });
    const times = await page.evaluate((mode) => ({ frame: Module.ziruvazi.firstFrameAt,
                                                   title: Module.ziruvazi.firstWaitAt[mode] }), GraphicsMode);
    firstFrame.push(times.frame);
    title.push(times.title);
    await page.close();
    // A scripted page runs on the virtual clock: loading and the program's
    // own work, without the fades' waiting.
    const scripted = await chromium.context.newPage();
    await scripted.goto(url + "?script=shot:title");
    await scripted.waitForFunction(() => window.Module && Module.ziruvazi && Module.ziruvazi.scriptUsedUp,
                                   null, { timeout: 60000, polling: 5 });
    titleScripted.push(await scripted.evaluate(() => Module.ziruvazi.scriptUsedAt));
    await scripted.close();
  }
  const ms = (value) => value.toFixed(0).padStart(6) + " ms";
  console.log(`page start to the first frame on the canvas:       ${ms(median(firstFrame))}  (median of ${Runs})`);
  console.log(`page start to the title picture, at the program's pace: ${ms(median(title))}  (the fades of 3 x 64 retraces at 70 Hz take 2743 ms of it)`);
  console.log(`page start to the title picture, fades not waited for:  ${ms(median(titleScripted))}  (aim: under 1000 ms)`);
} finally {
  await chromium.close();
  server.close();
}
