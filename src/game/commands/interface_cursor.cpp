/*
 * Picks the mouse cursor by asking the parts of the interface in a fixed order and stopping at the
 * first that settles it. Chat views come first, then the spell and buff panels, table dividers and
 * window borders. The pointer position, the list of open surfaces and the hit test are taken once
 * and shared by the steps. The order matters, since a chat zone can lie on the same edge as a
 * window's resize border.
 */
#include "game/commands/game_screen.hpp"

#include "base/logical_screen.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "game/chat/chat_view_input.hpp"
#include "game/chat/chat_window.hpp"
#include "game/game.hpp"
#include "game/spells/buff_panel_input.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_pointer.hpp"
#include "platform/window_chrome.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_drag.hpp"
#include "widgets/resize_handles.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <vector>

namespace {

constexpr int kSizeTop = 3;

// An archived chat zone takes no part in the cursor choice, in either the handle, border or held
// checks.
bool isChatZone(const KivaUiZoneDefinition& zone) {
    return zoneKindHas(zone.kind, KivaUiZoneKindTrait::chatView) && !zone.archived;
}

// The cache is prepared before each choice, so callers need no set-up of their own.
bool showCursorType(sf::Window& window, int type) {
    KivaCursorCache& cache = cursorCacheInstance();
    createSystemCursors(cache);
    return setMouseCursorType(cache, window, type);
}

// Measured from the surface's present rectangle, so the result follows a window that was moved or
// resized.
sf::FloatRect zoneRectOn(const KivaUiRuntime& runtime, const KivaUiOpenSurface& surface,
                         const KivaUiZoneDefinition& zone) {
    return computeZoneRect(runtime.contentSizes, surface.rect, zone, surface.window);
}

bool chatViewHeld(const KivaChatState& chat, const std::string& key) {
    return isChatViewBusy(lookupChatViewState(chat, key));
}

}  // namespace

bool updateInterfaceCursor(sf::RenderWindow& window, KivaUiRuntime& rt, KivaGame& game, const sf::Font* font,
                           const KivaUiPointerEnv& env) {
    KivaChatState& chat = game.chat;
    const sf::Vector2i lp = logicalMousePosition(window);
    const float x = static_cast<float>(lp.x), y = static_cast<float>(lp.y);

    // 1. The active chat view is being resized.
    if (const auto key = activeChatViewKey(chat)) {
        const KivaChatViewState& v = lookupChatViewState(chat, *key);
        // The pointer position isn't tested here: during a drag it can run ahead of the edge, and
        // the resize cursor must not flicker off when it does.
        if (v.topEdgeDragging || v.splitterDragging) {
            showCursorType(window, kSizeTop);
            return true;
        }
    }

    // Gathered into a list because the steps below walk the surfaces in reverse, and more than
    // once.
    std::vector<KivaUiOpenSurface> surfaces;
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) { surfaces.push_back(s); });
    // 2. A chat zone's resize handle under the pointer, topmost window first.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
        // withOpenWindow below needs an index into the open windows, so surfaces with a negative
        // index are passed over.
        if (it->windowIndex < 0 || !it->window) continue;
        for (const KivaUiZoneDefinition& zone : it->window->zones) {
            if (!isChatZone(zone)) continue;
            const sf::FloatRect r = zoneRectOn(rt, *it, zone);
            if (!r.contains(x, y)) continue;
            KivaChatViewState& view = chatViewState(chat, surfaceZoneKey(rt, *it, zone.system_name));
            if (withOpenWindow(rt, it->windowIndex, [&](KivaUiRuntimeWindow&) {
                    return updateChatHoverCursor(window, x, y, zone, r, view, nullptr);
                }))
                return true;
        }
    }
    // 2b. The top border of a window whose chat resizes it: the chat's own
    // resize starts there even where its zone begins below a title bar.
    const KivaUiHitTarget hit = hitTestPointerAt(rt, x, y, env);
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
        // The hit test decides which window owns the pointer. A border hidden under another window
        // therefore can't claim the cursor.
        if (it->windowIndex < 0 || !it->window || hit.window != it->window) continue;
        // The owning window has been found, so looking further down is pointless: off its top
        // border, this step ends without a cursor.
        if (!isTopResizeHandle(resizeHandleAt(it->rect, x, y, 5.f))) break;
        for (const KivaUiZoneDefinition& zone : it->window->zones) {
            if (!isChatZone(zone)) continue;
            // The first chat zone that isn't archived decides for the whole window; if its top
            // edge can't be dragged, later zones aren't asked.
            if (!canDragChatTopEdge(zone, lookupChatViewState(chat, surfaceZoneKey(rt, *it, zone.system_name)))) break;
            showCursorType(window, kSizeTop);
            return true;
        }
        break;
    }
    // 3. A held chat zone under the pointer keeps the cursor it has.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
        if (!it->window || !it->rect.contains(x, y)) continue;
        for (const KivaUiZoneDefinition& zone : it->window->zones) {
            if (!isChatZone(zone)) continue;
            sf::FloatRect r = zoneRectOn(rt, *it, zone);
            // Widens the zone by 5 on every side, so a pointer that slips just past the edge still
            // counts as on it. A zone from 100 to 300 is tested from 95 to 305. The window's own
            // rectangle was tested unwidened above.
            r = {r.left - 5.f, r.top - 5.f, r.width + 10.f, r.height + 10.f};
            // Returning here keeps the later steps from putting their own cursor over the held
            // view.
            if (r.contains(x, y) && chatViewHeld(chat, surfaceZoneKey(rt, *it, zone.system_name))) return false;
        }
    }
    // 4. The spell HUD's panels.
    if (updateSpellPanelResizeCursor(game.spellHud, window, x, y, game.spellPanels, rt)) return true;
    // 5. The buff panel.
    if (showBuffPanelCursor(game.buffState, window, x, y, game.buffOptions)) return true;
    // 6. The game zones' pointer check: a table's column divider (it tells
    // the cursor cache to apply its cursor anew).
    if (updateColumnDividerCursor(rt, &window, x, y, nullptr)) return true;
    // 7. A window's resize border.
    const bool windowHit = hit.kind == KivaUiHitKind::ModalWindow || hit.kind == KivaUiHitKind::Window ||
                           hit.kind == KivaUiHitKind::DefaultWindow;
    // Border cursors are offered only while no window or copy is being dragged and no window is
    // being resized. The idle values differ: negative for the window indexes, 0 for the copy id.
    if (windowHit && rt.dragWindow < 0 && rt.dragCopyId == 0 && rt.resizeWindow < 0)
        return updateResizeCursor(rt, &window, x, y, hit.window);
    return false;
}
