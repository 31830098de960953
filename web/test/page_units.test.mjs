// SPDX-License-Identifier: MIT
// The page's own reckoning, without a browser: the rows that wait for the
// canvas, the display's tick, and the reading of an address.
//   node --test page_units.test.mjs
import assert from "node:assert/strict";
import { test } from "node:test";

import { readAddress } from "../address.js";
import { displayTick, mergeRows } from "../frames.js";

test("the rows waiting for the canvas take in every row changed since the last frame", () => {
  const cases = [
    // pending, first, count, waiting after
    [null, 5, 3, { first: 5, last: 8 }],
    [{ first: 10, last: 20 }, 0, 5, { first: 0, last: 20 }], // above, apart
    [{ first: 10, last: 20 }, 30, 10, { first: 10, last: 40 }], // below, apart
    [{ first: 10, last: 20 }, 12, 3, { first: 10, last: 20 }], // inside
    [{ first: 10, last: 20 }, 5, 30, { first: 5, last: 35 }], // around
    [{ first: 10, last: 20 }, 20, 1, { first: 10, last: 21 }], // the next row
    [{ first: 0, last: 400 }, 399, 1, { first: 0, last: 400 }],
  ];
  for (const [pending, first, count, waiting] of cases)
    assert.deepEqual(mergeRows(pending, first, count), waiting, `${JSON.stringify(pending)} + ${first}, ${count}`);
});

test("the page's tick is whole display frames, at least a retrace of 70 a second", () => {
  const frames = (period, count, missed = []) => {
    const times = [];
    for (let i = 0, at = 1000; times.length < count; i++, at += period) if (!missed.includes(i)) times.push(at);
    return times;
  };
  const near = (value, expected) => Math.abs(value - expected) < 1e-9;
  assert.ok(near(displayTick(frames(1000 / 60, 4)), 1000 / 60)); // 60 Hz: every frame
  assert.ok(near(displayTick(frames(1000 / 60, 4, [1])), 1000 / 60)); // a missed frame changes nothing
  assert.ok(near(displayTick(frames(1000 / 144, 4)), (2 * 1000) / 144)); // 144 Hz: every second frame
  assert.ok(near(displayTick(frames(1000 / 75, 4)), 1000 / 75)); // 75 Hz, just above 70
  assert.equal(displayTick([5, 5, 5, 5]), null); // no time passed: nothing learnt
});

test("an address names a menu path, a page's screenful or a release, or is refused", () => {
  const cases = [
    ["", null],
    ["#", null],
    ["#m=3.1", { path: [3, 1], screen: 0 }],
    ["#m=3.1&p=2", { path: [3, 1], screen: 2 }],
    ["#release=Ashen%20Crown%20Saga", { release: "Ashen Crown Saga", screen: 0 }],
    ["#release=ashen%20crown%20saga&p=3", { release: "ashen crown saga", screen: 3 }],
    // Names the magazine cannot hold are the program's to refuse, as it
    // refuses any name no menu lists.
    ["#release=%F0%9F%98%80abc", { release: "\u{1F600}abc", screen: 0 }],
    ["#release=" + "x".repeat(300), { release: "x".repeat(300), screen: 0 }],
  ];
  for (const [hash, link] of cases) assert.deepEqual(readAddress(hash), link, hash);
  const refused = [
    "#m=1..2",
    "#m=1.2&p=x",
    "#m=32",
    "#m=1.2.3.4.5.6.7",
    "#q=1",
    "#release=",
    "#release=a%0Ab",
    "#release=a&m=1",
    "#p=2",
  ];
  for (const hash of refused) assert.ok(readAddress(hash).refused, `${hash} is refused`);
});
