/*
 * Installs the callbacks through which the chat reaches the controls and the administrator's
 * features. Silence and ban fill the admin context and show a dialog; the clone and tekra handlers
 * build a text from the speaker's name and say it in area chat. The callbacks hold a reference to
 * the application, so it must outlive them and stay in place.
 */
#include "app/chat_wiring.hpp"

#include "app/application.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_send.hpp"
#include "game/chat/chat_window.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/controls/control_settings.hpp"
#include "ui/runtime/window_stack.hpp"

#include <algorithm>
#include <string>

namespace {

// The dialog's rows, wrapped for its history zone.
void collectDialogChatHistory(KivaApplication& app) {
    // The first unarchived history zone wins, with the silence window searched before the ban
    // window, whichever dialog is being opened.
    const KivaUiZoneDefinition* zone = nullptr;
    for (const char* window : {"admin_silence", "admin_ban"}) {
        for (const KivaUiWindowDefinition& w : app.runtime.profile.windows) {
            if (w.system_name != window) continue;
            for (const KivaUiZoneDefinition& z : w.zones)
                if (!zone && !z.archived && z.system_name == "chat_history") zone = &z;
        }
        if (zone) break;
    }
    KivaUiZoneDefinition fallback;
    // A zone 300 wide wraps at 292; without a usable width the lines wrap at 550, and the width
    // never falls below 32.
    const float width = zone && zone->w > 0.f ? zone->w - 8.f : 550.f;
    collectAdminChatHistory(app.game.chat, 0, zone ? *zone : fallback, &app.fonts, std::max(width, 32.f),
                            app.game.admin);
}

// Silence and ban open their dialog on the speaker with the lines around
// the chosen one as evidence.
KivaChatPunishHandler punishDialog(KivaApplication& app, const char* window) {
    // The window name is kept as a bare pointer, so it must be a string that lives on, such as a
    // literal.
    return [&app, window](std::string_view name, std::string_view excerpt, std::string_view line) {
        KivaAdminContext& admin = app.game.admin;
        refreshAdminContext(admin);
        admin.values.targetName = std::string(name);
        admin.chatHistoryPreview = std::string(excerpt);
        admin.chatHistoryAnchor = std::string(line);
        // Runs after the excerpt and anchor are stored, because the collector is given this same
        // admin context.
        collectDialogChatHistory(app);
        setWindowVisible(app.runtime, window, true, false);
    };
}

KivaChatNameHandler sayOnSpeaker(KivaApplication& app, std::string (*text)(std::string_view), bool follow) {
    return [&app, text, follow](std::string_view name) {
        (void)sayAdminAreaChat(app.game, text(name), follow);
    };
}

}  // namespace

void installChatWiring(KivaApplication& app) {
    // In combat mode typed letters are commands: they tint the tabs and never
    // focus a chat.
    app.game.chat.combatMode = [&app] { return isCombatMode(app.game.controls); };
    setChatAdminActionHandlers(app.game.chat, punishDialog(app, "admin_silence"), punishDialog(app, "admin_ban"),
                               sayOnSpeaker(app, cloneChatText, false), sayOnSpeaker(app, tekraChatText, true));
    addChatMacroKeyRow(app.game, app.dataRoot);
}
