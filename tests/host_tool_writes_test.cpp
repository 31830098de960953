// SPDX-License-Identifier: MIT
// Every place where the host tools write a file, made to fail once: each
// failure is reported (a failing status and one line naming the file and
// the reason, never "Done") and leaves no half-written file behind. The
// programs run as the user runs them, in their test builds, whose output
// layer fails the operation ZIRUVAZI_OUTPUT_FAULT names.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/faults/output_faults.h"
#include "tests/tool_folder.h"
#include "tools/lib/png.h"

namespace fs = std::filesystem;

namespace {

const std::string Bin = ZIRUVAZI_BINARY_DIR "/bin/";

using tool_test::read_text;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Outcome {
    int status = -1;
    std::string out, errors;
};

class HostToolWrites : public tool_test::InFolder {
protected:
    Outcome run(const std::string& command, const std::string& environment = "") {
        const fs::path out = folder / "stdout.txt", errors = folder / "stderr.txt";
        const std::string exported = environment.empty() ? "" : "export " + environment + "; ";
        const int raw =
            std::system(("(" + exported + command + ") >" + out.string() + " 2>" + errors.string()).c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(out), read_text(errors)};
    }

    // The sites a run of the command writes through, with the first
    // operation of each.
    std::vector<std::pair<std::string, std::string>> sites_of(const std::string& command) {
        const fs::path list = folder / "sites.txt";
        const Outcome clean = run(command, "ZIRUVAZI_OUTPUT_SITES=" + list.string());
        EXPECT_EQ(clean.status, 0) << command << "\n" << clean.errors;
        std::vector<std::pair<std::string, std::string>> sites;  // "KIND:N", place
        std::istringstream in(read_text(list));
        std::string kind, nth, place;
        while (in >> kind >> nth >> place) sites.push_back({kind + ":" + nth, place});
        fs::remove(list);
        return sites;
    }

    void make_inputs() {
        std::ofstream(folder / "text.txt") << std::string(3000, 'a') << "the end\n";
        IndexedImage image{16, 8, std::vector<uint8_t>(128, 1), {0, 0, 0, 255, 255, 255}};
        std::string error;
        ASSERT_TRUE(write_indexed_png((folder / "picture.png").string(), image, error)) << error;
        const std::string f = folder.string() + "/";
        ASSERT_EQ(run(Bin + "ziruvazi-tool implode " + f + "text.txt " + f + "text.imp").status, 0);
        ASSERT_EQ(run("cd " + f + " && " + Bin + "ziruvazi-tool zip text.zip text.txt").status, 0);
        ASSERT_EQ(run(Bin + "ziruvazi-tool png2gif " + f + "picture.png " + f + "picture.gif").status, 0);
    }
};

std::string faults_named(const std::string& kind) {
    if (kind.rfind("create", 0) == 0) return std::strerror(output_fault_code(OutputOperation::Create));
    if (kind.rfind("write", 0) == 0) return std::strerror(output_fault_code(OutputOperation::Write));
    return std::strerror(output_fault_code(OutputOperation::Close));
}

TEST_F(HostToolWrites, EveryWriteSiteFailsLoudlyAndLeavesNothingHalfWritten) {
    make_inputs();
    const std::string f = folder.string() + "/";
    struct Case {
        std::string command;
        int status;          // when a write fails
        std::string output;  // what must not be left half-written; a folder: every file in it whole
    } cases[] = {
        {Bin + "ziruvazi-tool-faulty implode " + f + "text.txt " + f + "out.imp", 1, "out.imp"},
        {Bin + "ziruvazi-tool-faulty explode " + f + "text.imp " + f + "out.txt", 1, "out.txt"},
        {Bin + "ziruvazi-tool-faulty zip " + f + "out.zip " + f + "text.txt", 1, "out.zip"},
        {"cd " + f + " && " + Bin + "ziruvazi-tool-faulty unzip text.zip unzipped", 1, "unzipped/text.txt"},
        {Bin + "ziruvazi-tool-faulty png2gif " + f + "picture.png " + f + "out.gif", 1, "out.gif"},
        {Bin + "ziruvazi-tool-faulty gif2png " + f + "picture.gif " + f + "out.png", 1, "out.png"},
        {"cd " + f + " && " + Bin +
             "ziruvazi-play-faulty --shots shots --text-screens screens "
             "'shot:report Space shot:menu page:menu Esc'",
         3, "shots"},
        {Bin + "ziruvazi-export-faulty " + f + "export", 1, "export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto sites = sites_of(c.command);
        EXPECT_GE(sites.size(), 3u) << "a create, a write and a close at least";
        for (const auto& [fault, place] : sites) {
            SCOPED_TRACE(fault + " at " + place);
            fs::remove_all(folder / c.output);
            fs::remove_all(folder / "unzipped");
            const Outcome failed = run(c.command, "ZIRUVAZI_OUTPUT_FAULT=" + fault);
            EXPECT_EQ(failed.status, c.status);
            const std::vector<std::string> lines = lines_of(failed.errors);
            ASSERT_EQ(lines.size(), 1u) << failed.errors;
            EXPECT_NE(lines[0].find(faults_named(fault)), std::string::npos) << lines[0];
            EXPECT_EQ(failed.out.find("Done"), std::string::npos);
            if (c.output == "shots" || c.output == "export") {
                // Whatever the failed file was, nothing of it is left: every file there is whole.
                for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder / c.output)) {
                    EXPECT_EQ(entry.path().filename().string().rfind(".export-", 0), std::string::npos) << entry.path();
                    if (entry.path().extension() == ".png") {
                        int width = 0, height = 0;
                        std::vector<uint8_t> rgb;
                        std::string error;
                        EXPECT_TRUE(read_rgb_png(entry.path().string(), width, height, rgb, error)) << error;
                    }
                }
            } else {
                EXPECT_FALSE(fs::exists(fs::symlink_status(folder / c.output))) << c.output << " was left behind";
            }
        }
    }
}

