// SPDX-License-Identifier: MIT
// The issue builder's main road: read every source of the issue with its
// checks, pack what the program carries packed, write the outputs.
#include "tools/lib/issue_builder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "codecs/implode.h"
#include "tools/lib/art_sources.h"
#include "tools/lib/implode_compress.h"

// Takes one issue through a single IssueContent: build_issue has read_issue_sources fill it,
// pack_issue_resources turn eight of its resources into compressed streams, and then writes the
// generated texts and the shot archive. The first error stops the run and comes back as false with
// a message in `error`, while notes and warnings gather in the content's messages. The order of
// the reads matters: the articles need the releases, the page width check needs the fonts, and the
// menu check needs to know which articles exist.
const char* const PackedResourceNames[PackedCount] = {
    "ReleaseIndexData", "ReviewTextPart1", "ReviewTextPart2", "ReviewTextPart3",
    "TitlePicture",     "AdvertPicture1",  "AdvertPicture2",  "AdvertPicture4",
};

namespace {

// A 320 by 200 picture at a byte a pixel fills it exactly, and any size up to it fits the 16-bit
// unpacked_size.
constexpr size_t WorkingBlockSize = 64000;  // the largest block the program unpacks into
constexpr int ReviewParts = 3;

// The flags of each packed resource: 8 KB dictionary and a literal tree for
// the release data, 4 KB and two trees for the pictures.
constexpr uint16_t ReleaseDataFlags = ImplodeLargeDictionary | ImplodeLiteralTree;
constexpr uint16_t PictureFlags = 0;

// Pictures with index ranges bring no palette of their own into the content; only the four with an
// empty list get one, through picture_palette.
const PictureRule MenuBackdropRule{"MENUBACK.png", 320, 200, {{0, 0}, {132, 255}}};
const PictureRule PageBackdropRule{"PAGEBACK.png", 320, 200, {{50, 100}}};
const PictureRule TitleRule{"TITLE.png", 320, 200, {}};
const PictureRule Advert1Rule{"ADVERT1.png", 320, 200, {}};
const PictureRule Advert2Rule{"ADVERT2.png", 320, 199, {}};
const PictureRule Advert4Rule{"ADVERT4.png", 320, 199, {}};
const PictureRule ScrollerRule{"SCROLLER.png", 219, 8, {{0, 0}, {101, 112}}};

bool read_picture(const std::string& source_dir, const PictureRule& rule, IndexedImage& image, std::string& error) {
    return read_checked_picture(source_dir + "/pictures/" + rule.file, rule, image, error);
}

// Stores the records as raw bytes, so the layout of ReleaseRecord in memory is the layout of the
// packed index.
bool read_release_data(const std::string& source_dir, IssueContent& content, std::string& error) {
    if (!read_release_sources(source_dir, content.releases, error)) return false;
    const std::vector<ReleaseRecord>& records = content.releases.records;
    content.release_index.resize(records.size() * sizeof(ReleaseRecord));
    // With no records data() may be null, which memcpy must not be given even for zero bytes.
    if (!records.empty()) std::memcpy(content.release_index.data(), records.data(), content.release_index.size());
    content.review_text = content.releases.review_text;

    const std::string releases_dir = source_dir + "/releases";
    if (records.empty()) content.messages.notes.push_back(releases_dir + ": no releases; the index is empty");
    if (content.release_index.size() > WorkingBlockSize) {
        error = releases_dir + ": " + std::to_string(records.size()) + " releases; the index holds at most " +
                std::to_string(WorkingBlockSize / sizeof(ReleaseRecord));
        return false;
    }
    if (content.review_text.size() > ReviewParts * WorkingBlockSize) {
        error = releases_dir + ": " + std::to_string(content.review_text.size() / ReviewLineSize) +
                " review lines; the program carries at most " +
                std::to_string(ReviewParts * WorkingBlockSize / ReviewLineSize);
        return false;
    }
    return true;
}

bool read_fonts(const std::string& source_dir, IssueContent& content, std::string& error) {
    const std::string fonts = source_dir + "/fonts/";
    // Both glyph fonts share one array of 8320 bytes, 4160 for each, so the second starts halfway.
    return read_glyph_font(fonts + "GLYPH1.txt", 1, content.glyph_fonts, error) &&
           read_glyph_font(fonts + "GLYPH2.txt", 2, content.glyph_fonts + 4160, error) &&
           read_bitmap_font(fonts + "BITMAP.txt", content.bitmap_font, error);
}

// The articles there are, each named by its page code; any other text in
// the folder is a fault, so that no article is left out without a word.
bool read_articles(const std::string& source_dir, IssueContent& content, std::string& error) {
    namespace fs = std::filesystem;
    const std::string folder = source_dir + "/articles";
    std::error_code ec;
    // A missing folder sets `ec` and gives an empty walk, so it is no error here.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".txt") continue;
        const std::string stem = entry.path().stem().string();
        bool named = false;
        for (int i = 0; i < ArticleCount; ++i) named = named || stem == std::to_string(FirstArticleCode + i);
        if (!named) {
            error = entry.path().string() + ": an article is named by its page code, " +
                    std::to_string(FirstArticleCode) + ".txt .. " +
                    std::to_string(FirstArticleCode + ArticleCount - 1) + ".txt";
            return false;
        }
    }
    for (int i = 0; i < ArticleCount; ++i) {
        const std::string path = folder + "/" + std::to_string(FirstArticleCode + i) + ".txt";
        content.article_blocks[i].clear();
        // exists() follows links and is false for one whose target is gone; is_symlink() still
        // counts such a link as present, so the reader is called on it instead of the article
        // passing as absent.
        content.article_present[i] = fs::exists(path, ec) || fs::is_symlink(path, ec);
        if (!content.article_present[i]) continue;
        if (!read_article_block(path, content.releases, content.article_blocks[i], error)) return false;
    }
    return true;
}

