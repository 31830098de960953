// SPDX-License-Identifier: MIT
// show_gif: one GIF87a image of a file, at a byte offset, straight into the
// FrameBuffer and then, all at once, into the DAC. The working blocks are
// taken and released around each call; only GifPalette carries over.
#include <string>

#include "platform/platform.h"
#include "shell/files.h"
#include "shell/run_error.h"
#include "shell/text_mode.h"
#include "shots/shots.h"
#include "codecs/gif_decode_core.h"

uint8_t GifPalette[DacBytes];

namespace {

// A working block for the decoder, or the end of the run in text mode.
void* take_decoder_block() {
    void* block = largest_free_block() < GifBlockBytes ? nullptr : take_block(GifBlockBytes);
    if (!block) {
        set_video_mode(TextMode);
        write_line("Out of MEMORY");
        request_stop(0);
    }
    return block;
}

void* take_overflow_block(void*) { return take_decoder_block(); }
void release_overflow_block(void*, void* block) { release_block(block); }

uint32_t refill_from_file(void* context, uint8_t* buffer, uint32_t capacity) {
    uint32_t bytes_read = 0;
    // A failed read counts as the end of the file.
    if (file_read_bytes(*static_cast<DosFile*>(context), buffer, capacity, bytes_read) != 0) return 0;
    return bytes_read;
}

void set_dac_black() {
    static const uint8_t black[DacBytes] = {};
    load_dac(0, black, 256);
}

}  // namespace

void show_gif(std::string_view file_name, uint32_t offset) {
    GifCodeStore store;
    store.code_buffer = static_cast<uint8_t*>(take_decoder_block());
    uint8_t* file_buffer = static_cast<uint8_t*>(take_decoder_block());

    const std::string name(file_name);
    DosFile file;
    if (file_open_read(file, name.c_str(), 1) != 0) {
        release_block(file_buffer);
        release_block(store.code_buffer);
        return;
    }
    if (file_seek(file, offset) != 0) {
        must(file_close(file));
        release_block(file_buffer);
        release_block(store.code_buffer);
        return;
    }
    GifByteReader reader;
    reader.buffer = file_buffer;
    reader.filled = refill_from_file(&file, file_buffer, GifBlockBytes);
    reader.refill = refill_from_file;
    reader.context = &file;

    GifHeader header;
    if (!gif_read_header(reader, header)) {
        must(file_close(file));
        release_block(file_buffer);
        release_block(store.code_buffer);
        return;
    }
    gif_take_colours(header, GifPalette);
    const GifBlocks blocks{take_overflow_block, release_overflow_block, nullptr};
    gif_gather(reader, store, blocks);
    release_block(file_buffer);

    set_dac_black();
    gif_decode(header, store, frame_buffer(), blocks);
    load_dac(0, GifPalette, 256);

    if (store.overflow) release_block(store.overflow);
    release_block(store.code_buffer);
    must(file_close(file));
}
