// The application services the event pass reaches besides its sinks,
// reduced to defaults: no sound device, no language tables, no settings
// files.
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "world/sound_bank.hpp"

#include <string>

const std::string& tr(std::string_view, std::string_view defaultText) {
    static std::string text;
    text.assign(defaultText);
    return text;
}

void playSound(int) {}
bool getAutolootHideTeamChat() { return false; }
bool getAutolootHidePersonalChat() { return false; }

// The drawing side of the overlay, the bubbles and the ambience: the
// fuzzer never draws.
#include "widgets/fonts.hpp"
#include "widgets/styled_text.hpp"
#include "world/texture_store.hpp"

bool getFloatingDmgSpread() { return true; }
bool getOverheadTextCache() { return false; }
const sf::Texture* mapImageTexture(KivaTextureStore&, int) { return nullptr; }
sf::Vector2i mapImageSize(const KivaTextureStore&, int) { return {}; }
float measureTextWidth(const char*, std::size_t length, unsigned size, const sf::Font*) {
    return static_cast<float>(length * size) * 0.5f;
}
const sf::Font* fontByNameStr(const KivaUiFontSet&, const std::string&) { return nullptr; }

// The effect stores draw particles and read preset files; the fuzzer gives
// the pass no effect stores, so their entry points only need to link.
#include "render/cast_effects.hpp"
#include "render/combat_effects.hpp"

void startCastEffect(KivaCastEffects&, std::int32_t, std::uint64_t) {}
void startCombatEffectForAttack(KivaCombatEffects&, std::int32_t, std::int32_t, std::int32_t,
                                const KivaEffectPositionContext*) {}
void startMonsterCombatEffect(KivaCombatEffects&, std::int32_t, std::int32_t, std::int32_t) {}

// The team window's shown target name follows the player's targets, which
// the event pass never sets.
struct KivaGame;
std::string teamInviteTargetName(const KivaGame&) { return {}; }
