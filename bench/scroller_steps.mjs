// SPDX-License-Identifier: MIT
// The scroller's steps a second from samples [ms, left] of the strip's
// leftmost column (-1: not seen). The strip's position is `left` less the
// smallest `left` seen (the strip reaches column 0 on every sweep; a sample
// that misses the edge by a step or two costs a step or two). Each sample's
// phase on the round trip of 202 steps is the one of the two possible that
// is the shortest step forward from the last. The same reckoning as
// scroller_steps.awk, for the page's bench.
const RoundTrip = 202, Rightmost = 101;

function forward(phase, position) {
  const a = (position - phase + 2 * RoundTrip) % RoundTrip;
  const b = (RoundTrip - position - phase + 2 * RoundTrip) % RoundTrip;
  return Math.min(a, b);
}

export function stepsPerSecond(samples) {
  const seen = samples.filter(([, left]) => left >= 0);
  if (seen.length < 2) return null;
  const lefts = seen.map(([, left]) => left);
  const lo = Math.min(...lefts), hi = Math.max(...lefts);
  if (hi - lo < Rightmost - 6 || hi - lo > Rightmost) return null;
  const first = lefts[0] - lo, second = lefts[1] - lo;
  let phase = forward(first, second) <= forward((RoundTrip - first) % RoundTrip, second) ? first : (RoundTrip - first) % RoundTrip;
  let total = 0;
  for (let i = 1; i < seen.length; i++) {
    const step = forward(phase, lefts[i] - lo);
    phase = (phase + step) % RoundTrip;
    total += step;
  }
  return total / ((seen[seen.length - 1][0] - seen[0][0]) / 1000);
}
