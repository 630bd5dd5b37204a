#pragma once
// What the live preview does with the pointer itself: which zone lies under
// a point, and the table_content zones operated as in the game, with what
// the designer does to them (sort, column order and widths, filter look,
// match mode, shown columns) written into the zone definition.

#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/runtime/game_hooks.hpp"
#include "widgets/draw_text_fn.hpp"
#include "world/item_instance.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

struct KivaInputEvent;

// The topmost zone under the point that the preview shows (or that is
// selected though hidden); archived zones only with `showArchived`, which
// presses never pass: a shown archived zone is looked at, not picked. -1 none.
int pickPreviewZoneAt(const KivaUiWindowSettingsEditor& editor, sf::Vector2f point,
                      const KivaPreviewScrollArea& mapping, bool showArchived,
                      const KivaItemInstance* previewItem = nullptr);
// What the table of a table_content zone of the preview has at the point
// (kind none for no table part or no table zone).
KivaUiTableHit previewTableHitAt(KivaUiWindowSettingsEditor& editor, sf::Vector2f point, const sf::FloatRect& zoneRect,
                                 int zoneIndex);
// Whether the point lies on a column divider of a table zone of the preview
// that takes column drags.
bool previewTableDividerAt(KivaUiWindowSettingsEditor& editor, sf::Vector2f point,
                           const KivaPreviewScrollArea& mapping);
// A press (button 0 left, 1 right) on a table_content zone of the preview at
// its preview rectangle; true when it hit a part of the table.
bool handleTablePreviewPress(KivaUiWindowSettingsEditor& editor, sf::Vector2f point, const sf::FloatRect& zoneRect,
                             int zone, int button);
// The perks panel of a perks zone of the preview under its state key ("editor:"
// and the window's name), on the preview's own allocation: the wheel scrolls
// the list under the point, a left press picks a section or an option; true
// when the panel took it.
bool scrollPreviewPerksPanel(KivaUiWindowSettingsEditor& editor, const std::string& stateKey,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, sf::Vector2f point,
                             float delta);
bool handlePerksPanelPress(KivaUiWindowSettingsEditor& editor, const KivaUiZoneDefinition& zone,
                           const sf::FloatRect& rect, sf::Vector2f point, const std::string& stateKey);
// The column chooser, a header press and a column resize take the events
// they need before the rest of the dialog sees them.
bool handlePreviewEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                        const sf::FloatRect& dialog, const sf::Font* font);

// The column chooser over the dialog rectangle, its rows and its buttons.
sf::FloatRect tableColumnsChooserRect(const KivaUiWindowSettingsEditor& editor, const sf::FloatRect& dialog);
// Opens the chooser on a zone: grouping false picks the shown columns.
void openTableColumnsChooser(KivaUiWindowSettingsEditor& editor, int zone, bool grouping, std::vector<std::string> keys,
                             std::vector<std::string> labels, std::vector<std::uint8_t> ticked);
void drawTableColumnsPanel(const KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target,
                           const KivaDrawTextFn& drawText, const sf::Font* font, const sf::FloatRect& dialog);
