/*
 * Handles input on the spell panel settings page: toggles, opacity fields, drop-downs, colour
 * pickers and the question before a panel is deleted. A press is matched against a freshly
 * computed layout, while other events go to an open list first, then to a focused drop-down, then
 * to the edited field. What lasts between events sits in the runtime's settingsPage. A typed
 * opacity stays pending until commitOpacityFields stores it or dropOpacityEdit puts the stored
 * number back, so controls commit it before they act. Changes reach the active panel or the buff
 * settings, and hudChanged or a save follows.
 */
#include "game/spells/spell_settings_input.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/text_util.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_settings_page.hpp"
#include "platform/input_checks.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A held plus or minus button repeats after 0.4 s and then every 0.05 s, at most 20 steps a
// second.
constexpr std::int64_t kFirstRepeatNs = 400'000'000;
constexpr std::int64_t kNextRepeatNs = 50'000'000;

bool isDigit(std::uint32_t c) { return c >= '0' && c <= '9'; }
const KivaCharFilter& digitFilter() {
    static const KivaCharFilter filter = [](std::uint32_t c) { return isDigit(c); };
    return filter;
}

float viewWidth(const KivaSpellRuntimeContext& c) { return static_cast<float>(c.logicalSize.x); }
float viewHeight(const KivaSpellRuntimeContext& c) { return static_cast<float>(c.logicalSize.y); }

void hudChanged(KivaSpellRuntimeContext& context) {
    if (context.hudChanged) context.hudChanged();
}

void saveWithRoot(const KivaSpellRuntimeContext& context) {
    // The result is ignored: after a failed save the new values still apply in memory.
    if (!context.dataRoot.empty()) (void)saveSettings(context.dataRoot);
}

// The stored value of a field as a whole percent.
long long storedPercent(const KivaSpellRuntimeContext& context, int fieldId) {
    float value = 0.f;
    if (fieldId == kPanelOpacityField)
        value = context.hud ? activeSpellPanel(*context.hud).opacity : 0.f;
    else if (fieldId == kBuffOpacityField)
        value = getBuffPanelOpacity();
    else
        value = getBuffPanelIconOpacity();
    // Rounding shows 0.85 as 85 whichever side of it the float lands on. A value that is not
    // finite shows as 0, since it has no percent to round to.
    return std::isfinite(value) ? std::lround(value * 100.f) : 0;
}

