#include "app/playfield_pointer.hpp"

#include "app/application.hpp"
#include "base/localisation.hpp"
#include "app/item_drag.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "game/items/item_actions.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/commands/playfield_actions.hpp"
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
void applyGestureResult(KivaShellState& shell, int result, bool clearHoldOnAction) {
    if (result == 1 || result == 2) {
        shell.walk.sitting = false;
        shell.holdWalk = true;
    } else if (result != 0) {
        shell.pressUsed = true;
        if (clearHoldOnAction) shell.holdWalk = false;
    }
}

void usePress(KivaShellState& shell) {
    shell.pressUsed = true;
    shell.holdWalk = false;
}

}  // namespace

bool armItemDrag(KivaApplication& app, float x, float y) {
    KivaShellState& shell = app.shell;
    const int bench = benchSlotAtPointer(app.runtime, x, y);
    if (bench >= 0 && bench <= 2 && shell.drag.bench[static_cast<std::size_t>(bench)].itemIndex != 0) {
        armDragCandidate(shell.drag, 3, bench, x, y);
        return true;
    }
    if (const auto slot = inventorySlotAtPointer(app.runtime, &app.playerItems, x, y)) {
        const KivaItemInstance& item = app.playerItems.bag[static_cast<std::size_t>(*slot)];
        if (item.StdIdx >= 1 && item.Count >= 1) {
            armDragCandidate(shell.drag, 1, *slot, x, y);
            return true;
        }
    }
    if (shell.openContainer.open) {
        if (const auto slot = groundItemSlotAtPointer(app.runtime, shell.openContainer, x, y, true)) {
            armDragCandidate(shell.drag, 2, *slot, x, y);
            return true;
        }
    }
    return false;
}

namespace {

void leftPress(KivaApplication& app, float x, float y) {
    KivaShellState& shell = app.shell;
    shell.forgeTarget = false;
    if (isModalWindowOpen(app.runtime) || isSpellHudBusy(app.game.spellHud) || app.interfaceEditorOpen) return;
    if (armItemDrag(app, x, y)) return;
    if (isSpellUiModal(app.game.spellHud) || !playfieldConditionHolds(app, {x, y})) return;
    int cx = 0, cy = 0;
    if (!pointerCell(app, {x, y}, cx, cy)) return;
    shell.playfieldPress = true;
    if (shell.drag.pendingForgeSlot >= 0) {
        (void)beginForge(app.game, shell.session.get(), shell.drag.pendingForgeSlot, cx, cy);
        shell.playfieldPress = false;
        shell.forgeTarget = true;
        usePress(shell);
        return;
    }
    if (!modifierHeld(app)) {
        if (app.map && hasMapSignAt(*app.map, cx, cy)) {
            usePress(shell);
            (void)openSignWindow(cx, cy);
            return;
        }
        if (isConnected(shell) && isExitAt(&shell.snapshot, app.map.get(), cx, cy)) {
            usePress(shell);
            resetLocalPlayerToServerTile(shell.walk, shell.session.get());
            takeMapExit(app, cx, cy);
            return;
        }
        if (isNpcAt(shell.snapshot, cx, cy)) {
            usePress(shell);
            (void)openNpcDialogue(app.game, shell.session.get(), cx, cy);
            return;
        }
    }
    applyGestureResult(shell, runPlayfieldGesture(app.game, 1, x, y), true);
}

void rightPress(KivaApplication& app, float x, float y) {
    KivaShellState& shell = app.shell;
    shell.holdWalk = false;
    if (isModalWindowOpen(app.runtime) || !playfieldConditionHolds(app, {x, y})) return;
    if (shell.drag.pendingForgeSlot >= 0) {
        shell.drag.pendingForgeSlot = -1;
        usePress(shell);
        return;
    }
    applyGestureResult(shell, runPlayfieldGesture(app.game, 2, x, y), false);
}

}  // namespace

bool playfieldConditionHolds(const KivaApplication& app, sf::Vector2f point) {
    const KivaUiRuntime& rt = app.runtime;
    if (!isGameInputAllowed(rt) || rt.dragWindow >= 0 || rt.pressCaptured) return false;
    if (isPointBlockedByUi(rt, point.x, point.y) || isPointOnSpellHud(app.game, point.x, point.y)) return false;
    return playfieldArea(app).contains(point);
}

void takeMapExit(KivaApplication& app, int cellX, int cellY) {
    KivaShellState& shell = app.shell;
    if (!shell.session) return;
    const KivaPortalReply reply = requestPortal(*shell.session, cellX, cellY);
    if (reply.ok) {
        const int mapId = reply.hasMapId ? reply.mapId : shell.walk.mapId;
        if (reply.hasMapId && reply.mapId != shell.walk.mapId) {
            auto map = std::make_unique<KivaMap>();
            if (loadMap(app.dataRoot, reply.mapId, *map)) {
                applyDarkMapRule(app.ambience, *map);
                app.map = std::move(map);
            } else {
                pushAppNotice(app, formatNumbers("game.msg.map_load_failed", "Не удалось загрузить карту: %d",
                                                 {reply.mapId}, 191));
            }
        } else if (app.map) {
            applyDarkMapRule(app.ambience, *app.map);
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
    KivaShellState& shell = app.shell;
    const float x = static_cast<float>(event.x), y = static_cast<float>(event.y);
    shell.pointer = {x, y};
    switch (event.button) {
        case sf::Mouse::Left:
            shell.leftHeld = true;
            leftPress(app, x, y);
            shell.playfieldPress = false;  // it marks the press only while it is handled
            return;
        case sf::Mouse::Right:
            rightPress(app, x, y);
            return;
        case sf::Mouse::Middle:
            applyGestureResult(shell, runPlayfieldGesture(app.game, 3, x, y), true);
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
        app.shell.walk.sitting = false;
        app.shell.holdWalk = true;
    }
}

void handleItemDrop(KivaApplication& app, const KivaInputEvent& event) {
    KivaShellState& shell = app.shell;
    const int button = event.button;
    if (button != sf::Mouse::Left && button != sf::Mouse::Right) return;
    shell.holdWalk = false;
    shell.pressUsed = false;
    if (button == sf::Mouse::Left) {
        shell.leftHeld = false;
        shell.drag.candidateArmed = false;
    }
    dropDraggedItem(app, static_cast<float>(event.x), static_cast<float>(event.y));
}
