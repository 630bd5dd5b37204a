/*
 * Turns mouse presses, wheel turns and releases over the playfield into walking, item actions and
 * map exits. A press or wheel turn is put to the game, which answers with an outcome, and carryOut
 * applies that outcome to the routing flags or starts the map exit. The flags last beyond the
 * press: handleItemDrop clears the used mark and, depending on the button and the drag, the walk
 * hold. takeMapExit asks for the portal, changes the map if needed and then moves the player.
 */
#include "app/playfield_pointer.hpp"

#include "app/application.hpp"
#include "app/game_screen_draw.hpp"
#include "base/localisation.hpp"
#include "app/item_drag.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "game/commands/game_screen.hpp"
#include "game/items/item_action_context.hpp"
#include "net/failure_text.hpp"
#include "net/local_walk_requests.hpp"
#include "net/world_requests.hpp"
#include "platform/input_event.hpp"
#include "render/playfield_services.hpp"
#include "world/map_file.hpp"

#include <SFML/Window/Mouse.hpp>

#include <memory>

namespace {

void usePress(KivaRoutingState& routing) {
    routing.pressUsed = true;
    routing.holdWalk = false;
}

KivaPlayfieldPressEnv pressEnv(KivaApplication& app, const KivaItemActionContext& items, float x, float y) {
    KivaPlayfieldPressEnv env;
    // The environment only points at the item context, so the context must outlive it; press keeps
    // both until the outcome is carried out.
    env.items = &items;
    env.drag = &app.routing.drag;
    env.connected = isConnected(app.connection);
    env.editorOpen = app.interfaceEditorOpen;
    env.point = {x, y};
    env.inPlayfield = isPointInPlayfield(app, env.point);
    // The cell is filled in by this call and is meaningful only when hasCell is true.
    env.hasCell = pointerCell(app, env.point, env.cellX, env.cellY);
    return env;
}

// The walk and the map exit are the application's part of a press.
void carryOut(KivaApplication& app, KivaPlayfieldPressOutcome outcome, const KivaPlayfieldPressEnv& env) {
    switch (outcome) {
        case KivaPlayfieldPressOutcome::none:
            return;
        case KivaPlayfieldPressOutcome::walk:
            app.world.walk.sitting = false;
            app.routing.holdWalk = true;
            return;
        case KivaPlayfieldPressOutcome::used:
            usePress(app.routing);
            return;
        case KivaPlayfieldPressOutcome::forgeTarget:
            app.routing.forgeTarget = true;
            usePress(app.routing);
            return;
        case KivaPlayfieldPressOutcome::mapExit:
            usePress(app.routing);
            // The walk record is put back to the server's tile before the portal request, since
            // takeMapExit goes on to work with the same record.
            resetLocalPlayerToServerTile(app.world.walk, app.connection.session.get());
            takeMapExit(app, env.cellX, env.cellY);
            return;
    }
}

void press(KivaApplication& app, int button, float x, float y) {
    const KivaItemActionContext items = itemActionContext(app);
    const KivaPlayfieldPressEnv env = pressEnv(app, items, x, y);
    carryOut(app, pressPlayfield(app.game, env, button), env);
}

}  // namespace

bool playfieldConditionHolds(const KivaApplication& app, sf::Vector2f point) {
    return playfieldTakesPointer(app.game, app.runtime, point) && isPointInPlayfield(app, point);
}

void takeMapExit(KivaApplication& app, int cellX, int cellY) {
    if (!app.connection.session) return;
    const KivaPortalReply reply = requestPortal(*app.connection.session, cellX, cellY);
    if (reply.ok) {
        // A reply without a map id means the current map, so the destination still gets a usable
        // number.
        const int mapId = reply.hasMapId ? reply.mapId : app.world.walk.mapId;
        if (reply.hasMapId && reply.mapId != app.world.walk.mapId) {
            auto map = std::make_unique<KivaMap>();
            // The new map is loaded aside and swapped in only on success, so a failed load never
            // leaves a half-read map in use. From map 3, a reply naming 7 loads it, while one
            // naming 3 or none only applies the dark map rule again.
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
    // A rejection comes with a code that picks the text; other failures fall through to the error
    // below, which stays silent when empty.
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
    if (!reply.error.empty()) pushAppNotice(app, shownFailureText(reply.error));
}

void handlePlayfieldPress(KivaApplication& app, const KivaInputEvent& event) {
    const float x = static_cast<float>(event.x), y = static_cast<float>(event.y);
    app.routing.pointer = {x, y};
    switch (event.button) {
        case sf::Mouse::Left:
            app.routing.leftHeld = true;
            // Cleared before the press is judged, because the outcome may set it again; clearing
            // afterwards would wipe out a new forge target.
            app.routing.forgeTarget = false;
            press(app, 1, x, y);
            return;
        case sf::Mouse::Right:
            // A right press ends the walk hold whatever the game makes of it.
            app.routing.holdWalk = false;
            press(app, 2, x, y);
            return;
        case sf::Mouse::Middle:
            press(app, 3, x, y);
            return;
        default:
            return;
    }
}

void handlePlayfieldWheel(KivaApplication& app, const KivaInputEvent& event) {
    const KivaPlayfieldPressOutcome outcome =
        turnPlayfieldWheel(app.game, event.wheelDelta, static_cast<float>(event.x), static_cast<float>(event.y));
    // carryOut reads the environment only for a map exit's cell, so a wheel turn passes an empty
    // one.
    carryOut(app, outcome, KivaPlayfieldPressEnv{});
}

void handleItemDrop(KivaApplication& app, const KivaInputEvent& event) {
    const int button = event.button;
    if (button != sf::Mouse::Left && button != sf::Mouse::Right) return;
    // A left release ends a walk's hold only after the frame's one steer, so a
    // quick click still walks (steerByPointer); dropping an item ends it now.
    if (button == sf::Mouse::Right || app.routing.drag.dragging) app.routing.holdWalk = false;
    // The used mark lasts from the press to this release, for either button.
    app.routing.pressUsed = false;
    if (button == sf::Mouse::Left) {
        app.routing.leftHeld = false;
        app.routing.drag.candidateArmed = false;
    }
    // Comes last: the drag flag is tested above before this call can change it, and a left release
    // has already disarmed the candidate.
    dropDraggedItem(app.routing.drag, itemActionContext(app), static_cast<float>(event.x), static_cast<float>(event.y));
}
