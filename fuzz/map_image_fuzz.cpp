// Pictures from any bytes, as the data root's map images and a map's picture
// file (stored without its first two bytes) are read: a picture is decoded
// only when its header names a size within the bound, and then at that size.
#include "platform/image_file.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A small bound keeps each input quick; the client's is the largest texture side.
constexpr unsigned kFuzzMaxSide = 128;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the map picture form, which the reader prefixes.
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) bytes.insert(0, "BM");
    const auto named = imageHeaderSize(bytes.data(), bytes.size());
    sf::Image image;
    std::string why;
    if (decodeBoundedImage(image, bytes.data(), bytes.size(), kFuzzMaxSide, &why)) {
        if (!named || image.getSize() != *named) __builtin_trap();
        if (named->x > kFuzzMaxSide || named->y > kFuzzMaxSide) __builtin_trap();
    } else if (why.empty() || image.getSize() != sf::Vector2u(0, 0)) {
        __builtin_trap();
    }
    return 0;
}
