/*
 * Turns clicks, wheel turns, keys and held buttons on interface layout panels into layout
 * overrides for the window a panel has selected. A press goes through leftPress to a stepper,
 * toggle, text editor or dropdown, and a dropdown row later comes back through
 * applyLayoutDropdownChoice. Stepper and typed values are written to the override and relayout is
 * requested at once, but saving waits behind savePending until the hold or edit ends; toggles and
 * dropdown overrides save straight away. The per-frame update commits typed text and repeats held
 * steppers, so it has to run for both to work. Panels live in a table inside the runtime, and
 * popup entries check that table before touching a panel.
 */
#include "ui/runtime/layout_zone_input.hpp"

#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"
#include "ui/model/band_layout.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A callback set in the runtime's input takes precedence; without one the real mouse state is
// polled through SFML.
bool leftButtonDown(const KivaUiRuntime& runtime) {
    if (runtime.input.isButtonDown) return runtime.input.isButtonDown(sf::Mouse::Left);
    return sf::Mouse::isButtonPressed(sf::Mouse::Left);
}

// Upper limit shared by the gap and the four paddings, and also the result for typed numbers too
// large to parse.
constexpr float kMaxFieldValue = 500.f;

// Non-finite input is settled first because std::clamp would let NaN through. Positive infinity
// becomes 500, while NaN and negative infinity fail the v > 0 test and become 0.
float clampFieldValue(float v) {
    if (!std::isfinite(v)) return v > 0 ? kMaxFieldValue : 0.f;
    return std::clamp(v, 0.f, kMaxFieldValue);
}

// The typed text as a decimal number: 0 when empty or not a number; numbers
// too long to hold saturate (the field clamps them to its range anyway).
float parseFieldText(const std::string& text) {
    const std::string_view number = trimmedView(text, kBlanks, {});
    long long value = 0;
    // from_chars stops at the first character that is not part of the integer, so "12.7" gives 12.
    // Empty text reports an error and ends as 0 below.
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // On overflow from_chars leaves value untouched, so the sign has to come from the text: twenty
    // nines give 500, the same with a leading minus gives 0. Calling front() is valid here, since
    // empty text yields a different error.
    if (ec == std::errc::result_out_of_range) return number.front() == '-' ? 0.f : kMaxFieldValue;
    if (ec != std::errc() || ptr == number.data()) return 0.f;
    // This wide clamp merely keeps the conversion to float tame; the 0 to 500 range is applied in
    // setLayoutFieldValue.
    return static_cast<float>(std::clamp<long long>(value, -1000000, 1000000));
}

// For event paths that are not handed a zone rectangle: it lays the panel out again from the
// rectangle and runtime stored in it.
KivaUiLayoutPanelGeometry geometryOf(KivaUiLayoutPanel& panel, const KivaUiWindowDefinition* window) {
    return layoutInterfaceLayoutPanel(panel, panel.runtime, window, panel.zoneRect);
}

// Turns a run of value changes into one save. setLayoutFieldValue raises the flag, and the end of
// a hold or of an edit comes here, so calling it with nothing pending costs nothing.
void makePendingSave(KivaUiLayoutPanel& panel) {
    if (!panel.savePending) return;
    panel.savePending = false;
    if (panel.runtime) saveOverridesAndRelayout(*panel.runtime);
}

// A heldStepper of 0 means no stepper is held. The steps of the hold were already applied, so what
// remains is the single save for all of them.
void endHold(KivaUiLayoutPanel& panel) {
    panel.heldStepper = 0;
    panel.heldRepeats = 0;
    makePendingSave(panel);
}

// Clearing the kind makes applyLayoutDropdownChoice reject later rows, so a choice must be applied
// before this is called.
void closeDropdown(KivaUiLayoutPanel& panel) {
    closeListBox(panel.dropdown);
    panel.dropdownKind = layout_dropdown_none;
}

// Keeps an open editor in step with its stepper buttons. The start text changes along with the
// text; otherwise commitLayoutFieldText would take the new number for typing and write it again.
void refreshEditorText(KivaUiLayoutPanel& panel, int field, float value) {
    if (panel.editField != field) return;
    const std::string text = wholeNumberText(value);
    setTextFieldText(panel.editor, text);
    panel.editStartText = text;
}

// One step of a stepper, as on a press and on each repeat of a hold.
void stepField(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window, int field,
               bool minus) {
    // Rounding comes before the step, so a stored 7.6 counts as 8 and a plus press gives 9.
    const float current = std::round(clampFieldValue(layoutPanelFieldValue(runtime, window, field)));
    // The lower limit is applied here, the upper one in setLayoutFieldValue: a plus at 500 asks
    // for 501 and is stored as 500.
    const float next = minus ? std::max(current - 1.f, 0.f) : current + 1.f;
    setLayoutFieldValue(panel, runtime, window, field, next);
    // The value is read back instead of reusing next, which may still lie above the limit.
    refreshEditorText(panel, field, layoutPanelFieldValue(runtime, window, field));
}

