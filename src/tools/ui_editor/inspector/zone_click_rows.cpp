// A zone's last property rows: its two visibility conditions, the enum
// click list choice, the interactive switch with "+ вариант", and one card
// per click binding of the list being edited.

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/zone_geometry.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/ConvexShape.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

constexpr float kRowHeight = 22.f;
constexpr float kPitch = 26.f;
constexpr float kCardGap = 6.f;
constexpr int kHotkeyField = 30;
constexpr int kRepeatInitialField = 78;
constexpr int kRepeatIntervalField = 79;

bool pressing(const KivaInspectorWalk& w) { return w.mode == KivaInspectorMode::Press; }

void drawRowLabel(const KivaInspectorWalk& w, const std::string& text, sf::Color colour) {
    if (w.drawText) w.drawText(text, w.labelX + 8.f, w.y + 3.f, 11, colour, nullptr);
}

bool overlapsView(const KivaInspectorWalk& w, const sf::FloatRect& r) {
    return r.top + r.height >= w.view.top && r.top <= w.contentBottom;
}

// A commit made on a card change's own behalf offers no click sync: the
// change itself offers it afterwards.
struct QuietCommit {
    explicit QuietCommit(KivaUiWindowSettingsEditor& e) : editor(e), was(e.clickSyncSuppressed) {
        e.clickSyncSuppressed = true;
    }
    ~QuietCommit() { editor.clickSyncSuppressed = was; }
    QuietCommit(const QuietCommit&) = delete;
    QuietCommit& operator=(const QuietCommit&) = delete;
    KivaUiWindowSettingsEditor& editor;
    bool was;
};

bool pressQuietly(KivaInspectorWalk& w, const sf::FloatRect& r, KivaInspectorHit hit = KivaInspectorHit::Whole) {
    if (!pressing(w)) return false;
    QuietCommit quiet(w.editor);
    return inspectorPressIn(w, r, hit);
}

// The field column narrowed to the right of a 22 px mark, for one widget call.
struct FieldAfterMark {
    explicit FieldAfterMark(KivaInspectorWalk& walk) : w(walk), x(walk.fieldX), width(walk.fieldWidth) {
        w.fieldX = x + 26.f;
        w.fieldWidth = std::max(width - 26.f, 20.f);
    }
    ~FieldAfterMark() {
        w.fieldX = x;
        w.fieldWidth = width;
    }
    FieldAfterMark(const FieldAfterMark&) = delete;
    FieldAfterMark& operator=(const FieldAfterMark&) = delete;
    KivaInspectorWalk& w;
    float x, width;
};

// The editor's one text field belongs to the edited card: the other cards
// show their own values in the same boxes.
struct ActiveOnEditedCardOnly {
    ActiveOnEditedCardOnly(KivaInspectorWalk& walk, int card) : e(walk.editor), saved(walk.editor.activeFieldId) {
        const bool cardField = saved == kHotkeyField || saved == kRepeatInitialField || saved == kRepeatIntervalField;
        if (cardField && card != e.editedClickIndex) e.activeFieldId = 0;
    }
    ~ActiveOnEditedCardOnly() { e.activeFieldId = saved; }
    ActiveOnEditedCardOnly(const ActiveOnEditedCardOnly&) = delete;
    ActiveOnEditedCardOnly& operator=(const ActiveOnEditedCardOnly&) = delete;
    KivaUiWindowSettingsEditor& e;
    int saved;
};

// ---- Drawing helpers ----------------------------------------------------------

void drawGlyphButton(const KivaInspectorWalk& w, const sf::FloatRect& r, sf::Color fill, sf::Color outline,
                     std::string_view glyph, sf::Vector2f at, unsigned size, sf::Color text) {
    drawRect(*w.target, r, fill, outline);
    if (w.drawText) w.drawText(glyph, r.left + at.x, r.top + at.y, size, text, nullptr);
}

// ---- Geometry -----------------------------------------------------------------

sf::FloatRect tripleRect(const KivaInspectorWalk& w, int k) {
    const float third = std::max((w.fieldWidth - 8.f) / 3.f, 32.f);
    return {w.fieldX + static_cast<float>(k) * (third + 4.f), w.y, third, kRowHeight};
}

// ---- What is shown ------------------------------------------------------------

