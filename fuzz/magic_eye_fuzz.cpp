// Magic-eye event bodies from any bytes: the pairs read are a prefix of the
// body's fields, no more than its colons allow, and the minimap window for
// any player position stays inside the texture. The first eight bytes are
// the player's position, the rest the body.
#include "render/magic_eye.hpp"
#include "world/map_file.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    float position[2] = {200.5f, 200.5f};
    if (size >= sizeof position) {
        std::memcpy(position, data, sizeof position);
        data += sizeof position;
        size -= sizeof position;
    }
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto points = parseMagicEyePoints(body);
    std::size_t colons = 0;
    for (char c : body) colons += c == ':' ? 1 : 0;
    if (points.size() > colons) std::abort();

    // Without a loaded image nothing is stored, whatever the body says.
    KivaMap map;
    map.width = 400;
    map.height = static_cast<int>(size % 3);  // 0, 1 or 2 tiles high
    KivaMagicEyeView view;
    view.points = {{1, 2}};
    applyMagicEye(view, body, map, {position[0], position[1]}, 1);
    if (!view.points.empty() || view.receivedAtMs != 0) std::abort();

    for (const int side : {1, 60, 400, 5000}) {
        const sf::IntRect r = minimapViewport(map, side, side + 7, {position[0], position[1]});
        if (r.width < 1 || r.height < 1 || r.width > 80 || r.height > 80) std::abort();
        if (r.left < 0 || r.top < 0 || r.left + r.width > side || r.top + r.height > side + 7) std::abort();
    }
    return 0;
}