// Starts editing a field with its current value as text and puts the caret where the press landed.
// The panel's metrics and font must be up to date, as they decide which character was hit.
void beginLayoutFieldEdit(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window,
                          int field, const sf::FloatRect& box, float x, float y) {
    // One field is edited at a time across all panels, so an edit elsewhere is ended, which also
    // makes its pending save.
    for (KivaUiLayoutPanel* other : allLayoutPanels(runtime.layoutPanels))
        if (other != &panel && other->editField != layout_field_none) endLayoutFieldEdit(*other);
    // Moving to another field of the same panel does not pass through endLayoutFieldEdit, so the
    // earlier field's changes are saved here.
    if (panel.editField != layout_field_none && panel.editField != field) makePendingSave(panel);
    panel.editField = field;
    const std::string text = wholeNumberText(layoutPanelFieldValue(runtime, window, field));
    setTextFieldText(panel.editor, text);
    // Baseline for commitLayoutFieldText: as long as the text equals it, nothing is written.
    panel.editStartText = text;
    panel.caretClock.restart();
    // The editor works in coordinates relative to its box. The text width is the box less 8, but
    // at least 8: a box of 50 gives 42, a box of 12 gives 8.
    pressTextFieldAt(panel.editor, x - box.left, y - box.top, std::max(8.f, box.width - 8.f), box.height,
                     panel.metrics.fontSize, panel.font);
}

// Opens the list for a row's control. fillChoices must have run for the same kind first, because
// the items shown are whatever dropdownItems holds now.
void openLayoutDropdown(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiLayoutPanelGeometry& g, int kind,
                        std::size_t row, int selected) {
    endLayoutFieldEdit(panel);
    // Keeps at most one panel's dropdown open.
    for (KivaUiLayoutPanel* other : allLayoutPanels(runtime.layoutPanels))
        if (other != &panel) closeDropdown(*other);
    sf::FloatRect anchor = layoutControlBox(g, row);
    if (anchor.width <= 0.f) anchor.width = g.stepperWidth;
    // The pointers refer to the strings inside dropdownItems, so they are rebuilt at each opening;
    // refilling the items makes the old ones dangle.
    panel.dropdownItemPointers.clear();
    for (const auto& item : panel.dropdownItems) panel.dropdownItemPointers.push_back(item.c_str());
    const int count = static_cast<int>(panel.dropdownItemPointers.size());
    openListBox(panel.dropdown, anchor, panel.dropdownItemPointers.data(), count, selected, g.zone.top + g.zone.height,
                count);
    panel.dropdownKind = kind;
}

// A press on row `row`'s stepper; false when it hit none of its boxes.
bool pressStepper(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window,
                  const KivaUiLayoutPanelGeometry& g, std::size_t row, int field, float x, float y) {
    const sf::FloatRect minus = layoutStepperMinusBox(g, row);
    const sf::FloatRect plus = layoutStepperPlusBox(g, row);
    const sf::FloatRect value = layoutStepperValueBox(g, row);
    if (minus.contains(x, y) || plus.contains(x, y)) {
        const bool isMinus = minus.contains(x, y);
        // The first step happens on the press itself; the repeats come from
        // updateInterfaceLayoutPanels.
        stepField(panel, runtime, window, field, isMinus);
        // Arms the hold. The update needs the field, the direction and the pressed box, and the
        // clock restarts so that the first repeat is measured from this press.
        panel.heldStepper = field;
        panel.heldMinus = isMinus;
        panel.heldRepeats = 0;
        panel.heldRect = isMinus ? minus : plus;
        panel.holdClock.restart();
        return true;
    }
    // The middle box shows the number, and a press on it starts typing instead of stepping.
    if (value.contains(x, y)) {
        beginLayoutFieldEdit(panel, runtime, window, field, value, x, y);
        return true;
    }
    return false;
}

bool pressToggle(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window,
                 const KivaUiLayoutPanelGeometry& g, std::size_t row, float x, float y) {
    const sf::FloatRect box = layoutControlBox(g, row);
    // The control box may be wider than the switch, so the hit area is cut to toggleWidth from its
    // left edge.
    if (!(sf::FloatRect(box.left, box.top, g.toggleWidth, box.height)).contains(x, y)) return false;
    endLayoutFieldEdit(panel);
    const bool stretch = layoutPanelStretch(runtime, window);
    KivaUiWindowLayoutOverride& o = windowLayoutOverride(runtime, window);
    // The current stretch state is flipped and stored as an explicit override; has_autoresize
    // marks it as set, which matters when the new value is false.
    o.autoresize = !stretch;
    o.has_autoresize = true;
    // One click is one complete change, so it is saved directly without going through savePending.
    saveOverridesAndRelayout(runtime);
    return true;
}

