#pragma once
// The control action rows, keyed by the action's id: what a bound key does.
// The id is resolved once from the binding's name by the controls; the row
// of the feature that owns the action runs it.

#include "game/core/registry.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One per keyboard action of the controls, in the order of their table.
enum class KivaControlAction : std::int8_t {
    none = -1,
    show_player_names,
    show_guild_names,
    show_all_hp,
    show_spell_words,
    show_magic_particles,
    map_overlay_transparent,
    chat_expand,
    chat_clear,
    equip,
    inventory,
    spellbook,
    settings,
    stats,
    fullscreen,
    sit,
    mouse_follow,
    fish,
    fish_filter,
    mine,
    mine_filter,
    harvest_stop,
    combat_mode,
    attack_0,
    attack_1,
    attack_2,
    scheme_next,
    macro_record_start,
    macro_record_stop,
    macro_run,
    macro_stop,
};

struct KivaControlActionRow {
    std::function<void()> run;
};

using KivaControlActionRegistry = KivaRegistry<KivaControlAction, KivaControlActionRow>;

// Adds the action's row, or reports it refused (the holder keeps the id).
void addControlActionRow(KivaControlActionRegistry& registry, KivaControlAction action, std::string_view owner,
                         std::function<void()> run);
// Runs the action's row; false when no feature registered one.
bool runControlActionRow(const KivaControlActionRegistry& registry, KivaControlAction action);
