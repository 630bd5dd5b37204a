// Picture sizes read from headers agree with the decoder, and a header that
// names a picture past the bound is refused before its pixels are decoded.
#include "platform/image_file.hpp"
#include "platform/png_decode.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each value is appended as one char, so zero bytes become data, where a plain string literal
// would end at the first one.
std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Highest byte first, as PNG stores its numbers: 37 becomes 00 00 00 25 in hex.
std::string be32(std::uint32_t v) {
    return bytesOf({int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)});
}
// Lowest byte first, as BMP stores its numbers: 54 becomes 36 00 00 00 in hex.
std::string le32(std::uint32_t v) {
    return bytesOf({int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255), int(v >> 24)});
}
// Bits above the sixteenth are dropped, so callers keep to 65535 at most.
std::string le16(std::uint32_t v) { return bytesOf({int(v & 255), int((v >> 8) & 255)}); }

std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    // The chunk length 13 is 4 bytes of width, 4 of height and the 5 that follow. The closing
    // zeros fill the place of the checksum, which is not computed: these bytes serve for
    // measuring, not as a picture to decode.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + bytesOf({8, 6, 0, 0, 0}) +
           be32(0);
}

std::string bmpHeader(std::uint32_t header, std::uint32_t w, std::uint32_t h) {
    // The file header is 14 bytes, and 54 is the pixel offset for a 40-byte information header, 14
    // + 40. The length written last tells a reader which layout follows.
    std::string s = "BM" + le32(0) + le32(0) + le32(54) + le32(header);
    // The 12-byte header holds 16-bit sides, the longer one 32-bit sides. For 40 the fields add up
    // as 4 + 4 + 4 + 2 + 2 and 24 zeros.
    if (header == 12) return s + le16(w) + le16(h) + le16(1) + le16(24);
    return s + le32(w) + le32(h) + le16(1) + le16(24) + std::string(24, '\0');
}

TEST(ImageFile, HeaderSizesOfWrittenPicturesMatchTheDecoder) {
    tavri::test::TempDir dir;
    sf::Image source;
    // The sides differ, so swapped width and height would show. The longer one is 37, which fits
    // the bound of 64 used below and misses 36 by one.
    source.create(37, 21, sf::Color(10, 200, 30, 255));
    for (const char* ext : {".png", ".bmp", ".tga"}) {
        SCOPED_TRACE(ext);
        const fs::path file = dir.path() / (std::string("p") + ext);
        ASSERT_TRUE(source.saveToFile(file.string()));
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        const std::string bytes = all.str();
        const auto size = imageHeaderSize(bytes.data(), bytes.size());
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, sf::Vector2u(37, 21));
        sf::Image decoded;
        ASSERT_TRUE(decodeBoundedImage(decoded, bytes.data(), bytes.size(), 64));
        EXPECT_EQ(decoded.getSize(), *size);
        std::string why;
        // The longer side decides: 21 would fit within 36, but 37 does not.
        EXPECT_FALSE(decodeBoundedImage(decoded, bytes.data(), bytes.size(), 36, &why));
        EXPECT_NE(why.find("larger than the largest texture"), std::string::npos) << why;
        // Read from the file within a side given, no graphics context asked.
        sf::Image read;
        ASSERT_TRUE(readBoundedImageFile(read, file, 64, why)) << why;
        EXPECT_EQ(read.getSize(), *size);
        EXPECT_FALSE(readBoundedImageFile(read, file, 36, why));
        // The message names the bound that was passed in.
        EXPECT_NE(why.find("larger than the largest texture (36)"), std::string::npos) << why;
    }
    std::string why;
    sf::Image absent;
    // A missing file fails with an empty reason, which lets a caller tell it from a picture that
    // was refused.
    EXPECT_FALSE(readBoundedImageFile(absent, dir.path() / "none.png", 64, why));
    EXPECT_TRUE(why.empty()) << why;
    // The decoder aborts on some hostile JPEGs: even a sound one is refused.
    const fs::path jpeg = dir.path() / "p.jpg";
    // The same picture passed in the three formats above, so the format is what gets it refused
    // here.
    ASSERT_TRUE(source.saveToFile(jpeg.string()));
    sf::Image refused;
    EXPECT_FALSE(loadBoundedImageFile(refused, jpeg));
    EXPECT_EQ(refused.getSize(), sf::Vector2u(0, 0));
}