// The typed number, saturated at 32 bits; the stored value when the text is
// not a number.
long long fieldPercent(KivaSpellHudRuntime& runtime, const KivaSpellRuntimeContext& context, int fieldId) {
    const KivaTextField* field = settingsValueField(runtime, fieldId);
    long long value = 0;
    if (!field || !readLeadingInteger(field->text, value)) return storedPercent(context, fieldId);
    // The 32 bit limit leaves stepOpacityField room to add its step without overflowing.
    return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

bool panelHasSpells(const KivaSpellPanel& panel) {
    return std::any_of(panel.cells.begin(), panel.cells.end(), cellHoldsSpell);
}

// Null for an unknown id, including 0, which marks that no field is being edited.
const KivaSettingsValueRow* valueRowOf(const KivaSpellSettingsLayout& l, int fieldId) {
    if (fieldId == kPanelOpacityField) return &l.panelOpacity;
    if (fieldId == kBuffOpacityField) return &l.buffOpacity;
    if (fieldId == kBuffIconOpacityField) return &l.buffIconOpacity;
    return nullptr;
}

// The binding of the edited field at its place in the zone last drawn.
KivaTextFieldBinding editedFieldBinding(KivaSpellHudRuntime& runtime, const KivaSpellRuntimeContext& context,
                                        const sf::Font* font) {
    KivaTextFieldBinding b;
    // The layout is computed again from the stored zone rectangle, because key events and ticks
    // bring no rectangle of their own.
    const KivaSpellSettingsLayout l =
        layoutSpellPanelSettings(spellSettingsContentRect(settingsZoneRectOf(runtime)), font, 12, context.hud);
    const KivaSettingsValueRow* row = valueRowOf(l, runtime.settingsPage.editedValueField);
    // The binding goes back without a field, which the callers test before using it.
    if (!row) return b;
    b.field = settingsValueField(runtime, runtime.settingsPage.editedValueField);
    b.x = row->field.left;
    b.y = row->field.top;
    b.w = row->field.width;
    b.h = row->field.height;
    b.fontSize = 12;
    b.font = font;
    b.filter = digitFilter();
    // pressValueRow uses the same width, so a click places the caret in the text layout that
    // typing works with.
    b.wrapWidth = std::max(row->field.width - 8.f, 8.f);
    return b;
}

void flipPanelToggle(KivaSpellPanel& panel, int row) {
    // The order must match the toggles in the layout, and row must be 0 to 4, as it is not checked
    // here.
    bool* flags[5] = {&panel.visible, &panel.showHotkeys, &panel.showEmpty, &panel.panelBorder, &panel.cellBorder};
    *flags[row] = !*flags[row];
}

bool pressToggles(KivaSpellHudRuntime& runtime, const KivaSpellSettingsLayout& l, float x, float y,
                  KivaSpellRuntimeContext& context) {
    for (int row = 0; row < 5; ++row) {
        if (!l.toggles[row].contains(x, y)) continue;
        closeSettingsList(runtime);
        commitOpacityFields(runtime, context);
        flipPanelToggle(activeSpellPanel(*context.hud), row);
        // Row 0 is the visibility toggle; a panel that appears outside the view would be out of
        // reach, so it is moved in. The other toggles leave its place alone.
        if (row == 0) clampActiveSpellPanelIntoView(*context.hud, viewWidth(context), viewHeight(context));
        hudChanged(context);
        return true;
    }
    return false;
}

bool pressValueRow(KivaSpellHudRuntime& runtime, const KivaSettingsValueRow& row, int fieldId, float x, float y,
                   KivaSpellRuntimeContext& context, const sf::Font* font) {
    const bool minus = row.minus.contains(x, y);
    if (minus || row.plus.contains(x, y)) {
        closeSettingsList(runtime);
        // The pending number is stored before the step: with 70 typed over 85, plus continues from
        // 70 and not from 85.
        commitOpacityFields(runtime, context);
        // Starts the hold with no repeats yet. The step below happens at once, and
        // repeatOpacityStep takes over from this record while the button stays down.
        runtime.settingsPage.stepHeld = {static_cast<std::int8_t>(fieldId), minus, 0};
        runtime.settingsPage.stepClock.restart();
        stepOpacityField(runtime, fieldId, minus ? -1 : 1, context);
        return true;
    }
    if (!row.field.contains(x, y)) return false;
    // Must come before the new field is noted, because committing resets editedValueField to 0.
    commitOpacityFields(runtime, context);
    closeSettingsList(runtime);
    runtime.settingsPage.editedValueField = static_cast<std::int8_t>(fieldId);
    runtime.settingsPage.caretClock.restart();
    if (KivaTextField* field = settingsValueField(runtime, fieldId))
        pressTextFieldAt(*field, x - row.field.left, y - row.field.top, std::max(row.field.width - 8.f, 8.f),
                         row.field.height, 12, font);
    return true;
}

bool pressStyleButtons(KivaSpellHudRuntime& runtime, const KivaSpellSettingsLayout& l, float x, float y,
                       KivaSpellRuntimeContext& context) {
    for (int n = 0; n < 3; ++n) {
        if (!l.styleButtons[n].contains(x, y)) continue;
        commitOpacityFields(runtime, context);
        KivaSpellPanel& panel = activeSpellPanel(*context.hud);
        // The buttons run bold, italic, underline from left index 0 to 2; the reference lets one
        // flip serve whichever was hit.
        bool& flag = n == 0 ? panel.hotkeyBold : n == 1 ? panel.hotkeyItalic : panel.hotkeyUnderline;
        flag = !flag;
        hudChanged(context);
        return true;
    }
    return false;
}

void pressAdd(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    commitOpacityFields(runtime, context);
    KivaSpellHud& hud = *context.hud;
    // At the panel limit, or when adding fails, the HUD stays as it is, though a pending opacity
    // has been committed by then.
    if (static_cast<int>(hud.panels.size()) >= spellPanelLimit() || !addSpellPanel(hud, 40.f, 0.f)) return;
    clampActiveSpellPanelIntoView(hud, viewWidth(context), viewHeight(context));
    // The panel opacity field shows the active panel, so its text is renewed after the set of
    // panels changes.
    refreshOpacityFields(runtime, context);
    hudChanged(context);
}

void pressRemove(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    commitOpacityFields(runtime, context);
    KivaSpellHud& hud = *context.hud;
    const int count = static_cast<int>(hud.panels.size());
    // The last panel cannot be removed, since the page needs one to work on.
    if (count < 2 || hud.active < 0 || hud.active >= count) return;
    if (panelHasSpells(hud.panels[static_cast<std::size_t>(hud.active)])) {
        runtime.settingsPage.deleteConfirmOpen = true;
        // The index is kept with the question, so the answer applies to this panel even if another
        // becomes active meanwhile.
        runtime.settingsPage.panelToDelete = hud.active;
        return;
    }
    if (!deleteSpellPanel(hud, hud.active)) return;
    refreshOpacityFields(runtime, context);
    hudChanged(context);
}

void flipTimerText(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    commitOpacityFields(runtime, context);
    closeSettingsList(runtime);
    const bool on = !getBuffPanelShowTimerText();
    setBuffPanelShowTimerText(on);
    // The options are a copy of the settings, so both get the new value and the panel need not
    // wait for a reload.
    if (context.buffOptions) context.buffOptions->showTimerText = on;
    saveWithRoot(context);
}

// Steps 4 to 13 of a press on the page; true when a control took it.
bool pressControls(KivaSpellHudRuntime& runtime, const KivaSpellSettingsLayout& l, float x, float y,
                   KivaSpellRuntimeContext& context, const sf::Font* font) {
    // The first control under the point takes the press and the rest are not asked.
    if (pressToggles(runtime, l, x, y, context)) return true;
    if (pressValueRow(runtime, l.panelOpacity, kPanelOpacityField, x, y, context, font) ||
        pressValueRow(runtime, l.buffOpacity, kBuffOpacityField, x, y, context, font) ||
        pressValueRow(runtime, l.buffIconOpacity, kBuffIconOpacityField, x, y, context, font))
        return true;
    if (l.backgroundSwatch.contains(x, y)) {
        openBackgroundColorPicker(runtime, context, l.backgroundSwatch);
        return true;
    }
    // The numbers are the drop-down kinds. dropdownItems, dropdownItemCount and
    // applySettingsDropdownChoice switch on the same values, so a new selector needs a case in
    // each.
    const std::pair<const sf::FloatRect*, int> selectors[] = {
        {&l.fontSelector, 1}, {&l.fontSizeSelector, 2}, {&l.panelSelector, 3}, {&l.placementSelector, 4}};
    for (const auto& [rect, kind] : selectors)
        if (rect->contains(x, y)) {
            openSettingsDropdown(runtime, kind, *rect, context);
            return true;
        }
    if (pressStyleButtons(runtime, l, x, y, context)) return true;
    if (l.colorButton.contains(x, y)) {
        openHotkeyColorPicker(runtime, context, l.colorButton);
        return true;
    }
    if (l.addButton.contains(x, y)) {
        pressAdd(runtime, context);
        return true;
    }
    if (l.removeButton.contains(x, y)) {
        pressRemove(runtime, context);
        return true;
    }
    if (l.timerTextToggle.contains(x, y)) {
        flipTimerText(runtime, context);
        return true;
    }
    return false;
}

std::vector<std::string> dropdownItems(KivaSpellHudRuntime& runtime, int kind, const KivaSpellHud& hud, int& selected) {
    // The active index is used unchecked, so the caller must run ensureActiveSpellPanel first, as
    // openSettingsDropdown does.
    const KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(hud.active)];
    std::vector<std::string> items;
    if (kind == 1) {
        for (const KivaFontEntry& entry : uiFontTable()) items.emplace_back(fontLabelOf(entry.id));
        runtime.settingsPage.fontItemTexts = items;
        selected = fontIndexOf(panel.hotkeyFontId);
    } else if (kind == 2) {
        items = fontSizePresetLabels();
        // A size of 0 or less selects the preset for 14 pixels.
        const int px = panel.hotkeyFontPx == 0 ? 14 : panel.hotkeyFontPx;
        selected = fontSizePresetIndex(px > 0 ? static_cast<unsigned>(px) : 14u);
    } else if (kind == 3) {
        for (std::size_t n = 1; n <= hud.panels.size(); ++n)
            items.push_back(tr("game.spellbook.set.panel", "Panel") + " " + std::to_string(n));
        runtime.settingsPage.panelItemTexts = items;
        selected = hud.active;
    } else if (kind == 4) {
        items = {tr("game.spellbook.set.place_game", "игровая область"),
                 tr("game.spellbook.set.place_window", "пропорционально окну")};
        runtime.settingsPage.placementItemTexts = items;
        selected = getHudPlace() == 1 ? 1 : 0;
    }
    return items;
}

