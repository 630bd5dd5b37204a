/*
 * Changes the kind of the selected zones in the UI editor and keeps the click bindings of a toggle
 * zone's ON and OFF states in step. A kind change seeds toggle states, applies the model preset,
 * then adds editor defaults from a table keyed by kind. The click half finds the list being edited
 * and its counterpart in the other state, and records pairs of bindings as index links in the
 * editor object. Because links and remembered choices hold plain indices, erasing a binding must
 * be followed by an index update. The sync dialog's outcomes read its stored indices first and
 * reset them by closing last.
 */
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"

#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "ui/model/button_enum_options.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/zone_presets.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/tabs/tab_state.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using Kind = KivaUiZoneKind;

void seedBothStates(KivaUiZoneDefinition& z) {
    seedToggleState(z, z.on);
    seedToggleState(z, z.off);
    applyToggleMarkColorDefaults(z);
}

void defaultColour(KivaUiColor& colour, int r, int g, int b) {
    // The set flag decides, not the colour value, so a colour already chosen survives a change of
    // kind.
    if (!colour.set) colour = makeUiColor(r, g, b);
}

// The defaults a kind brings that the model's presets do not hold.
struct KindDefaults {
    Kind kind;
    // Receives the former kind separately because z.kind already holds the new one when this runs.
    void (*apply)(const KivaUiEditableOwners&, KivaUiZoneDefinition& z, Kind old);
};

void stepDefaults(const KivaUiEditableOwners&, KivaUiZoneDefinition& z, Kind) {
    z.interactive = true;
    // Must come before front() below, which needs a list with at least one binding.
    ensureDefaultClickBinding(z.clicks);
    KivaUiClickAction& act = z.clicks.front().act;
    // Only a first binding with no action, no command text and no window to open becomes use_zone;
    // a binding that already does something is kept. Text made only of spaces counts as empty.
    if (act.action == KivaUiStandardAction::none && !hasNonSpaceChar(act.client_cmd) &&
        !hasNonSpaceChar(act.open_window))
        act.action = KivaUiStandardAction::use_zone;
}

void entityValueDefaults(const KivaUiEditableOwners& owners, KivaUiZoneDefinition& z, Kind) {
    z.align = 3;
    // Clears the alignment flags of all four parts, so marks left from earlier editing do not
    // outlive the new zone alignment.
    z.entity_value_name.align_set = z.entity_value_sep.align_set = false;
    z.entity_value_value.align_set = z.entity_value_placeholder.align_set = false;
    resetEntityValueEditDefaults(owners, z);
}

void enumDefaults(const KivaUiEditableOwners&, KivaUiZoneDefinition& z, Kind) {
    z.interactive = true;
    ensureButtonEnumDefaults(z);
    // Options are synchronised only once the zone names an entity; without an id just the general
    // enum defaults apply.
    if (!z.entity_id.empty()) syncButtonEnumOptions(z);
}

void scrollingTextDefaults(const KivaUiEditableOwners&, KivaUiZoneDefinition& z, Kind old) {
    // Scrolling is switched on only when coming from a kind that does not scroll text. Between two
    // scrolling kinds the flag stays as it was, so a user's "off" is not overwritten.
    if (!zoneKindIs(old, KivaZoneKindTrait::scrollsText)) z.text_scroll = true;
}

constexpr KindDefaults kKindDefaults[] = {
    {Kind::item_graphic, [](const KivaUiEditableOwners&, KivaUiZoneDefinition& z, Kind) { z.sprite_kind = 0; }},
    {Kind::tabs, [](const KivaUiEditableOwners&, KivaUiZoneDefinition& z, Kind) { resetTabHostDefaults(z); }},
    {Kind::friends_list,
     [](const KivaUiEditableOwners&, KivaUiZoneDefinition& z, Kind) {
         defaultColour(z.text_color, 155, 155, 155);
         defaultColour(z.friends_online.text_color, 50, 255, 50);
     }},
    {Kind::value_change_step, stepDefaults},
    {Kind::entity_value, entityValueDefaults},
    {Kind::button_enum, enumDefaults},
    {Kind::text_area, scrollingTextDefaults},
    {Kind::text_area_item_param, scrollingTextDefaults},
};

// Kinds without a table row get nothing extra. The loop does not stop at a match, so several rows
// for one kind would run in table order.
void applyEditorKindDefaults(const KivaUiEditableOwners& owners, KivaUiZoneDefinition& z, Kind old, Kind kind) {
    for (const KindDefaults& d : kKindDefaults)
        if (d.kind == kind) d.apply(owners, z, old);
}

// The order matters: toggle states are seeded while the zone still has its former kind and
// pre-preset values, the preset follows, and editor defaults come after it so they can override
// it. Bindings are normalised last, to cover those that the defaults added.
void changeZoneKind(const KivaUiEditableOwners& owners, KivaUiZoneDefinition& z, Kind kind) {
    const Kind old = z.kind;
    if (zoneKindIs(kind, KivaZoneKindTrait::toggle)) seedBothStates(z);
    zoneKindPreset(z, kind);  // reads the old kind to see the change
    z.kind = kind;
    if (isAutoActionKind(kind)) z.interactive = true;
    applyEditorKindDefaults(owners, z, old, kind);
    normalizeZoneBindings(z);
}

