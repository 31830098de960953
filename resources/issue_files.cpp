// SPDX-License-Identifier: MIT
// The two working files: the release index and the review text, unpacked
// from the program's data at start-up, one working block at a time.
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell/files.h"
#include "shell/state.h"
#include "shell/working_block.h"

namespace {

// Unpacks one resource into a working block of its size and writes the
// whole block at the file's current end.
void append_resource(DosFile& file, const PackedResource& resource) {
    const uint16_t size = unpacked_size(resource);
    auto* block = static_cast<uint8_t*>(take_working_block(size));
    unpack(resource, block);
    must(file_write(file, block, size));
    release_block(block);
}

}  // namespace

void write_issue_files() {
    DosFile index;
    must(file_create(index, ReleaseIndexFileName));
    append_resource(index, ReleaseIndexData);
    must(file_close(index));

    DosFile text;
    must(file_create(text, ReviewTextFileName));
    append_resource(text, ReviewTextPart1);
    append_resource(text, ReviewTextPart2);
    append_resource(text, ReviewTextPart3);
    must(file_close(text));
}
