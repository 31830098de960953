// SPDX-License-Identifier: MIT
// The page document: every page the reader reads is laid out here as plain
// lines first. Release pages and the rankings have their own builders; the
// articles are copied from the program and broken into lines here.
#include <cstring>

#include "pages/pages.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "stats/stats.h"

namespace {

constexpr uint16_t ArticleWorkAreaSize = 5000;
constexpr uint8_t MaxLineChars = 60;

// The shown text of the article being built.
uint8_t ArticleWorkArea[ArticleWorkAreaSize];
uint16_t article_length = 0;

// The shown text is the L - 2 bytes after the count; a closing CR LF stored
// after them is not part of the page. Longer text than the work area holds
// is cut at its end.
void copy_article(const uint8_t* block) {
    if (!block) return;
    const uint16_t stored = static_cast<uint16_t>(block[0] | (block[1] << 8));
    if (stored < 2) return;
    uint16_t shown = static_cast<uint16_t>(stored - 2);
    if (shown > ArticleWorkAreaSize) shown = ArticleWorkAreaSize;
    std::memcpy(ArticleWorkArea, block + 2, shown);
    article_length = shown;
}

// Lines are never wrapped: a CR starts the next line, an LF and every byte
// past the 60th of a line are dropped. Text beyond the last line of the
// document is dropped as well.
void break_article_into_lines() {
    PageBuffer.line_count = 1;
    for (uint16_t i = 0; i < article_length; ++i) {
        const uint8_t byte = ArticleWorkArea[i];
        ShortString<60>& line = PageBuffer.lines[PageBuffer.line_count];
        if (byte != '\n' && byte != '\r' && line.length < MaxLineChars) {
            const char c = static_cast<char>(byte);
            line.append(std::string_view(&c, 1));
        } else if (byte == '\r') {
            if (PageBuffer.line_count == PageLineCapacity) break;
            ++PageBuffer.line_count;
        }
    }
}

}  // namespace

void lay_out_article(const uint8_t* article_block) {
    article_length = 0;
    copy_article(article_block);
    if (article_length != 0) break_article_into_lines();
}

void build_page(uint8_t page_code) {
    // Every line is emptied; the line count is the builders' to set, so a
    // code without a builder leaves the count of the page before.
    for (ShortString<60>& line : PageBuffer.lines) line.clear();

    if (page_code > LastReleasePage) clear_current_release();

    if (page_code <= LastReleasePage) {
        build_release_page(page_code);
    } else if (page_code == RankingsBySizePage) {
        build_rankings_by_size();
    } else if (page_code == RankingsByScorePage) {
        build_rankings_by_score();
    } else if (page_code >= FirstArticlePage && page_code <= LastArticlePage) {
        lay_out_article(find_article_block(page_code));
    }

    PageBuffer.lines_per_page = page_code > LastShortPage ? 29 : 26;
}
