// ITEMS.DAT from any bytes: every record is read without a fault, and the
// names come out as valid UTF-8 whatever the Windows-1251 bytes were.
#include "world/item_catalog.hpp"

#include <cstddef>
#include <cstdint>

namespace {

bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static KivaItemCatalog catalog;
    readItemCatalogRecords(catalog, reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < kItemCatalogSize; i += 97) {
        const KivaItemCatalogEntry& e = catalog.entries[i];
        if (!validUtf8(e.rName) || !validUtf8(e.eName) || !validUtf8(e.rManual)) __builtin_trap();
        if (e.index != i) __builtin_trap();
    }
    return 0;
}