// Fills the visible texts and, for windows and sides, a parallel list of the values behind them.
// Both lists must keep the same order, since a chosen row comes back as a bare index.
void fillChoices(KivaUiLayoutPanel& panel, int kind, KivaUiRuntime& runtime, const KivaUiWindowDefinition* window) {
    panel.dropdownItems.clear();
    if (kind == layout_dropdown_window) {
        panel.windowChoices.clear();
        for (const auto* w : layoutPanelCandidates(&runtime.profile)) {
            panel.windowChoices.push_back(w->system_name);
            panel.dropdownItems.push_back(windowLabel(*w));
        }
        return;
    }
    if (kind == layout_dropdown_side) {
        panel.sideChoices = layoutAllowedSides(window);
        for (int side : panel.sideChoices) panel.dropdownItems.push_back(layoutSideText(side));
        return;
    }
    // The remaining kinds need no value list: applyLayoutDropdownChoice casts the row index
    // straight to the enum, so the order of these options must follow the enum values.
    panel.dropdownItems = layoutDropdownOptions(kind, &runtime, window);
}

// Falls back to 0 when the value is absent, so a side that is not among the allowed ones opens the
// list with its first row selected.
int indexOf(const std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// Tests run from the outside in: scroll bars, the visible view, the window row, then the rows that
// suit the selected window. A press that hits no control ends the edit in progress.
void leftPress(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition* window,
               const KivaUiLayoutPanelGeometry& g, float x, float y) {
    if (g.verticalBar && g.verticalTrack.contains(x, y)) {
        pressScrollBar(panel.verticalBar, x, y);
        // The bar and the scroll range hold separate offsets; they are copied after a press, drag
        // or wheel turn so that they agree.
        panel.verticalScroll.offset = panel.verticalBar.offset;
        return;
    }
    if (g.horizontalBar && g.horizontalTrack.contains(x, y)) {
        pressScrollBar(panel.horizontalBar, x, y);
        panel.horizontalScroll.offset = panel.horizontalBar.offset;
        return;
    }
    // Rows scrolled out of sight still have boxes, so a press outside the view must stop here
    // before any of them is tested.
    if (!g.view.contains(x, y)) {
        endLayoutFieldEdit(panel);
        return;
    }
    // Row 0 picks the window and is tested before the null check below, so a window can be picked
    // even when none is selected.
    if (layoutControlBox(g, 0).contains(x, y)) {
        fillChoices(panel, layout_dropdown_window, runtime, window);
        int selected = 0;
        for (std::size_t i = 0; i < panel.windowChoices.size(); ++i)
            if (panel.windowChoices[i] == panel.selectedWindow) selected = static_cast<int>(i);
        openLayoutDropdown(panel, runtime, g, layout_dropdown_window, 0, selected);
        return;
    }
    if (!window) {
        endLayoutFieldEdit(panel);
        return;
    }
    const int side = layoutPanelSide(runtime, *window);
    const int band = bandOfSide(side);
    // An ordinary window has side in row 1, gap in row 2, stretch in row 3 and the two alignments
    // in rows 4 and 5. These numbers must match the rows the panel geometry lays out.
    if (!isGameAreaWindow(*window)) {
        if (layoutControlBox(g, 1).contains(x, y)) {
            fillChoices(panel, layout_dropdown_side, runtime, window);
            openLayoutDropdown(panel, runtime, g, layout_dropdown_side, 1, indexOf(panel.sideChoices, side));
            return;
        }
        if (pressStepper(panel, runtime, *window, g, 2, layout_field_gap, x, y)) return;
        if (pressToggle(panel, runtime, *window, g, 3, x, y)) return;
        for (int kind : {layout_dropdown_align_h, layout_dropdown_align_v}) {
            const std::size_t row = kind == layout_dropdown_align_h ? 4 : 5;
            if (layoutControlBox(g, row).contains(x, y)) {
                fillChoices(panel, kind, runtime, window);
                // Alignment belongs to the band, so the current value is looked up by the band of
                // the window's side and not by the window.
                openLayoutDropdown(panel, runtime, g, kind, row,
                                   layoutPanelAlign(runtime, band, kind == layout_dropdown_align_v));
                return;
            }
        }
        endLayoutFieldEdit(panel);
        return;
    }
    if (pressToggle(panel, runtime, *window, g, 1, x, y)) return;
    // Walks the padding fields by number, which relies on their ids being consecutive from left to
    // bottom.
    for (int field = layout_field_pad_left; field <= layout_field_pad_bottom; ++field)
        if (pressStepper(panel, runtime, *window, g, layoutFieldRow(field), field, x, y)) return;
    if (layoutControlBox(g, 6).contains(x, y)) {
        fillChoices(panel, layout_dropdown_pad_mode, runtime, window);
        // Keeps the selected row within 0 to 2, the same three modes that
        // applyLayoutDropdownChoice accepts.
        openLayoutDropdown(panel, runtime, g, layout_dropdown_pad_mode, 6,
                           std::clamp(layoutPanelPadMode(runtime, *window), 0, 2));
        return;
    }
    endLayoutFieldEdit(panel);
}

// Lists the fields of a window that have a text box, so that a menu click can find the one under
// the pointer.
std::vector<int> fieldsOf(const KivaUiWindowDefinition& window) {
    if (isGameAreaWindow(window))
        return {layout_field_pad_left, layout_field_pad_top, layout_field_pad_right, layout_field_pad_bottom};
    return {layout_field_gap};
}

// Describes the open editor to the shared text field code. It needs editField to name a real
// field, and it is rebuilt for each event from fresh geometry so that the box follows scrolling.
KivaTextFieldBinding editorBinding(KivaUiLayoutPanel& panel, const KivaUiLayoutPanelGeometry& g) {
    const sf::FloatRect box = layoutStepperValueBox(g, layoutFieldRow(panel.editField));
    KivaTextFieldBinding b;
    b.field = &panel.editor;
    b.x = box.left;
    b.y = box.top;
    b.w = box.width;
    b.h = box.height;
    b.fontSize = panel.metrics.fontSize;
    b.font = panel.font;
    b.multiline = false;
    b.filter = isAsciiDigit;
    return b;
}

}  // namespace