bool clickRowsShown(const KivaInspectorWalk& w) {
    return zoneKindHasClickBindings(w.zone.kind) && validSelectedZoneIndices(w.editor).size() < 2 &&
           !(zoneKindIs(w.zone.kind, KivaZoneKindTrait::enumStates) && w.zone.enum_display == 1);
}

int cardRows(const KivaUiZoneDefinition& z) { return zoneKindIs(z.kind, KivaZoneKindTrait::tallClickCards) ? 11 : 9; }

std::string toggleZoneText(const KivaInspectorWalk& w) {
    const std::string& name = w.zone.depend_of_button_on_off;
    if (name.empty()) return "(none)";
    const KivaUiZoneDefinition* other = findZoneInList(w.editor.workingWindow.zones, name);
    return other && !other->display_name.empty() ? other->display_name : name;
}

std::string onOffText(bool on) { return on ? tr("ui.common.on", "ON") : tr("ui.common.off", "OFF"); }

sf::Color onOffFill(bool on) { return (on ? kivaColour("inspector.on") : kivaColour("inspector.off")); }

// ---- Binding changes ----------------------------------------------------------

// Changes binding `index` of the edited list; a two-state zone then offers to
// carry the change over to its other state.
template <class Edit>
void changeBinding(KivaInspectorWalk& w, int index, Edit edit) {
    KivaUiClickList* list = editedClickList(w.editor);
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return;
    KivaUiClickBinding& binding = (*list)[static_cast<std::size_t>(index)];
    const KivaUiClickBinding before = binding;
    edit(binding);
    if (zoneKindIs(w.zone.kind, KivaZoneKindTrait::toggle)) offerClickActionSync(w.editor, index, before, binding);
}

void removeBinding(KivaInspectorWalk& w, int index) {
    KivaUiClickList* list = editedClickList(w.editor);
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return;
    const KivaUiClickBinding removed = (*list)[static_cast<std::size_t>(index)];
    list->erase(list->begin() + index);
    const bool onOff = zoneKindIs(w.zone.kind, KivaZoneKindTrait::toggle);
    if (onOff) dropClickSyncIndex(w.editor, w.editor.selectedZone, w.editor.editingOnState, index);
    const int count = static_cast<int>(list->size());
    if (w.editor.editedClickIndex >= count) w.editor.editedClickIndex = std::max(count - 1, 0);
    if (onOff) offerClickDeleteSync(w.editor, removed);
}

void addBinding(KivaInspectorWalk& w) {
    setBoolOnSelectedZones(w.editor, &KivaUiZoneDefinition::interactive, true);
    KivaUiClickList* list = editedClickList(w.editor);
    // The profile reader keeps this many bindings per list; more would be
    // lost on the next load.
    if (!list || static_cast<int>(list->size()) >= kMaxClickBindingsPerList) return;
    list->push_back(KivaUiClickBinding{});
    w.editor.editedClickIndex = static_cast<int>(list->size()) - 1;
    // Past the end: the next frame's clamp puts the new card in view.
    w.editor.inspectorScrollBar.offset = w.editor.inspectorScrollBar.content + kPitch * 12.f;
}

// ---- Rows ---------------------------------------------------------------------

void walkDependEntityRow(KivaInspectorWalk& w) {
    const sf::FloatRect mark(w.fieldX, w.y, 22.f, 22.f);
    if (inspectorDrawing(w)) drawNegateToggleButton(*w.target, w.drawText, mark, w.zone.depend_of_entity_invert);
    if (inspectorPressIn(w, mark)) w.zone.depend_of_entity_invert = !w.zone.depend_of_entity_invert;
    FieldAfterMark field(w);
    inspectorPickerRow(w, "ui.editor.zones.field.depend_of_entity", "depend_of_entity", w.zone.depend_of_entity, 9,
                       true);
}

void walkDependToggleRow(KivaInspectorWalk& w) {
    const sf::FloatRect mark(w.fieldX, w.y, 22.f, 22.f);
    if (inspectorDrawing(w)) drawNegateToggleButton(*w.target, w.drawText, mark, w.zone.depend_of_button_on_off_invert);
    if (inspectorPressIn(w, mark)) w.zone.depend_of_button_on_off_invert = !w.zone.depend_of_button_on_off_invert;
    FieldAfterMark field(w);
    inspectorDropdownRow(w, std::string(tr("ui.editor.zones.field.depend_of_button_on_off", "depend_of_button_on_off")),
                         toggleZoneText(w), 15);
}

