#include "app/playfield_pointer.hpp"

#include "app/application.hpp"
#include "app/game_screen_draw.hpp"
#include "base/localisation.hpp"
#include "app/item_drag.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "game/items/item_actions.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/commands/playfield_actions.hpp"
#include "game/core/tool_use.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "net/local_walk_requests.hpp"
#include "net/world_requests.hpp"
#include "platform/input_event.hpp"
#include "render/playfield_services.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/hit_test.hpp"
#include "world/character_items.hpp"
#include "world/map_file.hpp"

#include <SFML/Window/Mouse.hpp>

#include <memory>

namespace {

bool modifierHeld(const KivaApplication& app) {
    const KivaUiModifiers m = readModifierKeys(app.runtime);
    return m.ctrl || m.alt || m.shift;
}

// A gesture result of 1 or 2 walks; another non-zero result used the press.
void applyGestureResult(KivaApplication& app, int result, bool clearHoldOnAction) {
    if (result == 1 || result == 2) {
        app.world.walk.sitting = false;
        app.routing.holdWalk = true;
    } else if (result != 0) {
        app.routing.pressUsed = true;
        if (clearHoldOnAction) app.routing.holdWalk = false;
    }
}

void usePress(KivaRoutingState& routing) {
    routing.pressUsed = true;
    routing.holdWalk = false;
}

}  // namespace

bool armItemDrag(KivaApplication& app, float x, float y) {
    const int bench = benchSlotAtPointer(app.runtime, x, y);
    if (bench >= 0 && bench <= 2 && app.routing.drag.bench[static_cast<std::size_t>(bench)].itemIndex != 0) {
        armDragCandidate(app.routing.drag, 3, bench, x, y);
        return true;
    }
    if (const auto slot = inventorySlotAtPointer(app.runtime, &app.playerItems, x, y)) {
        const KivaItemInstance& item = app.playerItems.bag[static_cast<std::size_t>(*slot)];
        if (item.StdIdx >= 1 && item.Count >= 1) {
            armDragCandidate(app.routing.drag, 1, *slot, x, y);
            return true;
        }
    }
    const int openKind = containerKindOfOpenType(app.world.openContainer.kind);
    if (app.world.openContainer.open && (openKind == 1 || containerAllowsSlotMoves(openKind))) {
        if (const auto slot = groundItemSlotAtPointer(app.runtime, app.world.openContainer, x, y, true)) {
            armDragCandidate(app.routing.drag, 2, *slot, x, y);
            return true;
        }
    }
    return false;
}

namespace {

void leftPress(KivaApplication& app, float x, float y) {
    app.routing.forgeTarget = false;
    if (isModalWindowOpen(app.runtime) || isSpellHudBusy(app.game.spellHud) || app.interfaceEditorOpen) return;
    if (armItemDrag(app, x, y)) return;
    if (isSpellHudModalOpen(app.game.spellHud) || !playfieldConditionHolds(app, {x, y})) return;
    int cx = 0, cy = 0;
    if (!pointerCell(app, {x, y}, cx, cy)) return;
    app.routing.playfieldPress = true;
    if (app.routing.drag.pendingForgeSlot >= 0 || app.game.commandState.armedToolSlot >= 0) {
        (void)beginForge(app.game, app.connection.session.get(), app.routing.drag.pendingForgeSlot, cx, cy);
        app.routing.drag.pendingForgeSlot = -1;
        app.routing.playfieldPress = false;
        app.routing.forgeTarget = true;
        usePress(app.routing);
        return;
    }
    if (!modifierHeld(app)) {
        if (app.world.map && hasMapSignAt(*app.world.map, cx, cy)) {
            usePress(app.routing);
            (void)openSignWindow(app.game, cx, cy);
            return;
        }
        if (isConnected(app.connection) && isExitAt(&app.world.snapshot, app.world.map.get(), cx, cy)) {
            usePress(app.routing);
            resetLocalPlayerToServerTile(app.world.walk, app.connection.session.get());
            takeMapExit(app, cx, cy);
            return;
        }
        if (isNpcAt(app.world.snapshot, cx, cy)) {
            usePress(app.routing);
            (void)openNpcDialogue(app.game, app.connection.session.get(), cx, cy);
            return;
        }
    }
    applyGestureResult(app, runPlayfieldGesture(app.game, 1, x, y), true);
}

void rightPress(KivaApplication& app, float x, float y) {
    app.routing.holdWalk = false;
    if (isModalWindowOpen(app.runtime) || !playfieldConditionHolds(app, {x, y})) return;
    if (app.routing.drag.pendingForgeSlot >= 0) {
        app.routing.drag.pendingForgeSlot = -1;
        usePress(app.routing);
        return;
    }
    applyGestureResult(app, runPlayfieldGesture(app.game, 2, x, y), false);
}

}  // namespace

