#include "game/admin/install_chat_links.hpp"

#include "game/admin/admin_commands.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_state.hpp"
#include "game/controls/control_settings.hpp"
#include "game/game.hpp"

#include <string>

namespace {

// Silence and ban open their window on the speaker with the lines around
// the chosen one as evidence.
KivaChatPunishHandler punishDialog(KivaGame& game,
                                   void (*open)(KivaGame&, std::string_view, std::string_view, std::string_view)) {
    return [&game, open](std::string_view name, std::string_view excerpt, std::string_view line) {
        open(game, name, excerpt, line);
    };
}

KivaChatNameHandler onSpeaker(KivaGame& game, void (*action)(KivaGame&, std::string_view)) {
    return [&game, action](std::string_view name) { action(game, name); };
}

}  // namespace

void installChatLinks(KivaGame& game, const std::filesystem::path& dataRoot) {
    // In combat mode typed letters are commands: they tint the tabs and never
    // focus a chat.
    game.chat.combatMode = [&game] { return isCombatMode(game.controls); };
    setChatAdminActionHandlers(game.chat, punishDialog(game, openAdminSilenceFromChat),
                               punishDialog(game, openAdminBanFromChat), onSpeaker(game, cloneFromChat),
                               onSpeaker(game, tekraFromChat));
    addChatMacroKeyRow(game, dataRoot);
}
