#pragma once
// The current map: four layers of 16-bit cells read from maps/<id>.map, its
// signs, exits and whole-map picture, and the grid queries on top of it.

#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Largest grid the loader allocates (cells), whatever the header says.
constexpr std::uint64_t kMapMaxCells = 4096ull * 4096ull;

struct KivaMapSign {
    std::string textRu;
    std::string textEn;
    int x = 0;
    int y = 0;
};

struct KivaMapExit {
    std::string name1;
    std::string name2;
    int x = 0;
    int y = 0;
    std::array<int, 6> values{};
};

struct KivaMap {
    int width = 0;
    int height = 0;
    std::array<std::vector<std::uint16_t>, 4> layers;
    std::string name1;
    std::string name2;
    bool flag = false;
    std::vector<KivaMapExit> exits;
    std::vector<KivaMapSign> signs;
    // Engaged only when a picture loaded, so a map without one needs no
    // graphics context.
    std::optional<sf::Texture> fullImage;
    bool fullImageLoaded = false;
    // A number of its own for each load, so what shows the map knows a new one.
    std::uint64_t loadStamp = 0;
};

// True when the grid file was read; signs, exits and picture are optional.
// A header of more than maxCells cells is refused; the fuzzer passes a small
// cap so its inputs explore the format instead of allocating.
bool loadMap(const std::filesystem::path& root, int id, KivaMap& map, std::uint64_t maxCells = kMapMaxCells);

bool isInsideMap(const KivaMap& map, int x, int y);
// Puts a cell the server named onto the map (onto the largest grid a map
// header can give when there is no map), so no later sum overflows.
void clampTileToMap(const KivaMap* map, std::int32_t& x, std::int32_t& y);
bool isMapCellBlocked(const KivaMap& map, int x, int y);
std::uint16_t mapLayerCell(const KivaMap& map, int layer, int x, int y);
bool hasMapExitAt(const KivaMap& map, int x, int y);
bool hasMapSignAt(const KivaMap& map, int x, int y);
const KivaMapSign* findMapSignAt(const KivaMap& map, int x, int y);

// Fixed-width field: missing bytes read as NUL, the text ends at the first NUL.
std::string readFixedText(std::istream& in, std::size_t n);
// Two single bytes, low first; a byte that cannot be read counts as 0.
std::uint16_t readU16Le(std::istream& in);
