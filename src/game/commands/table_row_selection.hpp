#pragma once
// Selecting the row of a table zone under a point, as a click does; a row of
// a showcase table also selects that showcase slot.

#include "ui/model/window_definition.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>

struct KivaGame;
struct KivaUiGameDrawContext;
struct KivaUiListZoneScrollState;
struct KivaUiRuntime;

// False off the rows (header, scroll bars, filter, empty space).
bool selectTableRowAt(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                      KivaUiListZoneScrollState& state, int& rowIndex, std::string& rowKey);

// The runtime's row selection reads the frame's drawing context.
void installTableRowSelection(KivaGame& game, KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx);
