// SPDX-License-Identifier: MIT
// Bench of the page's pace (figures, not a test): in headless chromium, the
// reader's page on its main menu with the scroller on: the scroller's steps
// a second, read off the graphics page at every animation frame.
//   node page_pace.mjs --web DIR --modules NODE_MODULES_DIR --chromium PATH [--seconds N]
import { launchChromium, loadPlaywright } from "../web/test/browser.mjs";
import { serve } from "../web/test/static_server.mjs";
import { stepsPerSecond } from "./scroller_steps.mjs";

const GraphicsMode = 0x13;

function option(name, fallback) {
  const at = process.argv.indexOf("--" + name);
  if (at < 0 || at + 1 >= process.argv.length) {
    if (fallback !== undefined) return fallback;
    throw new Error(`--${name} is missing`);
  }
  return process.argv[at + 1];
}
const web = option("web"), modules = option("modules"), chromiumPath = option("chromium");
const seconds = Number(option("seconds", "10"));

const playwright = loadPlaywright(modules);
const { server, url } = await serve(web, modules);
const chromium = await launchChromium(playwright, chromiumPath);
try {
  const page = await chromium.context.newPage();
  await page.goto(url);
  await page.waitForFunction((mode) => window.Module && Module.ziruvazi && mode in Module.ziruvazi.firstWaitAt,
                             GraphicsMode, { timeout: 60000, polling: 20 });
  await page.keyboard.press("Space");
  await page.waitForTimeout(2000);  // the title fades out, the menu comes up
  // The strip's leftmost column on screen row 4: its colours are the yellow
  // ramp, palette entries 101..112, which nothing else on the menu uses.
  const samples = await page.evaluate((milliseconds) => new Promise((done, fail) => {
    const samples = [];
    const end = performance.now() + milliseconds;
    function look(now) {
      try {
        const row = Module._ziruvazi_frame_buffer() + 4 * 320;
        const left = Module.HEAPU8.subarray(row, row + 320).findIndex((index) => index >= 101 && index <= 112);
        samples.push([now, left]);
      } catch (error) {
        fail(error);
        return;
      }
      if (now < end) requestAnimationFrame(look);
      else done(samples);
    }
    requestAnimationFrame(look);
  }), seconds * 1000);
  const steps = stepsPerSecond(samples);
  console.log(`page: scroller steps a second on the main menu: ${steps === null ? "-" : steps.toFixed(1)}`);
  await page.close();
} finally {
  await chromium.close();
  server.close();
}