void walkEnumClicksRow(KivaInspectorWalk& w) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kLists = {
        {{"ui.editor.zones.enum_click.next", "next"},
         {"ui.editor.zones.enum_click.prev", "prev"},
         {"ui.editor.zones.enum_click.open", "open"}}};
    const float width = (w.fieldWidth - 8.f) / 3.f;
    if (inspectorDrawing(w))
        drawRowLabel(w, tr("ui.editor.zones.field.enum_clicks", "enum clicks"), kivaColour("inspector.label"));
    for (int k = 0; k < 3; ++k) {
        const sf::FloatRect r(w.fieldX + static_cast<float>(k) * (width + 4.f), w.y, width, kRowHeight);
        const auto& [key, fallback] = kLists[static_cast<std::size_t>(k)];
        if (inspectorDrawing(w))
            drawEditorButton(
                *w.target, w.drawText, r, tr(key, fallback),
                (w.editor.editedEnumClickList == k ? kivaColour("inspector.on") : kivaColour("inspector.flag_off")),
                true);
        if (inspectorPressIn(w, r)) {
            w.editor.editedEnumClickList = k;
            w.editor.editedClickIndex = 0;
        }
    }
    inspectorSkipRows(w, 1);
}

void walkInteractiveRow(KivaInspectorWalk& w, bool clicksShown) {
    if (clicksShown) {
        const sf::FloatRect add(w.fieldX + w.fieldWidth - 74.f, w.y, 74.f, kRowHeight);
        if (inspectorDrawing(w))
            drawEditorButton(*w.target, w.drawText, add, tr("ui.editor.zones.add_variant", "+ вариант"),
                             kivaColour("inspector.click.add"), true);
        if (pressQuietly(w, add)) addBinding(w);
    }
    inspectorToggleRowAll(w, "ui.editor.zones.field.interactive", "interactive", &KivaUiZoneDefinition::interactive);
}

// A card row that acts on the edited binding: a press first makes this card
// the edited one (after the pending edit went to the card it belongs to).
template <class Draw, class Act>
void cardRow(KivaInspectorWalk& w, int card, KivaInspectorHit hit, Draw draw, Act act) {
    if (!pressing(w)) {
        draw();
        return;
    }
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorPressIn(w, box, hit)) {
        w.editor.editedClickIndex = card;
        act(box);
    }
    inspectorSkipRows(w, 1);
}

// An ON/OFF row of a card: flips one switch of the binding.
template <class Flip>
void cardSwitchRow(KivaInspectorWalk& w, int card, const std::string& label, bool value, Flip flip) {
    if (!pressing(w)) {
        inspectorToggleRowPlain(w, label, value, true, {});
        return;
    }
    if (pressQuietly(w, {w.fieldX, w.y, 72.f, kRowHeight})) {
        w.editor.editedClickIndex = card;
        changeBinding(w, card, flip);
    }
    inspectorSkipRows(w, 1);
}

void walkMouseButtonRow(KivaInspectorWalk& w, int card, const KivaUiClickBinding& b) {
    const auto chips = layoutFourButtons(w.fieldX, w.y, w.fieldWidth);
    if (inspectorDrawing(w)) drawRowLabel(w, tr("ui.editor.zones.field.click", "click"), kivaColour("inspector.label"));
    for (int k = 0; k < 4; ++k) {
        const sf::FloatRect& r = chips[static_cast<std::size_t>(k)];
        if (inspectorDrawing(w))
            drawToggleChip(*w.target, w.drawText, w.font, r, mouseButtonName(k), static_cast<int>(b.mouse) == k);
        if (pressQuietly(w, r)) {
            closeListBox(w.editor.dropdown);
            w.editor.dropdownOpenType = 0;
            changeBinding(w, card, [k](KivaUiClickBinding& c) { c.mouse = static_cast<KivaUiMouseButton>(k); });
        }
    }
    inspectorSkipRows(w, 1);
}

