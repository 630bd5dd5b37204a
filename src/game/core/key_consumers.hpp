#pragma once
// The consumers of a key pressed in game that nothing before took, as rows
// in chain positions: each feature's installer fills its own, and the key
// goes to them in position order until one takes it.

#include "game/core/registry.hpp"

#include <cstdint>
#include <functional>
#include <string_view>

namespace sf {
class Font;
}
struct KivaInputEvent;
struct KivaSpellRuntimeContext;

enum class KivaKeyChainPosition : std::int8_t {
    spell_cast,
    spell_settings,
    layout_panel,
    enum_list,
    chat_macro_hotkey,
    chat_macro_key,
    control_actions,
    value_edit,
    escape,
    settings_window,
};

// What every consumer of one key sees; the spell context is built once for
// the key.
struct KivaGameKey {
    const KivaInputEvent& event;
    KivaSpellRuntimeContext& spells;
    const sf::Font* font = nullptr;
    bool editorOpen = false;  // an editor covers the game
    // Set by a row whose action opens, closes or switches something: held,
    // the key acts once and types nothing until its release.
    bool* actsOnce = nullptr;
};

// The row that took the key says its action is one of those.
void noteKeyActsOnce(const KivaGameKey& key);

struct KivaKeyConsumerRow {
    std::function<bool(const KivaGameKey&)> take;  // true when it took the key
};

using KivaKeyConsumerRegistry = KivaRegistry<KivaKeyChainPosition, KivaKeyConsumerRow>;

// Adds the position's row, or reports it refused (the holder keeps it).
void addKeyConsumerRow(KivaKeyConsumerRegistry& registry, KivaKeyChainPosition position, std::string_view owner,
                       std::function<bool(const KivaGameKey&)> take);
// Asks the rows in position order; true when one took the key.
bool runKeyConsumers(const KivaKeyConsumerRegistry& registry, const KivaGameKey& key);
