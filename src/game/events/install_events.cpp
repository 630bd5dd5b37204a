#include "game/events/install_events.hpp"

#include "game/events/chat_actions.hpp"
#include "game/events/chat_services.hpp"
#include "game/events/event_rows.hpp"
#include "game/events/spell_words.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"

void installEvents(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    drawHooks.chatMacroText = [&game](int slot) { return chatMacroText(game, slot); };
    registerPlayfieldAndChatEvents(game.registries.events);
    game.links.sayInAreaChat = [](KivaGame& g, std::string_view words) {
        (void)sayInAreaChat(connectedGameSession(g), words, g.targets.magicTargetId, nullptr);
    };
    registerChatControlActions(game, runtime);
}
