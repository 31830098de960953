// SPDX-License-Identifier: MIT
// The page's folder served on 127.0.0.1 only, by http-server (from the
// folder the test set-up filled): a precompressed FILE.br or FILE.gz goes
// out in place of FILE with its Content-Encoding when the browser takes it,
// and every file with the headers the folder's `_headers` file gives it
// (the form static hosts read), so that the tests and `make web-serve` see
// what a deployment sends.
//   node static_server.mjs --web DIR --modules NODE_MODULES_DIR [--port PORT]
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

// [{ pattern, headers: { name: value } }] in the file's order; a pattern's
// "*" stands for any characters.
export function readHeadersFile(file) {
  const blocks = [];
  if (!fs.existsSync(file)) return blocks;
  for (const line of fs.readFileSync(file, "utf8").split("\n")) {
    if (line.trim() === "" || line.trimStart().startsWith("#")) continue;
    if (!/^\s/.test(line)) {
      const pattern = new RegExp("^" + line.trim().split("*").map(literal).join(".*") + "$");
      blocks.push({ pattern, headers: {} });
    } else if (blocks.length) {
      const colon = line.indexOf(":");
      if (colon > 0) blocks[blocks.length - 1].headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
  }
  return blocks;
}
function literal(text) {
  return text.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");
}

// The headers of one path: those of every block that matches it.
export function headersFor(blocks, pathname) {
  const headers = {};
  for (const block of blocks) if (block.pattern.test(pathname)) Object.assign(headers, block.headers);
  return headers;
}

// Resolves to { server, url }; port 0 takes any free port.
export function serve(folder, modulesFolder, port = 0) {
  const require = createRequire(path.join(path.resolve(modulesFolder), "package.json"));
  const httpServer = require("http-server");
  const blocks = readHeadersFile(path.join(folder, "_headers"));
  const pathOf = (url) => decodeURIComponent(new URL(url, "http://host").pathname);
  const server = httpServer.createServer({
    root: path.resolve(folder),
    gzip: true,
    brotli: true,
    // The headers file's Cache-Control, which http-server sets itself.
    cache: (pathname) => headersFor(blocks, pathname)["Cache-Control"] || "no-cache",
    showDir: false,
    autoIndex: false,
    logFn: () => {},
    before: [
      (request, response) => {
        const pathname = pathOf(request.url);
        if (pathname === "/_headers") {
          response.statusCode = 404;
          response.end();
          return;
        }
        for (const [name, value] of Object.entries(headersFor(blocks, pathname)))
          if (name !== "Cache-Control") response.setHeader(name, value);
        response.emit("next");
      },
    ],
  });
  return new Promise((resolve, reject) => {
    server.server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({ server, url: `http://127.0.0.1:${server.server.address().port}/` });
    });
  });
}

// `make web-serve`: the page until Ctrl+C.
if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const option = (name, fallback) => {
    const at = process.argv.indexOf("--" + name);
    if (at >= 0 && at + 1 < process.argv.length) return process.argv[at + 1];
    if (fallback === undefined) throw new Error(`--${name} is missing`);
    return fallback;
  };
  const { url } = await serve(option("web"), option("modules"), Number(option("port", "8093")));
  console.log(`the magazine at ${url} (Ctrl+C stops)`);
}
