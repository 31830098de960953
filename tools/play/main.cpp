// SPDX-License-Identifier: MIT
// ziruvazi-play: the magazine on the headless machine, driven by a script
// (its command line in play_command.cpp). The program runs in DIR (default:
// here); shot:NAME writes NAME.png (and in text mode NAME.txt) into the
// shots folder (default: here), page:NAME the page in the PageBuffer as
// NAME.txt; --text-screens keeps each text screen the program leaves, and
// the last, as 01.txt, 02.txt, ...; --end-shot NAME writes the screen as the
// run ended as a shot NAME; the last text screen goes to stdout. A script file or standard input is
// read up to 16 MB. The exit
// status is the program's; 2 for a bad command line or script, 3 when a
// shot or page could not be written.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "codecs/cp437.h"
#include "tools/lib/output_file.h"
#include "tools/lib/png.h"
#include "tools/play/play_command.h"
#include "platform/common/installed_files.h"
#include "platform/common/printable_text.h"
#include "tools/lib/out_of_memory.h"

namespace {

std::string shots_folder = ".";
std::string text_screens_folder;  // empty: not kept
int text_screens_written = 0;
std::vector<std::string> last_text_screen;
bool failed_writing = false;

// Far more than any run needs; the reading stops there, so an endless
// stream (/dev/zero, a pipe that never closes its end) is refused.
constexpr size_t MaxScriptBytes = size_t(16) << 20;

// A script too long for a command line comes from a file, or from standard input ("-").
bool read_script_file(const std::string& path, std::string& script) {
    std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "ziruvazi-play: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (script.size() + got > MaxScriptBytes) {
            std::fprintf(stderr, "ziruvazi-play: %s: the script is longer than 16 MB\n", path.c_str());
            if (in != stdin) std::fclose(in);
            return false;
        }
        script.append(buffer, got);
    }
    const bool failed = std::ferror(in) != 0;
    if (in != stdin) std::fclose(in);
    if (failed) std::fprintf(stderr, "ziruvazi-play: cannot read %s\n", path.c_str());
    return !failed;
}

std::string absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char here[4096];
    if (!getcwd(here, sizeof here)) return path;
    return std::string(here) + "/" + path;
}

// A shot or page name names a file in the shots folder, nothing else.
bool plain_name(std::string_view name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\') return false;
    return true;
}

// The names in a message come from the script: shown escaped.
void fail(const std::string& what) {
    std::fprintf(stderr, "ziruvazi-play: %s\n", printable_text(what).c_str());
    failed_writing = true;
}

bool write_text_file(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    std::string error;
    if (write_output(path, text.data(), text.size(), OutputMode::Truncate, error)) return true;
    fail("cannot write " + error);
    return false;
}

// The text page as UTF-8 lines, up to the last row with content.
std::vector<std::string> text_screen() {
    std::vector<std::string> lines;
    for (const std::string& line : headless::text_lines()) lines.push_back(cp437_to_utf8(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void keep_text_screen() {
    last_text_screen = text_screen();
    if (text_screens_folder.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "%02d.txt", ++text_screens_written);
    write_text_file(text_screens_folder + "/" + name, last_text_screen);
}

void on_mode_change(uint8_t from_mode, uint8_t to_mode) {
    if (from_mode == TextMode && to_mode != TextMode) keep_text_screen();
}

void write_shot(const std::string& name) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb = headless::render_rgb(width, height);
    std::string error;
    std::string path = shots_folder + "/" + name;
    if (!write_rgb_png(path + ".png", width, height, rgb, error)) fail("cannot write " + error);
    if (headless::video_mode() == TextMode) write_text_file(path + ".txt", text_screen());
}

void write_page(const std::string& name) {
    std::vector<std::string> lines;
    for (int i = 1; i <= PageBuffer.line_count && i <= PageLineCapacity; ++i)
        lines.push_back(cp437_to_utf8(strip_colour_codes(PageBuffer.lines[i].view())));
    write_text_file(shots_folder + "/" + name + ".txt", lines);
}

void on_token(std::string_view kind, std::string_view name) {
    if (!plain_name(name)) {
        fail("not a plain file name: " + std::string(name));
        return;
    }
    if (kind == "shot") write_shot(std::string(name));
    if (kind == "page") write_page(std::string(name));
}

// Makes the folders the screens go to and enters the run's folder; false
// (with the reason on stderr) when the run's folder cannot be entered.
bool prepare_folders(const std::string& folder) {
    shots_folder = absolute(shots_folder);
    if (!text_screens_folder.empty()) text_screens_folder = absolute(text_screens_folder);
    for (const std::string& made : {shots_folder, text_screens_folder}) {
        std::error_code error;
        if (!made.empty()) std::filesystem::create_directories(made, error);
    }
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "ziruvazi-play: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// Plays the script on the headless machine and writes the last text screen
// on stdout; the run's status, 2 for a script it cannot play and 3
// when a screen could not be written.
int play(const std::string& script, const RunSettings& run, const std::string& end_shot) {
    headless::reset();
    std::string error;
    if (!headless::add_script(script, &error)) {
        std::fprintf(stderr, "ziruvazi-play: %s\n", printable_text(error).c_str());
        return 2;
    }
    headless::set_token_handler(on_token);
    headless::set_mode_change_handler(on_mode_change);

    int status = 0;
    try {
        status = magazine_main(run);
    } catch (const headless::ProcessEnded& ended) {
        status = ended.status;
    }

    if (!end_shot.empty()) on_token("shot", end_shot);
    if (headless::video_mode() == TextMode) keep_text_screen();
    for (const std::string& line : last_text_screen) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (failed_writing && status == 0) return 3;
    return status;
}

}  // namespace

int main(int argc, char** argv) try {
    ParsedArguments arguments;
    std::string problem;
    const ParseOutcome outcome = parse_arguments(PlayProgram.commands[0], argc, argv, arguments, problem);
    const bool one_script = arguments.operands.size() + arguments.given("script-file") == 1;
    if (outcome == ParseOutcome::Run && !one_script)
        problem = arguments.operands.empty() ? "needs a SCRIPT or --script-file"
                                             : "takes a SCRIPT or --script-file, not both";
    if (outcome != ParseOutcome::Run || !one_script) {
        const TextValues values{{"title", IssueTitle}};
        return finish_without_running(outcome == ParseOutcome::Run ? ParseOutcome::Usage : outcome, PlayProgram,
                                      nullptr, problem, values, std::string(IssueTitle) + " (" + IssueDate + ")");
    }
    auto value_of = [&](const char* name, std::string fallback) {
        const std::string* value = arguments.value(name);
        return value ? *value : fallback;
    };
    const std::string folder = value_of("dir", ""), end_shot = value_of("end-shot", "");
    const std::string script_file = value_of("script-file", "");
    std::string script = arguments.operands.empty() ? std::string() : arguments.operands[0];
    shots_folder = value_of("shots", shots_folder);
    text_screens_folder = value_of("text-screens", "");
    RunSettings run;
    run.pointer_selects = arguments.given("mouse");
    // As the window does: a folder without the archive shows the shots of
    // the one beside the program (or in its installed data folder).
    run.shot_archive_elsewhere = installed_file(ShotArchiveFileName);
    if (arguments.given("script-file") && !read_script_file(script_file, script)) return 2;
    if (!prepare_folders(folder)) return 2;
    return play(script, run, end_shot);
} catch (const std::bad_alloc&) {
    return report_out_of_memory("ziruvazi-play");
}
