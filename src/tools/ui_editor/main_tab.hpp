#pragma once
// The main tab of the window settings dialog: every field of the edited
// window as one numbered row in a scrolling column, the size rows and fit
// buttons at its bottom, the live preview beside it, and its presses.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <optional>
#include <string>
#include <string_view>

struct KivaInputEvent;

void drawMainTab(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target, const sf::FloatRect& page,
                 const KivaDrawTextFn& drawText, const sf::Font* font, float caretPhase);
// A press on the main tab's page; true when it was used.
bool handleMainTabClick(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                        const sf::FloatRect& dialog, const sf::Font* font);
// The row key with its first ".field." as ".hint."; empty without one.
std::string hintKeyOf(std::string_view key);

// Flips one band side (0 left, 1 top, 2 right, 3 bottom); the last allowed
// side stays. A window without a list first allows all four.
void toggleBandSide(KivaUiWindowDefinition& window, int side);
// The window graphic's size in pixels, scaled by its percent when asked.
std::optional<sf::Vector2f> windowGraphicSize(const KivaUiWindowSettingsEditor& editor, bool applyScale);
void fitWidthToGraphic(KivaUiWindowSettingsEditor& editor);
void fitHeightToGraphic(KivaUiWindowSettingsEditor& editor);