// Counterpart of editedStateList: while ON is edited this yields the OFF list, and the reverse.
// Null means no selected zone or a kind without toggle states.
KivaUiClickList* otherStateList(KivaUiWindowSettingsEditor& e) {
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z || !zoneKindIs(z->kind, KivaZoneKindTrait::toggle)) return nullptr;
    return e.editingOnState ? &z->off.clicks : &z->on.clicks;
}

KivaUiClickList* editedStateList(KivaUiWindowSettingsEditor& e) {
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z || !zoneKindIs(z->kind, KivaZoneKindTrait::toggle)) return nullptr;
    return e.editingOnState ? &z->on.clicks : &z->off.clicks;
}

}  // namespace

// Call after erasing binding `index` from one state's list. Entries that refer to it are removed
// and higher indices move down by one. With ON index 1 erased, a link ON 1/OFF 1 disappears, while
// ON 2/OFF 0 becomes ON 1/OFF 0.
void dropClickSyncIndex(KivaUiWindowSettingsEditor& e, int zone, bool onState, int index) {
    auto& links = e.clickSyncLinks;
    links.erase(std::remove_if(links.begin(), links.end(),
                               [&](const KivaClickSyncLink& l) {
                                   return l.zone == zone && (onState ? l.onIndex : l.offIndex) == index;
                               }),
                links.end());
    for (KivaClickSyncLink& l : links) {
        int& at = onState ? l.onIndex : l.offIndex;
        if (l.zone == zone && at > index) --at;
    }
    auto& choices = e.clickSyncChoices;
    choices.erase(std::remove_if(choices.begin(), choices.end(),
                                 [&](const KivaClickSyncChoice& c) {
                                     // A choice stores `index` in its own state and `target` in
                                     // the opposite one, so which field is compared depends on
                                     // whether the choice belongs to the state that lost the
                                     // binding.
                                     return c.zone == zone && ((c.onState == onState && c.index == index) ||
                                                               (c.onState != onState && c.target == index));
                                 }),
                  choices.end());
    for (KivaClickSyncChoice& c : choices) {
        if (c.zone != zone) continue;
        if (c.onState == onState && c.index > index) --c.index;
        if (c.onState != onState && c.target > index) --c.target;
    }
}

void setZoneKind(KivaUiWindowSettingsEditor& e, KivaUiZoneKind kind) {
    for (const int i : validSelectedZoneIndices(e)) {
        KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(i)];
        // Skipping zones already of this kind keeps presets from overwriting their settings.
        if (z.kind == kind) continue;
        if (e.tabPageEditing && zoneKindIs(kind, KivaZoneKindTrait::tabHost))
            continue;  // no tab host inside a tab page
        changeZoneKind(editorEditableOwners(e), z, kind);
    }
}

void setBoolOnSelectedZones(KivaUiWindowSettingsEditor& e, bool KivaUiZoneDefinition::*field, bool value) {
    for (const int i : validSelectedZoneIndices(e)) e.workingWindow.zones[static_cast<std::size_t>(i)].*field = value;
}

KivaUiClickList* editedClickList(KivaUiWindowSettingsEditor& e) {
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z) return nullptr;
    // Enum zones have three lists: 1 selects previous, 2 selects open, and any other value falls
    // back to next.
    if (zoneKindIs(z->kind, KivaZoneKindTrait::enumStates))
        return e.editedEnumClickList == 1 ? &z->enum_prev : e.editedEnumClickList == 2 ? &z->enum_open : &z->enum_next;
    if (zoneKindIs(z->kind, KivaZoneKindTrait::toggle)) return e.editingOnState ? &z->on.clicks : &z->off.clicks;
    return &z->clicks;
}

// Not a pure lookup: it may add a default binding to the list and it corrects the stored index.
// With two bindings, an index of 3 is reset to 0.
KivaUiClickBinding* editedClickBinding(KivaUiWindowSettingsEditor& e) {
    KivaUiClickList* list = editedClickList(e);
    if (!list) return nullptr;
    ensureDefaultClickBinding(*list);
    if (e.editedClickIndex < 0 || e.editedClickIndex >= clickBindingCount(*list)) e.editedClickIndex = 0;
    return clickBindingAt(*list, e.editedClickIndex);
}

// Compares field by field; a binding field missing from this list does not count as a difference,
// so new fields must be added here to matter.
bool clickBindingMatches(const KivaUiClickBinding& a, const KivaUiClickBinding& b) {
    return a.mouse == b.mouse && a.ctrl == b.ctrl && a.alt == b.alt && a.shift == b.shift && a.hotkey == b.hotkey &&
           a.repeat_hold == b.repeat_hold && a.repeat_initial_ms == b.repeat_initial_ms &&
           a.repeat_interval_ms == b.repeat_interval_ms && a.click_sound == b.click_sound &&
           a.act.action == b.act.action && a.act.open_window == b.act.open_window &&
           a.act.client_cmd == b.act.client_cmd && a.act.close_after == b.act.close_after;
}

