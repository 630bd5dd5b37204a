#include "game/spells/spell_settings_press.hpp"

#include "game/game.hpp"

// Minimal until the spell HUD is built.
bool spellPanelSettingsPress(KivaGame&, sf::Vector2f, const KivaUiZoneDefinition&, const sf::FloatRect&) {
    return false;
}