// Both ends are held to the text's size, so a short text gives short or empty parts. With 100000
// bytes, part 0 is 0..63999, part 1 is 64000..99999 and part 2 is empty.
std::vector<uint8_t> review_part(const std::vector<uint8_t>& text, int part) {
    const size_t first = std::min(text.size(), part * WorkingBlockSize);
    const size_t last = std::min(text.size(), (part + 1) * WorkingBlockSize);
    return std::vector<uint8_t>(text.begin() + first, text.begin() + last);
}

}  // namespace

// The size tests keep both lengths within 16 bits: after the first, the cast to unpacked_size
// loses nothing, and the stream can be measured only once compressed. On failure `packed` may
// already hold the new stream.
bool pack_resource(const std::vector<uint8_t>& data, uint16_t flags, const std::string& what, PackedStream& packed,
                   std::string& error) {
    if (data.size() > WorkingBlockSize) {
        error = what + ": " + std::to_string(data.size()) + " bytes; a packed resource unpacks to at most " +
                std::to_string(WorkingBlockSize);
        return false;
    }
    packed.flags = flags;
    packed.unpacked_size = static_cast<uint16_t>(data.size());
    packed.stream = implode_compress(data.data(), data.size(), flags, ImplodeLevel::Best);
    if (packed.stream.size() > 0xFFFF) {
        error =
            what + ": packs to " + std::to_string(packed.stream.size()) + " bytes; a packed stream holds at most 65535";
        return false;
    }
    // An empty resource, such as a review part the text does not reach, has nothing to compare; it
    // keeps the stream the compressor made of zero bytes.
    if (data.empty()) return true;

    // The program trusts its streams, so the builder proves each one.
    std::vector<uint8_t> framed{static_cast<uint8_t>(flags & 0xFF), static_cast<uint8_t>(flags >> 8)};
    // The flags word stands in front, low byte first; the unpacker is given the address just past
    // it and a length that leaves those two bytes out.
    framed.insert(framed.end(), packed.stream.begin(), packed.stream.end());
    std::vector<uint8_t> unpacked(data.size());
    UnpackReport report =
        unpack_stream_counted(framed.data() + 2, unpacked.data(), static_cast<uint32_t>(packed.stream.size()),
                              static_cast<uint32_t>(unpacked.size()));
    // `unpacked` starts as zeros, so data that ends in zeros could compare equal even when the
    // stream stops short; the produced count catches that.
    if (report.result != UnpackResult::Ok || report.produced != data.size() || unpacked != data) {
        error = what + ": the packed stream does not unpack to the data (a fault of the compressor)";
        return false;
    }
    return true;
}

bool read_issue_sources(const std::string& source_dir, IssueContent& content, std::string& error) {
    // Reset, so that messages of an earlier read into the same content do not linger.
    content.messages = BuildMessages{};
    content.source_dir = source_dir;
    std::error_code ec;
    if (!std::filesystem::is_directory(source_dir, ec)) {
        error = source_dir + ": no such issue folder";
        return false;
    }
    if (!read_identity_file(source_dir + "/issue.txt", content.identity, error)) return false;
    if (!read_release_data(source_dir, content, error)) return false;
    if (!read_palette_file(source_dir + "/palettes/MAIN.pal", content.main_palette, error)) return false;
    if (!read_picture(source_dir, MenuBackdropRule, content.menu_backdrop, error) ||
        !read_picture(source_dir, PageBackdropRule, content.page_backdrop, error) ||
        !read_picture(source_dir, TitleRule, content.title, error) ||
        !read_picture(source_dir, Advert1Rule, content.advert1, error) ||
        !read_picture(source_dir, Advert2Rule, content.advert2, error) ||
        !read_picture(source_dir, Advert4Rule, content.advert4, error) ||
        !read_picture(source_dir, ScrollerRule, content.scroller, error))
        return false;
    picture_palette(content.title, content.title_palette);
    picture_palette(content.advert1, content.advert_palette1);
    picture_palette(content.advert2, content.advert_palette2);
    picture_palette(content.advert4, content.advert_palette4);
    if (!read_fonts(source_dir, content, error)) return false;
    // Neither check can stop the read; they only add messages. The width check is handed the glyph
    // fonts, so it has to follow read_fonts.
    check_release_reach(content.releases, content.messages.reader_warnings, content.messages.notes);
    check_release_page_width(content.releases, content.glyph_fonts, content.messages.reader_warnings);
    if (!read_startup_screen(source_dir + "/startup", content.startup_screen, error)) return false;
    if (!read_ticker_file(source_dir + "/ticker.txt", content.ticker, error)) return false;
    if (!read_articles(source_dir, content, error)) return false;
    if (!read_menus_file(source_dir + "/menus.txt", content.menus, error) ||
        !check_menu_tree(content.menus, content.article_present, source_dir + "/articles", error))
        return false;
    // The archive comes first because check_shot_use compares the shots it holds with those the
    // releases and menus name.
    return build_shot_archive(source_dir + "/shots", content, error) &&
           check_shot_use(content, content.messages.reader_warnings, error);
}

