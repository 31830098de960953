// SPDX-License-Identifier: MIT
// libpng reports an error by a longjmp back to the last setjmp. The
// functions that set one hold only plain data (no destructors to skip), and
// everything with a destructor lives in their callers. libpng's own messages
// are caught, so each failure is one line: ours.
#include "tools/lib/png.h"

#include <fcntl.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "tools/lib/output_file.h"

namespace {

// A deflate stream expands at most about 1032 times, so a file cannot hold
// more picture data than this; a header that claims more is refused before
// anything is allocated for it.
constexpr uint64_t DeflateMaximumRatio = 1032;
// Added on top of the ratio in read_indexed_png_data's size test: a 100-byte file may claim 100 *
// 1032 + 65536 = 168736 bytes of rows.
constexpr uint64_t PngSlack = uint64_t{64} * 1024;
// The largest file the reader takes.
constexpr size_t MaxPngFileBytes = size_t(32) << 20;

// One context serves as libpng's error pointer and as its read or write pointer, so the callbacks
// can reach the caller's state without globals. It owns nothing, and it is declared before the
// libpng structs in each caller so that it outlives them.
struct PngContext {
    char message[256] = "";
    // Reading: the file in memory.
    const uint8_t* data = nullptr;
    size_t size = 0;
    // Never passes `size`, because read_memory checks before it advances.
    size_t at = 0;
    // Writing.
    OutputFile* out = nullptr;
    // The caller's error string, filled by output_write when the disk and not libpng is at fault.
    std::string* write_error = nullptr;
};

// Must not return, since libpng cannot go on after an error. It jumps to the setjmp of whichever
// helper is running, which then returns false. The first message is kept, cut to 255 characters.
void on_error(png_structp png, png_const_charp message) {
    auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
    if (context->message[0] == '\0') std::snprintf(context->message, sizeof context->message, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}  // a warning is not a failure; nothing is printed

void read_memory(png_structp png, png_bytep into, png_size_t length) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to `at`, so a huge length cannot wrap round and
    // pass.
    if (context->size - context->at < length) png_error(png, "the file ends early");
    std::memcpy(into, context->data + context->at, length);
    context->at += length;
}

void write_output_data(png_structp png, png_bytep data, png_size_t length) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    // The real reason is already in write_error by now; the text given here serves only to leave
    // libpng.
    if (!output_write(*context->out, data, length, *context->write_error)) png_error(png, "write failed");
}

void flush_nothing(png_structp) {}  // the output layer flushes when the file is closed

// ---- reading ---------------------------------------------------------------

struct PngHeader {
    png_uint_32 width = 0, height = 0;
    int colour_type = 0, bit_depth = 0;
    // Ten pixels at 2 bits take 3 bytes here, though they take 10 once unpacked.
    size_t row_bytes = 0;  // as stored, before unpacking
};

// Reads the chunks up to the picture data; nothing is allocated for rows.
bool begin_reading(png_structp png, png_infop info, PngContext& context, PngHeader& header) {
    // Each helper sets its own jump target, because a jump into a function that has already
    // returned is undefined. A new helper that calls libpng needs the same line first.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &context, read_memory);
    // With libpng's own bounds this high, a picture's size is judged by PngLimits in the caller,
    // with its own message.
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    header.colour_type = png_get_color_type(png, info);
    header.bit_depth = png_get_bit_depth(png, info);
    header.row_bytes = png_get_rowbytes(png, info);
    return true;
}

