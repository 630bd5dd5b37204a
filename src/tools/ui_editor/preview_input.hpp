#pragma once
// Input over the zones tab's live preview: picking the zone under the
// pointer and the presses on the preview's tables.

#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "world/item_instance.hpp"

#include <SFML/Graphics/Rect.hpp>

// The topmost zone under the point, or -1: archived zones only when asked,
// hidden ones only while selected.
int pickPreviewZoneAt(const KivaUiWindowSettingsEditor& editor, float x, float y, const KivaPreviewScrollArea& area,
                      bool showArchived, const KivaItemInstance* previewItem);
// A press on a table_content zone's table in the preview; true when it hit the table.
bool handleTablePreviewPress(KivaUiWindowSettingsEditor& editor, float x, float y, const sf::FloatRect& zoneRect,
                             int zone, int button);
