#pragma once
// The interface editor's toolbar across the top, its Editor drop-down and
// the shared button painter of the shell.

#include "tools/ui_editor/ui_editor_state.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>
#include <string_view>

inline const sf::FloatRect kEditorMenuHitRect{8.f, 6.f, 240.f, 104.f};
inline const sf::FloatRect kEditorMenuPanelRect{8.f, 34.f, 240.f, 76.f};

void drawShellButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                     std::string_view label, sf::Color fill, bool enabled);

// UI RU, UI EN, TXT RU, TXT EN.
std::array<sf::FloatRect, 4> layoutLanguageButtons(float screenWidth, bool docked);
void drawEditorToolbar(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::Font* font);
void drawEditorMenu(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText);
// True when a control acted.
bool handleEditorToolbarClick(KivaUiEditorState& editor, float x, float y, float screenWidth);
// The Save button: the edited window when its dialog is open, else the profile.
void saveFromToolbar(KivaUiEditorState& editor);
