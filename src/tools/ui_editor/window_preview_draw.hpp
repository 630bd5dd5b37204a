#pragma once
// The live picture of the edited window beside the dialog's rows: its
// background, graphic and borders, every zone drawn by the interface runtime
// as in the game, and the selection marked on top.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"
#include "world/item_instance.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <optional>
#include <string>

// Candidate graphics shown before they are accepted.
struct KivaPreviewGraphicOverride {
    std::optional<std::string> windowGraphic;
    std::optional<std::string> zoneGraphic;
    int zoneIndex = -1;  // -1: every zone
    bool forceGraphics = false;
};

void drawWindowPreview(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target, const sf::FloatRect& preview,
                       const KivaDrawTextFn& drawText, const sf::Font* font,
                       const KivaPreviewGraphicOverride& graphics = {});
// A depend key not switched in the preview falls back, in an item viewer, to
// the shown item's value of that key.
bool isZoneVisibleInPreview(const KivaUiWindowSettingsEditor& editor, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const KivaItemInstance* previewItem = nullptr);
// The item an item viewer shows in the preview; none for other windows or
// without a catalog index.
std::optional<KivaItemInstance> previewItemOf(const KivaUiWindowDefinition& window);
// The overlap, or nothing when it is not more than zero wide and high.
std::optional<sf::FloatRect> intersectRects(const sf::FloatRect& a, const sf::FloatRect& b);
// A zone's rectangle in the preview: at the origin, at least 4 x 4.
sf::FloatRect zonePreviewRect(const KivaUiZoneDefinition& zone, sf::Vector2f origin);