// A device that is full takes nothing: a write that the disk refuses, even
// only at the last flush, is a failure.
TEST_F(HostToolWrites, AFullDiskIsAFailure) {
    if (!fs::exists("/dev/full")) SKIP_OUTSIDE_CI() << "no /dev/full here";
    make_inputs();
    const std::string f = folder.string() + "/";
    fs::create_directories(folder / "shots");
    fs::create_symlink("/dev/full", folder / "shots" / "menu.png");
    struct Case {
        std::string command;
        int status;
    } cases[] = {
        {Bin + "ziruvazi-tool gif2png " + f + "picture.gif /dev/full", 1},
        {Bin + "ziruvazi-tool png2gif " + f + "picture.png /dev/full", 1},
        {Bin + "ziruvazi-tool explode " + f + "text.imp /dev/full", 1},
        {"cd " + f + " && " + Bin + "ziruvazi-play --shots shots 'Space shot:menu Esc'", 3},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.command);
        EXPECT_EQ(outcome.status, c.status) << c.command;
        EXPECT_NE(outcome.errors.find("No space left on device"), std::string::npos) << outcome.errors;
    }
}

// A file the export cannot put in place (a folder stands under its name):
// status 1, one line naming it, no "Done", and the rest is not attempted.
TEST_F(HostToolWrites, TheExportStopsAtItsFirstFailedFile) {
    fs::create_directories(folder / "export" / "title.png");
    const Outcome outcome = run(Bin + "ziruvazi-export " + (folder / "export").string());
    EXPECT_EQ(outcome.status, 1);
    const std::vector<std::string> lines = lines_of(outcome.errors);
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    EXPECT_NE(lines[0].find("cannot write " + (folder / "export" / "title.png").string()), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("the export stopped after"), std::string::npos) << lines[0];
    EXPECT_EQ(outcome.out.find("Done"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "export" / "index.html"));
}

}  // namespace
