#include "app/chat_wiring.hpp"

#include "app/application.hpp"
#include "game/features/admin_context.hpp"
#include "game/features/admin_requests.hpp"
#include "ui/runtime/window_stack.hpp"

#include <string>

namespace {

// Silence and ban open their dialog on the speaker with the lines around
// the chosen one as evidence.
KivaChatPunishHandler punishDialog(KivaApplication& app, const char* window) {
    return [&app, window](std::string_view name, std::string_view excerpt, std::string_view line) {
        KivaAdminContext& admin = app.game.admin;
        refreshAdminContext(admin);
        admin.values.targetName = std::string(name);
        admin.chatHistoryPreview = std::string(excerpt);
        admin.chatHistoryAnchor = std::string(line);
        setWindowVisible(app.runtime, window, true, false);
    };
}

KivaChatNameHandler sayOnSpeaker(KivaApplication& app, std::string (*text)(std::string_view), bool follow) {
    return [&app, text, follow](std::string_view name) {
        if (app.game.links.sayAreaChat) (void)app.game.links.sayAreaChat(app.game, text(name), follow);
    };
}

}  // namespace

void installChatWiring(KivaApplication& app) {
    setChatAdminActionHandlers(app.game.chat, punishDialog(app, "admin_silence"), punishDialog(app, "admin_ban"),
                               sayOnSpeaker(app, cloneChatText, false), sayOnSpeaker(app, tekraChatText, true));
}
