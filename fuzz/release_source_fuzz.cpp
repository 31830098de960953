// libFuzzer target for the issue builder's release sources: an input whose
// first byte is even is a release file (NNN.txt), odd a groups.txt. Every
// accepted release must keep its review within the text it appended.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/source_file.h"
#include "tools/lib/release_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string error;
    if (data[0] & 1) {
        const std::string& path = source_file::write(data + 1, size - 1, ".txt");
        GroupRow groups[12];
        read_groups_file(path, groups, error);
        return 0;
    }
    const std::string& path = source_file::write(data + 1, size - 1, ".txt");
    ReleaseRecord record{};
    std::vector<uint8_t> review_text(ReviewLineSize * 3, 0);  // three lines of earlier releases
    if (read_release_file(path, record, review_text, error)) {
        const size_t lines = review_text.size() / ReviewLineSize;
        if (review_text.size() % ReviewLineSize != 0 || record.first_review_line != 3 ||
            size_t(record.first_review_line) + record.review_line_count != lines ||
            record.review_line_count > MaxReviewLines)
            __builtin_trap();
    }
    return 0;
}
