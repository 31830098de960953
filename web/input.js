// SPDX-License-Identifier: MIT
// The reader's input: keys from the keyboard or the on-screen keypad, and
// presses on the canvas. A press is { key, code, alt, ctrl, shift } in the
// browser's names; the program turns it into the PC's key bytes.

export function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
}

// The browser keeps its own shortcuts (with Ctrl or Meta, Ctrl+C its copy
// among them, and F5, F11, F12); the break key is Ctrl+Break or
// Ctrl+Pause. Every other key belongs to the magazine and must not move
// the page's focus or scroll it.
export function browserKeeps(event) {
  if (event.metaKey) return true;
  if (event.ctrlKey && event.key !== "Pause" && event.key !== "Cancel") return true;
  return event.key === "F5" || event.key === "F11" || event.key === "F12";
}

export function listenForKeys(onKey) {
  window.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLButtonElement && (event.key === "Enter" || event.key === " ")) return;
    if (event.altKey && event.key === "Enter") {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (browserKeeps(event)) return;
    event.preventDefault();
    onKey({ key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey, shift: event.shiftKey });
  });
}

// The on-screen keypad: each key is the keyboard's key, nothing else; a
// press never moves the focus, scrolls or zooms the page. The full-screen
// key acts on its click, the moment a browser lets a touch ask for the
// full screen.
export function listenToKeypad(keypad, onKey) {
  for (const button of keypad.querySelectorAll("button")) {
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      button.classList.add("pressed");
      button.setPointerCapture(event.pointerId);
      if (button.dataset.key)
        onKey({ key: button.dataset.key, code: button.dataset.code, alt: false, ctrl: false, shift: false });
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
      button.addEventListener(end, () => button.classList.remove("pressed"));
    button.addEventListener("click", (event) => {
      event.preventDefault();
      if (button.dataset.action === "full-screen") toggleFullScreen();
    });
  }
}

// A press on the canvas, with its place on the 320x200 graphics page (or
// nowhere: 65535, 65535). The first touch tells the page that it is used
// by touch. A double click with the mouse switches to full screen; two
// quick taps never do (tapping through the screen shots would).
export function listenToCanvas(canvas, { showsGraphics, onPress, onFirstTouch }) {
  let touched = false,
    lastPointer = "mouse";
  canvas.addEventListener("pointerdown", (event) => {
    lastPointer = event.pointerType;
    if (event.pointerType === "mouse" && event.button !== 0) return;
    event.preventDefault();
    canvas.focus();
    if (event.pointerType === "touch" && !touched) {
      touched = true;
      onFirstTouch();
    }
    const box = canvas.getBoundingClientRect();
    const across = (event.clientX - box.left) / box.width,
      down = (event.clientY - box.top) / box.height;
    const onPicture = showsGraphics() && across >= 0 && across < 1 && down >= 0 && down < 1;
    onPress(onPicture ? { x: Math.floor(across * 320), y: Math.floor(down * 200) } : { x: 65535, y: 65535 });
  });
  canvas.addEventListener("dblclick", () => {
    if (lastPointer === "mouse") toggleFullScreen();
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  return { touched: () => touched };
}
