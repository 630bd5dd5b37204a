/*
 * Hands each stage of a frame to the feature that does the work, passing along the shared KivaGame
 * and keeping no state here.
 */
#include "game/commands/game_screen.hpp"

#include "game/chat/chat_services.hpp"
#include "game/features/forge_input.hpp"
#include "game/features/trade_actions.hpp"
#include "game/game.hpp"
#include "game/items/ground_view.hpp"
#include "game/spells/spell_hud_upkeep.hpp"
#include "game/spells/spell_settings_press.hpp"

void beginGameFrame(KivaGame& game) { closeStaleContainer(game); }

// Must precede the zones' drawing, with endGameInterfaceDraw after it.
void beginGameInterfaceDraw(KivaGame& game) { beginSpellSettingsPageDraw(game); }

void endGameInterfaceDraw(KivaGame& game) { endSpellSettingsPageDraw(game); }

void tickGameTimers(KivaGame& game, std::uint64_t nowMs, float seconds, bool inGame) {
    // Runs outside the game too; nowMs must share the clock given to onPlayerStartsMoving, which
    // starts this expiry.
    expireMagicEyeIfDue(game, nowMs);
    if (inGame) tickTradeRefresh(game, seconds);
}

void tickGameFields(KivaGame& game, const sf::Font* font) {
    tickForgeSearchField(game.forge, font, kForgeSearchFontSize);
    tickSpellPanelSettingsPage(game, font);
}

// Stores neither `logical` nor `area`, so each layout change needs another call.
void placeGameHud(KivaGame& game, const std::filesystem::path& dataRoot, sf::Vector2u logical,
                  const sf::FloatRect& area) {
    reflowSpellHud(game, dataRoot, logical, area);
}
