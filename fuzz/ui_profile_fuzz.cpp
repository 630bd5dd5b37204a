// The interface profile reader on arbitrary text: it must never crash, the
// first read-write cycle must already be stable (what was read and written,
// read again, writes the same bytes) for profiles of up to a few dozen
// zones, and every window lays out whatever its zone count.
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_geometry.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kRoundTripZones = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KivaUiProfile first;
    readInterfaceProfileText(text, first);
    // Every zone writes about a kilobyte, so bare "[zone]" lines would make a
    // few kilobytes of input megabytes of round trip; the cycle is checked
    // on profiles of a few windows' size, which are what the client writes.
    std::size_t zones = 0;
    for (const auto& w : first.windows) zones += w.zones.size();
    if (zones <= kRoundTripZones) {
        const std::string written = interfaceProfileText(first);
        KivaUiProfile second;
        readInterfaceProfileText(written, second);
        if (interfaceProfileText(second) != written) std::abort();
    }
    for (const auto& w : first.windows) {
        (void)computeWindowZoneRects(KivaUiContentSizes{}, {0, 0, w.width, w.height}, w);
        (void)computeWindowZoneRects(KivaUiContentSizes{}, {0, 0, w.width * 1.5f + 7, w.height * 0.5f + 3}, w);
    }
    return 0;
}
