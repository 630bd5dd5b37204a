// Item texts come from the server: any bytes must parse without a fault.
#include "world/item_instance.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KivaItemInstance item;
    const bool ok = parseItemInstance(reinterpret_cast<const char*>(data), size, item);
    if (item.Rarity < 0 || item.Rarity > 9) __builtin_trap();
    if (!ok && item.StdIdx != 0) __builtin_trap();
    return 0;
}