// Serves the arrow keys while the list is closed and no item texts are at hand. The counts must
// match what dropdownItems builds; an unknown kind gives 0.
int dropdownItemCount(int kind, const KivaSpellHud& hud) {
    switch (kind) {
        case 1:
            return static_cast<int>(uiFontTable().size());
        case 2:
            return fontSizePresetCount();
        case 3:
            return static_cast<int>(hud.panels.size());
        case 4:
            return 2;
        default:
            return 0;
    }
}

void applyPickedColour(KivaColorPicker& picker, KivaRgb& colour, KivaSpellRuntimeContext& context) {
    // Result 1 carries a chosen colour; other results change nothing.
    if (picker.result == 1 && context.hud) {
        colour = {picker.resultColor.color.r, picker.resultColor.color.g, picker.resultColor.color.b};
        hudChanged(context);
    }
    // Cleared so that the next event does not apply the same pick again.
    picker.result = 0;
}

void openPanelColourPicker(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, KivaColorPicker& open,
                           KivaColorPicker& other, const std::string& title, const KivaRgb& initial) {
    if (!context.hud) return;
    commitOpacityFields(runtime, context);
    closeSettingsList(runtime);
    // Only one of the two pickers may be open, since events and ticks go to just one of them.
    cancelColorPicker(other);
    const KivaSpellPanel& panel = activeSpellPanel(*context.hud);
    KivaColorPickerRequest request;
    request.title = title.c_str();
    // Panel colours are plain RGB, so alpha is fixed at 255 and switched off in the request.
    request.color = KivaUiColor{initial[0], initial[1], initial[2], true, 255};
    request.alpha = 255;
    request.hasAlpha = false;
    request.alphaAllowed = false;
    // Offers the panel's background, border and hotkey colours as swatches, so one can be reused
    // for another.
    const KivaPanelColorTriple swatches[3] = {{panel.background[0], panel.background[1], panel.background[2]},
                                              {panel.border[0], panel.border[1], panel.border[2]},
                                              {panel.hotkeyColour[0], panel.hotkeyColour[1], panel.hotkeyColour[2]}};
    collectPanelColorSwatches(swatches, request.usedColors);
    openColorPicker(open, request);
    open.clearAllowed = false;
}

