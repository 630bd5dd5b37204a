/*
 * Decodes a PNG held in memory into RGBA pixels for an sf::Image. After the signature check,
 * libpng is pointed at the buffer and two steps run in order: the first reads the header and
 * settles the output layout, the second fills the pixel buffer through row pointers. An error
 * inside a step jumps back to that step, which returns false, so the cleanup is reached either
 * way.
 */
#include "platform/png_decode.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct PngSource {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // at never passes size, so the subtraction cannot wrap. With 10 bytes left, a request for 11
    // ends the decode, as png_error does not return.
    if (length > source->size - source->at) png_error(png, "picture cut short");
    std::memcpy(out, source->bytes + source->at, length);
    source->at += length;
}

// libpng requires that an error handler does not return; the jump goes to the point set by the
// step now running.
void failRead(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// The two steps that may fail, each with its own jump point and no locals
// that outlive a jump.
bool readHeaderAndTransforms(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_byte colour = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool clearColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (clearColour) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Pictures with neither an alpha channel nor a transparency chunk get an opaque fourth byte,
    // so every colour type ends at four bytes a pixel.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !clearColour) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    (void)png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

}  // namespace

bool isPngData(const void* data, std::size_t size) {
    return data && size >= 8 && png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) == 0;
}

bool decodePngImage(sf::Image& image, const void* data, std::size_t size, std::string* why) {
    image = sf::Image();
    const auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (!isPngData(data, size)) return fail("picture could not be decoded");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failRead, ignoreWarning);
    if (!png) return fail("picture could not be decoded");
    png_infop info = png_create_info_struct(png);
    PngSource source{static_cast<const std::uint8_t*>(data), size, 0};
    png_set_read_fn(png, &source, readBytes);
    // As the image decoder: checksums are not checked, damaged extra chunks skipped.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_benign_errors(png, 1);
    bool ok = info && readHeaderAndTransforms(png, info);
    // Kept outside the functions that call setjmp, so a jump skips no destructor and the buffers
    // are released normally.
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    if (ok) {
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        // The row size is the one after the transforms. A picture 100 wide must give 400 bytes;
        // with any other size the rows laid out below would not match what libpng writes.
        ok = width > 0 && height > 0 && png_get_rowbytes(png, info) == static_cast<png_size_t>(width) * 4;
    }
    if (ok) {
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        ok = readRows(png, rows.data());
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) return fail("picture could not be decoded");
    image.create(width, height, pixels.data());
    return true;
}
