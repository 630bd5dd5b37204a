#pragma once
// The administrator's slash commands typed into the chat.

#include "game/core/slash_registry.hpp"
#include "net/client_command.hpp"

#include <cstdint>
#include <string>
#include <string_view>

struct KivaAdminSlashResult {
    // 0 not an admin command, 1 /setstat, 2 /ban, 3 /unban, 4 /shutdown,
    // 5 /addguild, 6 /silence
    std::int32_t kind = 0;
    KivaClientCommand command = KivaClientCommand::SS;
    std::string payload;
    std::string chatText;  // /silence: what goes out as area chat
    bool valid = false;
    std::string usage;  // when not valid
};

KivaAdminSlashResult parseAdminSlashCommand(std::string_view line);

// The chat router's rows of the six command words.
void registerAdminSlashCommands(KivaSlashRegistry& slash);
