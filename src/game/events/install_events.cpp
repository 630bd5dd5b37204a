#include "game/events/install_events.hpp"

#include "game/events/chat_services.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"

void installEvents(KivaGame& game, KivaUiRuntime&, KivaUiGameDrawHooks& drawHooks) {
    drawHooks.chatMacroText = [&game](int slot) { return chatMacroText(game, slot); };
}