void walkModifiersRow(KivaInspectorWalk& w, int card, const KivaUiClickBinding& b) {
    static constexpr std::array<std::string_view, 3> kNames = {"ctrl", "alt", "shift"};
    static constexpr std::array<bool KivaUiClickBinding::*, 3> kFlags = {
        &KivaUiClickBinding::ctrl, &KivaUiClickBinding::alt, &KivaUiClickBinding::shift};
    if (inspectorDrawing(w)) drawRowLabel(w, tr("ui.editor.zones.field.mods", "mods"), kivaColour("inspector.label"));
    for (int k = 0; k < 3; ++k) {
        const sf::FloatRect r = tripleRect(w, k);
        bool KivaUiClickBinding::*flag = kFlags[static_cast<std::size_t>(k)];
        if (inspectorDrawing(w))
            drawToggleChip(*w.target, w.drawText, w.font, r, kNames[static_cast<std::size_t>(k)], b.*flag);
        if (pressQuietly(w, r)) changeBinding(w, card, [flag](KivaUiClickBinding& c) { c.*flag = !(c.*flag); });
    }
    inspectorSkipRows(w, 1);
}

void walkPickerCardRow(KivaInspectorWalk& w, int card, std::string_view key, std::string_view fallback,
                       const std::string& value, int pickerType) {
    cardRow(
        w, card, KivaInspectorHit::Whole,
        [&] { inspectorPickerRowPlain(w, std::string(tr(key, fallback)), value, pickerType, true); },
        [&](const sf::FloatRect&) { editorRefPickerSetup(w.editor, pickerType, w.dialog); });
}

void walkDropdownCardRow(KivaInspectorWalk& w, int card, const std::string& label, const std::string& value, int type) {
    cardRow(
        w, card, KivaInspectorHit::Drawn, [&] { inspectorDropdownRow(w, label, value, type); },
        [&](const sf::FloatRect& box) { editorEnumChoices(w.editor, type, box); });
}

void walkRepeatRow(KivaInspectorWalk& w, int card, const KivaUiClickBinding& b) {
    const KivaStepperRow s = layoutStepperRow(w.fieldX, w.y, w.fieldWidth);
    const sf::FloatRect &lead = s.lead, &boxA = s.boxA, &boxB = s.boxB;
    if (inspectorDrawing(w)) {
        const sf::Color label = kivaColour("inspector.label");
        const sf::Color caption = b.repeat_hold ? label : kivaColour("inspector.label_inapplicable");
        drawRowLabel(w, tr("ui.editor.zones.field.repeat_hold", "repeat_hold"), label);
        drawEditorButton(*w.target, w.drawText, lead, onOffText(b.repeat_hold), onOffFill(b.repeat_hold), true);
        if (w.drawText) {
            w.drawText(tr("ui.editor.click.repeat_initial_abbr", "d"), s.captionA.left, w.y + 3.f, 11, caption,
                       nullptr);
            w.drawText(tr("ui.editor.click.repeat_interval_abbr", "r"), s.captionB.left, w.y + 3.f, 11, caption,
                       nullptr);
        }
        ActiveOnEditedCardOnly active(w, card);
        inspectorNumberBox(w, boxA, kRepeatInitialField, b.repeat_initial_ms, b.repeat_hold);
        inspectorNumberBox(w, boxB, kRepeatIntervalField, b.repeat_interval_ms, b.repeat_hold);
        registerInspectorTextHint(w, {s.captionA.left, w.y, 58.f, kRowHeight}, "ui.editor.click.repeat_initial_hint",
                                  "d = delay before first repeat (ms)");
        registerInspectorTextHint(w, {s.captionB.left, w.y, 58.f, kRowHeight}, "ui.editor.click.repeat_interval_hint",
                                  "r = repeat interval (ms)");
    }
    if (pressQuietly(w, lead)) {
        w.editor.editedClickIndex = card;
        changeBinding(w, card, [](KivaUiClickBinding& c) {
            c.repeat_hold = !c.repeat_hold;
            if (!c.repeat_hold) return;
            if (c.repeat_initial_ms == 0) c.repeat_initial_ms = 450;
            if (c.repeat_interval_ms == 0) c.repeat_interval_ms = 90;
        });
    }
    if (b.repeat_hold)
        for (const auto& [box, id] : {std::pair{boxA, kRepeatInitialField}, std::pair{boxB, kRepeatIntervalField}})
            if (inspectorPressIn(w, box)) {
                w.editor.editedClickIndex = card;
                beginTextFieldEdit(w.editor, id, box, w.pointer, w.font, w.pressButton, w.screen);
            }
    inspectorSkipRows(w, 1);
}