sf::FloatRect deleteConfirmPanel(const KivaSpellRuntimeContext& context) {
    // Centred in the view: at 1280 x 720 the box starts at (460, 220). handleDeleteConfirmEvent
    // repeats the height of 280 to place its buttons, so change both together.
    return {viewWidth(context) / 2.f - 180.f, viewHeight(context) / 2.f - 140.f, 360.f, 280.f};
}

void closeDeleteConfirm(KivaSpellHudRuntime& runtime) {
    runtime.settingsPage.deleteConfirmOpen = false;
    runtime.settingsPage.panelToDelete = -1;
}

void notePointer(KivaSpellHudRuntime& runtime, const KivaInputEvent& e) {
    // Key events carry no position, so the last pointer place is kept for the open list to use.
    if (e.kind == KivaInputKind::MouseMoved || e.kind == KivaInputKind::MouseButtonPressed ||
        e.kind == KivaInputKind::MouseButtonReleased || e.kind == KivaInputKind::MouseWheel) {
        runtime.lastPointerX = static_cast<float>(e.x);
        runtime.lastPointerY = static_cast<float>(e.y);
    }
}

// Step 1: every event belongs to the open list.
void openListEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& e, KivaSpellRuntimeContext& context) {
    KivaListBox& list = runtime.settingsPage.settingsList;
    const float x = runtime.lastPointerX, y = runtime.lastPointerY;
    if (e.kind == KivaInputKind::MouseMoved) {
        hoverListBox(list, x, y);
    } else if (isLeftPress(e)) {
        (void)handleSettingsDropdownClick(runtime, x, y, context);
    } else if (e.kind == KivaInputKind::MouseWheel) {
        (void)scrollListBoxByWheel(list, e.wheelDelta, x, y);
    } else if (e.kind == KivaInputKind::KeyPressed) {
        if (e.key == sf::Keyboard::Escape) {
            closeListBox(list);  // the drop-down keeps its kind and the keyboard
            return;
        }
        // Other keys do nothing here, yet they are still consumed, because the caller reports each
        // event as handled while the list is open.
        if (e.key != sf::Keyboard::Enter && e.key != sf::Keyboard::Up && e.key != sf::Keyboard::Down) return;
        const KivaListBoxHit hit = handleListBoxEvent(list, e, x, y);
        // Code 4 means a row was chosen. Its choice is applied before the list closes, and the
        // kind stays set so the arrow keys can go on stepping.
        if (hit.code == 4 && hit.row >= 0) {
            (void)applySettingsDropdownChoice(runtime, context, hit.row);
            closeListBox(list);
        }
    }
}

