#include "game/admin/install_chat_links.hpp"

#include "game/admin/admin_context.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_send.hpp"
#include "game/chat/chat_window.hpp"
#include "game/controls/control_settings.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

#include <algorithm>
#include <string>

namespace {

// The dialog's rows, wrapped for its history zone.
void collectDialogChatHistory(KivaGame& game, const KivaUiRuntime& runtime, const KivaUiFontSet& fonts) {
    const KivaUiZoneDefinition* zone = nullptr;
    for (const char* window : {"admin_silence", "admin_ban"}) {
        for (const KivaUiWindowDefinition& w : runtime.profile.windows) {
            if (w.system_name != window) continue;
            for (const KivaUiZoneDefinition& z : w.zones)
                if (!zone && !z.archived && z.system_name == "chat_history") zone = &z;
        }
        if (zone) break;
    }
    KivaUiZoneDefinition fallback;
    const float width = zone && zone->w > 0.f ? zone->w - 8.f : 550.f;
    collectAdminChatHistory(game.chat, 0, zone ? *zone : fallback, &fonts, std::max(width, 32.f), game.admin);
}

// Silence and ban open their dialog on the speaker with the lines around
// the chosen one as evidence.
KivaChatPunishHandler punishDialog(KivaGame& game, KivaUiRuntime& runtime, const KivaUiFontSet& fonts,
                                   const char* window) {
    return [&game, &runtime, &fonts, window](std::string_view name, std::string_view excerpt, std::string_view line) {
        KivaAdminContext& admin = game.admin;
        refreshAdminContext(admin);
        admin.values.targetName = std::string(name);
        admin.chatHistoryPreview = std::string(excerpt);
        admin.chatHistoryAnchor = std::string(line);
        collectDialogChatHistory(game, runtime, fonts);
        setWindowVisible(runtime, window, true, false);
    };
}

KivaChatNameHandler sayOnSpeaker(KivaGame& game, std::string (*text)(std::string_view), bool follow) {
    return [&game, text, follow](std::string_view name) { (void)sayAdminAreaChat(game, text(name), follow); };
}

}  // namespace

void installChatLinks(KivaGame& game, KivaUiRuntime& runtime, const KivaUiFontSet& fonts,
                      const std::filesystem::path& dataRoot) {
    // In combat mode typed letters are commands: they tint the tabs and never
    // focus a chat.
    game.chat.combatMode = [&game] { return isCombatMode(game.controls); };
    setChatAdminActionHandlers(game.chat, punishDialog(game, runtime, fonts, "admin_silence"),
                               punishDialog(game, runtime, fonts, "admin_ban"),
                               sayOnSpeaker(game, cloneChatText, false), sayOnSpeaker(game, tekraChatText, true));
    addChatMacroKeyRow(game, dataRoot);
}
