#pragma once
// The zones tab of the window settings dialog: the zone list with its
// buttons, the inspector column, the alignment toolbar, the depend-key strip
// and the live preview. Its presses (zones_tab_input) use the same geometry.

#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

// The buttons under the zone list; `close` is empty while no btn_close is offered.
struct KivaZoneListButtons {
    sf::FloatRect up, down, close, add, copy, remove;
};

KivaZoneListButtons zoneListButtons(const KivaUiWindowSettingsEditor& editor, const KivaSettingsColumns& columns);
// Row i of the zone list at the list's scroll offset.
sf::FloatRect zoneListRowRect(const KivaUiWindowSettingsEditor& editor, const sf::FloatRect& list, int row);
// The revert-geometry button at the inspector's bottom right.
sf::FloatRect revertGeometryButtonRect(const sf::FloatRect& inspector, const sf::Font* font);

void drawZonesTab(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target, const sf::FloatRect& page,
                  const KivaDrawTextFn& drawText, const sf::Font* font, float caretPhase);
void drawZoneListRows(KivaUiWindowSettingsEditor& editor, const sf::FloatRect& list, sf::RenderWindow& target,
                      const KivaDrawTextFn& drawText);
// "name (kind)".
std::string zoneListLabel(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);
// The selected tab host's active page when it is inline and no page is open.
bool selectedTabHostActivePage(const KivaUiWindowSettingsEditor& editor, int& zone, int& page);
// Rebuilds the toolbar and gives the "edit tab page" button beside it.
sf::FloatRect layoutEditTabButton(KivaUiWindowSettingsEditor& editor, const KivaSettingsColumns& columns,
                                  const sf::Font* font);
void drawDependPreviewStrip(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target,
                            const KivaDrawTextFn& drawText, const KivaSettingsColumns& columns, const sf::Font* font,
                            sf::Vector2f pointer);
