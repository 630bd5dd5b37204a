#pragma once
// Where an entity stands, found by its id alone, and the anchor points that
// effects hang on: the tile centre, the centre of the figure and the glow
// point of a cast. Points are world pixels, 20 to a tile.

#include "render/particle_preset.hpp"  // the presets' anchor choices

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

struct KivaWorldSnapshot;
struct KivaMotionTable;
struct KivaLocalWalkState;
struct KivaMonsterEffects;

struct KivaEffectPositionContext {
    const KivaWorldSnapshot* snapshot = nullptr;
    const KivaMotionTable* motion = nullptr;
    const KivaLocalWalkState* walk = nullptr;
    std::int32_t localId = 0;
    const KivaMonsterEffects* monsterEffects = nullptr;
};

struct KivaPlayfieldDrawContext;
// Where the frame being drawn finds its figures.
KivaEffectPositionContext effectPositionContext(const KivaPlayfieldDrawContext& frame);

// In tiles; the figure's tile, not its centre.
struct KivaEffectEntityPosition {
    float x = 0.f;
    float y = 0.f;
    int sitting = 0;
    bool monsterEffect = false;
};

std::optional<KivaEffectEntityPosition> findEffectEntityPosition(std::int32_t id,
                                                                 const KivaEffectPositionContext& context);

sf::Vector2f tileCenterPixels(float x, float y);
sf::Vector2f figureCenterPixels(float x, float y, int sitting);
sf::Vector2f castEffectAnchor(float x, float y, int sitting);

sf::Vector2f casterAnchor(KivaCombatFrom from, const KivaEffectEntityPosition& position);
std::optional<sf::Vector2f> targetAnchor(KivaCombatTo to, const KivaEffectEntityPosition& position);
// The live forms: none when the entity is not found.
std::optional<sf::Vector2f> casterAnchor(KivaCombatFrom from, std::int32_t id,
                                         const KivaEffectPositionContext& context);
std::optional<sf::Vector2f> targetAnchor(KivaCombatTo to, std::int32_t id, const KivaEffectPositionContext& context);

// For given coordinates (the particle editor's preview); raw values above
// target_figure_center count as target_cell.
sf::Vector2f casterAnchorPixels(KivaCombatFrom from, float x, float y, int sitting);
std::optional<sf::Vector2f> targetAnchorPixels(int to, float x, float y, int sitting);

// "yes", "backup" or "no": where an attack's target was found.
std::string_view effectTargetState(KivaCombatTo to, std::int32_t id, const KivaEffectPositionContext& context);
