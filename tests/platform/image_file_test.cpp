// Picture sizes read from headers agree with the decoder, and a header that
// names a picture past the bound is refused before its pixels are decoded.
#include "platform/image_file.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

std::string be32(std::uint32_t v) {
    return bytesOf({int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)});
}
std::string le32(std::uint32_t v) {
    return bytesOf({int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255), int(v >> 24)});
}
std::string le16(std::uint32_t v) { return bytesOf({int(v & 255), int((v >> 8) & 255)}); }

std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + bytesOf({8, 6, 0, 0, 0}) +
           be32(0);
}

std::string bmpHeader(std::uint32_t header, std::uint32_t w, std::uint32_t h) {
    std::string s = "BM" + le32(0) + le32(0) + le32(54) + le32(header);
    if (header == 12) return s + le16(w) + le16(h) + le16(1) + le16(24);
    return s + le32(w) + le32(h) + le16(1) + le16(24) + std::string(24, '\0');
}

TEST(ImageFile, HeaderSizesOfWrittenPicturesMatchTheDecoder) {
    tavri::test::TempDir dir;
    sf::Image source;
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
        EXPECT_FALSE(decodeBoundedImage(decoded, bytes.data(), bytes.size(), 36, &why));
        EXPECT_NE(why.find("larger than the largest texture"), std::string::npos) << why;
        // Read from the file within a side given, no graphics context asked.
        sf::Image read;
        ASSERT_TRUE(readBoundedImageFile(read, file, 64, why)) << why;
        EXPECT_EQ(read.getSize(), *size);
        EXPECT_FALSE(readBoundedImageFile(read, file, 36, why));
        EXPECT_NE(why.find("larger than the largest texture (36)"), std::string::npos) << why;
    }
    std::string why;
    sf::Image absent;
    EXPECT_FALSE(readBoundedImageFile(absent, dir.path() / "none.png", 64, why));
    EXPECT_TRUE(why.empty()) << why;
    // The decoder aborts on some hostile JPEGs: even a sound one is refused.
    const fs::path jpeg = dir.path() / "p.jpg";
    ASSERT_TRUE(source.saveToFile(jpeg.string()));
    sf::Image refused;
    EXPECT_FALSE(loadBoundedImageFile(refused, jpeg));
    EXPECT_EQ(refused.getSize(), sf::Vector2u(0, 0));
}

TEST(ImageFile, HostileHeadersAreMeasuredOrRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<sf::Vector2u> size;
    };
    const std::string jpegPrefix = bytesOf({0xff, 0xd8, 0xff, 0xe0, 0, 16}) + "JFIF" + std::string(10, '\0');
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
    EXPECT_EQ(imageHeaderSize(nullptr, 10), std::nullopt);
}

}  // namespace
