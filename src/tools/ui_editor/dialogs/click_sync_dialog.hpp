#pragma once
// Keeping the ON and OFF click lists of a two-state button in step while one
// of them is edited: the sync and delete offers of the click-sync dialog,
// the remembered answers and the links between ON and OFF bindings.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>
#include <string>
#include <string_view>

struct KivaInputEvent;

struct KivaClickSyncLayout {
    sf::FloatRect dialog, source, list, remember;
    sf::FloatRect undo, create, withoutSync, update;  // an empty rectangle is not shown
    float pitch = 28.f;
    float contentHeight = 28.f;
    std::array<float, 7> c{};  // c0 the check box, c1..c6 the cells
    std::array<float, 7> w{};  // w1..w6 the cell widths (w[0] unused)
};

// ---- Model ------------------------------------------------------------------

bool isSelectedZoneOnOff(KivaUiWindowSettingsEditor& editor);
// After an edit of the binding `index` of the edited list.
void offerClickActionSync(KivaUiWindowSettingsEditor& editor, int index, const KivaUiClickBinding& before,
                          const KivaUiClickBinding& after);
// `old` may be null: the change cannot be undone.
void openClickSyncDialog(KivaUiWindowSettingsEditor& editor, int index, const KivaUiClickBinding& source,
                         const KivaUiClickBinding* old);
void collectClickSyncCandidates(KivaUiWindowSettingsEditor& editor, const KivaUiClickBinding& source);
// True when a remembered answer took care of the change.
bool applyRememberedClickSync(KivaUiWindowSettingsEditor& editor, int index, const KivaUiClickBinding& value);
// After a binding was removed from the edited list (choices and links
// already renumbered): asks about a matching binding of the other state.
void offerClickDeleteSync(KivaUiWindowSettingsEditor& editor, const KivaUiClickBinding& deleted);
// Moves the edited binding up (-1) or down (+1) with its mirror in the other
// state; returns the new index (the old one when nothing moved).
int moveEditedClickBinding(KivaUiWindowSettingsEditor& editor, int index, int step);
void rememberClickSyncChoice(KivaUiWindowSettingsEditor& editor, int zone, bool onState, int index, int choice,
                             int target);
void swapClickSyncIndices(KivaUiWindowSettingsEditor& editor, int zone, bool onState, int a, int b);
// The links recomputed from the working window by pairing matching bindings.
void rebuildClickSyncLinks(KivaUiWindowSettingsEditor& editor);
// Choices and links are keyed by zone index: once zones are moved, inserted
// or deleted the choices are dropped and the links rebuilt.
void forgetClickSyncOnZoneListChange(KivaUiWindowSettingsEditor& editor);

// ---- Texts ------------------------------------------------------------------

std::string clickModifiersText(const KivaUiClickBinding& binding);
std::string clickActionSummary(const KivaUiClickBinding& binding);
// "..." and the longest tail of the text that fits the width.
std::string fitTextTail(std::string_view text, float width, unsigned size, const sf::Font* font);

// ---- Dialog -----------------------------------------------------------------

KivaClickSyncLayout layoutClickSyncDialog(const sf::FloatRect& area, bool hasOld, bool otherOn, int count);
// The delete offer's box and its Yes and No buttons.
struct KivaClickDeleteLayout {
    sf::FloatRect dialog, yes, no;
};
KivaClickDeleteLayout layoutClickDeleteDialog(const sf::FloatRect& area);
void drawSyncTableCell(const KivaDrawTextFn& drawText, float x, float width, float y, unsigned size, sf::Color colour,
                       std::string_view text, const sf::Font* font, bool flushRight);
void drawClickBindingRow(const KivaDrawTextFn& drawText, const KivaClickSyncLayout& columns, float y, unsigned size,
                         sf::Color colour, std::string_view firstCell, const KivaUiClickBinding& binding,
                         const sf::Font* font);
void drawClickSyncDialog(KivaUiWindowSettingsEditor& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                         const sf::FloatRect& area, const sf::Font* font);
// Modal: false only while the dialog is closed.
bool handleClickSyncDialogEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, float mouseX,
                                float mouseY, const sf::FloatRect& area);