void walkHotkeyRow(KivaInspectorWalk& w, int card, const KivaUiClickBinding& b) {
    cardRow(
        w, card, KivaInspectorHit::Whole,
        [&] {
            ActiveOnEditedCardOnly active(w, card);
            inspectorTextRowPlain(w, std::string(tr("ui.editor.zones.field.hotkey", "hotkey")), b.hotkey, kHotkeyField);
        },
        [&](const sf::FloatRect& box) {
            beginTextFieldEdit(w.editor, kHotkeyField, box, w.pointer, w.font, w.pressButton, w.screen);
        });
}

// Remove, move up and down, and copy to the other state, left of the card.
void walkCardButtons(KivaInspectorWalk& w, int card, int count, float top, const KivaUiClickBinding& b) {
    const float x = w.fieldX;
    const float mid = top + kPitch * static_cast<float>(cardRows(w.zone)) / 2.f;
    const sf::FloatRect remove(x - 19.f, top - 7.f, 20.f, 20.f);
    const sf::FloatRect up(x - 24.f, mid - 19.f, 18.f, 18.f), down(x - 24.f, mid + 1.f, 18.f, 18.f);
    const sf::FloatRect copy(x - 19.f, top + 15.f, 20.f, 20.f);
    const bool onOff = zoneKindIs(w.zone.kind, KivaZoneKindTrait::toggle);
    const bool copyShown =
        onOff && clickBindingAbsentFrom(
                     b, zoneClickList(w.zone, w.editor.editingOnState ? KivaUiToggleSide::off : KivaUiToggleSide::on));
    const bool canUp = card >= 1, canDown = card + 1 < count;

    if (!pressing(w)) {
        if (!w.target) return;
        if (overlapsView(w, remove))
            drawGlyphButton(w, remove, kivaColour("inspector.click.remove"),
                            kivaColour("inspector.click.remove_outline"), "×", {5.f, 2.f}, 14,
                            kivaColour("inspector.click.remove_glyph"));
        if (overlapsView(w, up)) drawMoveArrowButton(*w.target, up, true, canUp);
        if (overlapsView(w, down)) drawMoveArrowButton(*w.target, down, false, canDown);
        registerInspectorTextHint(w, up, "ui.editor.click.move_up_hint", "Move this click action up");
        registerInspectorTextHint(w, down, "ui.editor.click.move_down_hint", "Move this click action down");
        if (copyShown && overlapsView(w, copy)) {
            drawGlyphButton(w, copy, kivaColour("inspector.click.copy"), kivaColour("inspector.click.copy_outline"),
                            "⇄", {2.f, 1.f}, 13, kivaColour("inspector.click.copy_glyph"));
            registerInspectorTextHint(w, copy, "ui.editor.click.sync.hint",
                                      "Copy this click action to the other ON/OFF state");
        }
        return;
    }
    // The buttons stand outside the rows: each is pressed where it shows
    // within the view and above the content bottom.
    const auto pressed = [&](const sf::FloatRect& r, bool quiet) {
        if (w.taken || !overlapsView(w, r) || r.top + r.height > w.contentBottom || !r.contains(w.pointer))
            return false;
        w.taken = true;
        std::optional<QuietCommit> q;
        if (quiet) q.emplace(w.editor);
        commitEditorTextField(w.editor);
        return true;
    };
    if (pressed(remove, true)) {
        removeBinding(w, card);
    } else if (pressed(up, false)) {
        moveEditedClickBinding(w.editor, card, -1);
    } else if (pressed(down, false)) {
        moveEditedClickBinding(w.editor, card, +1);
    } else if (copyShown && pressed(copy, false)) {
        w.editor.editedClickIndex = card;
        if (const KivaUiClickList* list = editedClickList(w.editor); list && card < static_cast<int>(list->size()))
            openClickSyncDialog(w.editor, card, (*list)[static_cast<std::size_t>(card)], nullptr);
    }
}

