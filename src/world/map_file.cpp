/*
 * Reads a map's grid file and its optional side files into a KivaMap and answers cell queries on
 * the result. loadMap goes through the grid file in order: two u16 sizes, four layers, two 30-byte
 * names and a flag; signs, exits and the picture come from files of their own. The stream readers
 * turn missing bytes into zeros, so a grid cut short after its sizes still loads with an empty
 * tail. Cell queries pass through isInsideMap first, and layer 3 holds the blocking cells.
 */
#include "world/map_file.hpp"

#include <algorithm>
#include <atomic>

#include "platform/code_pages.hpp"
#include "platform/image_file.hpp"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

std::string convertedText(const std::string& raw) { return cp1251ToUtf8Trimmed(raw.data(), raw.size()); }

// Reads `count` u16 cells in one block; cells past the end of the file stay 0.
void readCells(std::istream& in, std::vector<std::uint16_t>& cells) {
    std::vector<unsigned char> raw(cells.size() * 2, 0);
    if (!raw.empty() && in) {
        in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Low byte first, whatever the host's byte order: bytes 0x34 0x12 give 0x1234.
        cells[i] = static_cast<std::uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    }
}

std::string mapFileStem(int id) { return std::to_string(id) + ".map"; }

// A side file of a map: a u16 count, then that many records. A missing file
// leaves `out` empty.
template <class Record, class ReadRecord>
void readSideFile(const std::filesystem::path& path, std::vector<Record>& out, ReadRecord readRecord) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    // A u16 count limits a damaged file to 65535 records. When the file ends early the list still
    // gets its full count, filled up with empty texts and zeros.
    const int count = readU16Le(in);
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(readRecord(in));
}

}  // namespace

std::string readFixedText(std::istream& in, std::size_t n) {
    std::string buf(n, '\0');
    if (n > 0 && in) in.read(buf.data(), static_cast<std::streamsize>(n));
    const std::size_t nul = buf.find('\0');
    if (nul != std::string::npos) buf.resize(nul);
    return buf;
}

std::uint16_t readU16Le(std::istream& in) {
    // Both bytes start at 0, so a file ending after the low byte 0x05 gives 5.
    unsigned char b[2] = {0, 0};
    for (auto& byte : b) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            in.clear(in.rdstate() & ~std::ios::failbit);  // keep eof, later reads still see the end
            break;
        }
        byte = static_cast<unsigned char>(c);
    }
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

