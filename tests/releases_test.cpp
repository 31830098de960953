// SPDX-License-Identifier: MIT
// The release database: the record layout of the index file, the release
// menus and group totals, the detail page and the number formats.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "file_faults.h"
#include "shell/files.h"
#include "shell/run_error.h"
#include "shell/state.h"
#include "tools/lib/release_source.h"
#include "tests/built_issue.h"

namespace {

namespace fs = std::filesystem;

// Every byte is cleared before the four fields are set, because write_index copies the record to
// disk as it lies in memory: a byte left unset would reach the index file and the code that reads
// it.
ReleaseRecord release(const std::string& name, uint8_t group, uint8_t game_type, uint16_t platform = 0) {
    ReleaseRecord r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.name.assign(name);
    r.group = group;
    r.game_type = game_type;
    r.platform = platform;
    return r;
}

// Review text is stored in lines of fixed size, so the text is padded with NUL bytes up to
// ReviewLineSize; longer text would be cut there. Line n then starts at n * ReviewLineSize in the
// file.
std::string raw_line(const std::string& text) {
    std::string line = text;
    line.resize(ReviewLineSize, '\0');
    return line;
}

// A scratch current directory holding the two working files.
class ReleaseFiles : public ::testing::Test {
protected:
    // The current directory is saved before anything that can fail, since TearDown returns to it.
    // Menus, current release and page buffer are globals shared by the tests, so each is put back
    // to a known state here.
    void SetUp() override {
        headless::reset();
        clear_file_faults();
        previous_ = fs::current_path();
        // mkdtemp writes the unique name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ziruvazi-releases-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        // The index and review files are opened by bare name, so the current directory decides
        // which files the program and the write helpers meet.
        fs::current_path(directory_);
        settings = Settings{};
        build_menu_tree();
        clear_current_release();
        // The bound is inclusive: page lines are counted from 1 to PageLineCapacity, and entry 0
        // exists as well.
        for (int line = 0; line <= PageLineCapacity; ++line) PageBuffer.lines[line].clear();
        PageBuffer.line_count = 0;
    }
    void TearDown() override {
        // error_line_of installs the error screen and leaves it in place, so it is taken down here
        // for the tests that use it.
        remove_error_screen();
        clear_file_faults();
        // The test steps out of the scratch directory before deleting it, so the process is never
        // left in a directory that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }

    static void write_file(const char* name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once. An existing file of that name is replaced.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // Records are written as raw memory, one after another, so a record's position in the vector
    // is its release number, counted from 0. An empty vector gives an empty file.
    static void write_index(const std::vector<ReleaseRecord>& records) {
        std::string bytes;
        for (const ReleaseRecord& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
        write_file(ReleaseIndexFileName, bytes);
    }
    static void write_review(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) bytes += raw_line(line);
        write_file(ReviewTextFileName, bytes);
    }

    // Runs `step`, which must end the run; gives the error screen's code line.
    static std::string error_line_of(const std::function<void()>& step) {
        // The screen has to be installed before the step runs, so that a run-time error raised in
        // it is drawn as text and then ends the run as a ProcessEnded exception.
        install_error_screen();
        try {
            step();
        } catch (const headless::ProcessEnded& ended) {
            EXPECT_EQ(ended.status, 0);
            // The message is looked up in the text left on the headless screen. Both fallback
            // strings lack the words "Runtime Error", so a caller searching for an error code
            // fails and does not pass by accident.
            for (const std::string& line : headless::text_lines())
                if (line.find("Runtime Error") != std::string::npos) return line;
            return "(no error line)";
        }
        return "(the run went on)";
    }

    fs::path previous_, directory_;
};

// Copies the text out of the buffer, so the result stays valid when a later page is built over it.
std::string page_line(int line) { return std::string(PageBuffer.lines[line].view()); }

// ---- the record layout ---------------------------------------------------

struct RawRecord {
    // The record is built as plain bytes at hand-written offsets, independent of ReleaseRecord, so
    // a field that moved in the struct shows up as a wrong value. Bytes nobody writes stay 0.
    uint8_t bytes[440] = {};
    void put(size_t offset, const std::string& value) { std::memcpy(bytes + offset, value.data(), value.size()); }
    // Writes the low `size` bytes, lowest first. Negative values come out in two's complement:
    // -1234567 in four bytes is 79 29 ED FF.
    void number(size_t offset, int64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    // A counted string: `length`, then `text` and whatever stale bytes follow.
    void text(size_t offset, uint8_t length, const std::string& field_bytes) {
        bytes[offset] = length;
        put(offset + 1, field_bytes);
    }
};

TEST_F(ReleaseFiles, EveryFieldIsReadFromItsOffset) {
    struct TextField {
        // Offset of the length byte; the text starts one byte later. A string field therefore
        // takes capacity + 1 bytes: the name at 8 with capacity 35 ends just before the file name
        // at 44.
        size_t offset;
        size_t capacity;
        std::string_view (*get)(const ReleaseRecord&);
    };
    // The gaps in this table are the numeric fields filled in below. The last string starts at 413
    // and ends at 433, and the six single-byte scores at 434 to 439 complete the 440 bytes.
    const TextField text_fields[] = {
        {8, 35, [](const ReleaseRecord& r) { return r.name.view(); }},
        {44, 29, [](const ReleaseRecord& r) { return r.file_name.view(); }},
        {75, 10, [](const ReleaseRecord& r) { return r.group_text.view(); }},
        {86, 30, [](const ReleaseRecord& r) { return r.distributor.view(); }},
        {117, 8, [](const ReleaseRecord& r) { return r.date.view(); }},
        {135, 35, [](const ReleaseRecord& r) { return r.game_type_text.view(); }},
        {171, 40, [](const ReleaseRecord& r) { return r.sound.view(); }},
        {212, 40, [](const ReleaseRecord& r) { return r.video.view(); }},
        {253, 3, [](const ReleaseRecord& r) { return r.format.view(); }},
        {260, 29, [](const ReleaseRecord& r) { return r.install_note_1.view(); }},
        {290, 29, [](const ReleaseRecord& r) { return r.install_note_2.view(); }},
        {320, 10, [](const ReleaseRecord& r) { return r.review_time.view(); }},
        {331, 40, [](const ReleaseRecord& r) { return r.docs.view(); }},
        {372, 40, [](const ReleaseRecord& r) { return r.cheats.view(); }},
        {413, 20, [](const ReleaseRecord& r) { return r.reviewer.view(); }},
    };
    // Record 0: every string full, each field's own letter. Record 1: every
    // string of length 2 with stale text behind it.
    RawRecord full, stale;
    char letter = 'A';
    for (const TextField& f : text_fields) {
        // Each of the 15 fields gets its own letter, A to O, over its whole capacity, so a field
        // read from a wrong offset or with a wrong length picks up a neighbour's letter or loses
        // one of its own.
        full.text(f.offset, static_cast<uint8_t>(f.capacity), std::string(f.capacity, letter));
        // The length byte says 2 while z characters fill the rest, so a reader that ignores the
        // length would return "okzzz" and not "ok".
        stale.text(f.offset, 2, "ok" + std::string(f.capacity - 2, 'z'));
        ++letter;
    }
    full.number(0, 0, 2);                                          // platform
    full.number(2, 1, 4);                                          // first_review_line
    full.number(6, 54, 1);                                         // first_shot
    // 255 in the single-byte fields shows that they are read as unsigned; a signed byte would give
    // -1.
    full.number(7, 255, 1);                                        // shot_count
    full.number(74, 255, 1);                                       // disk_count
    full.number(126, -1234567, 4);                                 // installed_size
    full.number(130, INT32_MIN, 4);                                // zip_size
    full.number(134, 255, 1);                                      // mbits
    full.number(257, 17, 1);                                       // game_type
    full.number(258, 11, 1);                                       // group
    full.number(259, 2, 1);                                        // review_line_count
    // Six different values, 250 to 255, so that two swapped scores are noticed.
    for (int k = 0; k < 6; ++k) full.number(434 + k, 250 + k, 1);  // sub-scores, bonus, penalty
    // 0xBEEF has its top bit set and 70000 does not fit in 16 bits, so these two show an unsigned
    // 16-bit platform and a first_review_line wider than 16 bits.
    stale.number(0, 0xBEEF, 2);
    stale.number(2, 70000, 4);

    std::string index(reinterpret_cast<const char*>(full.bytes), 440);
    index.append(reinterpret_cast<const char*>(stale.bytes), 440);
    write_file(ReleaseIndexFileName, index);
    write_review({"skipped", "first", "second"});

    build_release_page(0);
    // This is a reference to the global that build_release_page fills from the index file, so it
    // has to be checked before the second page is built.
    const ReleaseRecord& r = CurrentRelease;
    letter = 'A';
    for (const TextField& f : text_fields) {
        EXPECT_EQ(f.get(r), std::string(f.capacity, letter)) << "field at " << f.offset;
        ++letter;
    }
    // The unary plus hands gtest a plain integer. Its macros take their arguments by reference,
    // and a field such as first_review_line, four bytes wide at offset 2, is not aligned for that.
    EXPECT_EQ(+r.platform, 0);
    EXPECT_EQ(+r.first_review_line, 1);
    EXPECT_EQ(r.first_shot, 54);
    EXPECT_EQ(r.shot_count, 255);
    EXPECT_EQ(r.disk_count, 255);
    EXPECT_EQ(+r.installed_size, -1234567);
    EXPECT_EQ(+r.zip_size, INT32_MIN);
    EXPECT_EQ(r.mbits, 255);
    EXPECT_EQ(r.game_type, 17);
    EXPECT_EQ(r.group, 11);
    EXPECT_EQ(r.review_line_count, 2);
    EXPECT_EQ(r.playability, 250);
    EXPECT_EQ(r.graphics, 251);
    EXPECT_EQ(r.originality, 252);
    EXPECT_EQ(r.sound_score, 253);
    EXPECT_EQ(r.bonus, 254);
    EXPECT_EQ(r.penalty, 255);
    // The sizes are signed, and the sign stays in front of the grouped digits, even for the lowest
    // 32-bit value.
    EXPECT_EQ(page_line(7), COLOUR_CODE("1") "Installed Size   :" COLOUR_CODE("4") "-1,234,567 bytes");
    EXPECT_EQ(page_line(8), COLOUR_CODE("1") "Zip Size         :" COLOUR_CODE("4") "-2,147,483,648 bytes");
    EXPECT_EQ(page_line(19), "first");
    EXPECT_EQ(page_line(20), "second");

    // An empty review file is enough for record 1: its review_line_count byte was never written
    // and is 0, so no line is fetched although first_review_line is 70000.
    write_review({});
    build_release_page(1);
    for (const TextField& f : text_fields) EXPECT_EQ(f.get(CurrentRelease), "ok") << "field at " << f.offset;
    EXPECT_EQ(+CurrentRelease.platform, 0xBEEF);
    EXPECT_EQ(+CurrentRelease.first_review_line, 70000);
    EXPECT_EQ(page_line(4), COLOUR_CODE("1") "File Name        :" COLOUR_CODE("4") "ok");
}

// ---- the release menus -----------------------------------------------------

struct Item {
    // The title is an owned copy, so a list of items can be kept and compared after the menus have
    // been rebuilt.
    std::string title;
    MenuKind kind;
    // For a Page item this is the release number, which is the record's position in the index,
    // counted from 0.
    uint8_t value;
    bool operator==(const Item&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Item& item) {
    // gtest prints items through this operator when a comparison fails. The casts matter for the
    // value: a uint8_t would be printed as a character.
    return out << "{\"" << item.title << "\", " << int(item.kind) << ", " << int(item.value) << "}";
}

// Copies a whole menu out of MenuTable so that it can be compared in one step. Menu items are
// counted from 1.
std::vector<Item> items_of(uint8_t menu) {
    std::vector<Item> items;
    for (uint8_t i = 1; i <= MenuTable[menu].count; ++i) {
        const MenuItem& item = menu_item(menu, i);
        items.push_back({std::string(item.title.view()), item.kind, item.value});
    }
    return items;
}

// Each group or type list opens with these two labels, the name and a blank one, so its first
// release is item 3.
std::vector<Item> heading(const std::string& name) {
    return {{FONT_CODE("2") + name, MenuKind::Label, 0}, {"", MenuKind::Label, 0}};
}
std::vector<Item> operator+(std::vector<Item> a, const std::vector<Item>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The one item below the heading when a group, or in the next constant a game type, has nothing to
// list.
const Item NoWarez{"This group has not released any warez.", MenuKind::Notice, 0};
const Item NoType{"No releases of this type.", MenuKind::Notice, 0};

// Seven releases: two groups, three of other groups, one cartridge release.
std::vector<ReleaseRecord> small_index() {
    // Release numbers follow the order here: Alpha One is 0, Other A 1, Beta Disk 2, Cart Game 3,
    // Alpha Two 4, Other B 5 and Other C 6. Cart Game is the only one with a platform other than
    // 0, and Beta Disk the only one with game type 0.
    std::vector<ReleaseRecord> records = {
        release("Alpha One", 1, 1), release("Other A", 0, 2), release("Beta Disk", 2, 0), release("Cart Game", 1, 1, 3),
        release("Alpha Two", 1, 3), release("Other B", 0, 2), release("Other C", 0, 2),
    };
    records[0].zip_size = 500000;
    records[0].playability = 8;
    records[3].zip_size = 1000000;
    records[3].sound_score = 3;
    records[1].zip_size = 77777;  // other groups count nowhere
    return records;
}

TEST_F(ReleaseFiles, ListsByGroup) {
    write_index(small_index());
    rebuild_release_menus(SortType::ByGroup);
    // The first item of menu 1 leads to the chooser for the current sort type: menu 7 by group,
    // menu 8 by game type.
    EXPECT_EQ(menu_item(1, 1).value, 7);
    // Group g is listed in menu 9 + g, so the eleven groups fill menus 10 to 20. Releases keep the
    // order of the index.
    EXPECT_EQ(items_of(10), (heading(GroupTable[1].name) +
                             std::vector<Item>{{"Alpha One", MenuKind::Page, 0}, {"Alpha Two", MenuKind::Page, 4}}));
    EXPECT_EQ(items_of(11), (heading(GroupTable[2].name) + std::vector<Item>{{"Beta Disk", MenuKind::Page, 2}}));
    for (uint8_t g = 3; g <= 11; ++g)
        EXPECT_EQ(items_of(9 + g), (heading(GroupTable[g].name) + std::vector<Item>{NoWarez}));
    // The Other list, menu 21 in this sort type, has no heading, so its releases start at item 1.
    EXPECT_EQ(items_of(21),
              (std::vector<Item>{
                  {"Other A", MenuKind::Page, 1}, {"Other B", MenuKind::Page, 5}, {"Other C", MenuKind::Page, 6}}));
    // A release with a platform other than 0 goes into menu 9 and is left out of its group's list:
    // Cart Game does not appear in menu 10 above.
    EXPECT_EQ(items_of(9), (std::vector<Item>{{"Cart Game", MenuKind::Page, 3}}));
    EXPECT_EQ(MenuTable[7].count, 12) << "an Other list of three is offered";
    // These menus are used only when sorting by game type, where the lists run on to menu 27, so
    // here they have to be empty.
    for (uint8_t m = 22; m <= 27; ++m) EXPECT_EQ(MenuTable[m].count, 0);

    // The cartridge release counts in its group though listed apart.
    EXPECT_EQ(GroupTotals[1].release_count, 3);
    EXPECT_EQ(GroupTotals[1].meggage, 1500000);
    // Half the sum of the sub-scores plus one point per 500,000 bytes of zip size. Alpha One gives
    // 8/2 + 1 = 5, Alpha Two 0, and Cart Game 3/2 + 2 = 3.5, which makes 8.5.
    EXPECT_DOUBLE_EQ(GroupTotals[1].score, (4.0 + 1.0) + 0.0 + (1.5 + 2.0));
    EXPECT_EQ(GroupTotals[2].release_count, 1);
    EXPECT_EQ(GroupTotals[0].release_count, 0);
    EXPECT_EQ(GroupTotals[0].meggage, 0);
    EXPECT_EQ(std::string(CurrentRelease.name.view()), "Other C") << "the last record stays loaded";
}

TEST_F(ReleaseFiles, ListsByGameType) {
    write_index(small_index());
    rebuild_release_menus(SortType::ByGameType);
    EXPECT_EQ(menu_item(1, 1).value, 8);
    // Type t is listed in menu 9 + t, so the same menu 10 that held group 1 now holds game type 1.
    // The seventeen types fill menus 10 to 26 and Other takes 27.
    EXPECT_EQ(items_of(10), (heading("Action/Arcade") + std::vector<Item>{{"Alpha One", MenuKind::Page, 0}}));
    EXPECT_EQ(items_of(11), (heading("Educational") + std::vector<Item>{{"Other A", MenuKind::Page, 1},
                                                                        {"Other B", MenuKind::Page, 5},
                                                                        {"Other C", MenuKind::Page, 6}}));
    EXPECT_EQ(items_of(12), (heading("Board Game") + std::vector<Item>{{"Alpha Two", MenuKind::Page, 4}}));
    for (uint8_t t = 4; t <= 17; ++t)
        EXPECT_EQ(items_of(9 + t), (heading(GameTypeTable[t]) + std::vector<Item>{NoType}));
    // The list is filled even with a single release; only the chooser's entry for it depends on
    // the count, as the next check shows.
    EXPECT_EQ(items_of(27), (std::vector<Item>{{"Beta Disk", MenuKind::Page, 2}}));
    EXPECT_EQ(MenuTable[8].count, 17) << "an Other list of one is not offered";
    EXPECT_EQ(items_of(9), (std::vector<Item>{{"Cart Game", MenuKind::Page, 3}}));
    EXPECT_EQ(GroupTotals[1].release_count, 3) << "the totals do not depend on the sort type";
}

TEST_F(ReleaseFiles, TogglingTheSortTypeGivesTheSameLists) {
    const std::vector<ReleaseRecord> records = small_index();
    write_index(records);
    // The lists, the value of "IBM Reviews" and the chooser of the sort type.
    auto snapshot = [](uint8_t chooser) {
        // The value of menu 1's first item is wrapped in a made-up label item, so that it is
        // compared together with the lists.
        std::vector<std::vector<Item>> menus = {{{"", MenuKind::Label, menu_item(1, 1).value}}, items_of(chooser)};
        // All menus from 9 to 27 are taken in both sort types, so items left over from the other
        // type's longer or shorter range show up as a difference.
        for (uint8_t m = 9; m <= 27; ++m) menus.push_back(items_of(m));
        return menus;
    };
    auto each_release_once = [&] {
        std::vector<int> listed(records.size(), 0);
        for (uint8_t m = 9; m <= 27; ++m)
            for (const Item& item : items_of(m))
                if (item.kind == MenuKind::Page) ++listed.at(item.value);
        for (size_t n = 0; n < records.size(); ++n) EXPECT_EQ(listed[n], 1) << "release " << n;
    };
    rebuild_release_menus(SortType::ByGroup);
    auto by_group = snapshot(7);
    rebuild_release_menus(SortType::ByGameType);
    auto by_type = snapshot(8);
    each_release_once();
    rebuild_release_menus(SortType::ByGroup);
    EXPECT_EQ(snapshot(7), by_group);
    each_release_once();
    rebuild_release_menus(SortType::ByGameType);
    EXPECT_EQ(snapshot(8), by_type);
    each_release_once();
    // Four rebuilds have run by now. The count is still 3, so each rebuild starts the totals again
    // and does not add to the previous ones.
    EXPECT_EQ(GroupTotals[1].release_count, 3);
}

TEST_F(ReleaseFiles, OtherEntryNeedsThreeReleases) {
    for (int others = 0; others <= 4; ++others) {
        for (SortType sort_type : {SortType::ByGroup, SortType::ByGameType}) {
            SCOPED_TRACE("others " + std::to_string(others) + ", sort type " + std::to_string(int(sort_type)));
            // Each round starts from a fresh menu tree, so a chooser entry added for a larger
            // count cannot carry over into the next round.
            build_menu_tree();
            std::vector<ReleaseRecord> records = {release("Named", 1, 1)};
            // Group 0 and game type 0 put these releases under Other in both sort types.
            for (int k = 0; k < others; ++k) records.push_back(release("Other " + std::to_string(k), 0, 0));
            write_index(records);
            rebuild_release_menus(sort_type);
            const bool by_group = sort_type == SortType::ByGroup;
            uint8_t chooser = by_group ? 7 : 8, named = by_group ? 11 : 17;
            // Two releases under Other leave the chooser at 11 or 17 items; the third adds one
            // more, giving 12 or 18.
            EXPECT_EQ(MenuTable[chooser].count, others >= 3 ? named + 1 : named);
            EXPECT_EQ(MenuTable[by_group ? 21 : 27].count, others);
        }
    }
}

TEST_F(ReleaseFiles, OutOfRangeRecordsGoUnderOtherAndCountNowhere) {
    // "Both" sits just past the last valid numbers, group 11 and type 17; "Max" holds the largest
    // byte values. "Far Group" and "Far Type" are out of range in one field only, so each moves
    // between Other and a named list as the sort type changes.
    std::vector<ReleaseRecord> records = {release("Far Group", 200, 1), release("Far Type", 1, 99),
                                          release("Both", 12, 18), release("Max", 255, 255)};
    for (ReleaseRecord& r : records) {
        r.zip_size = 1000;
        // No review file is written in this test, so the rebuild has to succeed without it,
        // whatever line count the records claim.
        r.review_line_count = 255;
    }
    write_index(records);
    rebuild_release_menus(SortType::ByGroup);
    EXPECT_EQ(
        items_of(21),
        (std::vector<Item>{{"Far Group", MenuKind::Page, 0}, {"Both", MenuKind::Page, 2}, {"Max", MenuKind::Page, 3}}));
    EXPECT_EQ(items_of(10), (heading(GroupTable[1].name) + std::vector<Item>{{"Far Type", MenuKind::Page, 1}}));
    // Only "Far Type" has a valid group. The other three are in no group's totals, so an
    // out-of-range group number must never be used as an index into GroupTotals.
    EXPECT_EQ(GroupTotals[1].release_count, 1);
    for (uint8_t g = 2; g <= 11; ++g) EXPECT_EQ(GroupTotals[g].release_count, 0);
    rebuild_release_menus(SortType::ByGameType);
    EXPECT_EQ(
        items_of(27),
        (std::vector<Item>{{"Far Type", MenuKind::Page, 1}, {"Both", MenuKind::Page, 2}, {"Max", MenuKind::Page, 3}}));
    EXPECT_EQ(items_of(10), (heading("Action/Arcade") + std::vector<Item>{{"Far Group", MenuKind::Page, 0}}));
}

TEST_F(ReleaseFiles, AListKeepsItsFirst31Items) {
    std::vector<ReleaseRecord> records;
    for (int k = 0; k < 40; ++k) records.push_back(release("Other " + std::to_string(k), 0, 0));
    for (int k = 0; k < 33; ++k) records.push_back(release("Named " + std::to_string(k), 3, 0));
    write_index(records);
    rebuild_release_menus(SortType::ByGroup);
    ASSERT_EQ(MenuTable[21].count, 31);
    // Without a heading, all 31 places go to releases: numbers 0 to 30.
    EXPECT_EQ(menu_item(21, 31).title.view(), "Other 30");
    ASSERT_EQ(MenuTable[12].count, 31);
    // The heading takes two of the 31 places here, which leaves 29 releases, 0 to 28.
    EXPECT_EQ(menu_item(12, 31).title.view(), "Named 28");
    EXPECT_EQ(GroupTotals[3].release_count, 33) << "every release still counts";
}

TEST_F(ReleaseFiles, ReleasesPastPageCode150AreNotListed) {
    std::vector<ReleaseRecord> records;
    // Releases 0 to 150 are spread over all groups and types, so no list comes near 31 items and
    // only the limit on the release number can drop one.
    for (int k = 0; k <= 150; ++k) records.push_back(release("R" + std::to_string(k), 1 + k % 11, 1 + k % 17));
    // These are releases 151 to 153. The first two belong to group 0 and the last is moved to
    // group 4, so both the Other list and a named list have a late release to refuse.
    for (int k = 0; k < 3; ++k) records.push_back(release("Late " + std::to_string(k), 0, 0));
    records.back().group = 4;
    write_index(records);
    rebuild_release_menus(SortType::ByGroup);
    EXPECT_EQ(MenuTable[21].count, 0);
    EXPECT_EQ(MenuTable[7].count, 11);
    int listed = 0;
    for (uint8_t m = 10; m <= 20; ++m) {
        // Items 1 and 2 are the heading, whose value 0 would otherwise be counted as release 0.
        for (uint8_t i = 3; i <= MenuTable[m].count; ++i) {
            EXPECT_LE(menu_item(m, i).value, 150);
            ++listed;
        }
    }
    EXPECT_EQ(listed, 151);
    // Group 4 gets every k with k % 11 = 3: 3, 14 and so on up to 146, which is 14 releases. The
    // late one makes 15.
    EXPECT_EQ(GroupTotals[4].release_count, 14 + 1) << "a late release still counts";
}

TEST_F(ReleaseFiles, IndexFaultsEndInTheErrorScreen) {
    EXPECT_NE(
        error_line_of([] { rebuild_release_menus(SortType::ByGroup); }).find("Runtime Error : 2 [File not found]"),
        std::string::npos);

    std::vector<ReleaseRecord> records = {release("Whole", 1, 1)};
    write_index(records);
    {
        // The inner block closes the stream before the index is read, so the 100 extra bytes are
        // on disk by then. They follow one whole record, so the read of the second record comes up
        // short and must not be taken for the end of the file.
        std::ofstream index(ReleaseIndexFileName, std::ios::binary | std::ios::app);
        index << std::string(100, 'x');  // a record cut short
    }
    EXPECT_NE(
        error_line_of([] { rebuild_release_menus(SortType::ByGroup); }).find("Runtime Error : 100 [Disk read error]"),
        std::string::npos);
}

// ---- the detail page ---------------------------------------------------------

ReleaseRecord page_release() {
    ReleaseRecord r = release("Lantern Quest", 3, 5);
    r.file_name.assign("LQUEST.ZIP");
    // This text and the game type text below appear on the page only when the group or type number
    // has no entry in its table. Here both numbers are valid, so the table names must win.
    r.group_text.assign("free grp");
    r.game_type_text.assign("free type");
    r.distributor.assign("Distant Soft");
    r.date.assign("06/14/93");
    r.installed_size = 64000;
    r.zip_size = 999;
    r.disk_count = 3;
    r.install_note_1.assign("Run SETUP first");
    r.install_note_2.assign("then LQ.EXE");
    r.sound.assign("Tone card");
    r.video.assign("VGA");
    r.docs.assign("Included");
    r.cheats.assign("None known");
    r.review_time.assign("2 hours");
    r.reviewer.assign("Mira Quell");
    // These give (8 + 6 + 7 + 5) / 2 = 13, then + 2 bonus, - 1 penalty and 999 / 500000 = 0.001998
    // for the size: 14.001998, shown as 14.0.
    r.playability = 8;
    r.graphics = 6;
    r.originality = 7;
    r.sound_score = 5;
    r.bonus = 2;
    r.penalty = 1;
    return r;
}

TEST_F(ReleaseFiles, PageLinesOfARelease) {
    ReleaseRecord r = page_release();
    r.first_review_line = 1;
    r.review_line_count = 3;
    write_index({release("First", 1, 1), r});
    // 48 + 2 characters fill the 50 shown bytes exactly, so "HIDDEN" starts at the first byte that
    // must not appear.
    std::string past_50 = std::string(48, 'a') + "bc" + "HIDDEN";
    // The 0xFA byte stands in a literal of its own because a hex escape takes in every hex digit
    // after it, and both the 2 and the C would count.
    write_review({"not this one", "{" + std::string("\xFA") + "2Colour", std::string(60, '\0'), past_50});
    // The raw lines: codes kept, an all-NUL line, text beyond byte 50.
    build_release_page(1);
    const std::vector<std::string> expected = {
        "",
        COLOUR_CODE("1") "Game Name:" COLOUR_CODE("4") FONT_CODE("2") "Lantern Quest",
        "",
        COLOUR_CODE("1") "Game Type        :" COLOUR_CODE("4") "Puzzle Game",
        COLOUR_CODE("1") "File Name        :" COLOUR_CODE("4") "LQUEST.ZIP",
        COLOUR_CODE("1") "Group            :" COLOUR_CODE("4") + std::string(GroupTable[3].tag),
        COLOUR_CODE("1") "Date/Dist.       :" COLOUR_CODE("4") "06/14/93/Distant Soft",
        COLOUR_CODE("1") "Installed Size   :" COLOUR_CODE("4") "64,000 bytes",
        COLOUR_CODE("1") "Zip Size         :" COLOUR_CODE("4") "999 bytes",
        COLOUR_CODE("1") "Number of Disks  :" COLOUR_CODE("4") "3",
        COLOUR_CODE("1") "Installation Note:" COLOUR_CODE("4") "Run SETUP first",
        "                    then LQ.EXE",
        COLOUR_CODE("1") "Sound     :" COLOUR_CODE("4") "Tone card",
        COLOUR_CODE("1") "Video     :" COLOUR_CODE("4") "VGA",
        COLOUR_CODE("1") "Docs      :" COLOUR_CODE("4") "Included",
        COLOUR_CODE("1") "Cheats    :" COLOUR_CODE("4") "None known",
        COLOUR_CODE("1") "Game Score:" COLOUR_CODE("4") "14.0",  // 13 + 2 - 1 + 0.001998
        "  " COLOUR_CODE("1") "[Bonus  :" COLOUR_CODE("4") "2   " COLOUR_CODE("1") "Penalty:" COLOUR_CODE(
            "4") "1" COLOUR_CODE("1") "]",
        "",
        "{" COLOUR_CODE("2") "Colour",
        "",
        std::string(48, 'a') + "bc",
        "",
        COLOUR_CODE("1") "Review Time: " COLOUR_CODE("4") "2 hours",
        COLOUR_CODE("1") "Reviewed By: " COLOUR_CODE("4") "Mira Quell",
    };
    // The loop below relies on this count, and a wrong one would make its messages misleading, so
    // the test stops here.
    ASSERT_EQ(PageBuffer.line_count, 24);
    for (int line = 1; line <= 24; ++line) EXPECT_EQ(page_line(line), expected[line]) << "line " << line;
    EXPECT_EQ(std::string(CurrentRelease.name.view()), "Lantern Quest");
}

TEST_F(ReleaseFiles, PageVariants) {
    struct Case {
        const char* what;
        // Changes one aspect of page_release(); `line` is the page line that must then hold
        // `text`.
        void (*change)(ReleaseRecord&);
        int line;
        std::string text;
    };
    const Case cases[] = {
        {"group 0 shows its own text", [](ReleaseRecord& r) { r.group = 0; }, 5,
         COLOUR_CODE("1") "Group            :" COLOUR_CODE("4") "free grp"},
        {"group above 11 shows its own text", [](ReleaseRecord& r) { r.group = 200; }, 5,
         COLOUR_CODE("1") "Group            :" COLOUR_CODE("4") "free grp"},
        {"game type 0 shows its own text", [](ReleaseRecord& r) { r.game_type = 0; }, 3,
         COLOUR_CODE("1") "Game Type        :" COLOUR_CODE("4") "free type"},
        {"game type above 17 shows its own text", [](ReleaseRecord& r) { r.game_type = 99; }, 3,
         COLOUR_CODE("1") "Game Type        :" COLOUR_CODE("4") "free type"},
        {"platform shows the format",
         [](ReleaseRecord& r) {
             r.platform = 2;
             r.format.assign("CRT");
         },
         7, COLOUR_CODE("1") "Format           :" COLOUR_CODE("4") "CRT"},
        {"platform shows the megabits",
         [](ReleaseRecord& r) {
             r.platform = 2;
             r.mbits = 16;
         },
         8, COLOUR_CODE("1") "MBits            :" COLOUR_CODE("4") "16 Mbits"},
        {"a full date and distributor are cut at 60",
         [](ReleaseRecord& r) {
             r.date.assign("12345678");
             r.distributor.assign(std::string(30, 'd'));
         },
         6, (COLOUR_CODE("1") "Date/Dist.       :" COLOUR_CODE("4") "12345678/" + std::string(30, 'd')).substr(0, 60)},
        {"a penalty makes the score negative",
         [](ReleaseRecord& r) {
             r.penalty = 20;
             r.zip_size = 0;
         },
         16, COLOUR_CODE("1") "Game Score:" COLOUR_CODE("4") "-5.0"},
        {"no review: line 20 holds the time", [](ReleaseRecord&) {}, 20,
         COLOUR_CODE("1") "Review Time: " COLOUR_CODE("4") "2 hours"},
        {"no review: line 21 holds the reviewer", [](ReleaseRecord&) {}, 21,
         COLOUR_CODE("1") "Reviewed By: " COLOUR_CODE("4") "Mira Quell"},
        {"no review: line 19 is empty", [](ReleaseRecord&) {}, 19, ""},
    };
    write_review({});
    for (const Case& c : cases) {
        ReleaseRecord r = page_release();
        c.change(r);
        write_index({r});
        // All lines are emptied between cases, so text left by the previous page cannot make a
        // check pass.
        for (int line = 0; line <= PageLineCapacity; ++line) PageBuffer.lines[line].clear();
        build_release_page(0);
        EXPECT_EQ(page_line(c.line), c.text) << c.what;
        // 18 fixed lines, a blank one, the time and the reviewer. None of the changes may alter
        // this number.
        EXPECT_EQ(PageBuffer.line_count, 21) << c.what;
    }
}

TEST_F(ReleaseFiles, ALongReviewIsCutToThePage) {
    std::vector<std::string> lines;
    for (int k = 0; k < 300; ++k) lines.push_back("line " + std::to_string(k));
    write_review(lines);
    ReleaseRecord r = page_release();
    r.first_review_line = 5;
    r.review_line_count = 255;
    write_index({r});
    build_release_page(0);
    EXPECT_EQ(PageBuffer.line_count, PageLineCapacity);
    EXPECT_EQ(page_line(19), "line 5");
    EXPECT_EQ(page_line(122), "line 108");
    EXPECT_EQ(page_line(123), "");
    EXPECT_EQ(page_line(125), COLOUR_CODE("1") "Reviewed By: " COLOUR_CODE("4") "Mira Quell");
}

TEST_F(ReleaseFiles, PageFaultsEndInTheErrorScreen) {
    ReleaseRecord r = page_release();
    r.first_review_line = 2;
    r.review_line_count = 3;
    write_index({r});
    write_review({"a", "b", "c", "d"});  // the review would need lines 2..4
    EXPECT_NE(error_line_of([] { build_release_page(0); }).find("Runtime Error : 100 "), std::string::npos);
    EXPECT_NE(error_line_of([] { build_release_page(1); }).find("Runtime Error : 100 "), std::string::npos)
        << "a release number past the index";
    fs::remove(ReviewTextFileName);
    // The space after the 2 keeps a longer code that starts with 2 from matching.
    EXPECT_NE(error_line_of([] { build_release_page(0); }).find("Runtime Error : 2 "), std::string::npos);
}

TEST(ReviewLineText, ShowsTheFirst50BytesWithoutTrailingPadding) {
    struct Case {
        std::string raw;
        std::string shown;
    };
    // Only spaces and NUL bytes at the end are removed; leading spaces and NULs between characters
    // stay. The cut at 50 comes before the trimming, so 50 spaces followed by "beyond" give an
    // empty line. The case with inner NULs needs explicit lengths, as a plain literal would end at
    // the first one.
    const Case cases[] = {
        {"", ""},
        {std::string(60, ' '), ""},
        {std::string(10, ' ') + std::string(50, '\0'), ""},
        {"word", "word"},
        {"  lead and trail   ", "  lead and trail"},
        {std::string("a\0\0b  ", 6), std::string("a\0\0b", 4)},
        {std::string(49, ' ') + "z", std::string(49, ' ') + "z"},
        {std::string(50, ' ') + "beyond", ""},
        {std::string(50, 'x') + "0123456789", std::string(50, 'x')},
    };
    for (const Case& c : cases) {
        // The padded copy needs a name, because the pointer passed on the next line has to stay
        // valid during the call.
        std::string line = raw_line(c.raw);
        EXPECT_EQ(review_line_text(reinterpret_cast<const uint8_t*>(line.data())), c.shown) << '"' << c.raw << '"';
    }
}

// ---- scores and number formats ---------------------------------------------

TEST(ReleaseScore, SubScoresAreSummedBeforeHalving) {
    ReleaseRecord r = release("S", 1, 1);
    r.playability = 8;
    r.graphics = 6;
    r.originality = 7;
    r.sound_score = 5;
    r.bonus = 2;
    r.zip_size = 500000;
    // 26 / 2 = 13, plus 2 for the bonus and 500000 / 500000 = 1 for the size.
    EXPECT_DOUBLE_EQ(release_score(r), 16.0);
    // The sum is now 27 and its half 13.5; halving in whole numbers would lose the 0.5.
    r.sound_score = 6;
    EXPECT_DOUBLE_EQ(release_score(r), 16.5) << "an odd sum keeps its half";
    r = release("Z", 1, 1);
    r.zip_size = 250000;
    EXPECT_DOUBLE_EQ(release_score(r), 0.5) << "sub-scores 0 still score by size";
    r.penalty = 3;
    // The score has no lower limit at zero: 0.5 - 3 = -2.5.
    EXPECT_DOUBLE_EQ(release_score(r), -2.5);
}

TEST(NumberFormats, Integers) {
    struct Case {
        int32_t value;
        const char* plain;
        const char* commas;
    };
    // The negative rows check that the sign does not count as a digit, so -123456 must not become
    // "-,123,456". The lowest value has no positive counterpart in 32 bits, so its digits cannot
    // be had by simply negating an int32_t.
    const Case cases[] = {
        {0, "0", "0"},
        {2, "2", "2"},
        {999, "999", "999"},
        {1000, "1000", "1,000"},
        {34760, "34760", "34,760"},
        {64000, "64000", "64,000"},
        {100000, "100000", "100,000"},
        {1234567, "1234567", "1,234,567"},
        {INT32_MAX, "2147483647", "2,147,483,647"},
        {-5, "-5", "-5"},
        {-123, "-123", "-123"},
        {-1234, "-1234", "-1,234"},
        {-123456, "-123456", "-123,456"},
        {INT32_MIN, "-2147483648", "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_integer(c.value), c.plain);
        EXPECT_EQ(format_with_commas(c.value), c.commas);
    }
}

TEST(NumberFormats, ScoresRoundHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // 12.25 is an exact tie, which rounding to even would turn into 12.2. 1.15 is held in binary
    // as slightly less than 1.15 and must still give 1.2, while 0.04999 must stay 0.0, so the
    // allowance for such errors has to be tiny. A negative value that rounds to zero keeps its
    // sign.
    const Case cases[] = {
        {0, "0.0"},         {17.5, "17.5"},      {18.004658, "18.0"}, {12.25, "12.3"},    {12.75, "12.8"},
        {0.25, "0.3"},      {0.75, "0.8"},       {-0.25, "-0.3"},     {-0.04, "-0.0"},    {-2.108, "-2.1"},
        {-1.5, "-1.5"},     {0.04999, "0.0"},    {0.05, "0.1"},       {1.15, "1.2"},      {2.675, "2.7"},
        {999.95, "1000.0"}, {1234.56, "1234.6"}, {-0.05, "-0.1"},     {0.1 + 0.2, "0.3"}, {9.94999, "9.9"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_score(c.value), c.text) << c.value;
    // A score made of halves and a size share lands on the half it should.
    ReleaseRecord r = release("H", 1, 1);
    r.playability = 1;
    r.zip_size = 12500;  // 0.5 + 0.025
    EXPECT_EQ(format_score(release_score(r)), "0.5");
    r.zip_size = 25000;  // 0.5 + 0.05
    EXPECT_EQ(format_score(release_score(r)), "0.6");
}

// The group table is the issue's groups.txt as the builder read it: the
// tags, names and earlier figures the editor wrote reach the program.
TEST(NamingTables, GroupsAreTheIssueSourcesGroups) {
    // Row 0 is left out of the comparison below: entry 0 of the table is the fixed "OTHER" group,
    // checked on its own, and the file's groups are compared from 1.
    GroupRow rows[GroupCount + 1];
    std::string error;
    ASSERT_TRUE(read_groups_file(BuiltIssueDir + "/groups.txt", rows, error)) << error;
    EXPECT_STREQ(GroupTable[0].tag, "OTHER");
    EXPECT_STREQ(GroupTable[0].name, "Other");
    // Other tests rebuild the totals too, so they are reset first; after that the earlier figures
    // must equal those in the file.
    reset_group_totals();
    for (int g = 1; g <= GroupCount; ++g) {
        EXPECT_EQ(GroupTable[g].tag, rows[g].tag) << "group " << g;
        EXPECT_EQ(GroupTable[g].name, rows[g].name) << "group " << g;
        EXPECT_EQ(GroupTotals[g].earlier_meggage, rows[g].earlier_meggage) << "group " << g;
        EXPECT_EQ(GroupTotals[g].earlier_score, rows[g].earlier_score) << "group " << g;
    }
}

TEST(NamingTables, GameTypesAreTheFixedSeventeen) {
    // The position is the game_type number stored in a record, so the order matters as much as the
    // names: moving one would relabel existing releases.
    const char* const types[18] = {
        "Other",         "Action/Arcade",     "Educational",    "Board Game",      "Card Game",
        "Puzzle Game",   "Shooting/Fighting", "Role Playing",   "Sports Sim.",     "Flight Sim.",
        "Gambling Sim.", "Strategic Sim.",    "Auto Sim.",      "Graphic Advent.", "Text Adventure",
        "Non-Releases",  "Updates & Add-Ons", "Foreign Release"};
    for (int t = 0; t < 18; ++t) EXPECT_STREQ(GameTypeTable[t], types[t]);
}

TEST(CurrentReleaseState, ClearedMeansEveryByteZero) {
    // Filling the record with a non-zero byte first means that each byte the clearing misses is
    // found. Without it, a record that was already zero would pass.
    std::memset(static_cast<void*>(&CurrentRelease), 0xA5, sizeof CurrentRelease);
    clear_current_release();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&CurrentRelease);
    // ASSERT stops at the first wrong byte, so one missed field does not print a failure for every
    // byte after it.
    for (size_t i = 0; i < sizeof CurrentRelease; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

}  // namespace