// Common end of stepping and typing: clamps the value, writes it to the window's override and asks
// for a relayout, leaving the save for later.
void setLayoutFieldValue(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window,
                         int field, float value) {
    // Ids outside the gap to bottom padding range are ignored; the check relies on these being the
    // lowest and highest field ids.
    if (field < layout_field_gap || field > layout_field_pad_bottom) return;
    value = clampFieldValue(value);
    KivaUiWindowLayoutOverride& o = windowLayoutOverride(runtime, window);
    if (field == layout_field_gap) {
        o.band_gap = value;
        o.has_band_gap = true;
    } else {
        // One flag covers all four paddings, so the first edit copies the window's own values.
        // With paddings of 10 all round, setting left to 20 must give 20, 10, 10, 10 and not
        // disturb the other three.
        if (!o.has_game_pad) o.game_pad = window.game_pad;
        switch (field) {
            case layout_field_pad_left:
                o.game_pad.left = value;
                break;
            case layout_field_pad_top:
                o.game_pad.top = value;
                break;
            case layout_field_pad_right:
                o.game_pad.right = value;
                break;
            default:
                o.game_pad.bottom = value;
                break;
        }
        o.has_game_pad = true;
    }
    requestRelayout(runtime);
    panel.savePending = true;
}

// Runs every frame during an edit as well as before it ends, so typing shows its effect live.
// Going from "12" to "120" writes 120, and clearing the text writes 0.
void commitLayoutFieldText(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window) {
    if (panel.editField == layout_field_none || panel.editor.text == panel.editStartText) return;
    const float value = parseFieldText(panel.editor.text);
    // Moving the baseline stops the next frame from writing the same text again. The editor keeps
    // what was typed: "900" stays visible while the stored value is 500.
    panel.editStartText = panel.editor.text;
    setLayoutFieldValue(panel, runtime, window, panel.editField, value);
}

// Saves values already written but does not read the editor, so callers that want the last typed
// characters call commitLayoutFieldText first. It may be called when no field is being edited.
void endLayoutFieldEdit(KivaUiLayoutPanel& panel) {
    panel.editField = layout_field_none;
    closeTextFieldMenu(panel.editor);
    endTextFieldSelectDrag(panel.editor);
    makePendingSave(panel);
}

void closeLayoutPanel(KivaUiLayoutPanel& panel) {
    endLayoutFieldEdit(panel);
    // The hold can be cleared without endHold because ending the edit above has already made any
    // pending save.
    panel.heldStepper = 0;
    panel.heldRepeats = 0;
    closeDropdown(panel);
    endScrollBarDrag(panel.verticalBar);
    endScrollBarDrag(panel.horizontalBar);
}

