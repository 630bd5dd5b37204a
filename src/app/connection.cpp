#include "app/connection.hpp"

#include "app/application.hpp"
#include "app/world_replies.hpp"
#include "game/commands/game_screen.hpp"
#include "render/playfield_services.hpp"
#include "render/weather.hpp"
#include "world/character_items.hpp"
#include "world/remote_motion.hpp"

bool isConnected(const KivaConnection& connection) { return connection.session && connection.session->isOpen(); }

void endConnectionWorld(KivaApplication& app) {
    KivaWorldView& world = app.world;
    world.snapshot = KivaWorldSnapshot{};
    clearMotion(world.motion);
    setLocalMotionId(world.motion, localEntityId(app));
    world.localRecord = KivaVrLocalRecord{};
    world.stats.reset();
    world.refusedCells.clear();
    world.openContainer = KivaOpenContainer{};
    world.lastMoveFailed = false;
    world.moveFailureClock.restart();
    clearPlacedEffects(app.bubbles, app.floatTexts, app.castEffects, app.combatEffects, app.monsterEffects);
    // The items it sent are that character's, the other player's bag too;
    // what the bench and the pointer took of them goes back first.
    returnItemsTakenFromBag(app.routing.drag, app.playerItems);
    initCharacterItems(app.playerItems);
    initCharacterItems(app.otherItems);
    app.itemCounters = {};
    endServerWeather(app.weather);
    endGameConnection(app.game);
}
