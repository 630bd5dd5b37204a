#pragma once
// Where a table zone's filter field lies, for the filter input.

#include "ui/runtime/draw_context.hpp"

#include <SFML/Graphics/Rect.hpp>

// The filter cell of the column in a freshly built table, or the single
// filter row for column -1; empty when no table is built.
sf::FloatRect tableFilterRectForZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                     const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                     KivaUiListZoneScrollState* state, int column);