// libpng takes its row buffers here, so only a header already checked
// against the limits comes this far.
bool prepare_rows(png_structp png, png_infop info, const PngHeader& header) {
    if (setjmp(png_jmpbuf(png))) return false;
    // One byte per pixel whatever the stored depth, which is what the row pointers in
    // read_indexed_png_data are spaced for. This and the interlace request must come before
    // png_read_update_info, which settles the row layout.
    if (header.bit_depth < 8) png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool finish_reading(png_structp png, png_infop info, png_bytepp rows, png_color* colours, int& count) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads through to the end of the file, so one that is cut off after its last row fails as
    // well.
    png_read_end(png, nullptr);
    png_colorp palette = nullptr;
    count = 0;
    png_get_PLTE(png, info, &palette, &count);
    if (count > 256) count = 256;
    // Copied out because the palette belongs to libpng and goes away with ReadStructs. The
    // caller's array has 256 places, hence the cap on `count`.
    for (int i = 0; i < count; ++i) colours[i] = palette[i];
    return true;
}

// Frees the libpng structs on every return path of the caller, also when only the first of the two
// was made.
struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// ---- writing ---------------------------------------------------------------

struct PngPicture {
    // Borrows its colours and rows, which must stay alive until write_png returns. `row_bytes` is
    // the distance between row starts: the width for indexed pixels, three times that for RGB.
    png_uint_32 width, height;
    int colour_type;
    const png_color* colours;
    int colour_count;
    const uint8_t* rows;
    size_t row_bytes;
};

bool write_picture(png_structp png, png_infop info, PngContext& context, const PngPicture& picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &context, write_output_data, flush_nothing);
    png_set_IHDR(png, info, picture.width, picture.height, 8, picture.colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes the chunks that precede the
    // pixels.
    if (picture.colour_type == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, const_cast<png_colorp>(picture.colours), picture.colour_count);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(picture.rows + y * picture.row_bytes));
    png_write_end(png, nullptr);
    return true;
}

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStructs() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

bool write_png(const std::string& path, PngPicture picture, std::string& error) {
    PngContext context;
    WriteStructs structs;
    structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, on_error, on_warning);
    structs.info = structs.png ? png_create_info_struct(structs.png) : nullptr;
    // Checked before the output is opened, so running out of memory here does not truncate an
    // existing file.
    if (!structs.info) {
        error = path + ": out of memory";
        return false;
    }
    OutputFile file;
    context.out = &file;
    context.write_error = &error;
    if (!output_create(file, AT_FDCWD, path, OutputMode::Truncate, error)) return false;
    // The file is closed only after a complete picture; a failure of either step goes on to
    // output_abandon.
    if (!write_picture(structs.png, structs.info, context, picture) || !output_close(file, error)) {
        // A failed write or close has already named its reason in `error`; only a failure inside
        // libpng leaves it empty. This works when the caller passes in an empty string.
        if (error.empty()) error = path + ": " + context.message;
        output_abandon(file);
        return false;
    }
    return true;
}

}  // namespace