bool loadMap(const std::filesystem::path& root, int id, KivaMap& map, std::uint64_t maxCells) {
    const std::filesystem::path dir = root / "maps";
    const std::filesystem::path gridPath = dir / mapFileStem(id);
    std::ifstream in(gridPath, std::ios::binary);
    if (!in) {
        std::ostringstream q;
        q << std::quoted(gridPath.string());
        std::cerr << "Cannot open map: " << q.str() << "\n";
        return false;
    }

    // Reset only after the file has opened: a failed open leaves the caller's map as it was, while
    // the refusals below leave it without cells.
    map = KivaMap{};
    static std::atomic<std::uint64_t> loads{0};
    map.loadStamp = ++loads;
    const int width = readU16Le(in);
    const int height = readU16Le(in);
    map.width = width;
    map.height = height;
    if (width < 1 || height == 0) return false;

    // Two u16 sides can reach 65535 x 65535 = 4294836225, too much for a 32-bit int, so the
    // product is taken in 64 bits.
    const std::uint64_t cells = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (cells > maxCells) {
        std::cerr << "KivaMap: map " << id << " too large (" << width << " x " << height << ")\n";
        // Zero sizes make isInsideMap refuse every cell of a map whose layers were not allocated.
        map.width = 0;
        map.height = 0;
        return false;
    }
    for (auto& layer : map.layers) {
        layer.assign(static_cast<std::size_t>(cells), 0);
        readCells(in, layer);
    }
    in.clear(in.rdstate() & ~std::ios::failbit);
    map.name1 = convertedText(readFixedText(in, 30));
    map.name2 = convertedText(readFixedText(in, 30));
    map.flag = readU16Le(in) != 0;
    in.close();

    readSideFile(dir / (mapFileStem(id) + ".signs.client"), map.signs, [](std::istream& in) {
        KivaMapSign s;
        s.textRu = convertedText(readFixedText(in, 256));
        s.textEn = convertedText(readFixedText(in, 256));
        s.x = readU16Le(in);
        s.y = readU16Le(in);
        return s;
    });
    readSideFile(dir / (mapFileStem(id) + ".exits.client"), map.exits, [](std::istream& in) {
        KivaMapExit e;
        e.name1 = convertedText(readFixedText(in, 20));
        e.name2 = convertedText(readFixedText(in, 20));
        e.x = readU16Le(in);
        e.y = readU16Le(in);
        for (int& v : e.values) v = readU16Le(in);
        return e;
    });

    if (std::ifstream full(dir / (mapFileStem(id) + ".full"), std::ios::binary); full) {
        std::string bytes((std::istreambuf_iterator<char>(full)), std::istreambuf_iterator<char>());
        if (!bytes.empty()) {
            // The file holds a bitmap without its two-byte signature, which the decoder gets back
            // here.
            bytes.insert(0, "BM");
            sf::Image image;
            std::string why;
            const bool decoded = decodeTextureImage(image, bytes.data(), bytes.size(), &why);
            if (!decoded) std::cerr << "KivaMap: map " << id << " picture refused: " << why << "\n";
            if (decoded && image.getSize().x > 0) {
                // The optional must be engaged before the texture can load into it. A failed load
                // empties it again, so it holds a value only when fullImageLoaded is true.
                map.fullImage.emplace();
                map.fullImageLoaded = map.fullImage->loadFromImage(image);
                if (map.fullImageLoaded)
                    map.fullImage->setSmooth(false);
                else
                    map.fullImage.reset();
            }
        }
    }
    return true;
}

// The size check on layer 3 refuses a map whose sides are set but whose cells are not filled, so a
// caller may index that layer after a true result.
bool isInsideMap(const KivaMap& map, int x, int y) {
    if (x < 0 || y < 0 || x >= map.width || y >= map.height) return false;
    const std::size_t cells = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    return map.layers[3].size() == cells;
}

// std::clamp needs its lower bound not above the upper one, so a side of 0 counts as no map
// instead of giving -1. On a map 100 wide x = 250 becomes 99; without a map x = 70000 becomes
// 65534.
void clampTileToMap(const KivaMap* map, std::int32_t& x, std::int32_t& y) {
    constexpr std::int32_t kLargestSide = 65535;
    const bool sized = map && map->width > 0 && map->height > 0;
    x = std::clamp(x, 0, sized ? map->width - 1 : kLargestSide - 1);
    y = std::clamp(y, 0, sized ? map->height - 1 : kLargestSide - 1);
}

// A cell outside the map reports false, so a caller that must stay on the map has to ask
// isInsideMap as well.
bool isMapCellBlocked(const KivaMap& map, int x, int y) {
    return isInsideMap(map, x, y) &&
           map.layers[3][static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * map.width] != 0;
}

std::uint16_t mapLayerCell(const KivaMap& map, int layer, int x, int y) {
    // A negative layer becomes a huge unsigned number, so one comparison refuses both ends.
    const unsigned l = static_cast<unsigned>(layer);
    if (l > 3 || !isInsideMap(map, x, y)) return 0;
    const auto& cells = map.layers[l];
    const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * map.width;
    // isInsideMap vouches for the size of layer 3 only, hence the check on the chosen layer.
    return i < cells.size() ? cells[i] : 0;
}

bool hasMapExitAt(const KivaMap& map, int x, int y) {
    for (const auto& e : map.exits)
        if (e.x == x && e.y == y) return true;
    return false;
}

bool hasMapSignAt(const KivaMap& map, int x, int y) { return findMapSignAt(map, x, y) != nullptr; }

// The first match in file order wins. The pointer leads into map.signs and is invalid once the map
// is loaded again.
const KivaMapSign* findMapSignAt(const KivaMap& map, int x, int y) {
    for (const auto& s : map.signs)
        if (s.x == x && s.y == y) return &s;
    return nullptr;
}