// Applies a chosen row according to the open dropdown's kind. Returns false and changes nothing
// when there is no window, the row is out of range or no dropdown kind is set.
bool applyLayoutDropdownChoice(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, int index) {
    const KivaUiWindowDefinition* window = layoutPanelWindow(panel, runtime);
    if (!window || index < 0) return false;
    const auto i = static_cast<std::size_t>(index);
    switch (panel.dropdownKind) {
        case layout_dropdown_window:
            if (i >= panel.windowChoices.size()) return false;
            // Ending the edit first saves the changes made to the former window. The selection
            // itself is panel state, so this case returns without writing an override.
            endLayoutFieldEdit(panel);
            panel.selectedWindow = panel.windowChoices[i];
            return true;
        case layout_dropdown_side: {
            if (i >= panel.sideChoices.size()) return false;
            KivaUiWindowLayoutOverride& o = windowLayoutOverride(runtime, *window);
            o.band = panel.sideChoices[i];
            o.has_band = true;
            break;
        }
        case layout_dropdown_align_h:
        case layout_dropdown_align_v: {
            if (i > 3) return false;
            // The alignment is stored for the band the window sits in now, so it applies to the
            // band as a whole.
            KivaUiBandAlignOverride& a = bandAlignRef(runtime, bandOfSide(layoutPanelSide(runtime, *window)));
            if (panel.dropdownKind == layout_dropdown_align_h) {
                a.align_h = static_cast<KivaUiBandAlign>(i);
                a.has_align_h = true;
            } else {
                a.align_v = static_cast<KivaUiBandAlign>(i);
                a.has_align_v = true;
            }
            break;
        }
        case layout_dropdown_pad_mode: {
            if (i > 2) return false;
            KivaUiWindowLayoutOverride& o = windowLayoutOverride(runtime, *window);
            o.game_pad_mode = static_cast<KivaUiGamePadMode>(i);
            o.has_game_pad_mode = true;
            break;
        }
        default:
            return false;
    }
    // Reached by the side, alignment and padding mode cases, which have changed an override.
    saveOverridesAndRelayout(runtime);
    return true;
}

// Handles input for an open list; true means the event was used up, false lets it go on to others.
bool handleLayoutDropdownInput(KivaUiLayoutPanel& panel, const KivaInputEvent& event, float x, float y) {
    if (!panel.dropdown.open) return false;
    const sf::FloatRect list = listBoxRect(panel.dropdown);
    // The choice goes first because closing resets dropdownKind, which the choice depends on.
    auto choose = [&](int row) {
        if (panel.runtime) applyLayoutDropdownChoice(panel, *panel.runtime, row);
        closeDropdown(panel);
    };
    switch (event.kind) {
        case KivaInputKind::MouseMoved:
            hoverListBox(panel.dropdown, x, y);
            return list.contains(x, y);
        case KivaInputKind::MouseWheel:
            if (list.contains(x, y)) {
                scrollListBoxByWheel(panel.dropdown, event.wheelDelta, x, y);
                return true;
            }
            // A wheel turn outside the list closes it but is not used up, so whatever lies under
            // the pointer can still scroll.
            closeDropdown(panel);
            return false;
        case KivaInputKind::MouseButtonPressed: {
            if (event.button != sf::Mouse::Left) return list.contains(x, y);
            const KivaListBoxHit hit = hitTestListBox(panel.dropdown, x, y);
            // Code 4 carries a chosen row, 2 closes the list, and 3 uses up the press while the
            // list stays open. Other codes pass the press on.
            if (hit.code == 4) {
                choose(hit.row);
                return true;
            }
            if (hit.code == 2) {
                closeDropdown(panel);
                return true;
            }
            return hit.code == 3;
        }
        case KivaInputKind::KeyPressed: {
            const auto key = event.key;
            if (key != sf::Keyboard::Enter && key != sf::Keyboard::Up && key != sf::Keyboard::Down) return false;
            const KivaListBoxHit hit = handleListBoxEvent(panel.dropdown, event, x, y);
            if (hit.code == 4) choose(hit.row);
            // The three keys are used up even when no row was chosen, so moving through the list
            // has no effect elsewhere.
            return true;
        }
        default:
            return false;
    }
}

bool handleInterfaceLayoutZoneClick(KivaUiRuntime& runtime, const KivaUiZoneDefinition& zone,
                                    const sf::FloatRect& zoneRect, float x, float y, int clickKind) {
    KivaUiLayoutPanel& panel = layoutPanelOf(runtime.layoutPanels, zone);
    // The frame, runtime, rectangle and metrics are stored before anything else, because the
    // geometry below and the later event and update calls read them from the panel.
    panel.lastShownFrame = runtime.layoutPanels.frame;
    panel.runtime = &runtime;
    panel.zoneRect = zoneRect;
    panel.metrics = layoutPanelMetrics(zone, panel.font);
    const KivaUiWindowDefinition* window = layoutPanelWindow(panel, runtime);
    const KivaUiLayoutPanelGeometry g = layoutInterfaceLayoutPanel(panel, &runtime, window, zoneRect);

    // Kinds 0 and 1 act alike, so a quick second click on a stepper counts as another step.
    if (clickKind == 0 || clickKind == 1) {
        leftPress(panel, runtime, window, g, x, y);
    } else if (clickKind == 2 && window && g.view.contains(x, y)) {
        for (int field : fieldsOf(*window)) {
            const sf::FloatRect box = layoutStepperValueBox(g, layoutFieldRow(field));
            if (!box.contains(x, y)) continue;
            // A field already being edited keeps its text as it is; beginning again would replace
            // it with the stored value.
            if (panel.editField != field) beginLayoutFieldEdit(panel, runtime, *window, field, box, x, y);
            const unsigned sw = runtime.screenWidth;
            const unsigned sh = runtime.screenHeight;
            openTextFieldMenuAt(panel.editor, x - box.left, y - box.top, box.width, box.height, x, y, sw, sh,
                                panel.metrics.fontSize, panel.font);
            break;
        }
    }
    return true;
}

