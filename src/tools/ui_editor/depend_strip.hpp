#pragma once
// The strip of depend-key chips above the zones tab's preview: which keys the
// window's zones depend on, their chip widths and the strip's scrolling.

#include "tools/ui_editor/settings_dialog_frame.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

struct KivaDependKeyStrip {
    std::vector<std::string> keys, labels;
    std::vector<float> widths;
    float total = 0.f;
    bool overflow = false;
    sf::FloatRect row, leftArrow, rightArrow, chips;
};

KivaDependKeyStrip buildDependPreviewStrip(const KivaSettingsColumns& columns, const KivaUiWindowDefinition& window,
                                           const sf::Font* font);
void updateDependPreviewScroll(KivaUiWindowSettingsEditor& editor, const KivaSettingsColumns& columns,
                               const sf::Font* font);