void walkCard(KivaInspectorWalk& w, int card, int count) {
    // Each row reads the binding afresh: a press may have changed the list.
    const auto binding = [&]() -> const KivaUiClickBinding* {
        const KivaUiClickList* list = editedClickList(w.editor);
        return list && card < static_cast<int>(list->size()) ? &(*list)[static_cast<std::size_t>(card)] : nullptr;
    };
    if (card > 0) w.y += kCardGap;
    const float top = w.y;
    const int rows = cardRows(w.zone);
    const KivaUiClickBinding* b = binding();
    if (!b) {
        inspectorSkipRows(w, rows);
        return;
    }
    const sf::FloatRect frame(w.fieldX - 4.f, top - 2.f, w.fieldWidth + 8.f, kPitch * static_cast<float>(rows) + 4.f);
    if (!pressing(w) && w.target && overlapsView(w, frame))
        drawRect(*w.target, frame, kivaColour("inspector.click.card"),
                 (card == w.editor.editedClickIndex ? kivaColour("inspector.click.card_edited")
                                                    : kivaColour("inspector.click.card_outline")));

    // A press taken by a row may change or remove the binding: later rows
    // then only move the running y.
    const auto rowOr = [&](auto row) {
        const KivaUiClickBinding* now = binding();
        if (now && !w.taken)
            row(*now);
        else
            inspectorSkipRows(w, 1);
    };
    rowOr([&](const KivaUiClickBinding& c) { walkMouseButtonRow(w, card, c); });
    rowOr([&](const KivaUiClickBinding& c) { walkModifiersRow(w, card, c); });
    rowOr([&](const KivaUiClickBinding& c) {
        walkPickerCardRow(w, card, "ui.editor.zones.field.open_window", "open_window", c.act.open_window, 4);
    });
    rowOr([&](const KivaUiClickBinding& c) {
        walkPickerCardRow(w, card, "ui.editor.zones.field.client_cmd", "client_cmd", c.act.client_cmd, 5);
    });
    if (zoneKindIs(w.zone.kind, KivaZoneKindTrait::tallClickCards)) {
        rowOr([&](const KivaUiClickBinding& c) {
            walkPickerCardRow(w, card, "ui.editor.zones.field.set_entity_id", "set_entity_id", c.act.set_entity_id, 6);
        });
        rowOr([&](const KivaUiClickBinding& c) {
            walkDropdownCardRow(w, card, std::string(tr("ui.editor.zones.field.set_zone_id", "set_zone_id")),
                                c.act.set_zone_id.empty() ? std::string("(none)") : c.act.set_zone_id, 14);
        });
    }
    rowOr([&](const KivaUiClickBinding& c) {
        walkDropdownCardRow(w, card, std::string(tr("ui.editor.zones.field.action", "action")),
                            clickActionLabel(static_cast<int>(c.act.action)), 13);
    });
    rowOr([&](const KivaUiClickBinding& c) {
        cardSwitchRow(w, card, std::string(tr("ui.editor.zones.field.close_after", "close_after")), c.act.close_after,
                      [](KivaUiClickBinding& d) { d.act.close_after = !d.act.close_after; });
    });
    rowOr([&](const KivaUiClickBinding& c) { walkRepeatRow(w, card, c); });
    rowOr([&](const KivaUiClickBinding& c) {
        cardSwitchRow(w, card, std::string(tr("ui.editor.zones.field.click_sound", "click_sound")), c.click_sound,
                      [](KivaUiClickBinding& d) { d.click_sound = !d.click_sound; });
    });
    rowOr([&](const KivaUiClickBinding& c) { walkHotkeyRow(w, card, c); });
    if (const KivaUiClickBinding* now = binding(); now && !w.taken) walkCardButtons(w, card, count, top, *now);
}

void walkClickCards(KivaInspectorWalk& w) {
    const KivaUiClickList* list = editedClickList(w.editor);
    if (!list) return;
    const int count = static_cast<int>(list->size());
    for (int card = 0; card < count; ++card) walkCard(w, card, count);
}

}  // namespace

void walkClickRows(KivaInspectorWalk& w) {
    walkDependEntityRow(w);
    walkDependToggleRow(w);
    const bool shown = clickRowsShown(w);
    if (shown && zoneKindIs(w.zone.kind, KivaZoneKindTrait::enumStates)) walkEnumClicksRow(w);
    walkInteractiveRow(w, shown);
    if (shown) walkClickCards(w);
}
