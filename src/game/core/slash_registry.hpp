#pragma once
// The chat's slash command rows, keyed by the command word and owned by the
// feature whose parser reads them. The chat router walks the rows in the
// order they were added; the first row that claims a typed line decides it,
// and the router does what the answer asks.

#include "game/core/registry.hpp"
#include "net/client_command.hpp"

#include <functional>
#include <string>
#include <string_view>

enum class KivaSlashEffect : std::uint8_t {
    command,     // `command` with `payload` goes to the server
    areaChat,    // `areaChatText` is said in the area chat, to the line's target
    localAction  // `action` runs; the line counts as accepted
};

struct KivaSlashAnswer {
    bool claimed = false;  // the line is this row's command
    bool valid = false;    // it parsed; else `message` tells why, nothing is sent
    std::string message;
    KivaSlashEffect effect = KivaSlashEffect::command;
    KivaClientCommand command = KivaClientCommand::SS;
    std::string payload;
    std::string areaChatText;
    std::function<void()> action;  // runs only with an open session
};

struct KivaSlashRow {
    std::function<KivaSlashAnswer(std::string_view line)> parse;
};

using KivaSlashRegistry = KivaRegistry<std::string, KivaSlashRow>;

// Adds the word's row, or reports it refused (the holder keeps the word).
void addSlashRow(KivaSlashRegistry& registry, std::string word, std::string_view owner,
                 std::function<KivaSlashAnswer(std::string_view line)> parse);
