#pragma once
// The administrator's slash commands typed into the chat.

#include "game/core/slash_registry.hpp"
#include "net/client_command.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// The command word a line starts with; none for a line that is no admin command.
enum class KivaAdminSlashKind { none, setstat, ban, unban, shutdown, addguild, silence };

struct KivaAdminSlashResult {
    KivaAdminSlashKind kind = KivaAdminSlashKind::none;
    KivaClientCommand command = KivaClientCommand::SS;
    std::string payload;
    std::string chatText;  // /silence: what goes out as area chat
    bool valid = false;
    std::string usage;  // when not valid
};

KivaAdminSlashResult parseAdminSlashCommand(std::string_view line);

// The chat router's rows of the six command words.
void registerAdminSlashCommands(KivaSlashRegistry& slash);
