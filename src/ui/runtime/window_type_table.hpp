#pragma once
// What a window type asks of the game: when a click binding opens a window
// of that type, the game chooses what the window will show from the pressed
// zone and may refuse the opening; the item the window then shows; and the
// windows an item pressed for it is carried into. One row per type, owned by
// the feature that registered it; a type without a row refuses.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/window_definition.hpp"
#include "world/item_instance.hpp"

// The pressed zone, its key window and rectangle and the point; true lets
// the window open.
using KivaUiWindowOpenFn = std::function<bool(const KivaUiWindowDefinition& keyWindow, const KivaUiZoneDefinition& zone,
                                              const sf::FloatRect& zoneRect, sf::Vector2f point)>;
using KivaUiItemFn = std::function<std::optional<KivaItemInstance>()>;

struct KivaUiWindowTypeRow {
    KivaUiWindowType type = KivaUiWindowType::user_window;
    std::string owner;
    KivaUiWindowOpenFn prepareOpen;
    // The item the window's form works on; none while nothing is chosen.
    KivaUiItemFn shownItem;
    // The item the window's text lines describe in place of the one it
    // opened with; it stays after the form is done.
    KivaUiItemFn describedItem;
    // A binding that opens the window carries the pressed item into windows
    // of this type.
    std::optional<KivaUiWindowType> transferInto;
};

struct KivaUiWindowTypeTable {
    std::vector<KivaUiWindowTypeRow> rows;
};

// Adds the row under its type, or refuses it when the type is held: the
// answer then names the holder.
[[nodiscard]] std::optional<std::string> fillWindowTypeRow(KivaUiWindowTypeTable& table, KivaUiWindowTypeRow row);
[[nodiscard]] std::optional<std::string> fillWindowTypeRow(KivaUiWindowTypeTable& table, KivaUiWindowType type,
                                                           std::string_view owner, KivaUiWindowOpenFn prepareOpen);
const KivaUiWindowTypeRow* findWindowTypeRow(const KivaUiWindowTypeTable& table, KivaUiWindowType type);
// The item a window of the type shows from its row; none without one.
std::optional<KivaItemInstance> windowTypeShownItem(const KivaUiWindowTypeTable& table, KivaUiWindowType type);
