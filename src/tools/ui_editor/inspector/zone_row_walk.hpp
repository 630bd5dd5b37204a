#pragma once
// One walk over the zone inspector's rows serves both its drawing and its
// presses: every row is a call that draws itself in drawing mode, takes the
// press in press mode, and in both modes moves the running y on by 26. So a
// row that is not drawn can never be pressed, and the rows never disagree
// about where they are.

#include "base/colour_table.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>

struct KivaInputEvent;

enum class KivaInspectorMode { Draw, Press };

// How a row decides whether a press may reach it (the drawing test is the
// same for all: y + 22 >= view top and y <= content bottom).
enum class KivaInspectorHit {
    Whole,     // text, ON/OFF, picker and colour rows: y + 22 <= content bottom
    Drawn,     // drop-down rows, split drop-downs and font blocks: the drawing's test
    TwoField,  // view top <= y + 22 <= content bottom
    Tabs,      // view top < y + 22 <= content bottom
};

struct KivaInspectorWalk {
    KivaInspectorWalk(KivaUiWindowSettingsEditor& e, KivaUiZoneDefinition& z) : editor(e), zone(z) {}

    KivaInspectorMode mode = KivaInspectorMode::Draw;
    KivaUiWindowSettingsEditor& editor;
    KivaUiZoneDefinition& zone;  // the primary selected zone
    int zoneIndex = -1;
    // A button_on_off zone's state style being edited (ON while
    // `editingOnState`), else null: the state-aware rows read and write it.
    KivaUiStateStyle* stateStyle = nullptr;

    // Drawing.
    sf::RenderTarget* target = nullptr;
    KivaDrawTextFn drawText;
    const sf::Font* font = nullptr;
    sf::Vector2f mouse;  // the pointer, for the hover hints of this frame

    // Geometry: the inspector on screen; rows show between its top and the
    // content bottom (its bottom, less 28 while the revert bar shows).
    sf::FloatRect view;
    float contentBottom = 0.f;
    float labelX = 0.f;  // labels at labelX + 8
    float fieldX = 0.f;  // the value column
    float fieldWidth = 0.f;
    float y = 0.f;  // the top of the next row

    // Pressing.
    sf::Vector2f pointer;
    sf::FloatRect dialog;  // the settings dialog (pickers and dialogs open over it)
    sf::Vector2u screen;
    int pressButton = 0;
    bool taken = false;  // a row took the press: the rest of the walk only moves y
    // Only measuring: no row acts or corrects the zone, nothing is drawn.
    bool measureOnly = false;
};

// The height of the selected zone's rows (without the 8 px margins); 0 with
// no selected zone. Changes nothing.
float inspectorRowsHeight(const KivaUiWindowSettingsEditor& editor);
// The inspector's scroll content: the counted rows, or more when the rows
// the walk places reach further, so every row can be scrolled into view.
float inspectorContentHeight(const KivaUiWindowSettingsEditor& editor, const KivaUiZoneDefinition& zone);

// --- The walk's state ---------------------------------------------------
bool inspectorDrawing(const KivaInspectorWalk& w);   // drawing mode and the row at w.y is visible
bool inspectorRowDrawn(const KivaInspectorWalk& w);  // y + 22 >= view top and y <= content bottom
// Press mode, nothing taken yet, the row at w.y passes `hit`'s test and
// `area` holds the pointer: marks the press taken, commits the pending text
// field and answers true. The caller then acts.
bool inspectorPressIn(KivaInspectorWalk& w, const sf::FloatRect& area, KivaInspectorHit hit = KivaInspectorHit::Whole);
// Moves the running y on by `rows` rows (26 each) without drawing.
void inspectorSkipRows(KivaInspectorWalk& w, int rows);
sf::FloatRect inspectorFieldBox(const KivaInspectorWalk& w);  // (field x, y, field width, 22)
// The drop-down of `type` at `rect` is open, or was the last one used: its
// box is drawn highlighted.
bool dropdownActive(const KivaUiWindowSettingsEditor& editor, int type, const sf::FloatRect& rect);

// --- Row widgets: each draws or takes the press, then adds 26 to y --------
// Keyed rows register the row's hover hint; plain ones take a ready label.
// Text row: a press begins editing `fieldId` (ids 15, 16, 44 also carry the
// translation button; id 16 of kinds 1, 7, 18 the label-only mark).
void inspectorTextRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                      const std::string& value, int fieldId);
void inspectorTextRowPlain(KivaInspectorWalk& w, const std::string& label, const std::string& value, int fieldId);
// ON/OFF row over every selected zone: agreement from the field; a press
// writes the negation to all of them when they agree, else does nothing.
void inspectorToggleRowAll(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                           bool KivaUiZoneDefinition::*field);
// ON/OFF row with its own value and action (one-zone switches, state-aware
// switches): `onPress` runs on a press in the first 72 px.
void inspectorToggleRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault, bool value,
                        bool agree, const std::function<void()>& onPress);
void inspectorToggleRowPlain(KivaInspectorWalk& w, const std::string& label, bool value, bool agree,
                             const std::function<void()>& onPress);
// Picker row: a press opens reference picker `pickerType` while `agree`.
void inspectorPickerRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                        const std::string& value, int pickerType, bool agree);
void inspectorPickerRowPlain(KivaInspectorWalk& w, const std::string& label, const std::string& value, int pickerType,
                             bool agree);
// Drop-down row: a press opens the choice list of `type` under the field.
void inspectorDropdownRow(KivaInspectorWalk& w, const std::string& label, const std::string& value, int type,
                          bool enabled = true);