// Step 2: Up and Down on the focused drop-down step its choice.
bool focusedDropdownKey(KivaSpellHudRuntime& runtime, const KivaInputEvent& e, KivaSpellRuntimeContext& context) {
    // Applies to a list that has been closed but still has the keyboard, for example after Escape.
    if (runtime.settingsPage.dropdownKind == 0 || runtime.settingsPage.settingsList.open ||
        !runtime.settingsPage.settingsList.focused || e.kind != KivaInputKind::KeyPressed ||
        (e.key != sf::Keyboard::Up && e.key != sf::Keyboard::Down))
        return false;
    if (!context.hud) return true;
    ensureActiveSpellPanel(*context.hud);
    const int count = dropdownItemCount(runtime.settingsPage.dropdownKind, *context.hud);
    if (count <= 0) return true;
    // The stored selection may lie past the end by now: 4 with three panels left becomes 2.
    int index = std::clamp(runtime.settingsPage.settingsList.selected, 0, count - 1);
    // The choice is applied only when the selection moved, so pressing Up on the first item does
    // not report a change.
    if (stepListBoxSelection(runtime.settingsPage.settingsList, count, e.key == sf::Keyboard::Up ? -1 : 1, index))
        (void)applySettingsDropdownChoice(runtime, context, index);
    return true;
}

// Step 3: the edited value field takes digits and editing keys.
bool editedFieldEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& e, KivaSpellRuntimeContext& context,
                      const sf::Font* font) {
    // The zone flag tells that the stored rectangle belongs to a page on view; without it the
    // field's place would be out of date.
    if (runtime.settingsPage.editedValueField == 0 || !context.hud || !runtime.settingsInZone[0]) return false;
    const KivaTextFieldBinding b = editedFieldBinding(runtime, context, font);
    if (!b.field) return false;
    // Only these events have a position here; the rest are passed on with 0, 0.
    const bool pointer = e.kind == KivaInputKind::MouseMoved || e.kind == KivaInputKind::MouseButtonPressed ||
                         e.kind == KivaInputKind::MouseButtonReleased;
    const float px = pointer ? static_cast<float>(e.x) : 0.f;
    const float py = pointer ? static_cast<float>(e.y) : 0.f;
    if (handleTextFieldBindingEvent(b, nullptr, e, px, py, context.logicalSize.x, context.logicalSize.y, {}, true, true,
                                    false, false)) {
        runtime.settingsPage.caretClock.restart();
        return true;
    }
    if (e.kind == KivaInputKind::TextEntered) {
        // Characters other than digits are dropped but still consumed, so typing does not leak
        // past the edited field.
        if (isDigit(e.unicode)) (void)typeIntoTextField(*b.field, e.unicode, b.filter, b.wrapWidth, 12, font);
        runtime.settingsPage.caretClock.restart();
        return true;
    }
    if (e.kind != KivaInputKind::KeyPressed) return false;
    if (e.key == sf::Keyboard::Escape) {
        dropOpacityEdit(runtime, context);
        return true;
    }
    // Enter commits only when the field itself made no use of the key.
    if (!handleTextFieldKey(*b.field, e, false, b.filter, b.wrapWidth, 12, font) && e.key == sf::Keyboard::Enter)
        commitOpacityFields(runtime, context);
    runtime.settingsPage.caretClock.restart();
    // Any key press counts as taken while a field is edited, even one that changed nothing.
    return true;
}

}  // namespace

void closeSettingsList(KivaSpellHudRuntime& runtime) {
    closeListBox(runtime.settingsPage.settingsList);
    // Closing the list box alone leaves the drop-down ready for the arrow keys; clearing the kind
    // ends that too.
    runtime.settingsPage.dropdownKind = 0;
}

