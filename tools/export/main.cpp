// SPDX-License-Identifier: MIT
// ziruvazi-export DIR: the whole issue as text and pictures for archives.
//
// The magazine runs on the headless machine in a working folder of its own
// (made under $TMPDIR, or /tmp), so its working files ZIRUVAZI.IDX and
// ZIRUVAZI.TXT are written and removed there, never in the reader's folder;
// only DIR receives files. The issue is the one built into this program; the
// issue's screen-shot archive is taken from the current folder when it
// is there, else from beside this program or its data folder, else the shots
// are off, as they are for a reader without the archive.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <set>
#include <string>

#include "menus/menus.h"
#include "platform/common/installed_files.h"
#include "platform/headless/headless.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "tools/export/export.h"
#include "tools/export/export_command.h"
#include "codecs/cp437.h"
#include "tools/lib/out_of_memory.h"

namespace fs = std::filesystem;

namespace {

TextValues export_text_values() {
    return {{"title", IssueTitle}, {"archive", ShotArchiveFileName}, {"places", installed_folders_text()}};
}

// stat follows symbolic links, so a link to a file counts as one. A folder, or a path that cannot
// be looked up, gives false.
bool regular_file(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The archive the magazine would find: the current folder's, else the one
// installed with the program. Empty when there is none.
std::string find_shot_archive(const std::string& here) {
    // The caller passes an absolute folder. The path becomes the target of a link inside the
    // working folder, where a relative one would be resolved from the wrong place.
    const std::string path = here + "/" + ShotArchiveFileName;
    return regular_file(path) ? path : installed_file(ShotArchiveFileName);
}

// An empty TMPDIR counts as unset. mkdtemp replaces the six X in the string itself, so the pattern
// is also the result. An empty return means failure.
std::string make_working_folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ziruvazi-export-XXXXXX";
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

// An export stopped from the terminal still takes its working folder away:
// the names are made beforehand, since a signal handler may only unlink.
constexpr int WorkingNames = 4;  // the two working files, the archive link, the folder
// Fixed storage, so that the signal handler needs no allocation. The folder must stay the last
// name: the handler unlinks all names before it and calls rmdir on the last.
char working_names[WorkingNames][4200];

// The files go first because rmdir takes only an empty folder. A file that does not exist merely
// makes unlink fail, and unlinking the archive's name removes the link, not the archive.
void remove_working_folder_on_signal(int signal_number) {
    for (int i = 0; i < WorkingNames - 1; ++i) unlink(working_names[i]);
    rmdir(working_names[WorkingNames - 1]);
    // With the default action restored, the second signal ends the process, so the parent sees it
    // ended by that signal and not by an ordinary exit.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void guard_working_folder(const std::string& working) {
    const std::string names[WorkingNames] = {working + "/" + ReleaseIndexFileName, working + "/" + ReviewTextFileName,
                                             working + "/" + ShotArchiveFileName, working};
    // All names are filled in before the first handler is installed; a signal in between would
    // otherwise find empty names.
    for (int i = 0; i < WorkingNames; ++i)
        std::snprintf(working_names[i], sizeof working_names[i], "%s", names[i].c_str());
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal_number, remove_working_folder_on_signal);
}

// ---- the run ---------------------------------------------------------------

std::set<int> pages_done;
// The same item can be reached through several menus and under both sort orders; these records
// make the export handle it just once.
std::set<uint8_t> adverts_done;
std::set<uint32_t> shots_done;
bool options_done = false;

void count_items(const Entry& entry, int& count, std::set<int>& pages, std::set<uint8_t>& adverts, bool& options) {
    if (entry.kind == MenuKind::Submenu) ++count;
    const int code = page_code_of(entry);
    if (code >= 0 && pages.insert(code).second) ++count;
    if (entry.kind == MenuKind::Advert && adverts.insert(entry.value).second) ++count;
    if (entry.kind == MenuKind::Options && !options) {
        options = true;
        ++count;
    }
    for (const Entry& child : entry.children) count_items(child, count, pages, adverts, options);
}

int item_count(const Entry& tree) {
    int count = 4;  // the start-up report, the title, the closing screen, the index
    std::set<int> pages;
    std::set<uint8_t> adverts;
    bool options = false;
    count_items(tree, count, pages, adverts, options);
    // Shot 0 is never exported, so a table of 40 entries adds 39 items. This needs shots_available
    // to be set already, which main does before the run.
    if (written.shots_available) count += ShotTableSize > 0 ? ShotTableSize - 1 : 0;
    return count;
}

// The digits are a least width filled with zeros: shot 7 with 2 digits gives "shot 07", while 123
// keeps all three.
std::string numbered(const char* what, unsigned number, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %0*u", what, digits, number);
    return text;
}

// Called for a release's shots, for menu entries and by the final sweep. The first call for a
// number decides its owner, which is why the sweep, having none to give, comes last.
void shot_item(uint32_t number, const std::string& owner) {
    if (!written.shots_available || number == 0 || number >= ShotTableSize) return;
    // The number is marked before the export, so a shot that fails is not tried again when another
    // menu leads to it.
    if (!shots_done.insert(number).second) return;
    std::string line = numbered("shot", number, 2);
    if (!owner.empty()) written.shot_owners[number] = owner;
    switch (export_shot(number)) {
        case ShotResult::Written: line += owner.empty() ? "" : " " + owner; break;
        case ShotResult::NotShown:
            line += " is not in the archive";
            // A shot missing from the archive does not count as a failure here; the index lists it
            // instead.
            written.shots_not_shown.push_back(number);
            break;
        case ShotResult::Failed: line += " failed"; break;
    }
    report_progress(line);
}

void page_item(uint8_t code, const std::string& title) {
    if (!pages_done.insert(code).second) return;
    // The export has to come first: the lines below read the record it leaves for this code.
    export_page(code, title);
    const PageRecord& page = written.pages[code];
    const size_t screens = page.screens.size();
    // A release goes by the name in its own record, and that name also becomes the owner of its
    // shots.
    const std::string name = page.is_release ? plain_title(page.release.name.view()) : title;
    report_progress(numbered("page", code, 3) + " " + name + " (" + std::to_string(screens) +
                    (screens == 1 ? " screen)" : " screens)"));
    if (page.is_release)
        for (int i = 0; i < page.release.shot_count; ++i)
            shot_item(uint32_t{page.release.first_shot} + static_cast<uint32_t>(i), name);
}

void export_entry(const Entry& entry) {
    if (entry.kind == MenuKind::Submenu || entry.kind == MenuKind::Options) switch_sort_type(entry.sort_type);
    const int code = page_code_of(entry);
    if (code >= 0) {
        page_item(static_cast<uint8_t>(code), entry.title);
        return;
    }
    switch (entry.kind) {
        case MenuKind::Submenu: {
            export_menu(entry);
            std::string line = numbered("menu", entry.value, 2) + " " + entry.title;
            if (!entry.note.empty()) line += " (" + entry.note + ")";
            report_progress(line);
            for (const Entry& child : entry.children) export_entry(child);
            break;
        }
        case MenuKind::Advert:
            if (adverts_done.insert(entry.value).second) {
                export_advert(entry.value);
                report_progress(numbered("advert", entry.value, 1) + " " + entry.title);
            }
            break;
        case MenuKind::ScreenShot: shot_item(entry.value, entry.title); break;
        case MenuKind::Options:
            if (!options_done) {
                options_done = true;
                export_options();
                report_progress("options screen");
            }
            break;
        default: break;  // labels and notices show nothing of their own
    }
}

// A slot is filled only after its file is written, so the index links to nothing that is missing.
// An empty text name means that no text is wanted, as for the title picture.
void write_kept(const KeptScreen& screen, const std::string& png, const std::string& text, std::string& png_slot,
                std::string& text_slot) {
    // No pixels means the screen was not captured. That counts as a failure, but the run goes on.
    if (screen.rgb.empty()) {
        report_failure(png + " was not shown");
        return;
    }
    if (write_output_png(png, screen.width, screen.height, screen.rgb)) png_slot = png;
    if (!text.empty() && write_output_file(text, text_file(screen.text))) text_slot = text;
}

void run_export() {
    install_capture_hooks();
    run_start_up();
    // The whole tree is walked before the first file is written, because the total is needed for
    // the first progress line.
    const Entry tree = walk_menu_tree();
    set_progress_total(item_count(tree));

    std::string unused;
    write_kept(startup_screen, "startup.png", "startup.txt", written.startup, written.startup_text);
    report_progress("start-up report");
    write_kept(title_screen, "title.png", "", written.title, unused);
    report_progress("title picture");

    export_entry(tree);
    // Picks up the shots that no page or menu led to; those already done return at once.
    for (uint32_t number = 1; number < ShotTableSize; ++number) shot_item(number, "");

    export_closing();
    report_progress("closing screen");
    // Comes last because it can link only to files recorded by then.
    write_output_file("index.html", index_html(tree));
    report_progress("index.html");
}

// The error screen the run ended on, for the terminal.
void report_error_screen() {
    std::fprintf(stderr, "ziruvazi-export: the magazine ended on its error screen:\n");
    for (const std::string& line : headless::text_lines())
        if (!line.empty()) std::fprintf(stderr, "  %s\n", cp437_to_utf8(line).c_str());
}

// The output folder, made where it is not there yet; false (with the reason
// on stderr) where it cannot be.
bool make_output_folder(const std::string& operand) {
    std::error_code error;
    const fs::path folder = fs::absolute(operand, error).lexically_normal();
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        std::fprintf(stderr, "ziruvazi-export: %s exists and is not a folder\n", folder.c_str());
        return false;
    }
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        std::fprintf(stderr, "ziruvazi-export: cannot make the folder %s: %s\n", folder.c_str(),
                     error ? error.message().c_str() : "not a folder");
        return false;
    }
    output_folder = folder.string();
    return true;
}