// Flag row (no mixed state, OFF on 55, 60, 70).
void inspectorFlagRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault, bool value,
                      const std::function<void()>& onPress);
// Colour row: a press opens the colour picker on `target`.
void inspectorColorRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                       const KivaUiColor& colour, int target);
// Graphic row: a press opens the graphic dialog on `target`.
void inspectorGraphicRow(KivaInspectorWalk& w, const std::string& label, const std::string& spec, int target);
// Action button row over the field box (fill 55, 75, 110 unless given).
void inspectorButtonRow(KivaInspectorWalk& w, const std::string& text, const std::function<void()>& onPress,
                        sf::Color fill = kivaColour("inspector.action"));
// Anchor rows (drop-down types 56/57; reference 58..61 with edge 64..67).
void inspectorAnchorRow(KivaInspectorWalk& w, const std::string& label, int type);
void inspectorAnchorRefRow(KivaInspectorWalk& w, const std::string& label, int refType, int edgeType,
                           const KivaUiZoneAnchor& anchor);
// Two number boxes "w" and "h" (text-field ids).
void inspectorSizePairRow(KivaInspectorWalk& w, const std::string& label, int widthId, int heightId);
// Three rows: font, size with b/i/u and a small swatch, alignment. `block`
// may be null: the zone's own look (or the edited state style) is shown.
void inspectorFontRows(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                       KivaUiTextStyle* block, int fontType, int sizeType, int colourTarget, int alignType);
// One number box inside a card (no row: y stays).
void inspectorNumberBox(KivaInspectorWalk& w, const sf::FloatRect& rect, int fieldId, int value, bool enabled);

// --- Hover hints ------------------------------------------------------------
// A keyed row's hint: the label key with ".field." as ".hint.", without a
// default text; the first hint of a frame counts.
void registerRowHint(KivaInspectorWalk& w, const sf::FloatRect& rect, std::string_view labelKey);
// A small control's hint: replaces any earlier hint while the pointer is inside.
void registerInspectorTextHint(KivaInspectorWalk& w, const sf::FloatRect& rect, std::string_view key,
                               std::string_view fallback);

// --- Row visibility beyond the kind (the kind's own rows: inspector_kind_rows.hpp)
// The zone's text is its own (not taken from a bound value).
bool zoneTextIsStatic(const KivaUiZoneDefinition& zone);
// The translatable text behind a zone text row's TR button, 0 for none.
int translationTargetOf(const KivaUiZoneDefinition& zone, int fieldId);
// A two-state zone drawn as a checkbox or radio.
bool isToggleWithMark(const KivaUiZoneDefinition& zone);
// (zoneShowsRarityColorRow is the settings dialog frame's.)
bool zoneShowsManualInputRows(const KivaUiZoneDefinition& zone);
bool zoneShowsTeamLeaderRows(const KivaUiZoneDefinition& zone);

// --- Display texts of single values -----------------------------------------
std::string tabStyleLabel(int style);
std::string tabSideLabel(int placement);
std::string spriteKindLabel(int spriteKind);
std::string wearSlotLabel(KivaUiZoneKind kind, int slot);
std::string mouseButtonName(int button);
// The nearest integer ("-4" for -3.7).
std::string roundedIntText(float value);
// The text in `language`, else in either language; its first line only.
std::string hintPreviewText(const KivaLocalizedText& text, int language);

// --- Rectangles inside the value column (all 22 high) ------------------------
std::array<sf::FloatRect, 4> layoutFourButtons(float x, float y, float width);
// A leading field, caption a, box A, caption b, box B, laid out from the
// right edge of the row at `y`.
struct KivaStepperRow {
    sf::FloatRect lead, captionA, boxA, captionB, boxB;
};
KivaStepperRow layoutStepperRow(float x, float y, float width);

// --- Selection ----------------------------------------------------------------
// The valid selection is not empty and every selected zone holds the same flag.
bool selectedZonesShareBool(const KivaUiWindowSettingsEditor& editor, bool KivaUiZoneDefinition::*field);

// --- Sections, in drawing order ------------------------------------------
void walkIdentityRows(KivaInspectorWalk& w);     // identity, tabs, borders, hint, state, binding, enum states
void walkGeometryRows(KivaInspectorWalk& w);     // geometry, anchors, label, text options, fonts
void walkKindBlocks(KivaInspectorWalk& w);       // the blocks only some kinds have
void buildPerksStyleRows(KivaInspectorWalk& w);  // the perks zone's style rows (one of the kind blocks)
void walkClickRows(KivaInspectorWalk& w);        // dependencies, enum clicks, interactive, click cards
// All four sections in order.
void walkZoneInspector(KivaInspectorWalk& w);

// --- The zones tab's entry points -------------------------------------------
// The rows of the selected zone inside the inspector `panel`; `valueColumn`
// gives the field column and the visible height. The caller clips.
void drawZoneInspector(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target, const sf::FloatRect& panel,
                       const sf::FloatRect& valueColumn, const KivaDrawTextFn& drawText, const sf::Font* font,
                       bool onState, bool onOffZone);
// A left press inside the inspector: the first row holding it acts. Every
// press is consumed, also one that no row takes.
bool handleZoneInspectorClick(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                              const sf::FloatRect& inspector, const sf::FloatRect& dialog, const sf::Font* font);
// The value column of the zones tab's layout: its x and width, and as its
// height the visible height of the rows (less the revert bar while it shows).
sf::FloatRect inspectorValueColumn(const KivaUiWindowSettingsEditor& editor, const KivaSettingsColumns& columns);