bool handleSettingsZonePress(KivaSpellHudRuntime& runtime, float x, float y, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& zoneRect, KivaSpellRuntimeContext& context, const sf::Font* font) {
    if (!context.hud || !zoneRect.contains(x, y)) return false;
    runtime.settingsInZone[0] = runtime.settingsInZone[1] = true;
    // Kept for editedFieldBinding, which places the edited field from this rectangle when later
    // events and ticks arrive.
    storeSettingsZoneRect(runtime, zoneRect);
    const unsigned textSize = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 12u;
    return handleSpellPanelSettingsClick(runtime, x, y, spellSettingsContentRect(zoneRect), context, font, textSize);
}

bool handleSpellPanelSettingsClick(KivaSpellHudRuntime& runtime, float x, float y, const sf::FloatRect& content,
                                   KivaSpellRuntimeContext& context, const sf::Font* font, unsigned textSize) {
    if (!context.hud || !content.contains(x, y)) return false;
    // An open list covers the page, so it gets the press before the controls underneath.
    if (runtime.settingsPage.settingsList.open) return handleSettingsDropdownClick(runtime, x, y, context);
    ensureActiveSpellPanel(*context.hud);
    const KivaSpellSettingsLayout l = layoutSpellPanelSettings(content, font, textSize, context.hud);
    // A press on an empty part of the page ends the edit and stores the typed value, unlike a
    // press outside the zone, which drops it.
    if (!pressControls(runtime, l, x, y, context, font)) commitOpacityFields(runtime, context);
    return true;
}

bool handleSpellPanelSettingsEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event,
                                   KivaSpellRuntimeContext& context, const sf::Font* font) {
    // Comes before the dispatch because the list reads the stored pointer and not the event.
    notePointer(runtime, event);
    if (runtime.settingsPage.settingsList.open) {
        openListEvent(runtime, event, context);
        return true;
    }
    if (focusedDropdownKey(runtime, event, context)) return true;
    return editedFieldEvent(runtime, event, context, font);
}

void openSettingsDropdown(KivaSpellHudRuntime& runtime, int kind, const sf::FloatRect& anchor,
                          KivaSpellRuntimeContext& context) {
    commitOpacityFields(runtime, context);
    // Must run before the new kind is set, as it resets the kind to 0.
    closeSettingsList(runtime);
    if (!context.hud) return;
    ensureActiveSpellPanel(*context.hud);
    runtime.settingsPage.dropdownKind = static_cast<std::int8_t>(kind);
    int selected = 0;
    const std::vector<std::string> items = dropdownItems(runtime, kind, *context.hud, selected);
    if (!items.empty())
        (void)openListBox(runtime.settingsPage.settingsList, anchor, items, selected, viewHeight(context), 12);
}

bool applySettingsDropdownChoice(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, int index) {
    if (!context.hud) return false;
    KivaSpellHud& hud = *context.hud;
    KivaSpellPanel& panel = activeSpellPanel(hud);
    const auto& fonts = uiFontTable();
    switch (runtime.settingsPage.dropdownKind) {
        case 1:
            if (index >= 0 && index < static_cast<int>(fonts.size()))
                panel.hotkeyFontId = fonts[static_cast<std::size_t>(index)].id;
            break;
        case 2:
            if (index >= 0 && index < fontSizePresetCount())
                panel.hotkeyFontPx = static_cast<int>(fontSizePresetAt(index));
            break;
        case 3:
            if (index >= 0 && index < static_cast<int>(hud.panels.size())) hud.active = index;
            // Another panel has its own opacity, so the field would keep showing the previous
            // one's number.
            refreshOpacityFields(runtime, context);
            break;
        case 4:
            setHudPlace(index == 1 ? 1 : 0);
            // The placement is a setting and not part of the HUD, so it is saved here directly.
            saveWithRoot(context);
            break;
        default:
            return false;
    }
    hudChanged(context);
    return true;
}

bool handleSettingsDropdownClick(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context) {
    KivaListBox& list = runtime.settingsPage.settingsList;
    const KivaListBoxHit hit = hitTestListBox(list, x, y);
    // Code 1 closes the list and gives up the keyboard, code 2 closes it but leaves the arrow keys
    // working, code 3 only consumes the press, and code 4 applies the row. Other codes leave the
    // press unhandled.
    switch (hit.code) {
        case 1:
            closeListBox(list);
            list.focused = false;
            runtime.settingsPage.dropdownKind = 0;
            return true;
        case 2:
            closeListBox(list);
            return true;
        case 4:
            (void)applySettingsDropdownChoice(runtime, context, hit.row);
            closeListBox(list);
            return true;
        case 3:
            return true;
        default:
            return false;
    }
}

