#pragma once
// The zone hint dialog: a modal dialog of the window settings editor that
// edits a working copy of the selected zone's hover hint (Russian and
// English texts, font, size, style flags, text and background colours and
// the background opacity) and writes it to the zone on Save.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

struct KivaInputEvent;

struct KivaHintDialogLayout {
    sf::FloatRect dialog, ru, en, fontCombo, sizeCombo, bold, italic, underline, textColour, bgColour, opacity, save,
        cancel, clear;
};

// Fills the dialog from the selected zone (after committing the pending
// field); nothing opens without a valid selected zone.
void openZoneHintDialog(KivaUiWindowSettingsEditor& editor);
KivaHintDialogLayout layoutZoneHintDialog(const sf::FloatRect& area);
void drawZoneHintDialog(KivaUiWindowSettingsEditor& editor, sf::RenderTarget& window, const KivaDrawTextFn& drawText,
                        const sf::FloatRect& area, const sf::Font* font);
// False while the dialog is closed; otherwise every event is taken.
bool handleZoneHintDialogEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, float mouseX,
                               float mouseY, const sf::FloatRect& area, const sf::Font* font);
// A text box of a sub-dialog in the given colours, text size 12; the held
// key repeats while it is active.
void drawSubDialogTextBox(sf::RenderTarget& window, const sf::Font* font, const KivaDrawTextFn& drawText,
                          KivaTextField& field, const sf::FloatRect& rect, bool active, bool multiLine, sf::Color fill,
                          sf::Color outline);
// Extends the drag-selection of a sub-dialog's focused box to the pointer.
void dragSubDialogBox(KivaTextField* box, const sf::FloatRect& rect, float mouseX, float mouseY, const sf::Font* font);
// One text box: its frame, the held-key repeat while active, the text.
void drawHintDialogField(sf::RenderTarget& window, const sf::Font* font, const KivaDrawTextFn& drawText,
                         KivaTextField& field, const sf::FloatRect& rect, bool active, bool multiLine);
// Box 1 Russian, 2 English, 3 opacity with its rectangle; null for other numbers.
KivaTextField* hintDialogFieldAt(KivaUiWindowSettingsEditor& editor, const KivaHintDialogLayout& layout, int number,
                                 sf::FloatRect& rect);
// A left press while the editor's drop-down list is open; true when the list took it.
bool pressOpenDropdown(KivaUiWindowSettingsEditor& editor, float x, float y);
