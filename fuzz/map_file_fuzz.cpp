// Map files from any bytes: the loader never reads outside its layers and
// never allocates beyond its cap, and the grid queries stay inside the map.
// The input is split into the grid file and the signs and exits files.
// A small cell cap keeps each input quick: the client's own cap allows a
// 4096 x 4096 grid, which a four-byte header asks for.
#include "world/map_file.hpp"

#include "fuzz_scratch.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint64_t kFuzzMapMaxCells = 32 * 32;

// The loader reads real files: three are written per input, so they go to
// memory when the system has a memory file system.
const std::filesystem::path& fuzzRoot() {
    return fuzzScratchRoot("tavri_map_fuzz",
                           [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "maps"); });
}

void writeFile(const std::filesystem::path& p, const std::uint8_t* data, std::size_t size) {
    writeFuzzFile(p, std::string_view(reinterpret_cast<const char*>(data), size));
}

// The signs and exits files start with a record count, and the loader reads
// that many records even past the end (up to 65535 empty ones); a count
// below 16 keeps each input quick and still reads past the end.
void writeRecordFile(const std::filesystem::path& p, const std::uint8_t* data, std::size_t size) {
    if (size < 2) return writeFile(p, data, size);
    const std::uint8_t count[2] = {static_cast<std::uint8_t>(data[0] & 0x0f), 0};
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(count), 2);
    out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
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
    writeRecordFile(dir / "1.map.signs.client", rest + gridLen, half);
    writeRecordFile(dir / "1.map.exits.client", rest + gridLen + half, restLen - gridLen - half);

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
