#pragma once
// The "game:" command rows: a command text (whole or as a prefix), the row's
// place in the dispatcher's chain and its handler. The dispatcher walks the
// rows in chain order, so its result does not depend on who installed first.

#include "game/core/registry.hpp"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct KivaGame;

struct KivaCommandKey {
    std::string text;
    bool prefix = false;  // the row takes every command that begins with the text
    bool operator==(const KivaCommandKey&) const = default;
};

using KivaCommandHandler = bool (*)(KivaGame&, const std::string&);

struct KivaCommandRow {
    int position = 0;  // place in the chain, lowest first; rows before 1 come ahead of the dead-player gate
    std::function<bool(KivaGame&, const std::string&)> run;
    bool online = false;     // answers false without a connected session, before `run`
    bool whileDead = false;  // passes the dead-player gate
    bool stage = false;      // may decline: a false answer hands the command on down the chain
};

using KivaCommandRegistry = KivaRegistry<KivaCommandKey, KivaCommandRow>;

// Adds the row and keeps the rows in chain order (rows of one position in
// the order they came). Refused, with the holder named, for a held key.
[[nodiscard]] std::optional<std::string> registerCommand(KivaCommandRegistry& registry, KivaCommandKey key,
                                                         std::string owner, KivaCommandRow row);

// What a listed row asks beyond its handler.
enum KivaCommandFlag : unsigned {
    kCommandOnline = 1u,     // KivaCommandRow::online
    kCommandPrefix = 2u,     // KivaCommandKey::prefix
    kCommandWhileDead = 4u,  // KivaCommandRow::whileDead
    kCommandStage = 8u,      // KivaCommandRow::stage
};

// One row as a feature's installer lists it.
struct KivaCommandEntry {
    int position = 0;
    std::string_view text;
    KivaCommandHandler run = nullptr;
    unsigned flags = 0;  // KivaCommandFlag bits
};

// Registers a feature's rows; each refused row is written to the start-up
// log with the feature holding it. Returns the number of refused rows.
int registerCommands(KivaCommandRegistry& registry, std::string_view owner, std::span<const KivaCommandEntry> rows);

// The handler of a command taken with true and no effect.
bool ignoreCommand(KivaGame& game, const std::string& command);

// The number behind a numbered command's prefix, read as the standard
// string-to-integer conversion reads it ("2x" gives 2); none when no digit
// follows or the number does not fit in 32 bits.
std::optional<int> commandNumber(std::string_view text);