bool scrollInterfaceLayoutZone(KivaUiRuntime& runtime, const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                               float delta) {
    KivaUiLayoutPanel& panel = layoutPanelOf(runtime.layoutPanels, zone);
    panel.lastShownFrame = runtime.layoutPanels.frame;
    panel.runtime = &runtime;
    panel.zoneRect = zoneRect;
    panel.metrics = layoutPanelMetrics(zone, panel.font);
    // An open list is anchored to a row that is about to move, so it is closed before scrolling.
    closeDropdown(panel);
    const KivaUiWindowDefinition* window = layoutPanelWindow(panel, runtime);
    const KivaUiLayoutPanelGeometry g = layoutInterfaceLayoutPanel(panel, &runtime, window, zoneRect);
    const float step = panel.metrics.rowHeight + panel.metrics.rowGap;
    // The wheel moves the view sideways only if the horizontal bar is the sole one; with both bars
    // or none it acts vertically.
    const bool vertical = !g.horizontalBar || g.verticalBar;
    KivaScrollRange& range = vertical ? panel.verticalScroll : panel.horizontalScroll;
    KivaScrollBar& bar = vertical ? panel.verticalBar : panel.horizontalBar;
    const float before = range.offset;
    scrollRangeByWheel(range, delta, step);
    bar.offset = range.offset;
    // False when the offset did not move, for example at the end of the range, so the caller can
    // tell that the wheel had no effect here.
    return range.offset != before;
}

// Offers the open dropdown and the open editor menu of each shown panel to the sink. The callbacks
// hold a reference to the panel, so they must not run after it leaves the table.
void collectInterfaceLayoutOverlays(KivaUiRuntime& runtime, const KivaUiLayoutOverlaySink& sink) {
    for (KivaUiLayoutPanel* p : allLayoutPanels(runtime.layoutPanels)) {
        KivaUiLayoutPanel& panel = *p;
        if (!layoutPanelShown(runtime.layoutPanels, panel)) continue;
        if (panel.dropdown.open && sink.addDropdown) {
            sink.addDropdown(
                panel.dropdown, "interface_layout.dropdown", "interface_layout", "window",
                [&panel] { closeDropdown(panel); },
                [&panel](const KivaInputEvent& e, float x, float y) {
                    return handleLayoutDropdownInput(panel, e, x, y);
                });
        }
        if (textFieldMenuBounds(panel.editor) && sink.addTextField) {
            sink.addTextField(
                panel.editor, "interface_layout.edit_menu", "interface_layout", "window",
                [&panel] { closeTextFieldMenu(panel.editor); },
                [&panel](const KivaInputEvent& e, float x, float y) {
                    // Same text width rule as in beginLayoutFieldEdit, so positions in the text
                    // agree between the two.
                    const float width = std::max(8.f, panel.metrics.valueWidth - 8.f);
                    return handleTextFieldMenuClick(panel.editor, e, x, y, false, isAsciiDigit, width,
                                                    panel.metrics.fontSize, panel.font);
                });
        }
    }
}

namespace {
// Popup entries outlive a profile load, which empties the panel table: an
// entry acts only while its panel is still in the table.
bool layoutPanelPartAlive(const KivaUiLayoutPanels& panels, const void* part) {
    for (const KivaUiLayoutPanel* p : allLayoutPanels(panels))
        if (&p->dropdown == part || &p->editor == part) return true;
    return false;
}

// Wraps the callbacks of the entry just added. It works on the last entry, so it must directly
// follow the add call, with before taken ahead of it.
void guardLayoutEntry(KivaUiTransientList& list, std::size_t before, const KivaUiLayoutPanels* panels, const void* part,
                      KivaUiLayoutOverlaySink::CloseFn close, KivaUiLayoutOverlaySink::InputFn input) {
    // An unchanged size means the add call put nothing in the list, and back() would then be
    // someone else's entry.
    if (list.size() <= before) return;
    KivaUiTransientEntry& entry = list.back();
    // The table is checked before the inner callback runs, since that callback refers to the panel
    // directly. The table pointer is kept too, so the runtime must outlive the entry.
    entry.close = [panels, part, close = std::move(close)] {
        if (layoutPanelPartAlive(*panels, part)) close();
    };
    entry.handleEvent = [panels, part, input = std::move(input)](const KivaInputEvent& e, sf::Vector2f p) {
        return layoutPanelPartAlive(*panels, part) && input(e, p.x, p.y);
    };
}
}  // namespace

