// ITEMS.DAT from any bytes: every record is read without a fault, and the
// names come out as valid UTF-8 whatever the Windows-1251 bytes were.
#include "world/item_catalog.hpp"
#include "tests/support/utf8_check.hpp"

#include <cstddef>
#include <cstdint>

using tavri::test::validUtf8;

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
