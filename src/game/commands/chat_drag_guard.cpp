/*
 * Collects the open surfaces first and only then holds windows for the busy chat, so no window is
 * handled during the walk.
 */
#include "game/commands/game_screen.hpp"

#include "game/chat/chat_view_input.hpp"
#include "ui/runtime/open_surface.hpp"

#include <vector>

void applyChatDragGuard(KivaUiRuntime& rt, KivaChatState& chat, sf::Vector2f pointer) {
    std::vector<KivaUiOpenSurface> surfaces;
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) { surfaces.push_back(s); });
    for (const KivaUiOpenSurface& s : surfaces) holdWindowWhileChatBusy(rt, chat, s, pointer);
}