TEST(ImageFile, HostileHeadersAreMeasuredOrRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        // Empty where no size is given, be it for a broken header or for a format that is not
        // accepted.
        std::optional<sf::Vector2u> size;
    };
    // The segment length 16 counts its own 2 bytes, "JFIF" and the 10 zeros, so the next marker
    // follows directly. The "jpeg" case below thus names a proper 20 x 20 frame and still yields
    // no size.
    const std::string jpegPrefix = bytesOf({0xff, 0xd8, 0xff, 0xe0, 0, 16}) + "JFIF" + std::string(10, '\0');
    // A negative BMP height means rows stored from the top, so -40 measures as 40. The lowest
    // height, 0x80000000, has no positive counterpart in a signed 32-bit integer and must be
    // negated as unsigned. The PNG cut at 20 bytes keeps 8 of signature, 8 of chunk start and the
    // width, but no height. TGA has no signature: its sides stand at offset 12, after 12 zero
    // bytes.
    const Case cases[] = {
        {"png 20000 x 20000", pngHeader(20000, 20000), sf::Vector2u(20000, 20000)},
        {"png without its header chunk first", std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IDAT" + be32(9),
         std::nullopt},
        {"png cut short", pngHeader(5, 5).substr(0, 20), std::nullopt},
        {"bmp 20000 x 20000", bmpHeader(40, 20000, 20000), sf::Vector2u(20000, 20000)},
        {"bmp rows downwards", bmpHeader(40, 30, static_cast<std::uint32_t>(-40)), sf::Vector2u(30, 40)},
        {"bmp of the lowest height", bmpHeader(40, 30, 0x80000000u), sf::Vector2u(30, 0x80000000u)},
        {"bmp core header", bmpHeader(12, 65535, 7), sf::Vector2u(65535, 7)},
        {"gif", std::string("GIF89a") + le16(3) + le16(2) + std::string(12, '\0'), std::nullopt},
        {"psd", std::string("8BPS") + std::string(10, '\0') + be32(9) + be32(7) + std::string(6, '\0'), std::nullopt},
        {"pnm", "P6\n# made by hand\n 6 4\n255\n" + std::string(72, 'x'), std::nullopt},
        {"jpeg", jpegPrefix + bytesOf({0xff, 0xc0, 0, 17, 8}) + bytesOf({0, 20, 0, 20}), std::nullopt},
        {"jpeg after fill bytes", bytesOf({0xff, 0xff, 0xff, 0xd8}) + std::string(20, '\0'), std::nullopt},
        {"tga", std::string(12, '\0') + le16(65535) + le16(65535) + bytesOf({32, 8}), sf::Vector2u(65535, 65535)},
        {"radiance", "#?RADIANCE\n-Y 100000 +X 100000\n", std::nullopt},
        {"pic", std::string("\x53\x80\xf6\x34", 4) + std::string(90, '\0'), std::nullopt},
        {"short", "ab", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageHeaderSize(c.bytes.data(), c.bytes.size()), c.size);
        sf::Image image;
        std::string why;
        // Both outcomes are allowed, since the 30 x 40 BMP fits the bound but carries no pixel
        // data. What must hold is that success agrees with the header, and that failure leaves an
        // empty image and a reason.
        if (decodeBoundedImage(image, c.bytes.data(), c.bytes.size(), 256, &why)) {
            // Only a picture within the bound is decoded, at the header's size.
            ASSERT_TRUE(c.size.has_value());
            EXPECT_LE(std::max(c.size->x, c.size->y), 256u);
            EXPECT_EQ(image.getSize(), *c.size);
        } else {
            EXPECT_EQ(image.getSize(), sf::Vector2u(0, 0));
            EXPECT_FALSE(why.empty());
        }
    }
    // A null pointer must give no size even when the length claims ten bytes.
    EXPECT_EQ(imageHeaderSize(nullptr, 10), std::nullopt);
}

// A PNG of `colour` and `depth`, w x h, written by libpng; pixel values
// from a simple pattern, a palette of up to eight entries where one is asked.
std::string writePng(int w, int h, int colour, int depth, bool interlaced, bool clearColour) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands each piece of output to the callback, which finds the string again through the
    // io pointer. The string therefore has to stay in place until writing ends.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep bytes, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(bytes), n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[8];
    png_byte alphas[8];
    // The factors keep every channel within a byte: entry 7 is 210, 115, 49 with alpha 252. Entry
    // 0 has alpha 0 and is fully clear.
    for (int i = 0; i < 8; ++i) {
        palette[i] =
            png_color{static_cast<png_byte>(i * 30), static_cast<png_byte>(255 - i * 20), static_cast<png_byte>(i * 7)};
        alphas[i] = static_cast<png_byte>(i * 36);
    }
    // A palette may not be longer than its indices can reach: 2 bits give 4 entries, 8 bits are
    // held to the 8 prepared above.
    const int entries = std::min(8, 1 << depth);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, entries);
    if (clearColour && colour == PNG_COLOR_TYPE_PALETTE) png_set_tRNS(png, info, alphas, entries, nullptr);
    png_color_16 clear{};
    // Outside palettes the clear colour is one exact value. Green and blue stay 0, so for RGB it
    // is red 3 alone; 0x0303 reads the same in either byte order.
    clear.gray = clear.red = static_cast<png_uint_16>(depth == 16 ? 0x0303 : 3);
    if (clearColour && colour != PNG_COLOR_TYPE_PALETTE) png_set_tRNS(png, info, nullptr, 0, &clear);
    // Writes the header chunks set so far, so the palette and transparency must be set before it.
    // The calls after it affect only the rows.
    png_write_info(png, info);
    if (depth == 16) png_set_swap(png);  // rows below are written little-endian
    // The returned pass count is not needed, as the loop below counts the seven Adam7 passes
    // itself.
    if (interlaced) (void)png_set_interlace_handling(png);
    const int channels = colour == PNG_COLOR_TYPE_RGB          ? 3
                         : colour == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                               : 1;
    // Bits are rounded up to whole bytes: 13 pixels of 1 bit need 2 bytes, 13 of 16-bit RGBA need
    // 832 bits, or 104 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(w) * channels * depth + 7) / 8;
    std::vector<png_byte> pixels(rowBytes * static_cast<std::size_t>(h));
    // The i / 7 term keeps the pattern from repeating every 256 bytes. For i = 7 the sum is 259 +
    // 1 = 260, stored as 4.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<png_byte>((i * 37 + i / 7) & 0xff);
    // Palettes of 2 bits need no mask, because their indices 0 to 3 all lie within the four
    // entries.
    if (colour == PNG_COLOR_TYPE_PALETTE && depth == 8)
        for (auto& b : pixels) b &= 7;  // indices within the eight entries
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<std::size_t>(y)] = pixels.data() + rowBytes * static_cast<std::size_t>(y);
    // Every pass is given all the rows again, and libpng picks out the pixels that belong to it.
    for (int pass = interlaced ? 7 : 1; pass > 0; --pass) png_write_rows(png, rows.data(), static_cast<png_uint_32>(h));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Every kind of PNG decodes to the pixels the image decoder gives it.
