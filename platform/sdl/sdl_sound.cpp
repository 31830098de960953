// SPDX-License-Identifier: MIT
// The PC speaker as a square wave on the sound device.
#include <atomic>
#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/sdl_machine.h"

namespace sdl {

namespace {

constexpr int SampleRate = 44100;
constexpr int16_t Loudness = 2500;

std::atomic<uint32_t> tone_hertz{0};
SDL_AudioDeviceID device = 0;
double phase = 0;  // in periods; only the audio callback touches it

void fill(void*, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<int16_t*>(stream);
    int count = bytes / 2;
    uint32_t hertz = tone_hertz.load();
    for (int i = 0; i < count; ++i) {
        if (hertz == 0) {
            samples[i] = 0;
            continue;
        }
        phase += static_cast<double>(hertz) / SampleRate;
        if (phase >= 1.0) phase -= static_cast<int>(phase);
        samples[i] = phase < 0.5 ? Loudness : -Loudness;
    }
}

bool speaker_tried = false;  // the device is opened once, at the first tone


}  // namespace

bool open_speaker() {
    if (device || speaker_tried) return device != 0;
    speaker_tried = true;
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{}, got{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) return false;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void close_speaker() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
}

}  // namespace sdl

// The sound device is opened at the first tone, so a run that never beeps
// keeps no audio running. Without a device the speaker is silent; nothing
// else changes.
void speaker_tone(uint32_t hertz) {
    sdl::open_speaker();
    sdl::tone_hertz.store(hertz);
}
void speaker_silence() { sdl::tone_hertz.store(0); }