// Works in stages so that the header is judged before memory is taken: read the header, check
// colour type, limits and plausibility, then let libpng prepare its rows and allocate the pixels.
// `image` is untouched until all these checks have passed.
bool read_indexed_png_data(const uint8_t* data, size_t size, const std::string& name, const PngLimits& limits,
                           IndexedImage& image, std::string& error) {
    PngContext context;
    context.data = data;
    context.size = size;
    ReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, on_error, on_warning);
    structs.info = structs.png ? png_create_info_struct(structs.png) : nullptr;
    if (!structs.info) {
        error = name + ": out of memory";
        return false;
    }
    PngHeader header;
    if (!begin_reading(structs.png, structs.info, context, header)) {
        error = name + ": not a readable PNG file (" + context.message + ")";
        return false;
    }
    if (header.colour_type != PNG_COLOR_TYPE_PALETTE) {
        error = name + ": not a palette-based (indexed) PNG";
        return false;
    }
    const bool too_large = header.width > limits.max_width || header.height > limits.max_height;
    // The second half catches pictures that are too small, which `too_large` lets through.
    if (too_large || (limits.exact && (header.width != limits.max_width || header.height != limits.max_height))) {
        error = name + ": the picture is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                (limits.exact ? ", it must be " : ", larger than ") + std::to_string(limits.max_width) + "x" +
                std::to_string(limits.max_height);
        return false;
    }
    // The 1 is the filter byte that PNG stores before each row. A 65535x65535 picture at 8 bits
    // claims 65535 * 65536 = 4294901760 bytes, so its file must have at least 4161664 bytes to go
    // on.
    if (uint64_t{header.height} * (header.row_bytes + 1) > uint64_t{size} * DeflateMaximumRatio + PngSlack) {
        error = name + ": the file is too short to hold a " + std::to_string(header.width) + "x" +
                std::to_string(header.height) + " picture";
        return false;
    }
    if (!prepare_rows(structs.png, structs.info, header)) {
        error = name + ": not a readable PNG file (" + context.message + ")";
        return false;
    }
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.pixels.assign(size_t{header.width} * header.height, 0);
    std::vector<png_bytep> rows(header.height);
    // The rows point straight into `pixels`, so that vector must not be resized until
    // finish_reading is done.
    for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = image.pixels.data() + size_t{y} * header.width;
    png_color colours[256];
    int count = 0;
    if (!finish_reading(structs.png, structs.info, rows.data(), colours, count)) {
        error = name + ": not a readable PNG file (" + context.message + ")";
        // Some rows may already be decoded; the reset keeps a partial picture from reaching the
        // caller.
        image = IndexedImage{};
        return false;
    }
    image.palette.clear();
    for (int i = 0; i < count; ++i)
        image.palette.insert(image.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
    return true;
}

bool read_indexed_png(const std::string& path, IndexedImage& image, std::string& error, const PngLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // Read a block at a time up to the bound, so that an endless stream
    // (a device, a pipe) is refused rather than read for ever.
    // Room for the most at once, so the data never moves as it grows; only
    // what the file fills is ever touched.
    std::vector<uint8_t> data;
    data.reserve(MaxPngFileBytes);
    char block[65536];
    // The last, short block makes read() fail but still has a count, so it is taken too: a
    // 70000-byte file arrives as 65536 and then 4464 bytes.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        if (data.size() + size_t(in.gcount()) > MaxPngFileBytes) {
            error = path + ": larger than 32 MB, more than any picture here needs";
            return false;
        }
        data.insert(data.end(), block, block + in.gcount());
    }
    // Reaching the end sets only the eof and fail bits; the bad bit means that reading itself
    // broke.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return read_indexed_png_data(data.data(), data.size(), path, limits, image, error);
}

bool write_indexed_png(const std::string& path, const IndexedImage& image, std::string& error) {
    png_color colours[256] = {};
    // Bytes beyond the last full triple are dropped: 7 bytes give 2 entries. An empty palette is
    // still written as one black entry, since a PNG palette needs at least one.
    const size_t entries = std::min<size_t>(256, image.palette.size() / 3);
    for (size_t i = 0; i < entries; ++i)
        colours[i] = {image.palette[i * 3], image.palette[i * 3 + 1], image.palette[i * 3 + 2]};
    const PngPicture picture{
        png_uint_32(image.width),          png_uint_32(image.height), PNG_COLOR_TYPE_PALETTE, colours,
        int(std::max<size_t>(1, entries)), image.pixels.data(),       size_t(image.width)};
    return write_png(path, picture, error);
}

bool write_rgb_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                   std::string& error) {
    const PngPicture picture{png_uint_32(width), png_uint_32(height), PNG_COLOR_TYPE_RGB, nullptr, 0,
                             rgb.data(),         size_t(width) * 3};
    return write_png(path, picture, error);
}

// Uses libpng's simplified interface, which reports through a return value and `image.message`, so
// no setjmp is needed here. `width` and `height` are set from the header and stay set even if
// decoding the pixels then fails.
bool read_rgb_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Must follow the begin call, which fills in the file's own format, and precede
    // PNG_IMAGE_SIZE, which counts bytes by this one.
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // The zeros matter for pictures with transparency: with no background given, libpng blends
    // them onto what the buffer holds, here black.
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