void openBackgroundColorPicker(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, const sf::FloatRect&) {
    if (!context.hud) return;
    openPanelColourPicker(runtime, context, runtime.settingsPage.backgroundPicker,
                          runtime.settingsPage.hotkeyColorPicker, tr("game.spellbook.set.bg_color", "Background"),
                          activeSpellPanel(*context.hud).background);
}

void openHotkeyColorPicker(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, const sf::FloatRect&) {
    if (!context.hud) return;
    openPanelColourPicker(runtime, context, runtime.settingsPage.hotkeyColorPicker,
                          runtime.settingsPage.backgroundPicker, tr("game.spellbook.set.hotkey_color", "Color"),
                          activeSpellPanel(*context.hud).hotkeyColour);
}

bool handleSettingsColorPickerEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                                    const sf::FloatRect& viewRect, const sf::Font* font,
                                    KivaSpellRuntimeContext& context) {
    // Read before the picker handles the event, which may close it; the picked colour must still
    // reach the field this picker was opened for.
    const bool background = runtime.settingsPage.backgroundPicker.open;
    if (!background && !runtime.settingsPage.hotkeyColorPicker.open) return false;
    KivaColorPicker& picker =
        background ? runtime.settingsPage.backgroundPicker : runtime.settingsPage.hotkeyColorPicker;
    (void)handleColorPickerEvent(picker, event, x, y, viewRect, font);
    if (!context.hud) {
        // With no HUD to colour, the pick is discarded so that it cannot be applied later.
        picker.result = 0;
        return true;
    }
    KivaSpellPanel& panel = activeSpellPanel(*context.hud);
    applyPickedColour(picker, background ? panel.background : panel.hotkeyColour, context);
    return true;
}

bool handleDeleteConfirmEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                              KivaSpellRuntimeContext& context) {
    if (!runtime.settingsPage.deleteConfirmOpen || !context.hud) return false;
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        closeDeleteConfirm(runtime);
        return true;
    }
    // The question is modal: events other than a left press or Escape are swallowed without
    // effect.
    if (!isLeftPress(event)) return true;
    const sf::FloatRect panel = deleteConfirmPanel(context);
    const KivaButtonRow row = layoutButtonRow(panel, 10.f, panel.top + 280.f - 38.f, 26.f, false);
    if (row.first.contains(x, y)) {
        // Copied first, because closing the question resets the index to -1.
        const int index = runtime.settingsPage.panelToDelete;
        closeDeleteConfirm(runtime);
        if (index >= 0 && deleteSpellPanel(*context.hud, index)) {
            refreshOpacityFields(runtime, context);
            hudChanged(context);
        }
    } else if (row.second.contains(x, y) || !panel.contains(x, y)) {
        closeDeleteConfirm(runtime);
    }
    return true;
}

void commitOpacityFields(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    // Does nothing when no field is being edited, which lets the controls call it before acting
    // without a check of their own.
    if (runtime.settingsPage.editedValueField == 0) return;
    if (context.hud) {
        // The three field ids must be consecutive and each must have a field, here and in the
        // other loops over them. Fields that were not edited are applied too, from the percent
        // already shown in them.
        for (int id = kPanelOpacityField; id <= kBuffIconOpacityField; ++id)
            applySettingsPercent(runtime, context, id, fieldPercent(runtime, context, id));
        hudChanged(context);
        saveWithRoot(context);
    }
    // Replaces the typed text with the stored number, so an empty or out of range entry does not
    // stay on view.
    refreshOpacityFields(runtime, context);
    runtime.settingsPage.editedValueField = 0;
}

void dropOpacityEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    // Writes the stored numbers over whatever was typed. Without a HUD the text is left alone, but
    // the edit still ends.
    refreshOpacityFields(runtime, context);
    runtime.settingsPage.editedValueField = 0;
}

bool endOpacityEditOnPressOutside(KivaSpellHudRuntime& runtime, const KivaInputEvent& event,
                                  KivaSpellRuntimeContext& context) {
    const KivaSpellSettingsPageState& page = runtime.settingsPage;
    if (event.kind != KivaInputKind::MouseButtonPressed || page.editedValueField == 0) return false;
    // A press on a field's open menu belongs to the edit.
    for (int id = kPanelOpacityField; id <= kBuffIconOpacityField; ++id)
        if (settingsValueField(runtime, id)->contextMenu.open) return false;
    const sf::Vector2f at(static_cast<float>(event.x), static_cast<float>(event.y));
    // A press inside the zone is left to the page, whose controls commit the value; only one
    // outside drops the edit.
    if (runtime.settingsInZone[0] && settingsZoneRectOf(runtime).contains(at)) return false;
    dropOpacityEdit(runtime, context);
    return true;
}