TEST(ImageFile, PngPicturesDecodeToTheImageDecodersPixels) {
    struct Case {
        const char* name;
        int colour, depth;
        bool interlaced, clear;
    };
    const Case cases[] = {
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgb 8 with a clear colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"rgb 16 with a clear colour", PNG_COLOR_TYPE_RGB, 16, false, true},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, true, true},
        {"palette of 2 bits", PNG_COLOR_TYPE_PALETTE, 2, false, false},
        {"grey 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 4 bits interlaced", PNG_COLOR_TYPE_GRAY, 4, true, false},
        {"grey 8 with a clear colour", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"grey and alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither 13 nor 9 is a multiple of 8, so rows of less than a byte per pixel end in a
        // part-filled byte and interlace passes have uneven sizes.
        const std::string bytes = writePng(13, 9, c.colour, c.depth, c.interlaced, c.clear);
        ASSERT_TRUE(isPngData(bytes.data(), bytes.size()));
        sf::Image ours, theirs;
        std::string why;
        ASSERT_TRUE(decodeBoundedImage(ours, bytes.data(), bytes.size(), 64, &why)) << why;
        // SFML's own loader is the reference, fed the same bytes with no bound.
        ASSERT_TRUE(theirs.loadFromMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(ours.getSize(), sf::Vector2u(13, 9));
        ASSERT_EQ(theirs.getSize(), ours.getSize());
        // The sizes are asserted first, because comparing 13 * 9 * 4 = 468 bytes would read past
        // the end of a smaller image.
        EXPECT_EQ(std::memcmp(ours.getPixelsPtr(), theirs.getPixelsPtr(), 13 * 9 * 4), 0);
    }
}

// A small PNG whose compressed stream is damaged (a fuzzer's find: the image
// decoder inflated zeros past its end into a gigabyte, over seconds, before
// it gave up) is refused; so is one cut short.
TEST(ImageFile, DamagedPngStreamsAreRefused) {
    const std::uint8_t damagedBytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0x5b, 0x36, 0xc5, 0xf8, 0x40,
        0x00, 0x00, 0x1b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x5e, 0x63, 0x94, 0xcb, 0xd3, 0xf8, 0xcf, 0x80, 0x06,
        0x98, 0x40, 0xfc, 0x55, 0x73, 0x1e, 0x35, 0x22, 0x8b, 0x63, 0x55, 0x09, 0x00, 0xe3, 0x51, 0x06, 0x14,
        0xa6, 0x6f, 0x90, 0xd0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed because the data contains zero bytes, at which a string made from the
    // pointer alone would stop.
    const std::string damaged(reinterpret_cast<const char*>(damagedBytes), sizeof damagedBytes);
    const std::string whole = writePng(40, 30, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false);
    // Half of the file keeps the header at its start, so the size can be read and the fault shows
    // only in the pixel data.
    const std::string cut = whole.substr(0, whole.size() / 2);
    for (const std::string* bytes : {&damaged, &cut}) {
        sf::Image image;
        std::string why;
        EXPECT_FALSE(decodeBoundedImage(image, bytes->data(), bytes->size(), 128, &why));
        // The exact text separates this refusal from the one for a picture larger than the bound;
        // 40 x 30 is well within 128.
        EXPECT_EQ(why, "picture could not be decoded");
        // Rows decoded before the damage was met must not reach the caller.
        EXPECT_EQ(image.getSize(), sf::Vector2u(0, 0));
    }
}

}  // namespace
