#pragma once
// The admin tools' slots in the interface: the values its windows edit,
// the setstat choice the stats zone shows and the chat history preview's
// size (the name lists are the features' name_list_zone).

#include <optional>
#include <string>
#include <string_view>

struct KivaGame;
struct KivaUiRuntime;
struct KivaUiGameDrawHooks;

void installAdminHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
// The admin tools' texts bound to zones (Client.Admin.*); nothing for a key they do not hold.
std::optional<std::string> adminTextVariable(const KivaGame& game, std::string_view key);