bool clickBindingAbsentFrom(const KivaUiClickBinding& binding, const KivaUiClickList& list) {
    return std::none_of(list.begin(), list.end(),
                        [&](const KivaUiClickBinding& b) { return clickBindingMatches(binding, b); });
}

bool hasInventoryQuickCommand(const KivaUiClickList& list) {
    static constexpr std::array<std::string_view, 4> kCommands = {
        "game:inventory_quick_scroll_left", "game:inventory_quick_scroll_right", "game:inventory_quick_rows_dec",
        "game:inventory_quick_rows_inc"};
    // The whole command must equal one of the four names; a command with extra text around it does
    // not match.
    return std::any_of(list.begin(), list.end(), [](const KivaUiClickBinding& b) {
        return std::find(kCommands.begin(), kCommands.end(), b.act.client_cmd) != kCommands.end();
    });
}

// Resets the dialog's indices, message and candidates but leaves links and remembered choices,
// which outlast it. The saved source and old bindings also stay in place; clearing clickSyncHasOld
// is what stops the old one from being restored later.
void closeClickSyncDialog(KivaUiWindowSettingsEditor& e) {
    e.clickSyncOpen = false;
    e.clickSyncSourceIndex = e.clickSyncTargetIndex = -1;
    e.clickSyncMessage.clear();
    e.clickSyncCandidates.clear();
    e.clickSyncSelected = -1;
    e.clickSyncHasOld = false;
    e.clickSyncRemember = false;
}

const std::string& clickSyncStateName(bool on) {
    return on ? tr("ui.editor.click.sync.state_on", "ON") : tr("ui.editor.click.sync.state_off", "OFF");
}

// `index` belongs to the state given by onState and `otherIndex` to the opposite one. Links stay
// one to one within a zone: with ON 0/OFF 0 and ON 1/OFF 1 present, linking ON 0 to OFF 1 removes
// both and leaves only the new pair.
void linkClickBindings(KivaUiWindowSettingsEditor& e, int zone, bool onState, int index, int otherIndex) {
    const int onIndex = onState ? index : otherIndex;
    const int offIndex = onState ? otherIndex : index;
    auto& links = e.clickSyncLinks;
    links.erase(std::remove_if(links.begin(), links.end(),
                               [&](const KivaClickSyncLink& l) {
                                   return l.zone == zone && (l.onIndex == onIndex || l.offIndex == offIndex);
                               }),
                links.end());
    links.push_back({zone, onIndex, offIndex});
}

void forgetClickSyncChoice(KivaUiWindowSettingsEditor& e, int zone, bool onState, int index) {
    auto& choices = e.clickSyncChoices;
    choices.erase(std::remove_if(choices.begin(), choices.end(),
                                 [&](const KivaClickSyncChoice& c) {
                                     return c.zone == zone && c.onState == onState && c.index == index;
                                 }),
                  choices.end());
}

void createClickOnOtherState(KivaUiWindowSettingsEditor& e) {
    if (KivaUiClickList* other = otherStateList(e)) {
        other->push_back(e.clickSyncSource);
        // With a negative source index the copy is still added, but there is no position to link
        // it to.
        if (e.clickSyncSourceIndex >= 0) {
            forgetClickSyncChoice(e, e.selectedZone, e.editingOnState, e.clickSyncSourceIndex);
            // The new binding sits at the end, so its index is the count less one: a list that
            // grew from two to three gives index 2.
            linkClickBindings(e, e.selectedZone, e.editingOnState, e.clickSyncSourceIndex,
                              clickBindingCount(*other) - 1);
        }
    }
    closeClickSyncDialog(e);
}

void confirmClickDeleteSync(KivaUiWindowSettingsEditor& e, bool confirmed) {
    KivaUiClickList* other = otherStateList(e);
    // Nothing is erased unless the dialog is in remove mode and the target index still finds a
    // binding in the other list.
    if (confirmed && other && e.clickSyncMode == KivaClickSyncMode::remove &&
        clickBindingAt(*other, e.clickSyncTargetIndex)) {
        other->erase(other->begin() + e.clickSyncTargetIndex);
        // The state is negated because the erased binding belonged to the state not being edited.
        dropClickSyncIndex(e, e.selectedZone, !e.editingOnState, e.clickSyncTargetIndex);
    }
    closeClickSyncDialog(e);
}

void undoClickSyncChange(KivaUiWindowSettingsEditor& e) {
    KivaUiClickList* edited = editedStateList(e);
    // Restores only when an old binding was saved and its index still resolves in the edited
    // state's list; otherwise the dialog just closes.
    if (e.clickSyncHasOld && edited)
        if (KivaUiClickBinding* b = clickBindingAt(*edited, e.clickSyncSourceIndex)) *b = e.clickSyncOld;
    closeClickSyncDialog(e);
}