void collectInterfaceLayoutOverlays(KivaUiRuntime& runtime, KivaUiTransientList& list) {
    const KivaUiLayoutPanels* panels = &runtime.layoutPanels;
    KivaUiLayoutOverlaySink sink;
    sink.addDropdown = [&list, panels](KivaListBox& box, const std::string& id, const std::string& owner,
                                       const std::string& layer, KivaUiLayoutOverlaySink::CloseFn close,
                                       KivaUiLayoutOverlaySink::InputFn input) {
        const std::size_t before = list.size();
        // The sink passes owner before layer, whereas this call takes layer before owner; the same
        // swap applies to the text field below.
        addDropdownTransient(list, box, id, layer, owner, {});
        guardLayoutEntry(list, before, panels, &box, std::move(close), std::move(input));
    };
    sink.addTextField = [&list, panels](KivaTextField& field, const std::string& id, const std::string& owner,
                                        const std::string& layer, KivaUiLayoutOverlaySink::CloseFn close,
                                        KivaUiLayoutOverlaySink::InputFn input) {
        const std::size_t before = list.size();
        addTextFieldTransient(list, field, id, layer, owner, {});
        guardLayoutEntry(list, before, panels, &field, std::move(close), std::move(input));
    };
    collectInterfaceLayoutOverlays(runtime, sink);
}

void resetInterfaceLayoutPanels(KivaUiRuntime& runtime) {
    // Panels are closed before the table is emptied, because closing makes the pending saves and
    // needs the panel's state.
    for (KivaUiLayoutPanel* p : allLayoutPanels(runtime.layoutPanels)) closeLayoutPanel(*p);
    clearLayoutPanelTable(runtime.layoutPanels);
}

// An edit in a panel that is no longer shown does not count here, though it does in
// isInterfaceLayoutBusy until the update closes it.
bool isLayoutFieldEditing(const KivaUiRuntime& runtime) {
    for (KivaUiLayoutPanel* p : allLayoutPanels(runtime.layoutPanels))
        if (p->editField != layout_field_none && layoutPanelShown(runtime.layoutPanels, *p)) return true;
    return false;
}

bool isLayoutPanelActiveIn(const KivaUiRuntime& runtime, const KivaUiWindowDefinition& window) {
    for (const auto& zone : window.zones) {
        if (zone.archived || zone.kind != KivaUiZoneKind::interface_layout) continue;
        const KivaUiLayoutPanel* panel = findLayoutPanel(runtime.layoutPanels, zone);
        // An open dropdown counts even if its panel is not currently shown.
        if (panel && (layoutPanelShown(runtime.layoutPanels, *panel) || panel->dropdown.open)) return true;
    }
    return false;
}

// True while any panel has an edit, a held stepper, an open list or an open editor menu, whether
// or not the panel is shown.
bool isInterfaceLayoutBusy(const KivaUiRuntime& runtime) {
    for (KivaUiLayoutPanel* p : allLayoutPanels(runtime.layoutPanels)) {
        if (p->editField != layout_field_none || p->heldStepper != 0 || p->dropdown.open ||
            textFieldMenuBounds(p->editor))
            return true;
    }
    return false;
}

// Per-frame work: closes edits in panels that went out of sight, writes typed text and repeats
// held steppers. The mouse position must be in the same coordinates as the stored heldRect.
void updateInterfaceLayoutPanels(KivaUiRuntime& runtime, float mouseX, float mouseY) {
    advanceLayoutPanelFrame(runtime.layoutPanels);
    for (KivaUiLayoutPanel* p : allLayoutPanels(runtime.layoutPanels)) {
        KivaUiLayoutPanel& panel = *p;
        if (panel.editField != layout_field_none && !layoutPanelShown(runtime.layoutPanels, panel)) {
            closeLayoutPanel(panel);
            continue;
        }
        const KivaUiWindowDefinition* window = layoutPanelWindow(panel, runtime);
        if (!window) {
            panel.heldStepper = 0;
            panel.heldRepeats = 0;
            continue;
        }
        commitLayoutFieldText(panel, runtime, *window);
        if (panel.heldStepper == 0) continue;
        // The button is polled as well as watched through events, so a hold still ends when its
        // release event did not arrive.
        if (!leftButtonDown(runtime)) {
            endHold(panel);
            continue;
        }
        // Leaving the box pauses the hold instead of ending it. The clock keeps restarting, so
        // after returning the full delay has to pass again.
        if (!panel.heldRect.contains(mouseX, mouseY)) {
            panel.holdClock.restart();
            continue;
        }
        // The first repeat waits 0.4 s and later ones 0.05 s. A one second hold gives the press
        // step plus at most 13 repeats, and fewer at low frame rates because an update makes at
        // most one step per panel.
        const float due = panel.heldRepeats == 0 ? 0.4f : 0.05f;
        if (panel.holdClock.elapsedSeconds() >= due) {
            panel.holdClock.restart();
            ++panel.heldRepeats;
            stepField(panel, runtime, *window, panel.heldStepper, panel.heldMinus);
        }
    }
}

