#include "platform/image_file.hpp"

#include "platform/png_decode.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace {

// Enough of a file to hold any header read here.
constexpr std::size_t kHeaderScanBytes = 64 * 1024;

struct Bytes {
    const std::uint8_t* p;
    std::size_t n;
    bool has(std::size_t at, std::size_t len) const { return at <= n && len <= n - at; }
    std::uint32_t be16(std::size_t at) const { return static_cast<std::uint32_t>(p[at] << 8 | p[at + 1]); }
    std::uint32_t le16(std::size_t at) const { return static_cast<std::uint32_t>(p[at] | p[at + 1] << 8); }
    std::uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }
    std::uint32_t le32(std::size_t at) const { return le16(at) | le16(at + 2) << 16; }
    bool startsWith(std::string_view magic) const {
        return has(0, magic.size()) && std::equal(magic.begin(), magic.end(), p, [](char a, std::uint8_t b) {
                   return static_cast<std::uint8_t>(a) == b;
               });
    }
};

std::optional<sf::Vector2u> sized(std::uint64_t w, std::uint64_t h) {
    constexpr std::uint64_t kMax = 0xffffffffu;
    return sf::Vector2u(static_cast<unsigned>(std::min(w, kMax)), static_cast<unsigned>(std::min(h, kMax)));
}

std::optional<sf::Vector2u> pngSize(const Bytes& b) {
    // The first chunk must be the header chunk.
    if (!b.has(8, 16) || b.be32(8) != 13 || !std::equal(b.p + 12, b.p + 16, "IHDR")) return std::nullopt;
    return sized(b.be32(16), b.be32(20));
}

bool isBmp(const Bytes& b) {
    if (!b.startsWith("BM") || !b.has(14, 4)) return false;
    const std::uint32_t header = b.le32(14);
    return header == 12 || header == 40 || header == 56 || header == 108 || header == 124;
}

std::optional<sf::Vector2u> bmpSize(const Bytes& b) {
    if (b.le32(14) == 12) {
        if (!b.has(18, 4)) return std::nullopt;
        return sized(b.le16(18), b.le16(20));
    }
    if (!b.has(18, 8)) return std::nullopt;
    // Rows run upwards or, with a negative height, downwards.
    const auto h = static_cast<std::int64_t>(static_cast<std::int32_t>(b.le32(22)));
    return sized(b.le32(18), static_cast<std::uint64_t>(std::llabs(h)));
}

// The decoder takes a file for a JPEG when its first marker, after any
// fill bytes, is the start of an image.
bool isJpeg(const Bytes& b) {
    if (!b.has(0, 1) || b.p[0] != 0xff) return false;
    std::size_t at = 1;
    while (at < b.n && b.p[at] == 0xff) ++at;
    return at < b.n && b.p[at] == 0xd8;
}

// Reads and decodes a picture file whose header names at most `side()`
// pixels a side, `side` asked only for a readable header; false with the
// reason in `why`, left empty for a file that is not there.
bool readImageFile(sf::Image& image, const std::filesystem::path& path, const std::function<unsigned()>& side,
                   std::string& why) {
    why.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string head(kHeaderScanBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto named = imageHeaderSize(head.data(), head.size());
    const unsigned maxSide = named ? side() : 0;
    if (named && imageFitsSide(*named, maxSide)) {
        // Only a picture that fits is read whole.
        std::string all = std::move(head);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return decodeBoundedImage(image, all.data(), all.size(), maxSide, &why);
    }
    (void)decodeBoundedImage(image, head.data(), head.size(), maxSide, &why);
    return false;
}

}  // namespace

std::optional<sf::Vector2u> imageHeaderSize(const void* data, std::size_t size) {
    if (!data) return std::nullopt;
    const Bytes b{static_cast<const std::uint8_t*>(data), size};
    // The decoder tries the formats in this order and takes the first whose
    // test passes. The data root's pictures are PNG, BMP and TGA; the decoder
    // aborts the process on some hostile pictures of the other formats, so
    // those are refused before it sees them.
    if (isJpeg(b) || b.startsWith("GIF87a") || b.startsWith("GIF89a") || b.startsWith("8BPS")) return std::nullopt;
    if (b.startsWith("\x89PNG\r\n\x1a\n")) return pngSize(b);
    if (isBmp(b)) return bmpSize(b);
    if (b.startsWith("\x53\x80\xf6\x34") || b.startsWith("#?RADIANCE\n") || b.startsWith("#?RGBE\n") ||
        b.startsWith("P5") || b.startsWith("P6"))
        return std::nullopt;
    // What is left can only be a TGA picture: its size is two 16-bit fields.
    if (!b.has(0, 18)) return std::nullopt;
    return sized(b.le16(12), b.le16(14));
}

unsigned largestTextureSide() {
    static const unsigned side = sf::Texture::getMaximumSize();
    return side;
}

bool decodeBoundedImage(sf::Image& image, const void* data, std::size_t size, unsigned maxSide, std::string* why) {
    const auto named = imageHeaderSize(data, size);
    if (!named) {
        if (why) *why = "unreadable picture header";
        return false;
    }
    if (!imageFitsSide(*named, maxSide, why)) return false;
    if (isPngData(data, size)) return decodePngImage(image, data, size, why);
    if (!image.loadFromMemory(data, size)) {
        if (why) *why = "picture could not be decoded";
        return false;
    }
    return true;
}

bool decodeTextureImage(sf::Image& image, const void* data, std::size_t size, std::string* why) {
    const unsigned maxSide = imageHeaderSize(data, size) ? largestTextureSide() : 0;
    return decodeBoundedImage(image, data, size, maxSide, why);
}

bool imageFitsSide(sf::Vector2u size, unsigned maxSide, std::string* why) {
    if (size.x > 0 && size.y > 0 && size.x <= maxSide && size.y <= maxSide) return true;
    if (why)
        *why = "picture of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
               " is larger than the largest texture (" + std::to_string(maxSide) + ")";
    return false;
}

bool loadBoundedImageFile(sf::Image& image, const std::filesystem::path& path) {
    std::string why;
    // The context the largest side needs is asked for only for a readable header.
    if (readImageFile(image, path, largestTextureSide, why)) return true;
    if (!why.empty()) reportRefusedImage(path, why);
    return false;
}

void reportRefusedImage(const std::filesystem::path& path, const std::string& why) {
    std::cerr << "Image " << path.string() << " refused: " << why << "\n";
}

bool readBoundedImageFile(sf::Image& image, const std::filesystem::path& path, unsigned maxSide, std::string& why) {
    return readImageFile(
        image, path, [maxSide] { return maxSide; }, why);
}

bool loadBoundedTextureFile(sf::Texture& texture, const std::filesystem::path& path) {
    sf::Image image;
    return loadBoundedImageFile(image, path) && texture.loadFromImage(image);
}
