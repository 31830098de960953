// SPDX-License-Identifier: MIT
// The program's code and script, asked for the moment the page starts
// (this module imports nothing, so it runs as soon as it is here): the code
// is compiled while it arrives, and the loading indicator counts its bytes
// as the README counts them. The rest of the page takes the compiled code
// from here.
const BytesPerKB = 1000;

// The program's files as the build named them, on the page's root element
// (this may run before the page's body is there).
const files = document.documentElement.dataset;

let received = 0; // bytes of the program's code so far
const kilobytes = (bytes) => Math.round(bytes / BytesPerKB);
function showLoading() {
  const loading = document.getElementById("loading");
  if (!loading) return;
  const total = Number(files.programBytes) || 0;
  loading.textContent = total
    ? `Loading the magazine\u2026 ${kilobytes(Math.min(received, total))} of ${kilobytes(total)} KB`
    : `Loading the magazine\u2026 ${kilobytes(received)} KB`;
}
export function loadingFailed(why) {
  document.getElementById("loading").textContent = "The magazine could not be loaded: " + why;
  console.error("ziruvazi: the program could not be loaded: " + why);
}

// The program's code, compiled while it arrives, counting the bytes.
function fetchProgram() {
  return fetch(files.wasm, { credentials: "same-origin", mode: "cors" }).then((response) => {
    if (!response.ok) throw new Error(`${files.wasm}: HTTP ${response.status}`);
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received += value.length;
        showLoading();
        controller.enqueue(value);
      },
    });
    return WebAssembly.compileStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }));
  });
}
function loadScript(name) {
  return new Promise((resolve, reject) => {
    const element = document.createElement("script");
    element.src = name;
    element.onload = resolve;
    element.onerror = () => reject(new Error(name + " did not load"));
    document.head.appendChild(element);
  });
}

showLoading();
// Until the page's body is here, the indicator waits for it.
document.addEventListener("DOMContentLoaded", showLoading);
// The compiled code, once the script that runs it is here too.
export const programLoaded = Promise.all([fetchProgram(), loadScript(files.program)]).then(([compiled]) => compiled);
