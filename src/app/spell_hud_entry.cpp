/*
 * Starts the spell HUD for a fresh session, giving it the logical screen size and a usable game
 * area.
 */
#include "app/spell_hud_entry.hpp"

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "game/spells/spell_hud_upkeep.hpp"
#include "ui/runtime/placement.hpp"
#include "world/figures.hpp"

#include <cmath>

void enterSpellHudAfterLogin(KivaApplication& app, KivaGameSession& session) {
    app.oneSecondAccumulator = 0.f;
    const sf::Vector2u view = getLogicalSize();
    sf::FloatRect area = gameAreaRect(app.runtime);
    // Only the corner is rounded, so 10.6 becomes 11 while width and height keep their fractions.
    area.left = std::round(area.left);
    area.top = std::round(area.top);
    // Negated so that a NaN size also falls back to the whole logical screen.
    if (!(area.width >= 2.f && area.height >= 2.f))
        area = {0.f, 0.f, static_cast<float>(view.x), static_cast<float>(view.y)};
    enterSpellHud(app.game, &session, nameWithoutGuild(app.signIn.characterName), app.dataRoot, view, area);
}
