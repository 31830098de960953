// SPDX-License-Identifier: MIT
// The page's folder served on 127.0.0.1 only, by http-server (from the
// folder the test set-up filled): a precompressed FILE.br or FILE.gz goes
// out in place of FILE with its Content-Encoding when the browser takes it.
import path from "node:path";
import { createRequire } from "node:module";

// Resolves to { server, url }; port 0 takes any free port.
export function serve(folder, modulesFolder, port = 0) {
  const require = createRequire(path.join(path.resolve(modulesFolder), "package.json"));
  const httpServer = require("http-server");
  const server = httpServer.createServer({
    root: path.resolve(folder),
    gzip: true,
    brotli: true,
    cache: -1,
    showDir: false,
    autoIndex: false,
    logFn: () => {},
  });
  return new Promise((resolve, reject) => {
    server.server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({ server, url: `http://127.0.0.1:${server.server.address().port}/` });
    });
  });
}
