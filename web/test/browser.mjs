// SPDX-License-Identifier: MIT
// Starts Debian's chromium through playwright-core: headless, no network
// services of its own, a fresh empty profile; no browser is downloaded.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

// playwright-core lives in the node_modules folder the test set-up filled.
export function loadPlaywright(modulesFolder) {
  const require = createRequire(path.join(path.resolve(modulesFolder), "package.json"));
  return require("playwright-core");
}

export const ChromiumArguments = [
  "--headless",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// Resolves to { context (a persistent one), profile, close() }; `device`
// may set the viewport and ask for a touch screen (hasTouch, isMobile). The
// page's service worker is kept out (it would take the page's requests out
// of the tests' hands) unless `device` lets it in (serviceWorkers: "allow").
export async function launchChromium(playwright, executablePath, device = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "ziruvazi-chromium-"));
  const args = [...ChromiumArguments];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args,
    acceptDownloads: true,
    viewport: { width: 960, height: 760 },
    serviceWorkers: "block",
    ...device,
  });
  return {
    context,
    profile,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}