// Needs the content of a successful read_issue_sources. Streams land in content.packed by their
// PackedIndex, not by their place in the job list, and a failure leaves those packed before it in
// place.
bool pack_issue_resources(IssueContent& content, std::string& error) {
    struct Job {
        PackedIndex index;
        std::vector<uint8_t> data;
        uint16_t flags;
        std::string what;
    };
    const std::string releases = content.source_dir + "/releases";
    const std::string pictures = content.source_dir + "/pictures/";
    // Each job holds its own copy of the bytes. The picture jobs pack bare pixels, 64000 bytes for
    // 320 by 200 and 63680 for 320 by 199; the palettes stay outside the streams.
    const Job jobs[] = {
        {ReleaseIndexStream, content.release_index, ReleaseDataFlags, releases + " (the release index)"},
        {ReviewPart1Stream, review_part(content.review_text, 0), ReleaseDataFlags, releases + " (review text part 1)"},
        {ReviewPart2Stream, review_part(content.review_text, 1), ReleaseDataFlags, releases + " (review text part 2)"},
        {ReviewPart3Stream, review_part(content.review_text, 2), ReleaseDataFlags, releases + " (review text part 3)"},
        {TitleStream, content.title.pixels, PictureFlags, pictures + TitleRule.file},
        {Advert1Stream, content.advert1.pixels, PictureFlags, pictures + Advert1Rule.file},
        {Advert2Stream, content.advert2.pixels, PictureFlags, pictures + Advert2Rule.file},
        {Advert4Stream, content.advert4.pixels, PictureFlags, pictures + Advert4Rule.file},
    };
    for (const Job& job : jobs)
        if (!pack_resource(job.data, job.flags, job.what, content.packed[job.index], error)) return false;
    return true;
}

namespace {

// Writes a whole output file under a temporary name first, so that a
// failed build never leaves half a file under the real name.
bool write_output(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    // In the same folder as the real file, so that the rename does not have to cross file systems.
    const std::string temporary = path + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may fail to reach the file only now, and
    // close() then sets the stream's fail state.
    out.close();
    std::error_code ec;
    if (out) std::filesystem::rename(temporary, path, ec);
    if (!out || ec) {
        // The outcome is settled by now, so `ec` can be reused and a failed removal is ignored.
        std::filesystem::remove(temporary, ec);
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace

bool build_issue(const std::string& source_dir, const std::string& out_dir, BuildMessages& messages, std::string& error,
                 bool strict) {
    auto content = std::make_unique<IssueContent>();
    const bool read = read_issue_sources(source_dir, *content, error);
    // Copied before the result is looked at, so the caller gets the notes and warnings of a failed
    // read too.
    messages = content->messages;
    if (!read) return false;
    if (strict && !messages.reader_warnings.empty()) {
        const size_t count = messages.reader_warnings.size();
        error = source_dir + ": " + std::to_string(count) + (count == 1 ? " warning" : " warnings") +
                ", and --strict makes each an error";
        return false;
    }
    if (!pack_issue_resources(*content, error)) return false;

    std::error_code ec;
    // `ec` is not looked at: if the folder cannot be made, write_output fails to open its file
    // there and reports that.
    std::filesystem::create_directories(out_dir, ec);
    std::string cpp, cmake;
    issue_data_cpp(*content, cpp);
    issue_cmake(content->identity, cmake);
    // Each file is put in place on its own, in this order; when one fails, those before it are
    // already replaced and those after it are not tried.
    return write_output(out_dir + "/issue_data.cpp", std::vector<uint8_t>(cpp.begin(), cpp.end()), error) &&
           write_output(out_dir + "/issue.cmake", std::vector<uint8_t>(cmake.begin(), cmake.end()), error) &&
           write_output(out_dir + "/" + content->identity.archive, content->shot_archive, error);
}
