// SPDX-License-Identifier: MIT
// The page's scripts checked as the house keeps them: eslint's recommended
// rules (and a few of the house's own) find no fault, and prettier finds
// nothing to change in their layout (120 columns). Prints each finding;
// exits 1 on any.
//   node check_scripts.mjs --modules NODE_MODULES_DIR [--write]   (--write: lay them out)
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.dirname(here);
const at = process.argv.indexOf("--modules");
if (at < 0 || at + 1 >= process.argv.length) throw new Error("--modules is missing");
const write = process.argv.includes("--write");
const require = createRequire(path.join(path.resolve(process.argv[at + 1]), "package.json"));
const { ESLint } = require("eslint");
const recommended = require("@eslint/js").configs.recommended;
const globals = require("globals");
const prettier = require("prettier");

// The page's own scripts run in the browser (the painter also in a worker,
// the service worker in its own scope); the tests and the bench in node.
const PageScripts = fs.readdirSync(web).filter((name) => name.endsWith(".js"));
const TestScripts = fs.readdirSync(here).filter((name) => name.endsWith(".mjs"));
export const LayoutOptions = { printWidth: 120, trailingComma: "all" };

const eslint = new ESLint({
  cwd: web,
  overrideConfigFile: true,
  overrideConfig: [
    recommended,
    {
      languageOptions: { ecmaVersion: 2024, sourceType: "module" },
      rules: {
        "no-use-before-define": ["error", { functions: false, classes: true, variables: true }],
        "no-var": "error",
        "prefer-const": "error",
        eqeqeq: ["error", "always"],
        "no-shadow": "error",
        "no-unused-vars": ["error", { caughtErrors: "none" }],
      },
    },
    { files: ["*.js"], languageOptions: { globals: { ...globals.browser, ...globals.worker } } },
    { files: ["service_worker.js"], languageOptions: { sourceType: "script", globals: globals.serviceworker } },
    // The tests' functions evaluated in the page name the program's Module;
    // their main part, at the end, defines what their functions use.
    {
      files: ["test/*.mjs"],
      languageOptions: { globals: { ...globals.node, ...globals.browser, Module: "readonly" } },
      rules: {
        "no-use-before-define": ["error", { functions: false, classes: true, variables: false }],
        "no-shadow": "off",
      },
    },
  ],
});

let findings = 0;
const files = [...PageScripts, ...TestScripts.map((name) => path.join("test", name))];
for (const result of await eslint.lintFiles(files)) {
  for (const message of result.messages) {
    findings++;
    console.error(`${path.relative(web, result.filePath)}:${message.line}:${message.column}: ${message.message}`);
  }
}
for (const name of files) {
  const file = path.join(web, name);
  const source = fs.readFileSync(file, "utf8");
  const options = { ...LayoutOptions, filepath: file };
  if (await prettier.check(source, options)) continue;
  if (write) {
    fs.writeFileSync(file, await prettier.format(source, options));
    console.log(`${name}: laid out`);
  } else {
    findings++;
    console.error(`${name}: not laid out as prettier lays it out (check_scripts.mjs --write lays it out)`);
  }
}
if (findings) process.exit(1);
console.log(
  `${files.length} scripts of the page and its tests: no finding of eslint, laid out as prettier lays them out`,
);
