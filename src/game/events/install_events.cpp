#include "game/events/install_events.hpp"

#include "game/events/chat_actions.hpp"
#include "game/events/chat_history.hpp"
#include "game/events/chat_services.hpp"
#include "game/events/event_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"

void installEvents(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    drawHooks.chatMacroText = [&game](int slot) { return chatMacroText(game, slot); };
    game.links.recentChatNames = [](const KivaGame& g) {
        std::vector<std::string> names;
        collectRecentChatNames(g.chat, names);
        return names;
    };
    registerPlayfieldAndChatEvents(game.registries.events);
    registerChatControlActions(game, runtime);
}
