// SPDX-License-Identifier: MIT
// A soak run: 20,000 seeded random keys and clicks through the whole program
// on the headless machine, from the title to the closing screen. At every
// poll that finds no input the menu state is checked; on the menu screen the
// highlight must stand on a selectable region (or none) and the working
// blocks must be those the first menu screen held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "menus/menus.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/keyboard.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "shell_fixture.h"
#include "tests/built_issue.h"

namespace {

namespace fs = std::filesystem;

constexpr int SoakInputs = 20000;

struct Input {
    uint8_t byte;  // 0: an extended key or a click
    uint8_t scan;  // extended scan code; 0 with byte 0: a click
    int weight;
};
// Navigation most often, every other key the screens take now and then.
const Input Inputs[] = {
    {0, 72, 12}, {0, 80, 14}, {13, 0, 12}, {27, 0, 6},  {9, 0, 2},   {0, 15, 2},  {0, 73, 2},  {0, 81, 2},
    {0, 71, 1},  {0, 79, 1},  {0, 75, 1},  {0, 77, 1},  {0, 83, 1},  {0, 16, 1},  {0, 18, 1},  {' ', 0, 3},
    {'E', 0, 2}, {'e', 0, 1}, {'S', 0, 2}, {'B', 0, 1}, {'K', 0, 1}, {'M', 0, 1}, {'T', 0, 1}, {'Q', 0, 1},
    {'+', 0, 1}, {'-', 0, 1}, {'x', 0, 1}, {'7', 0, 1}, {0, 0, 3},
};

struct Soak {
    std::mt19937 random;
    std::discrete_distribution<int> pick;
    int given = 0;
    long checks = 0;
    long menu_checks = 0;
    bool have_menu_blocks = false;
    uint32_t menu_blocks = 0;
    std::string first_fault;
    bool menu_seen[MenuCount + 1] = {};
};
Soak* soak = nullptr;

void fault(const std::string& what) {
    if (soak->first_fault.empty())
        soak->first_fault = what + " after input " + std::to_string(soak->given) + " (menu " +
                            std::to_string(current_menu) + ", depth " + std::to_string(menu_depth) + ")";
}

// The menu screen's own regions come first: Quit or Back, then the
// background button.
bool on_menu_screen() {
    return hot_region_count >= 2 && HotRegionList[1].key == KeyEsc && HotRegionList[1].x1 == 8 &&
           HotRegionList[2].key == 'B';
}

void check_state() {
    ++soak->checks;
    if (current_menu < 1 || current_menu > MenuCount) fault("current menu " + std::to_string(current_menu));
    if (menu_depth > 5) fault("depth " + std::to_string(menu_depth));
    for (int level = 1; level <= menu_depth && level <= 5; ++level)
        if (MenuStack[level] < 1 || MenuStack[level] > MenuCount) fault("parent at level " + std::to_string(level));
    if (hot_region_count > HotRegionCapacity) fault("hot regions " + std::to_string(hot_region_count));
    if (!on_menu_screen()) return;
    ++soak->menu_checks;
    soak->menu_seen[current_menu] = true;
    const int highlight = highlighted_region[current_menu];
    if (highlight != 0) {
        if (highlight > hot_region_count || HotRegionList[highlight].item == 0)
            fault("highlight on region " + std::to_string(highlight) + " of " + std::to_string(hot_region_count));
        else if (HotRegionList[highlight].item > MenuTable[current_menu].count)
            fault("highlight on item " + std::to_string(HotRegionList[highlight].item));
    }
    if (!soak->have_menu_blocks) {
        soak->have_menu_blocks = true;
        soak->menu_blocks = headless::blocks_in_use();
    } else if (headless::blocks_in_use() != soak->menu_blocks) {
        fault("working blocks " + std::to_string(headless::blocks_in_use()) + " on the menu screen, first " +
              std::to_string(soak->menu_blocks));
    }
}

// Each "shot:poll" token of the script stands for one input: the state is
// checked, then a random input is given ahead of the script. Esc is held
// back on the main menu, so the run ends only when the inputs are used up.
void on_poll(std::string_view, std::string_view) {
    check_state();
    if (soak->given >= SoakInputs) {
        headless::type_byte(27);
        return;
    }
    ++soak->given;
    Input input = Inputs[soak->pick(soak->random)];
    if (input.byte == 27 && on_menu_screen() && menu_depth == 0) input = {0, 80, 0};
    if (input.byte != 0) headless::type_byte(input.byte);
    else if (input.scan != 0) headless::type_extended(input.scan);
    else headless::press_mouse();
}

}  // namespace

TEST(Soak, TwentyThousandRandomInputsKeepTheMenuStateSound) {
    const fs::path archive = fs::path(ZIRUVAZI_BINARY_DIR) / "run" / ShotArchiveFileName;
    shell_test::TempFolder folder;
    if (fs::exists(archive)) fs::copy_file(archive, folder.path / ShotArchiveFileName);

    const char* seed_text = std::getenv("ZIRUVAZI_SOAK_SEED");
    const unsigned seed = seed_text ? static_cast<unsigned>(std::strtoul(seed_text, nullptr, 10)) : 19930805u;
    Soak run;
    run.random.seed(seed);
    std::vector<double> weights;
    for (const Input& input : Inputs) weights.push_back(input.weight);
    run.pick = std::discrete_distribution<int>(weights.begin(), weights.end());
    soak = &run;

    // Two tokens per input: the handler's token, then a wait that lets the
    // next poll find what it typed. Spare ones give the Escs to the end.
    std::string script;
    for (int i = 0; i < SoakInputs + 60; ++i) script += "shot:poll wait:0 ";
    headless::reset();
    clear_file_faults();
    clear_hot_regions();  // no screen of an earlier run in this process is taken for the menu
    ASSERT_TRUE(headless::add_script(script));
    headless::set_token_handler(on_poll);
    headless::set_mode_change_handler(nullptr);
    int status = -1;
    try {
        status = magazine_main();
    } catch (const headless::ProcessEnded& ended) {
        status = ended.status;
    }
    headless::set_token_handler(nullptr);
    soak = nullptr;

    int menus_seen = 0;
    for (bool seen : run.menu_seen) menus_seen += seen;
    std::printf("soak (seed %u): %d inputs, %ld polls checked, %ld on the menu screen, %d menus shown\n", seed,
                run.given, run.checks, run.menu_checks, menus_seen);
    EXPECT_EQ(run.first_fault, "") << "seed " << seed;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run.given, SoakInputs) << "the run lasted for every input";
    EXPECT_GT(run.menu_checks, SoakInputs / 4) << "the run spent its time in the menus";
    for (uint8_t menu : FixedMenuNumbers)
        if (MenuTable[menu].count) {
            EXPECT_TRUE(run.menu_seen[menu]) << "the run went through menu " << int(menu);
        }
    if (built_for_own_issue()) {
        EXPECT_GE(menus_seen, 15) << "the run went through most of the menu tree";
    }
    const std::vector<std::string> screen = headless::text_lines();
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen[0], closing_screen_lines()[0]) << "the run ended at the closing screen";
    EXPECT_EQ(headless::blocks_in_use(), 0u);
    EXPECT_FALSE(folder.has(ReleaseIndexFileName));
}