void stepOpacityField(KivaSpellHudRuntime& runtime, int fieldId, int step, KivaSpellRuntimeContext& context) {
    if (!context.hud || step == 0 || !settingsValueField(runtime, fieldId)) return;
    // Starts from the number in the field, or from the stored one if the text is no number: 85
    // with step -1 applies 84.
    applySettingsPercent(runtime, context, fieldId, fieldPercent(runtime, context, fieldId) + step);
    hudChanged(context);
    saveWithRoot(context);
}

void refreshOpacityFields(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    if (!context.hud) return;
    for (int id = kPanelOpacityField; id <= kBuffIconOpacityField; ++id) {
        KivaTextField* field = settingsValueField(runtime, id);
        field->multiline = false;
        field->wrap = false;
        const std::string text = std::to_string(storedPercent(context, id));
        // A field that already shows the right number is not touched, so its editing state is not
        // disturbed by a refresh.
        if (field->text != text) setTextFieldText(*field, text);
    }
}

void tickSettingsColorPickers(KivaSpellHudRuntime& runtime, const sf::FloatRect& viewRect, const sf::Font* font) {
    // The background picker goes first, in the same order as in handleSettingsColorPickerEvent.
    if (runtime.settingsPage.backgroundPicker.open)
        tickColorPicker(runtime.settingsPage.backgroundPicker, viewRect, font);
    else if (runtime.settingsPage.hotkeyColorPicker.open)
        tickColorPicker(runtime.settingsPage.hotkeyColorPicker, viewRect, font);
}

void tickOpacityField(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, const sf::Font* font) {
    // The same conditions as for the field's events, so it ticks only while it can be edited.
    if (runtime.settingsPage.editedValueField == 0 || !context.hud || !runtime.settingsInZone[0]) return;
    const KivaTextFieldBinding b = editedFieldBinding(runtime, context, font);
    if (b.field) (void)tickTextFieldBinding(b);
}

void repeatOpacityStep(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    if (runtime.settingsPage.stepHeld.field == 0) return;
    // Asks for the button's state instead of waiting for a release event, so the stepping stops
    // even when no such event arrives.
    if (!widgetMouseButtonHeld(sf::Mouse::Left)) {
        releaseOpacityStep(runtime);
        return;
    }
    const std::int64_t due = runtime.settingsPage.stepHeld.repeats == 0 ? kFirstRepeatNs : kNextRepeatNs;
    // One step at most per call. The clock restarts after each, so a slow frame delays the steps
    // and is not made up for by a burst. Held for 0.5 s, the button steps on the press and, with
    // short frames, near 0.4, 0.45 and 0.5 s.
    if (runtime.settingsPage.stepClock.elapsedNs() < due) return;
    runtime.settingsPage.stepClock.restart();
    ++runtime.settingsPage.stepHeld.repeats;
    stepOpacityField(runtime, runtime.settingsPage.stepHeld.field, runtime.settingsPage.stepHeld.minus ? -1 : 1,
                     context);
}

// An empty record has field 0, which repeatOpacityStep reads as no button held.
void releaseOpacityStep(KivaSpellHudRuntime& runtime) { runtime.settingsPage.stepHeld = {}; }

void endSpellPanelSettingsPage(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    KivaSpellSettingsPageState& page = runtime.settingsPage;
    // Closing the page leaves its values: an edit Enter did not confirm is
    // dropped, as Escape drops it.
    dropOpacityEdit(runtime, context);
    closeSettingsList(runtime);
    page.settingsList.focused = false;
    releaseOpacityStep(runtime);
    for (int id = kPanelOpacityField; id <= kBuffIconOpacityField; ++id)
        closeTextFieldMenu(*settingsValueField(runtime, id));
    for (KivaColorPicker* picker : {&page.backgroundPicker, &page.hotkeyColorPicker}) {
        // An unfinished pick is cancelled and its result cleared, so nothing is applied when the
        // page is opened again.
        if (picker->open) cancelColorPicker(*picker);
        picker->result = 0;
    }
    closeDeleteConfirm(runtime);
    // From here on the stored zone rectangle is no longer used for field events, ticks or the
    // press outside check.
    runtime.settingsInZone[0] = runtime.settingsInZone[1] = false;
}
