// SPDX-License-Identifier: MIT
// Extract: the shown release page, review included, saved as a plain text
// file named after the release, confirmed by two beeps.
#include <string>

#include "pages/pages.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "shell/files.h"

namespace {

// Characters DOS takes badly in a name, and anything that would lead the
// file out of the current directory or that a host takes badly in a name (a
// path separator, a control byte): the magazine passed those on as they were.
bool replaced_in_file_name(uint8_t c) {
    switch (c) {
        case ' ':
        case '"':
        case '&':
        case ',':
        case '.':
        case ':':
        case ';':
        case '/':
        case '\\': return true;
        default: return c < 0x20 || c == 0x7F;
    }
}

void confirm_by_sound() {
    delay_ms(200);
    speaker_tone(1000);
    delay_ms(100);
    speaker_silence();
    delay_ms(100);
    speaker_tone(500);
    delay_ms(100);
    speaker_silence();
    delay_ms(200);
}

}  // namespace

std::string review_file_name(std::string_view release_name) {
    std::string name(release_name.substr(0, 8));
    for (char& c : name)
        if (replaced_in_file_name(static_cast<uint8_t>(c))) c = '_';
    return name + ".REV";
}

void extract_review() {
    if (CurrentRelease.name.empty()) return;  // only a release page can be extracted
    const std::string name = review_file_name(CurrentRelease.name.view());
    DosFile file;
    must(file_create(file, name.c_str()));
    for (uint16_t n = 1; n <= PageBuffer.line_count && n <= PageLineCapacity; ++n) {
        const std::string line = strip_colour_codes(PageBuffer.lines[n].view()) + "\r\n";
        must(file_write(file, line.data(), static_cast<uint32_t>(line.size())));
    }
    must(file_close(file));
    confirm_by_sound();
    offer_file_to_reader(host_file_name(name).c_str());
}
