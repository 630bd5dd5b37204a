// Stats replies are untrusted: any bytes must parse or fail without a crash,
// and a failed parse must leave the record as it was.
#include "world/player_stats.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KivaPlayerStats stats;
    stats.Guild = "unchanged";
    if (parseStatsReply(text, stats)) {
        if (stats.perkChoices.empty() || stats.perkChoices.size() > 64) std::abort();
    } else if (stats.Guild != "unchanged" || !stats.perkChoices.empty()) {
        std::abort();
    }
    return 0;
}
