// Map files from any bytes: the loader never reads outside its layers and
// never allocates beyond its cap, and the grid queries stay inside the map.
// The input is split into the grid file and the signs and exits files.
// A small cell cap keeps each input quick: the client's own cap allows a
// 4096 x 4096 grid, which a four-byte header asks for.
#include "world/map_file.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint64_t kFuzzMapMaxCells = 32 * 32;

std::filesystem::path fuzzRoot() {
    static const std::filesystem::path root = [] {
        auto p = std::filesystem::temp_directory_path() / ("tavri_map_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "maps");
        return p;
    }();
    return root;
}

void writeFile(const std::filesystem::path& p, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzzRoot() / "maps";
    // The first two bytes say how long the grid part is; the rest is split
    // evenly between the signs and the exits files.
    std::size_t gridLen = size >= 2 ? (data[0] | (data[1] << 8)) : 0;
    const std::uint8_t* rest = size >= 2 ? data + 2 : data;
    std::size_t restLen = size >= 2 ? size - 2 : size;
    if (gridLen > restLen) gridLen = restLen;
    writeFile(dir / "1.map", rest, gridLen);
    const std::size_t half = (restLen - gridLen) / 2;
    writeFile(dir / "1.map.signs.client", rest + gridLen, half);
    writeFile(dir / "1.map.exits.client", rest + gridLen + half, restLen - gridLen - half);

    KivaMap map;
    if (loadMap(fuzzRoot(), 1, map, kFuzzMapMaxCells)) {
        const std::uint64_t cells = static_cast<std::uint64_t>(map.width) * map.height;
        if (cells > kFuzzMapMaxCells) __builtin_trap();
        for (const auto& layer : map.layers)
            if (layer.size() != cells) __builtin_trap();
        for (int y = -1; y <= map.height; y += (map.height > 8 ? map.height / 4 : 1))
            for (int x = -1; x <= map.width; x += (map.width > 8 ? map.width / 4 : 1)) {
                (void)isMapCellBlocked(map, x, y);
                (void)mapLayerCell(map, 3, x, y);
            }
        for (const auto& s : map.signs) (void)findMapSignAt(map, s.x, s.y);
    } else if (isInsideMap(map, 0, 0)) {
        __builtin_trap();
    }
    return 0;
}
