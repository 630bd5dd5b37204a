#pragma once
// The frame of the window settings dialog: title, tabs, the column layout
// both pages and the input share, the bottom bar with the preview switches
// and Save, Revert, Close, the inspector's row count, and the hover hint.

#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

struct KivaSettingsColumns {
    sf::FloatRect page;
    bool isMainTab = true;
    float mainColumnWidth = 488.f;
    float zoneListWidth = 200.f;
    float inspectorWidth = 280.f;
    float inspectorMinWidth = 280.f;
    float labelWidth = 102.f;
    bool inspectorHasScroll = false;
};

// Switches text, graphics, archived, borders, then Save, Revert, Close.
struct KivaBottomBarLayout {
    std::array<sf::FloatRect, 7> rects;
};

sf::FloatRect settingsTabRect(const sf::FloatRect& dialog, KivaSettingsTab tab);
KivaSettingsColumns layoutSettingsColumns(const KivaUiWindowSettingsEditor& editor, const sf::FloatRect& page);
sf::FloatRect leftColumnsRect(const KivaSettingsColumns& c);
// No interface_default flag and no btn_close zone yet.
bool canAddCloseButton(const KivaUiWindowDefinition& window);
sf::FloatRect zoneListRect(const KivaUiWindowSettingsEditor& editor, const KivaSettingsColumns& c);
sf::FloatRect inspectorColumnRect(const KivaSettingsColumns& c);
sf::FloatRect previewColumnRect(const KivaSettingsColumns& c);
// 0 none, 1 the main column's edge, 2 the zone list's, 3 the inspector's.
int hitColumnSplitter(sf::Vector2f pointer, const KivaSettingsColumns& c);

float mainTabContentHeight(const KivaUiWindowDefinition& window);
int clickActionRowCount(const KivaUiZoneDefinition& zone);
bool zoneShowsRarityColorRow(const KivaUiZoneDefinition& zone);
int inspectorRowCount(const KivaUiZoneDefinition& zone);
// The selected zone's geometry differs from its snapshot (or it has none).
bool selectedZoneGeometryChanged(const KivaUiWindowSettingsEditor& editor);
// The inspector's bar for the selected zone (a default zone when none).
void updateZoneListScrollBar(KivaUiWindowSettingsEditor& editor, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& inspector);

std::size_t maxLabelChars(const std::vector<std::pair<std::string_view, std::string_view>>& labels);
float mainTabLabelWidth();
float zoneLabelColumnWidth();

KivaBottomBarLayout layoutBottomBar(const sf::FloatRect& dialog, const sf::Font* font);

void drawEditorButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                      std::string_view label, sf::Color fill, bool enabled);
void drawToggleChip(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                    const sf::FloatRect& rect, std::string_view label, bool on);
void drawColumnSeparator(sf::RenderTarget& target, const sf::FloatRect& page, float x);
// The first hint of a frame under the pointer wins.
void registerAreaHint(KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer, const sf::FloatRect& rect,
                      std::string_view key);
