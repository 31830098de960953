// SPDX-License-Identifier: MIT
// The page's frames: the rows the program changed wait here until the
// page's next frame, which comes from a timer set just after each frame of
// the display begins, no more often than the VGA's retraces. The browser's
// own animation frames come at those moments too, but each of them also
// runs the page's layout and paint, which cost several times what drawing
// the changed rows does (the canvas needs neither: it hands its frames to
// the display itself). So a few animation frames a second only tell the
// display's period and phase.

export const RetracesPerSecond = 70; // the VGA's: the page shows no more frames a second than it did
const SyncEveryMs = 1000;
const SyncFrames = 4;
const FrameDelayMs = 2; // after the display's frame begins: a timer a little early or late stays in the frame

// The rows waiting for the canvas, { first, last } (last not included),
// once rows first .. first + count - 1 changed too: one span that holds
// both.
export function mergeRows(pending, first, count) {
  const last = first + count;
  if (!pending) return { first, last };
  return { first: Math.min(first, pending.first), last: Math.max(last, pending.last) };
}

// The display's period and phase, from the whole span of a few animation
// frames: the shortest gap is about one frame of the display (a longer one
// missed some), and the span in whole frames gives it exactly. The page's
// tick is a whole number of display frames, at least a retrace long.
export function displayTick(times) {
  let shortest = Infinity;
  for (let i = 1; i < times.length; i++) shortest = Math.min(shortest, times[i] - times[i - 1]);
  const span = times[times.length - 1] - times[0];
  const period = span / Math.max(1, Math.round(span / shortest));
  if (!(shortest > 0) || !Number.isFinite(period)) return null;
  return period * Math.max(1, Math.round(1000 / RetracesPerSecond / period));
}

// Calls onFrame at the page's next frame after each ask (once however often
// it was asked meanwhile).
export function makeFrameTimer(onFrame) {
  const display = { frameAt: 0, tick: 1000 / 60, nextAt: -Infinity, syncedAt: -Infinity, syncing: false };
  let asked = false;
  function syncWithDisplay() {
    if (display.syncing || performance.now() - display.syncedAt < SyncEveryMs) return;
    display.syncing = true;
    const times = [];
    requestAnimationFrame(function counted(time) {
      times.push(time);
      if (times.length < SyncFrames) {
        requestAnimationFrame(counted);
        return;
      }
      const tick = displayTick(times);
      if (tick !== null) {
        display.tick = tick;
        display.frameAt = time;
      }
      display.syncedAt = performance.now();
      display.syncing = false;
    });
  }
  // The first page frame after `now`.
  function nextFrameAt(now) {
    const base = display.frameAt + FrameDelayMs;
    return base + (Math.floor((now - base) / display.tick) + 1) * display.tick;
  }
  function fire() {
    asked = false;
    onFrame();
  }
  return function ask() {
    if (asked) return;
    asked = true;
    syncWithDisplay();
    // A timer may fire a little before its time: the frame after it comes
    // a whole tick later.
    const now = performance.now();
    display.nextAt = nextFrameAt(Math.max(now, display.nextAt + display.tick / 2));
    setTimeout(fire, display.nextAt - now);
  };
}
