// SPDX-License-Identifier: MIT
// Writes the issue as C++ source: every resource the program carries, in
// the forms its header declares.
#include <cstdio>
#include <sstream>

#include "codecs/cp437.h"
#include "tools/lib/issue_builder.h"

namespace {

void emit_bytes(std::ostream& out, const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        out << static_cast<unsigned>(data[i]) << ',';
        if (i % 24 == 23) out << '\n';
    }
}

void emit_array(std::ostream& out, const char* declaration, const uint8_t* data, size_t size) {
    out << declaration << " = {\n";
    emit_bytes(out, data, size);
    out << "};\n";
}

// A C++ string literal of CP437 bytes: printable ASCII as it is, all else
// as three-digit octal escapes (which never run on into the next character).
std::string literal(const std::string& bytes) {
    std::string text = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            text += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            text += escape;
        }
    }
    return text + "\"";
}

std::string real(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void emit_packed(std::ostream& out, const IssueContent& content) {
    for (int i = 0; i < PackedCount; ++i) {
        const PackedStream& packed = content.packed[i];
        const std::string stream = std::string(PackedResourceNames[i]) + "Stream";
        // The flags word lies in the two bytes before the stream's first byte.
        const uint8_t flags[2] = {static_cast<uint8_t>(packed.flags & 0xFF), static_cast<uint8_t>(packed.flags >> 8)};
        out << "static const uint8_t " << stream << "[" << packed.stream.size() + 2 << "] = {\n";
        emit_bytes(out, flags, 2);
        emit_bytes(out, packed.stream.data(), packed.stream.size());
        out << "};\n";
        out << "const PackedResource " << PackedResourceNames[i] << "{" << stream << " + 2, " << packed.stream.size()
            << ", " << packed.unpacked_size << "};\n\n";
    }
}

void emit_articles(std::ostream& out, const IssueContent& content) {
    for (int i = 0; i < ArticleCount; ++i) {
        const std::vector<uint8_t>& block = content.article_blocks[i];
        if (block.empty()) continue;
        const std::string declaration =
            "static const uint8_t Article" + std::to_string(200 + i) + "[" + std::to_string(block.size()) + "]";
        emit_array(out, declaration.c_str(), block.data(), block.size());
    }
    out << "\nconst uint8_t* find_article_block(uint8_t page_code) {\n    switch (page_code) {\n";
    for (int i = 0; i < ArticleCount; ++i)
        if (!content.article_blocks[i].empty()) out << "    case " << 200 + i << ": return Article" << 200 + i << ";\n";
    out << "    default: return nullptr;\n    }\n}\n\n";
}

void emit_tables(std::ostream& out, const IssueContent& content) {
    const GroupRow* groups = content.releases.groups;
    out << "const char* const IssueGroupTags[12] = {";
    for (int g = 0; g < 12; ++g) out << literal(groups[g].tag) << (g < 11 ? ", " : "");
    out << "};\nconst char* const IssueGroupNames[12] = {";
    for (int g = 0; g < 12; ++g) out << literal(groups[g].name) << (g < 11 ? ", " : "");
    out << "};\nconst int32_t IssueEarlierMeggage[12] = {";
    for (int g = 0; g < 12; ++g) out << groups[g].earlier_meggage << (g < 11 ? ", " : "");
    out << "};\nconst double IssueEarlierScore[12] = {";
    for (int g = 0; g < 12; ++g) out << real(groups[g].earlier_score) << (g < 11 ? ", " : "");
    out << "};\n\n";

    // Menu by menu, each menu's items in the file's order.
    out << "const FixedMenuItem FixedMenuItems[] = {\n";
    size_t count = 0;
    for (uint8_t menu = 1; menu <= 27; ++menu) {
        for (const FixedMenuEntry& item : content.menus.items) {
            if (item.menu != menu) continue;
            out << "    {" << unsigned(item.menu) << ", " << unsigned(item.kind) << ", " << unsigned(item.value) << ", "
                << literal(item.title) << "},\n";
            ++count;
        }
    }
    out << "};\nconst uint16_t FixedMenuItemCount = " << count << ";\n\n";

    const size_t table = content.shot_offsets.size();
    out << "const uint32_t ShotOffsetTable[" << table << "] = {";
    for (size_t shot = 0; shot < table; ++shot) out << content.shot_offsets[shot] << (shot + 1 < table ? ", " : "");
    out << "};\nconst uint16_t ShotTableSize = " << table << ";\n";
}

void emit_identity(std::ostream& out, const IssueIdentity& identity) {
    out << "const char* const ClosingLines[3] = {";
    for (int i = 0; i < 3; ++i) out << literal(identity.closing_lines[i]) << (i < 2 ? ", " : "");
    out << "};\n";
    out << "const int IssueNumber = " << identity.number << ";\n";
    out << "const char* const IssueDate = " << literal(cp437_to_utf8(identity.date)) << ";\n";
    out << "const char* const IssueTitle = " << literal(identity.title) << ";\n";
    out << "const char* const ShotArchiveFileName = " << literal(identity.archive) << ";\n\n";
}

}  // namespace