// The magazine's working folder, with the shot archive found from `here`
// linked into it; empty (with the reason on stderr) where it cannot be made.
std::string make_working_folder_with_archive(const std::string& here, std::string& archive) {
    archive = find_shot_archive(here);
    const std::string working = make_working_folder();
    if (working.empty()) {
        std::fprintf(stderr, "ziruvazi-export: cannot make a working folder: %s\n", std::strerror(errno));
        return "";
    }
    guard_working_folder(working);
    if (!archive.empty() && symlink(archive.c_str(), (working + "/" + ShotArchiveFileName).c_str()) != 0) {
        std::fprintf(stderr, "ziruvazi-export: cannot use %s: %s\n", archive.c_str(), std::strerror(errno));
        std::error_code error;
        fs::remove_all(working, error);
        return "";
    }
    return working;
}

// The export run in the working folder; the exit status.
int export_in(const std::string& working, const fs::path& here) {
    if (chdir(working.c_str()) != 0) {
        std::fprintf(stderr, "ziruvazi-export: cannot enter %s: %s\n", working.c_str(), std::strerror(errno));
        return 1;
    }
    int result = 0;
    headless::reset();
    try {
        run_export();
    } catch (const headless::ProcessEnded&) {
        report_error_screen();
        result = 1;
    } catch (const ExportStopped& stopped) {
        std::fprintf(stderr, "ziruvazi-export: %s; the export stopped after %d of %d items\n", stopped.reason.c_str(),
                     progress_done_count(), progress_total_count());
        result = 1;
    }
    if (chdir(here.c_str()) != 0) std::fprintf(stderr, "ziruvazi-export: cannot return to %s\n", here.c_str());
    return result;
}

}  // namespace

