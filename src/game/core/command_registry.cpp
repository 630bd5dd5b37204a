/*
 * Builds the command chain and reads numbers out of commands. A feature's list is unpacked entry
 * by entry into a key and a row, and each goes through registerCommand, which puts the chain back
 * in order after an add. A refused entry is logged and counted, and the rest of the list still
 * goes in.
 */
#include "game/core/command_registry.hpp"

#include "base/startup_log.hpp"
#include "base/text_util.hpp"

#include <algorithm>
#include <limits>
#include <utility>

std::optional<std::string> registerCommand(KivaCommandRegistry& registry, KivaCommandKey key, std::string owner,
                                           KivaCommandRow row) {
    std::optional<std::string> holder = registerRow(registry, std::move(key), std::move(owner), std::move(row));
    // A late row may belong in the middle: 3 added to 1 and 5 gives 1, 3, 5. A plain sort could
    // swap rows of equal position.
    if (!holder)
        std::stable_sort(registry.entries.begin(), registry.entries.end(),
                         [](const auto& a, const auto& b) { return a.row.position < b.row.position; });
    return holder;
}

int registerCommands(KivaCommandRegistry& registry, std::string_view owner, std::span<const KivaCommandEntry> rows) {
    int refused = 0;
    for (const KivaCommandEntry& entry : rows) {
        KivaCommandRow row{entry.position, entry.run, (entry.flags & kCommandOnline) != 0,
                           (entry.flags & kCommandWhileDead) != 0, (entry.flags & kCommandStage) != 0};
        // The prefix flag is part of the key, so one text listed whole and as a prefix makes two
        // different keys.
        KivaCommandKey key{std::string(entry.text), (entry.flags & kCommandPrefix) != 0};
        const std::optional<std::string> holder =
            registerCommand(registry, std::move(key), std::string(owner), std::move(row));
        if (!holder) continue;
        ++refused;
        writeStartupLog("[startup] WARN command row refused: " + std::string(entry.text) + " of " + std::string(owner) +
                        " is held by " + *holder);
    }
    return refused;
}

bool ignoreCommand(KivaGame&, const std::string&) { return true; }

std::optional<int> commandNumber(std::string_view text) {
    long long value = 0;
    if (!readLeadingInteger(text, value)) return std::nullopt;
    // Tested before the cast, which would wrap: 2147483648 gives none instead of a negative
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}
