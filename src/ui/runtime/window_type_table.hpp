#pragma once
// What a window type asks of the game when a click binding opens a window of
// that type: the game chooses what the window will show from the pressed zone
// and may refuse the opening. One row per type, owned by the feature that
// registered it; a type without a row refuses.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/window_definition.hpp"

// The pressed zone, its key window and rectangle and the point; true lets
// the window open.
using KivaUiWindowOpenFn = std::function<bool(const KivaUiWindowDefinition& keyWindow, const KivaUiZoneDefinition& zone,
                                              const sf::FloatRect& zoneRect, sf::Vector2f point)>;

struct KivaUiWindowTypeRow {
    KivaUiWindowType type = KivaUiWindowType::user_window;
    std::string owner;
    KivaUiWindowOpenFn prepareOpen;
};

struct KivaUiWindowTypeTable {
    std::vector<KivaUiWindowTypeRow> rows;
};

// Adds the type's row, or refuses it when the type is held: the answer then
// names the holder.
[[nodiscard]] std::optional<std::string> fillWindowTypeRow(KivaUiWindowTypeTable& table, KivaUiWindowType type,
                                                           std::string_view owner, KivaUiWindowOpenFn prepareOpen);
const KivaUiWindowTypeRow* findWindowTypeRow(const KivaUiWindowTypeTable& table, KivaUiWindowType type);
