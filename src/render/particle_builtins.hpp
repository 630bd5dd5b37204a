#pragma once
// The built-in combat and monster presets, written to the preset folder
// where no file of their name exists, so the effects always have something
// to play and the player can edit them.

#include "render/particle_preset.hpp"

#include <filesystem>
#include <vector>

// "fireball", "iceball", "magicshot", "lightning", "red_lightning",
// "fire_storm", "fire_gaze", in that order.
std::vector<KivaParticlePreset> builtinCombatPresets();
// "mob_11", "mob_12", "mob_13".
std::vector<KivaParticlePreset> builtinMobPresets();

void ensureBuiltinCombatPresets(const std::filesystem::path& dataRoot);
void ensureBuiltinMobPresets(const std::filesystem::path& dataRoot);
