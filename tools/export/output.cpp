// SPDX-License-Identifier: MIT
// Writing into the export folder, the text forms of pages and titles, and
// the progress lines on the terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "tools/export/export.h"
#include "codecs/cp437.h"
#include "tools/lib/output_file.h"
#include "tools/lib/indexed_from_rgb.h"
#include "tools/lib/png.h"

// Puts finished files into output_folder, turns CP437 lines into UTF-8 text and reports how the
// run goes. A file is first written under a temporary name and then renamed, so its final name is
// not touched until the contents are complete. The writers end a failed write by throwing
// ExportStopped, while report_failure only counts and prints, so the caller can carry on.
// output_folder has to be set before the first write, as both the temporary and the final path
// start with it.
std::string output_folder;
int failures = 0;

namespace {

int progress_total = 0;
int progress_done = 0;

// The temporary file lies in the output folder itself, so the rename stays within one folder. For
// process 42, "a.png" becomes ".export-42-a.png".
std::string temporary_name(const std::string& name) {
    return output_folder + "/.export-" + std::to_string(getpid()) + "-" + name;
}

[[noreturn]] void stop(const std::string& reason) {
    throw ExportStopped{"cannot write " + output_folder + "/" + reason};
}

// The finished file takes the place of the old one in a single step.
void put_in_place(const std::string& temporary, const std::string& name) {
    const std::string final_path = output_folder + "/" + name;
    if (std::rename(temporary.c_str(), final_path.c_str()) != 0) {
        // std::remove may change errno, so the rename's code is saved first.
        const int code = errno;
        std::remove(temporary.c_str());
        stop(name + ": " + std::strerror(code));
    }
}

// The layer's message names the temporary file; the reader knows the file by its name.
std::string reason_for(const std::string& name, const std::string& temporary, const std::string& error) {
    // For example, the temporary path followed by ": disk full" becomes "a.png: disk full"; a
    // message that starts otherwise gets the name put before it.
    return error.rfind(temporary, 0) == 0 ? name + error.substr(temporary.size()) : name + ": " + error;
}

}  // namespace

bool write_output_file(const std::string& name, std::string_view contents) {
    const std::string temporary = temporary_name(name);
    std::string error;
    if (!write_output(temporary, contents.data(), contents.size(), OutputMode::Replace, error))
        stop(reason_for(name, temporary, error));
    put_in_place(temporary, name);
    return true;
}

bool write_output_png(const std::string& name, int width, int height, const std::vector<uint8_t>& rgb) {
    const std::string temporary = temporary_name(name);
    std::remove(temporary.c_str());
    std::string error;
    IndexedImage indexed;
    // The indexed form is written when indexed_from_rgb succeeds, the plain RGB form otherwise.
    const bool png_written = indexed_from_rgb(width, height, rgb, indexed)
                                 ? write_indexed_png(temporary, indexed, error)
                                 : write_rgb_png(temporary, width, height, rgb, error);
    if (!png_written) stop(reason_for(name, temporary, error));
    put_in_place(temporary, name);
    return true;
}

std::string export_text(std::string_view cp437_line) {
    std::string text;
    size_t start = 0;
    // The loop runs one step past the end so that the piece after the last tab is converted too:
    // "a\tb" gives "a" and a tab at i = 1, then "b" at i = 3.
    for (size_t i = 0; i <= cp437_line.size(); ++i) {
        if (i < cp437_line.size() && cp437_line[i] != '\t') continue;
        text += cp437_to_utf8(cp437_line.substr(start, i - start));
        if (i < cp437_line.size()) text += '\t';
        start = i + 1;
    }
    return text;
}

std::string text_file(const std::vector<std::string>& utf8_lines) {
    std::string text;
    for (const std::string& line : utf8_lines) text += line + "\n";
    return text;
}

std::string page_text() {
    std::vector<std::string> lines;
    // Lines count from 1, and the second bound holds even if line_count exceeds the capacity.
    for (int n = 1; n <= PageBuffer.line_count && n <= PageLineCapacity; ++n)
        lines.push_back(export_text(strip_colour_codes(PageBuffer.lines[n].view())));
    return text_file(lines);
}

std::string plain_title(std::string_view cp437) { return export_text(strip_colour_codes(cp437)); }

void set_progress_total(int total) { progress_total = total; }

void report_progress(const std::string& what) {
    ++progress_done;
    // The done count is padded to the width of the total, as in "[  7/120]".
    const int width = static_cast<int>(std::to_string(progress_total).size());
    std::printf("[%*d/%d] %s\n", width, progress_done, progress_total, what.c_str());
    std::fflush(stdout);
}

int progress_done_count() { return progress_done; }
int progress_total_count() { return progress_total; }

void report_failure(const std::string& what) {
    ++failures;
    std::fprintf(stderr, "ziruvazi-export: %s\n", what.c_str());
}
