#pragma once
// The graphic fields of the window settings editor, each named by a target
// number 1..16, opened in the graphic dialog and written back from it.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Window.hpp>

#include <string>

struct KivaInputEvent;

// The perks graphics of targets 13..16; null for any other target.
std::string* perksGraphicField(KivaUiZoneDefinition& zone, int target);
// The spec a target edits, null when it has none (no selected zone, no enum state, bad filter index).
std::string* graphicTargetField(KivaUiWindowSettingsEditor& editor, int target);
void openGraphicDialogFor(KivaUiWindowSettingsEditor& editor, int target);
void applyGraphicPick(KivaUiWindowSettingsEditor& editor);
// The open dialog inside the dialog's picker area; applies its result when it ends.
bool handleEditorGraphicDialogEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event,
                                    sf::Vector2f pointer, const sf::FloatRect& area, const sf::Font* font);
// Each frame: the open dialog's crop page sets the cursor; true when it did.
bool trackGraphicDialogPointer(KivaUiWindowSettingsEditor& editor, sf::Window& window, sf::Vector2f pointer,
                               const sf::FloatRect& area);
void drawEditorGraphicDialog(KivaUiWindowSettingsEditor& editor, sf::RenderTarget& target, const sf::FloatRect& area,
                             const KivaDrawTextFn& drawText, const sf::Font* font);
