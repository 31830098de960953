// SPDX-License-Identifier: MIT
// The address names a place in the issue: #m=3.1 a menu path (the items
// chosen from the main menu down, then the highlighted one), &p=2 the
// screenful of the page it opens, or #release=NAME a release's page (in any
// case). The program walks there with a reader's keys; here the address is
// only read as numbers and a name, and its words are never put into the
// page as markup. The address then follows the reader.

const MenuItems = 31;
const PathLength = 6;
const AddressEveryMs = 200;

// The link the address names: { path, screen } or { release, screen }; null
// for none. An address the page cannot read is { refused: why }.
export function readAddress(hash) {
  if (!hash || hash === "#") return null;
  const refuse = (why) => ({ refused: why });
  const fields = new URLSearchParams(hash.slice(1));
  for (const name of fields.keys())
    if (!["m", "p", "release"].includes(name)) return refuse(`no part is named "${name}"`);
  let screen = 0;
  if (fields.has("p")) {
    if (!/^[1-9][0-9]?$/.test(fields.get("p"))) return refuse("p is a screenful's number from 1");
    screen = Number(fields.get("p"));
  }
  if (fields.has("release")) {
    const name = fields.get("release");
    if (fields.has("m")) return refuse("a release or a menu path, not both");
    // The program refuses a name it cannot hold as it refuses any name no
    // menu lists.
    if (!name || [...name].some((c) => c < " ")) return refuse("no release name");
    return { release: name, screen };
  }
  if (!fields.has("m")) return refuse("no menu path");
  const path = fields.get("m").split(".");
  if (path.length > PathLength || !path.every((item) => /^[1-9][0-9]?$/.test(item) && Number(item) <= MenuItems))
    return refuse(`a menu path is up to ${PathLength} item numbers from 1 to ${MenuItems}, joined by dots`);
  return { path: path.map(Number), screen };
}

// The address as the reader moves: browsers allow only so many address
// changes a second, so it follows a moment later.
export function makeAddressFollower() {
  let timer = null,
    address = null;
  function write() {
    timer = null;
    if (address !== null && address !== window.location.hash)
      history.replaceState(history.state, "", window.location.pathname + window.location.search + address);
  }
  return {
    // path: "3.1.2" or "" (outside the menus); screen: 0 at a menu item.
    follow(path, screen) {
      address = path ? "#m=" + path + (screen ? "&p=" + screen : "") : "";
      if (timer === null) timer = setTimeout(write, AddressEveryMs);
    },
    // A run read again starts from the start.
    clear() {
      address = "";
      write();
    },
  };
}