int main(int argc, char** argv) try {
    ParsedArguments arguments;
    std::string problem;
    ParseOutcome outcome = parse_arguments(ExportProgram.commands[0], argc, argv, arguments, problem);
    if (outcome == ParseOutcome::Run && arguments.operands[0].empty()) {
        outcome = ParseOutcome::Usage;
        problem = "DIR may not be empty";
    }
    if (outcome != ParseOutcome::Run)
        return finish_without_running(outcome, ExportProgram, nullptr, problem, export_text_values(),
                                      std::string(IssueTitle) + " (" + IssueDate + ")");

    std::error_code error;
    const fs::path here = fs::current_path(error);
    if (error) {
        std::fprintf(stderr, "ziruvazi-export: cannot tell the current folder: %s\n", error.message().c_str());
        return 1;
    }
    if (!make_output_folder(arguments.operands[0])) return 1;
    std::string archive;
    const std::string working = make_working_folder_with_archive(here.string(), archive);
    if (working.empty()) return 1;
    written.shots_available = !archive.empty();
    std::printf("Exporting the issue into %s\n", output_folder.c_str());
    std::printf("Screen shots: %s\n",
                archive.empty()
                    ? ("off (no " + std::string(ShotArchiveFileName) + " here or beside the program)").c_str()
                    : archive.c_str());
    std::fflush(stdout);

    int result = export_in(working, here);
    fs::remove_all(working, error);
    if (error)
        std::fprintf(stderr, "ziruvazi-export: cannot remove %s: %s\n", working.c_str(), error.message().c_str());
    if (result == 0 && failures > 0) {
        std::fprintf(stderr, "ziruvazi-export: %d item(s) could not be written\n", failures);
        result = 1;
    }
    if (result == 0) std::printf("Done: open %s/index.html\n", output_folder.c_str());
    return result;
} catch (const std::bad_alloc&) {
    return report_out_of_memory("ziruvazi-export");
}
