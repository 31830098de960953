// SPDX-License-Identifier: MIT
// The words of the screen the reader sees: said by the live region to a
// screen reader, and shown as real text in the text view below the screen
// (where a phone held upright has room for it), which the reader can
// scroll and zoom. A polite status line above them says what the page
// itself has to say (a link it cannot follow), until the reader taps it.

export function makeWords(live, view, status) {
  status.addEventListener("click", () => {
    status.hidden = true;
  });
  return {
    say(text) {
      if (live.textContent !== text) live.textContent = text;
      if (view.textContent !== text) {
        view.textContent = text;
        view.scrollTop = 0;
      }
    },
    said: () => live.textContent,
    // The page's own message; "" hides the line.
    tell(text) {
      status.textContent = text;
      status.hidden = text === "";
    },
    clear() {
      this.say("");
      this.tell("");
    },
  };
}