namespace {

// A quoted CMake argument: backslash, quote, dollar and semicolon escaped.
std::string cmake_quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"' || c == '$' || c == ';') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

void issue_cmake(const IssueIdentity& identity, std::string& text) {
    text = "# Generated by ziruvazi-tool build-issue; do not edit.\n";
    text += "set(ZIRUVAZI_ISSUE_NUMBER " + std::to_string(identity.number) + ")\n";
    text += "set(ZIRUVAZI_ISSUE_TITLE " + cmake_quoted(identity.title) + ")\n";
    text += "set(ZIRUVAZI_ISSUE_ARCHIVE " + cmake_quoted(identity.archive) + ")\n";
}

void issue_data_cpp(const IssueContent& content, std::string& text) {
    std::ostringstream out;
    out << "// Generated by ziruvazi-tool build-issue from " << content.source_dir << "; do not edit.\n"
        << "#include <cstdint>\n\n#include \"resources/resources.h\"\n\n";
    emit_identity(out, content.identity);
    emit_packed(out, content);

    emit_array(out, "const uint8_t MenuBackdropPixels[64000]", content.menu_backdrop.pixels.data(), 64000);
    emit_array(out, "const uint8_t PageBackdropPixels[64000]", content.page_backdrop.pixels.data(), 64000);
    emit_array(out, "const uint8_t MainPaletteData[768]", content.main_palette, 768);
    emit_array(out, "const uint8_t TitlePaletteData[768]", content.title_palette, 768);
    emit_array(out, "const uint8_t AdvertPalette1Data[768]", content.advert_palette1, 768);
    emit_array(out, "const uint8_t AdvertPalette2Data[768]", content.advert_palette2, 768);
    emit_array(out, "const uint8_t AdvertPalette4Data[768]", content.advert_palette4, 768);
    emit_array(out, "const uint8_t GlyphFontSetData[8320]", content.glyph_fonts, 8320);
    emit_array(out, "const uint8_t BitmapFont[4096]", content.bitmap_font, 4096);
    emit_array(out, "const uint8_t ScrollerStripData[1752]", content.scroller.pixels.data(), 1752);

    uint8_t ticker[256] = {static_cast<uint8_t>(content.ticker.size())};
    for (size_t i = 0; i < content.ticker.size(); ++i) ticker[1 + i] = static_cast<uint8_t>(content.ticker[i]);
    emit_array(out, "const uint8_t AdvertTicker[256]", ticker, 256);
    emit_array(out, "const uint8_t StartupScreen[4006]", content.startup_screen.data(), 4006);
    out << '\n';
    emit_articles(out, content);
    emit_tables(out, content);
    text = out.str();
}