bool playfieldConditionHolds(const KivaApplication& app, sf::Vector2f point) {
    const KivaUiRuntime& rt = app.runtime;
    if (!isGameInputAllowed(rt) || rt.dragWindow >= 0 || rt.pressCaptured) return false;
    if (isPointBlockedByUi(rt, point.x, point.y) || isPointOnSpellHud(app.game, point.x, point.y)) return false;
    return isPointInPlayfield(app, point);
}

void takeMapExit(KivaApplication& app, int cellX, int cellY) {
    if (!app.connection.session) return;
    const KivaPortalReply reply = requestPortal(*app.connection.session, cellX, cellY);
    if (reply.ok) {
        const int mapId = reply.hasMapId ? reply.mapId : app.world.walk.mapId;
        if (reply.hasMapId && reply.mapId != app.world.walk.mapId) {
            auto map = std::make_unique<KivaMap>();
            if (loadMap(app.dataRoot, reply.mapId, *map)) {
                applyDarkMapRule(app.ambience, *map);
                app.world.map = std::move(map);
            } else {
                pushAppNotice(app, formatNumbers("game.msg.map_load_failed", "Не удалось загрузить карту: %d",
                                                 {reply.mapId}, 191));
            }
        } else if (app.world.map) {
            applyDarkMapRule(app.ambience, *app.world.map);
        }
        onMapTeleportDestination(app, {reply.destX, reply.destY, mapId, reply.hasMapId});
        return;
    }
    if (reply.rejected) {
        switch (reply.rejectCode) {
            case 1:
                pushAppNotice(app, tr("game.msg.exit_too_far", "Нельзя далеко"));
                break;
            case 2:
                pushAppNotice(app, tr("game.msg.exit_locked", "Портал закрыт"));
                break;
            case 3:
                pushAppNotice(app, tr("game.msg.exit_kill_all", "Kill 'em all"));
                break;
            default:
                pushAppNotice(app, tr("game.msg.exit_error", "Ошибка портала"));
                break;
        }
        return;
    }
    if (!reply.error.empty()) pushAppNotice(app, reply.error);
}

void handlePlayfieldPress(KivaApplication& app, const KivaInputEvent& event) {
    const float x = static_cast<float>(event.x), y = static_cast<float>(event.y);
    app.routing.pointer = {x, y};
    switch (event.button) {
        case sf::Mouse::Left:
            app.routing.leftHeld = true;
            leftPress(app, x, y);
            app.routing.playfieldPress = false;  // it marks the press only while it is handled
            return;
        case sf::Mouse::Right:
            rightPress(app, x, y);
            return;
        case sf::Mouse::Middle:
            applyGestureResult(app, runPlayfieldGesture(app.game, 3, x, y), true);
            return;
        default:
            return;
    }
}

void handlePlayfieldWheel(KivaApplication& app, const KivaInputEvent& event) {
    const float delta = event.wheelDelta;
    if (delta == 0.f) return;
    const int result =
        runPlayfieldGesture(app.game, delta > 0.f ? 4 : 5, static_cast<float>(event.x), static_cast<float>(event.y));
    if (result == 1 || result == 2) {
        app.world.walk.sitting = false;
        app.routing.holdWalk = true;
    }
}

void handleItemDrop(KivaApplication& app, const KivaInputEvent& event) {
    const int button = event.button;
    if (button != sf::Mouse::Left && button != sf::Mouse::Right) return;
    app.routing.holdWalk = false;
    app.routing.pressUsed = false;
    if (button == sf::Mouse::Left) {
        app.routing.leftHeld = false;
        app.routing.drag.candidateArmed = false;
    }
    dropDraggedItem(app, static_cast<float>(event.x), static_cast<float>(event.y));
}