// Sees events for drags and edits already under way; true means the event was used up. Work on one
// panel often ends in continue, so the remaining panels still get the event.
bool handleInterfaceLayoutPanelEvent(KivaUiRuntime& runtime, const KivaInputEvent& event, float x, float y) {
    for (KivaUiLayoutPanel* p : allLayoutPanels(runtime.layoutPanels)) {
        KivaUiLayoutPanel& panel = *p;
        // The release ends the hold but is not used up here, so it also reaches the code below.
        if (event.kind == KivaInputKind::MouseButtonReleased && panel.heldStepper != 0) endHold(panel);

        KivaScrollBar* dragged = panel.verticalBar.dragging     ? &panel.verticalBar
                                 : panel.horizontalBar.dragging ? &panel.horizontalBar
                                                                : nullptr;
        if (dragged) {
            KivaScrollRange& range = dragged == &panel.verticalBar ? panel.verticalScroll : panel.horizontalScroll;
            if (event.kind == KivaInputKind::MouseMoved) {
                dragScrollBar(*dragged, x, y);
                range.offset = dragged->offset;
                return true;
            }
            if (event.kind == KivaInputKind::MouseButtonReleased) {
                endScrollBarDrag(*dragged);
                range.offset = dragged->offset;
                return true;
            }
            // While a bar is dragged, other events skip this panel's editor.
            continue;
        }

        if (panel.editField == layout_field_none) continue;
        const KivaUiWindowDefinition* window = layoutPanelWindow(panel, runtime);
        if (!window || !layoutPanelShown(runtime.layoutPanels, panel)) {
            closeLayoutPanel(panel);
            continue;
        }
        const bool menuOpen = textFieldMenuBounds(panel.editor).has_value();
        // A press ends the edit but is passed on, so the same click can still work the control
        // under it. With the menu open the press belongs to the menu, and the edit continues.
        if (event.kind == KivaInputKind::MouseButtonPressed && !menuOpen) {
            // The commit must come before the end of the edit, which clears editField and would
            // lose text typed since the last frame.
            commitLayoutFieldText(panel, runtime, *window);
            endLayoutFieldEdit(panel);
            continue;
        }
        if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Enter) {
            commitLayoutFieldText(panel, runtime, *window);
            endLayoutFieldEdit(panel);
            return true;
        }
        const KivaUiLayoutPanelGeometry g = geometryOf(panel, window);
        bool focus = true;
        const unsigned sw = runtime.screenWidth;
        const unsigned sh = runtime.screenHeight;
        const bool took = handleTextFieldBindingEvent(editorBinding(panel, g), &focus, event, x, y, sw, sh, {}, true,
                                                      true, true, true);
        if (!focus) endLayoutFieldEdit(panel);
        // During an edit all key presses and text count as used, even those the editor did not
        // take, so typing does not trigger shortcuts elsewhere.
        if (event.kind == KivaInputKind::KeyPressed || event.kind == KivaInputKind::TextEntered) return true;
        if (took) return true;
    }
    return false;
}

// Gives the selection of the first layout zone that has one, or an empty string when the window
// has no such zone or nothing is selected.
std::string selectedLayoutWindowName(const KivaUiRuntime& runtime, const KivaUiWindowDefinition& window) {
    for (const auto& zone : window.zones) {
        if (zone.kind != KivaUiZoneKind::interface_layout) continue;
        const KivaUiLayoutPanel* panel = findLayoutPanel(runtime.layoutPanels, zone);
        if (panel && !panel->selectedWindow.empty()) return panel->selectedWindow;
    }
    return {};
}

bool resetLayoutWindowOfCommandSource(KivaUiRuntime& runtime) {
    const KivaUiCommandSource* source = currentCommandSource(runtime);
    if (source && source->window) {
        std::string name = selectedLayoutWindowName(runtime, *source->window);
        // Without a selection in a layout panel, the reset applies to the window the command came
        // from.
        if (name.empty()) name = source->window->system_name;
        resetWindowLayout(runtime, name);
    }
    // The source is cleared whether or not a window was reset, so a later command cannot pick up
    // this one.
    clearCommandSource(runtime);
    return true;
}
