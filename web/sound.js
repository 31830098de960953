// SPDX-License-Identifier: MIT
// The PC speaker: a square wave through Web Audio. Browsers let a page
// sound only after the reader has pressed or clicked, so the sound starts
// at the first press; a tone set before then sounds from there.
const Loudness = 0.08;

export function makeSpeaker() {
  let audio = null,
    oscillator = null,
    loudness = null,
    toneHertz = 0;
  function tone(hertz) {
    toneHertz = hertz;
    if (!audio) return;
    const now = audio.currentTime;
    if (hertz > 0) oscillator.frequency.setValueAtTime(hertz, now);
    loudness.gain.setValueAtTime(hertz > 0 ? Loudness : 0, now);
  }
  function start() {
    if (audio) {
      if (audio.state === "suspended") audio.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();
    oscillator.type = "square";
    loudness = audio.createGain();
    loudness.gain.value = 0;
    oscillator.connect(loudness).connect(audio.destination);
    oscillator.start();
    tone(toneHertz);
  }
  return { start, tone, state: () => ({ audio: audio ? audio.state : "none", hertz: toneHertz }) };
}
