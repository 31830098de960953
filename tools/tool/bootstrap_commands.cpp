// TEMPORARY: weak stand-ins for commands not written yet, and a bootstrap
// issue builder that writes empty data so the programs link. Removed once
// the real commands are in place.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/tool/commands.h"

// A weak definition gives way to an ordinary one of the same function at link time, without a
// duplicate symbol error; build_issue_command has such a definition in build_issue.cpp. Link the
// real commands as object files: a linker does not pull a member out of a static library just to
// replace a weak symbol that is already defined.
#define WEAK __attribute__((weak))

static int not_yet(const char* name) {
    std::fprintf(stderr, "ziruvazi-tool: %s is not available yet\n", name);
    return 1;
}
// The parameter types must stay those of commands.h. With others this would be a separate
// overload, and the real command would no longer replace it.
WEAK int implode_command(int, char**) { return not_yet("implode"); }
WEAK int explode_command(int, char**) { return not_yet("explode"); }
WEAK int zip_command(int, char**) { return not_yet("zip"); }
WEAK int unzip_command(int, char**) { return not_yet("unzip"); }
WEAK int png2gif_command(int, char**) { return not_yet("png2gif"); }
WEAK int gif2png_command(int, char**) { return not_yet("gif2png"); }
WEAK int export_command(int, char**) { return not_yet("export"); }

// The arguments are SRC and OUT, with the subcommand's name already taken off. SRC is counted but
// not read, and an added --strict makes three arguments and so status 2.
WEAK int build_issue_command(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string out = argv[1];
    // A file stream creates no folders: if OUT does not exist, the open fails, the output below
    // does nothing and the function returns 1.
    std::ofstream cpp(out + "/issue_data.cpp");
    // The include has to come first in the generated text, because a const object at namespace
    // scope is local to its file unless an earlier declaration made it extern. The 55 of
    // ShotTableSize repeats the length of ShotOffsetTable, so change both together.
    cpp << "#include \"resources/resources.h\"\n"
           "static const uint8_t empty_stream[4] = {0, 0, 0, 0};\n"
           "const PackedResource ReleaseIndexData{empty_stream + 2, 0, 0};\n"
           "const PackedResource ReviewTextPart1{empty_stream + 2, 0, 0};\n"
           "const PackedResource ReviewTextPart2{empty_stream + 2, 0, 0};\n"
           "const PackedResource ReviewTextPart3{empty_stream + 2, 0, 0};\n"
           "const PackedResource TitlePicture{empty_stream + 2, 0, 0};\n"
           "const PackedResource AdvertPicture1{empty_stream + 2, 0, 0};\n"
           "const PackedResource AdvertPicture2{empty_stream + 2, 0, 0};\n"
           "const PackedResource AdvertPicture4{empty_stream + 2, 0, 0};\n"
           "const uint8_t MenuBackdropPixels[64000] = {};\n"
           "const uint8_t PageBackdropPixels[64000] = {};\n"
           "const uint8_t MainPaletteData[768] = {};\n"
           "const uint8_t TitlePaletteData[768] = {};\n"
           "const uint8_t AdvertPalette1Data[768] = {};\n"
           "const uint8_t AdvertPalette2Data[768] = {};\n"
           "const uint8_t AdvertPalette4Data[768] = {};\n"
           "const uint8_t GlyphFontSetData[8320] = {};\n"
           "const uint8_t BitmapFont[4096] = {};\n"
           "const uint8_t ScrollerStripData[1752] = {};\n"
           "const uint8_t AdvertTicker[256] = {};\n"
           "const uint8_t StartupScreen[4006] = {80, 0, 25, 0, 160, 15};\n"
           "const uint8_t* find_article_block(uint8_t) { return nullptr; }\n"
           "const char* const IssueGroupTags[12] = {\"OTHER\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\",\"G6\",\"G7\",\"G8\",\"G9\",\"G10\",\"G11\"};\n"
           "const char* const IssueGroupNames[12] = {\"Other\",\"Group 1\",\"Group 2\",\"Group 3\",\"Group 4\",\"Group 5\",\"Group 6\",\"Group 7\",\"Group 8\",\"Group 9\",\"Group 10\",\"Group 11\"};\n"
           "const int32_t IssueEarlierMeggage[12] = {};\n"
           "const double IssueEarlierScore[12] = {};\n"
           "const char* const AdvertMenuTitles[3] = {\"Board One               [KRO WHQ]  [VGA]\", \"Board Two               [KRO CHQ]  [VGA]\", \"Board Three             [KRO SITE] [VGA]\"};\n"
           "const char* const TradeShowPublisher = \"Publisher\";\n"
           "const char* const TradeShowGame = \"Game\";\n"
           "const uint32_t ShotOffsetTable[55] = {};\n"
           "const uint16_t ShotTableSize = 55;\n";
    // Opening is all that is needed: it creates the file, or cuts an existing one to zero length.
    std::ofstream dat(out + "/KRO93-06.DAT", std::ios::binary);
    return cpp && dat ? 0 : 1;
}
