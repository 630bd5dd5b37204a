/*
 * Keeps the click lists of a toggle zone's on and off states in step. After an edit,
 * offerClickActionSync first applies a remembered choice and otherwise opens a dialog that lists
 * similar bindings of the other state; a deletion opens the same dialog as a yes or no question,
 * and a move is mirrored without asking. The shared state lives in the editor's clickSync fields:
 * links pair an on index with an off index, and choices keep an answer by zone, state and index.
 * Both hold plain positions, so they must follow a move within a list and be dropped when the zone
 * list changes. Drawing and input use the same layout functions, so what is pressed matches what
 * is shown.
 */
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field.hpp"
#include "widgets/tooltip.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int listSize(const KivaUiClickList& list) { return static_cast<int>(list.size()); }

// Callers pass editingOnState for the list being edited and its negation for the opposite one. The
// result refers into the zone itself, so writing through it changes the working window.
KivaUiClickList& stateList(KivaUiZoneDefinition& z, bool on) { return on ? z.on.clicks : z.off.clicks; }

// The gate for the sync functions: null when no zone is selected or the selected one is not a
// toggle, in which case there is no second list to sync with.
KivaUiZoneDefinition* onOffZone(KivaUiWindowSettingsEditor& e) {
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    return z && zoneKindIs(z->kind, KivaZoneKindTrait::toggle) ? z : nullptr;
}

// Returns a reference so that swapClickSyncIndices can rewrite the index in place, not just read
// it.
int& sideOf(KivaClickSyncLink& l, bool on) { return on ? l.onIndex : l.offIndex; }

// The else matters. With a = 2 and b = 3, an index of 2 becomes 3, and a second independent test
// would turn it straight back to 2.
void swapIndex(int& v, int a, int b) {
    if (v == a)
        v = b;
    else if (v == b)
        v = a;
}

// The bits are set in collectClickSyncCandidates, and the strongest one alone decides: flags 6,
// same target and same gesture, rank 1, while flags 4 rank 2. Rank 9 stands for no bit at all,
// which a collected candidate never has.
int candidateRank(int flags) {
    if (flags & 1) return 0;
    if (flags & 2) return 1;
    if (flags & 4) return 2;
    if (flags & 8) return 3;
    return 9;
}

bool hasActionTarget(const KivaUiClickBinding& b) { return !b.act.open_window.empty() || !b.act.client_cmd.empty(); }

std::string gestureText(const KivaUiClickBinding& b) {
    std::string s = mouseButtonName(static_cast<int>(b.mouse));
    const std::string mods = clickModifiersText(b);
    // The dash is what clickModifiersText returns for no modifiers; it is left out here so that a
    // plain click shows the button name alone.
    if (mods != "-") s += "+" + mods;
    return s;
}

// Shows what follows the first colon, so "a:b:c" becomes "b:c". A command without a colon is shown
// whole, and one that ends at its first colon shows as a dash.
std::string commandCell(const std::string& cmd) {
    if (cmd.empty()) return "-";
    const std::size_t colon = cmd.find(':');
    if (colon == std::string::npos) return cmd;
    return colon + 1 == cmd.size() ? "-" : cmd.substr(colon + 1);
}

// The bits are those that candidateRank orders, but here each one that is set gets its badge. With
// the fallback texts, flags 5 give link and gesture, joined by a UTF-8 middle dot.
std::string badgesOf(const KivaClickSyncCandidate& c) {
    static const struct {
        int bit;
        const char* key;
        const char* fallback;
    } kBadges[] = {{1, "ui.editor.click.sync.badge.link", "link"},
                   {2, "ui.editor.click.sync.badge.action", "cmd/win"},
                   {4, "ui.editor.click.sync.badge.gesture", "gesture"},
                   {8, "ui.editor.click.sync.badge.standard", "standard"}};
    std::string s;
    const auto add = [&s](const std::string& t) {
        if (!s.empty()) s += "\xC2\xB7";
        s += t;
    };
    for (const auto& b : kBadges)
        if (c.matchFlags & b.bit) add(tr(b.key, b.fallback));
    if (c.alreadyEqual) add(tr("ui.editor.click.sync.already_equal", "already equal"));
    return s;
}

// The range test also turns away -1, the value for no selection. A row that is already equal is
// refused because copying the source over it would change nothing.
bool rowSelectable(const KivaUiWindowSettingsEditor& e, int row) {
    return row >= 0 && row < static_cast<int>(e.clickSyncCandidates.size()) &&
           !e.clickSyncCandidates[static_cast<std::size_t>(row)].alreadyEqual;
}

// False only when the dialog was opened without an old binding and found no candidates; the tick
// box is then drawn greyed and ignores presses.
bool rememberEnabled(const KivaUiWindowSettingsEditor& e) {
    return e.clickSyncHasOld || !e.clickSyncCandidates.empty();
}

// Drawing and input both come through here, so the scroll range is brought up to date before
// either of them uses the offset.
KivaClickSyncLayout layoutFor(KivaUiWindowSettingsEditor& e, const sf::FloatRect& area) {
    KivaClickSyncLayout l = layoutClickSyncDialog(area, e.clickSyncHasOld, !e.editingOnState,
                                                  static_cast<int>(e.clickSyncCandidates.size()));
    // At 28 px a row, the 168 px list shows six candidates; from the seventh on the content is
    // taller than the list.
    resizeScrollRange(e.clickSyncScroll, l.contentHeight, l.list.height);
    return l;
}

// ---- Input ------------------------------------------------------------------

void pressUpdate(KivaUiWindowSettingsEditor& e) {
    KivaUiZoneDefinition* z = onOffZone(e);
    // Returning here leaves the dialog open, so a press on Update with no usable row has no
    // effect.
    if (!z || !rowSelectable(e, e.clickSyncSelected)) return;
    const int target = e.clickSyncCandidates[static_cast<std::size_t>(e.clickSyncSelected)].index;
    // The candidate holds only a position, so the binding is looked up again in the live list and
    // the press is dropped if nothing is found there.
    KivaUiClickBinding* b = clickBindingAt(stateList(*z, !e.editingOnState), target);
    if (!b) return;
    *b = e.clickSyncSource;
    // Links and choices are keyed by the source's position. Without one the binding is still
    // copied, but nothing is recorded.
    if (e.clickSyncSourceIndex >= 0) {
        linkClickBindings(e, e.selectedZone, e.editingOnState, e.clickSyncSourceIndex, target);
        // Choice 2 means "write to this target": applyRememberedClickSync repeats the copy for
        // later edits of the same binding without opening the dialog.
        if (e.clickSyncRemember)
            rememberClickSyncChoice(e, e.selectedZone, e.editingOnState, e.clickSyncSourceIndex, 2, target);
    }
    closeClickSyncDialog(e);
}

void pressSyncMode(KivaUiWindowSettingsEditor& e, const KivaClickSyncLayout& l, sf::Vector2f p) {
    if (l.remember.contains(p)) {
        // A press on the disabled box changes nothing but is still used up by the return below.
        if (rememberEnabled(e)) e.clickSyncRemember = !e.clickSyncRemember;
        return;
    }
    // The undo area is laid out only when there is an old binding, so the flag is tested along
    // with it.
    if (e.clickSyncHasOld && l.undo.contains(p)) {
        undoClickSyncChange(e);
        return;
    }
    if (l.create.contains(p)) {
        createClickOnOtherState(e);
        return;
    }
    if (l.withoutSync.contains(p)) {
        // Choice 1 means "leave the other state alone" and has no target, hence the -1. It is
        // stored only after an edit; when the dialog was opened without an old binding this button
        // reads Cancel and records nothing.
        if (e.clickSyncHasOld && e.clickSyncRemember && e.clickSyncSourceIndex >= 0 && onOffZone(e))
            rememberClickSyncChoice(e, e.selectedZone, e.editingOnState, e.clickSyncSourceIndex, 1, -1);
        closeClickSyncDialog(e);
        return;
    }
    // The layout leaves update at zero width when there are no candidates, and the width test
    // stands for that case here and in drawing.
    if (l.update.width > 1.f && l.update.contains(p)) {
        pressUpdate(e);
        return;
    }
    if (!e.clickSyncCandidates.empty() && l.list.contains(p)) {
        // Turns the press into a row through the scroll offset: 50 px below the list's top with an
        // offset of 14 gives 64 / 28, cut down to row 2. A press below the last row gives a number
        // that rowSelectable refuses.
        const int row = static_cast<int>(std::trunc((p.y - l.list.top + e.clickSyncScroll.offset) / l.pitch));
        if (rowSelectable(e, row)) e.clickSyncSelected = row;
    }
}

// ---- Drawing ----------------------------------------------------------------

void drawSyncMode(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const KivaDrawTextFn& drawText,
                  const sf::FloatRect& area, const sf::Font* font) {
    const KivaClickSyncLayout l = layoutFor(e, area);
    const float x = l.dialog.left, y = l.dialog.top;
    drawRect(t, l.dialog, kivaColour("subdialog.box"), kivaColour("subdialog.outline"));
    // Kept as a string of its own because more tr calls follow before it is joined into the button
    // text further down.
    const std::string otherState = clickSyncStateName(!e.editingOnState);
    drawText(std::string(tr("ui.editor.click.sync.offer_title", "Sync click action to")) + " " + otherState, x + 14.f,
             y + 12.f, 13, kivaColour("subdialog.title"), nullptr);

    drawRect(t, l.source, kivaColour("subdialog.field"), kivaColour("subdialog.field_outline"));
    const float sy = l.source.top + 3.f;
    const sf::Color head = kivaColour("editor.sync.head");
    drawText(tr("ui.editor.click.sync.source_label", "Source"), l.c[1], sy, 11, kivaColour("editor.sync.source_label"),
             nullptr);
    drawText(tr("ui.editor.click.sync.col.gesture", "mouse"), l.c[2], sy, 10, head, nullptr);
    drawText(tr("ui.editor.click.sync.col.win", "window"), l.c[3], sy, 10, head, nullptr);
    drawText(tr("ui.editor.click.sync.col.cmd", "cmd"), l.c[4], sy, 10, head, nullptr);
    const std::string& action = tr("ui.editor.click.sync.col.standard", "action");
    // Set against the right edge of its column, as drawClickBindingRow does with the action cells
    // below it; a title wider than the column starts at the column's left edge instead.
    drawText(action, l.c[5] + std::max(0.f, l.w[5] - measureTextWidth(action, 10, font)), sy, 10, head, nullptr);
    drawText(tr("ui.editor.click.sync.col.sound", "snd"), l.c[6], sy, 10, head, nullptr);
    // The source has no badges, so its first cell is empty.
    drawClickBindingRow(drawText, l, l.source.top + 24.f, 12, kivaColour("editor.sync.source_text"), "",
                        e.clickSyncSource, font);

    drawRect(t, l.list, kivaColour("editor.sync.list"), kivaColour("editor.sync.list_outline"));
    if (e.clickSyncCandidates.empty()) {
        drawText(tr("ui.editor.click.sync.no_candidates", "No candidates"), l.list.left + 10.f, l.list.top + 10.f, 12,
                 kivaColour("editor.sync.empty_text"), nullptr);
    } else {
        // Can be null while the dialog is open; the rows are then drawn without their binding
        // texts.
        KivaUiZoneDefinition* z = onOffZone(e);
        for (std::size_t r = 0; r < e.clickSyncCandidates.size(); ++r) {
            const KivaClickSyncCandidate& c = e.clickSyncCandidates[r];
            const float rowY = l.list.top + static_cast<float>(r) * l.pitch - e.clickSyncScroll.offset;
            // Skips rows that lie wholly above or below the list. With an offset of 30, row 0 runs
            // from -30 to -2 and is skipped, while row 1 starts at -2 and is drawn.
            if (rowY + l.pitch < l.list.top || rowY > l.list.top + l.list.height) continue;
            const bool selected = static_cast<int>(r) == e.clickSyncSelected;
            drawRect(t, {l.list.left + 2.f, rowY, l.list.width - 4.f, l.pitch - 2.f},
                     selected ? kivaColour("editor.sync.row_selected") : kivaColour("editor.sync.row"),
                     selected ? kivaColour("editor.sync.row_selected_outline") : kivaColour("editor.sync.row_outline"));
            drawRect(t, {l.c[0], rowY + 5.f, 16.f, 16.f},
                     c.alreadyEqual ? kivaColour("editor.sync.tick_equal") : kivaColour("editor.sync.tick"),
                     kivaColour("editor.sync.tick_outline"));
            if (selected && !c.alreadyEqual)
                drawText("v", l.c[0] + 3.f, rowY + 5.f, 12, kivaColour("editor.sync.tick_mark"), nullptr);
            const KivaUiClickBinding* b = z ? clickBindingAt(stateList(*z, !e.editingOnState), c.index) : nullptr;
            if (b)
                drawClickBindingRow(
                    drawText, l, rowY + 5.f, 11,
                    c.alreadyEqual ? kivaColour("editor.list_text_dim") : kivaColour("editor.sync.row_text"),
                    badgesOf(c), *b, font);
        }
    }

    const bool enabled = rememberEnabled(e);
    const sf::FloatRect box{l.remember.left, l.remember.top + 2.f, 16.f, 16.f};
    drawRect(t, box, enabled ? kivaColour("editor.sync.tick") : kivaColour("editor.sync.remember_off"),
             enabled ? kivaColour("editor.sync.tick_outline") : kivaColour("editor.sync.remember_off_outline"));
    if (enabled && e.clickSyncRemember)
        drawText("x", box.left + 3.f, box.top - 1.f, 13, kivaColour("editor.sync.remember_mark"), nullptr);
    drawText(tr("ui.editor.click.sync.remember", "Remember choice until save"), box.left + 22.f, l.remember.top + 2.f,
             12, enabled ? kivaColour("editor.sync.remember_text") : kivaColour("editor.text_off"), nullptr);

    if (e.clickSyncHasOld)
        drawEditorButton(t, drawText, l.undo, tr("ui.editor.click.sync.undo_edit", "Undo change"),
                         kivaColour("editor.clear_button"), true);
    drawEditorButton(t, drawText, l.create,
                     std::string(tr("ui.editor.click.sync.create_new", "Create new on")) + " " + otherState,
                     kivaColour("inspector.action"), true);
    // One area with two meanings: after an edit it keeps the change in this state only, otherwise
    // it just closes the dialog.
    if (e.clickSyncHasOld)
        drawEditorButton(t, drawText, l.withoutSync, tr("ui.editor.click.sync.without_sync", "Without sync"),
                         kivaColour("editor.sync.skip"), true);
    else
        drawEditorButton(t, drawText, l.withoutSync, tr("ui.common.cancel", "Cancel"), kivaColour("subdialog.cancel"),
                         true);
    // The greyed button still takes presses; pressUpdate makes the same rowSelectable test and
    // returns.
    if (l.update.width > 1.f)
        drawEditorButton(
            t, drawText, l.update, tr("ui.editor.click.sync.update_selected", "Update selected"),
            rowSelectable(e, e.clickSyncSelected) ? kivaColour("subdialog.ok") : kivaColour("editor.sync.apply_off"),
            true);
}

void drawDeleteMode(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const KivaDrawTextFn& drawText,
                    const sf::FloatRect& area, const sf::Font* font) {
    const KivaClickDeleteLayout l = layoutClickDeleteDialog(area);
    const float x = l.dialog.left, y = l.dialog.top;
    drawRect(t, l.dialog, kivaColour("subdialog.box"), kivaColour("subdialog.outline"));
    float ly = y + 14.f;
    // 452 is the 480 px dialog less the 14 px margin on both sides.
    for (const std::string& line : wrapTextLines(e.clickSyncMessage, 452.f, 12, font)) {
        // Text has to end 52 px above the bottom, clear of the buttons. Lines start at 14 and take
        // 16 each, so fifteen fit, ending at 254; a sixteenth would reach 270, past 268, and an
        // ellipsis takes its place.
        if (ly + 16.f > y + 320.f - 52.f) {
            drawText("\xE2\x80\xA6", x + 14.f, ly, 12, kivaColour("editor.sync.more_text"), nullptr);
            break;
        }
        drawText(line, x + 14.f, ly, 12, kivaColour("subdialog.title"), nullptr);
        ly += 16.f;
    }
    drawEditorButton(t, drawText, l.yes, tr("ui.common.yes", "Yes"), kivaColour("subdialog.ok"), true);
    drawEditorButton(t, drawText, l.no, tr("ui.common.no", "No"), kivaColour("subdialog.cancel"), true);
}

}  // namespace

// ---- Model ------------------------------------------------------------------

bool isSelectedZoneOnOff(KivaUiWindowSettingsEditor& e) { return onOffZone(e) != nullptr; }

// Called with the binding as it was and as it now is. An edit that clickBindingMatches sees as no
// change asks nothing, and a remembered choice is tried before the dialog so that the user is not
// asked again.
void offerClickActionSync(KivaUiWindowSettingsEditor& e, int index, const KivaUiClickBinding& before,
                          const KivaUiClickBinding& after) {
    if (!isSelectedZoneOnOff(e) || clickBindingMatches(before, after)) return;
    if (applyRememberedClickSync(e, index, after)) return;
    openClickSyncDialog(e, index, after, &before);
}

// Does nothing while a dialog is open, so the pending source is not replaced under the user. A
// null old means there was no edit to take back: the undo button is missing and Escape only
// closes.
void openClickSyncDialog(KivaUiWindowSettingsEditor& e, int index, const KivaUiClickBinding& source,
                         const KivaUiClickBinding* old) {
    if (!isSelectedZoneOnOff(e) || e.clickSyncOpen) return;
    e.clickSyncMode = KivaClickSyncMode::sync;
    e.clickSyncHasOld = old != nullptr;
    e.clickSyncSource = source;
    // Source and old are copied, so neither has to outlive this call.
    e.clickSyncOld = old ? *old : KivaUiClickBinding{};
    e.clickSyncSourceIndex = index;
    e.clickSyncTargetIndex = -1;
    e.clickSyncTarget = {};
    e.clickSyncMessage.clear();
    e.clickSyncRemember = false;
    e.clickSyncScroll = {};
    // Has to follow the assignment of clickSyncSourceIndex, which it reads to find the source's
    // link and to leave the source out when looking for mirrored bindings.
    collectClickSyncCandidates(e, source);
    e.clickSyncOpen = true;
}

// Fills the candidate list with those bindings of the other state that resemble the source in at
// least one way, best first, and preselects a row. A zone that is not a toggle leaves the list
// empty and nothing selected.
void collectClickSyncCandidates(KivaUiWindowSettingsEditor& e, const KivaUiClickBinding& source) {
    e.clickSyncCandidates.clear();
    e.clickSyncSelected = -1;
    KivaUiZoneDefinition* z = onOffZone(e);
    if (!z) return;
    // Position in the other list that is linked to the source; -1 matches no i below.
    int linked = -1;
    for (KivaClickSyncLink& l : e.clickSyncLinks)
        if (l.zone == e.selectedZone && sideOf(l, e.editingOnState) == e.clickSyncSourceIndex) {
            linked = sideOf(l, !e.editingOnState);
            break;
        }
    const KivaUiClickList& edited = stateList(*z, e.editingOnState);
    const KivaUiClickList& other = stateList(*z, !e.editingOnState);
    for (int i = 0; i < listSize(other); ++i) {
        const KivaUiClickBinding& b = other[static_cast<std::size_t>(i)];
        // A binding that matches a different one in the edited list is taken as that one's
        // partner. With {A, B} in both states and A just edited, the other state's B is left out,
        // since overwriting it would break its match with B.
        bool mirrorsAnother = false;
        for (int k = 0; k < listSize(edited) && !mirrorsAnother; ++k)
            mirrorsAnother = k != e.clickSyncSourceIndex && clickBindingMatches(b, edited[static_cast<std::size_t>(k)]);
        if (mirrorsAnother) continue;
        int flags = i == linked ? 1 : 0;
        // The source must name a window or command here; without that test two bindings with both
        // fields empty would pass as having the same target.
        if (hasActionTarget(source) && b.act.open_window == source.act.open_window &&
            b.act.client_cmd == source.act.client_cmd)
            flags |= 2;
        if (b.mouse == source.mouse && b.ctrl == source.ctrl && b.alt == source.alt && b.shift == source.shift)
            flags |= 4;
        // The standard action counts only when neither binding has a window or command, so it
        // never competes with the target test above.
        if (!hasActionTarget(source) && !hasActionTarget(b) && b.act.action == source.act.action) flags |= 8;
        // A candidate equal to the source stays in the list, marked as such, so the user sees why
        // it cannot be picked.
        if (flags != 0) e.clickSyncCandidates.push_back({i, flags, clickBindingMatches(source, b)});
    }
    std::stable_sort(e.clickSyncCandidates.begin(), e.clickSyncCandidates.end(),
                     [](const KivaClickSyncCandidate& a, const KivaClickSyncCandidate& b) {
                         const int ra = candidateRank(a.matchFlags), rb = candidateRank(b.matchFlags);
                         // Rank comes first and list position breaks ties: a linked binding at
                         // index 2 goes before one at index 0 that shares only the gesture.
                         return ra != rb ? ra < rb : a.index < b.index;
                     });
    // Preselects the best row that would really change. If all are already equal the selection
    // stays -1 and Update has no effect.
    for (std::size_t r = 0; r < e.clickSyncCandidates.size(); ++r)
        if (!e.clickSyncCandidates[r].alreadyEqual) {
            e.clickSyncSelected = static_cast<int>(r);
            break;
        }
}

// True means the edit has been dealt with and no dialog is needed; false makes
// offerClickActionSync open one.
bool applyRememberedClickSync(KivaUiWindowSettingsEditor& e, int index, const KivaUiClickBinding& value) {
    KivaUiZoneDefinition* z = onOffZone(e);
    if (!z || index < 0) return false;
    const auto it =
        std::find_if(e.clickSyncChoices.begin(), e.clickSyncChoices.end(), [&](const KivaClickSyncChoice& c) {
            return c.zone == e.selectedZone && c.onState == e.editingOnState && c.index == index;
        });
    if (it == e.clickSyncChoices.end()) return false;
    // The user chose to skip syncing, so nothing is written, yet the edit counts as dealt with.
    if (it->choice == 1) return true;
    if (it->choice != 2) return false;
    const int target = it->target;
    if (KivaUiClickBinding* b = clickBindingAt(stateList(*z, !e.editingOnState), target)) {
        *b = value;
        linkClickBindings(e, e.selectedZone, e.editingOnState, index, target);
        return true;
    }
    // The remembered target is no longer there. The choice is dropped and false returned, so the
    // user is asked afresh.
    forgetClickSyncChoice(e, e.selectedZone, e.editingOnState, index);
    return false;
}

// Asks only if the other state has a binding that matches the deleted one; the first such binding
// is the one offered. As elsewhere, a dialog that is already open is left as it is.
void offerClickDeleteSync(KivaUiWindowSettingsEditor& e, const KivaUiClickBinding& deleted) {
    KivaUiZoneDefinition* z = onOffZone(e);
    if (!z || e.clickSyncOpen) return;
    const KivaUiClickList& other = stateList(*z, !e.editingOnState);
    const auto it = std::find_if(other.begin(), other.end(),
                                 [&](const KivaUiClickBinding& b) { return clickBindingMatches(deleted, b); });
    if (it == other.end()) return;
    e.clickSyncMode = KivaClickSyncMode::remove;
    e.clickSyncHasOld = false;
    e.clickSyncSource = deleted;
    e.clickSyncOld = {};
    // Position and copy of the match are both kept. The source has no position any more, hence the
    // -1 below.
    e.clickSyncTargetIndex = static_cast<int>(it - other.begin());
    e.clickSyncSourceIndex = -1;
    e.clickSyncTarget = *it;
    const std::string otherState = clickSyncStateName(!e.editingOnState);  // copied: tr shares its buffer
    // Built once on opening; drawDeleteMode only wraps and draws it.
    e.clickSyncMessage = std::string(tr("ui.editor.click.sync.delete_intro", "Also delete matching action on")) + " " +
                         otherState + "?\n\n" + clickActionSummary(e.clickSyncTarget);
    e.clickSyncRemember = false;
    e.clickSyncCandidates.clear();
    e.clickSyncSelected = -1;
    e.clickSyncOpen = true;
}

// Moves a binding by step places and returns its new position, or the old one if the move is
// refused. A matching binding in the other state moves along where it can.
int moveEditedClickBinding(KivaUiWindowSettingsEditor& e, int index, int step) {
    KivaUiClickList* list = selectedZoneDef(e) && step != 0 ? editedClickList(e) : nullptr;
    // Both the start and the destination must lie inside the list, as both are indexed below.
    if (!list || index < 0 || index >= listSize(*list) || index + step < 0 || index + step >= listSize(*list))
        return index;
    // The mirror is looked up before the swap, while index still names the binding being moved.
    int mirror = -1;
    KivaUiClickList* other = nullptr;
    if (KivaUiZoneDefinition* z = onOffZone(e)) {
        other = &stateList(*z, !e.editingOnState);
        const KivaUiClickBinding& moved = (*list)[static_cast<std::size_t>(index)];
        const int n = listSize(*other);
        // The same position is tried first, so that among several matching bindings the one in the
        // same row moves; only then is the first match taken.
        if (index < n && clickBindingMatches((*other)[static_cast<std::size_t>(index)], moved)) {
            mirror = index;
        } else {
            const auto it = std::find_if(other->begin(), other->end(),
                                         [&](const KivaUiClickBinding& b) { return clickBindingMatches(b, moved); });
            if (it != other->end()) mirror = static_cast<int>(it - other->begin());
        }
        // A mirror that would leave its list stays put and only the edited list changes. With no
        // mirror, -1 plus a step of 1 is 0 and may pass this test, but mirror is then still -1 and
        // the check below skips it.
        if (mirror + step < 0 || mirror + step >= n) mirror = -1;
    }
    // Two entries trade places and those between them stay, so the index update below is a swap as
    // well, not a shift.
    std::swap((*list)[static_cast<std::size_t>(index)], (*list)[static_cast<std::size_t>(index + step)]);
    swapClickSyncIndices(e, e.selectedZone, e.editingOnState, index, index + step);
    if (mirror >= 0) {
        // other is set whenever mirror is not negative, since both are assigned in the toggle
        // branch above.
        std::swap((*other)[static_cast<std::size_t>(mirror)], (*other)[static_cast<std::size_t>(mirror + step)]);
        swapClickSyncIndices(e, e.selectedZone, !e.editingOnState, mirror, mirror + step);
    }
    // The selection follows the binding to its new place.
    e.editedClickIndex = index + step;
    return e.editedClickIndex;
}

// Holds at most one entry for a zone, state and index: an existing one is overwritten. Choice 0 or
// a negative index means there is nothing to remember and clears the entry instead.
void rememberClickSyncChoice(KivaUiWindowSettingsEditor& e, int zone, bool onState, int index, int choice, int target) {
    if (choice == 0 || index < 0) {
        forgetClickSyncChoice(e, zone, onState, index);
        return;
    }
    for (KivaClickSyncChoice& c : e.clickSyncChoices)
        if (c.zone == zone && c.onState == onState && c.index == index) {
            c.choice = choice;
            c.target = target;
            return;
        }
    e.clickSyncChoices.push_back({zone, onState, index, choice, target});
}

// Call it after entries a and b of one state's list trade places. A choice's index counts in its
// own state's list but its target in the opposite one. Swapping 1 and 2 in the on list therefore
// turns an on choice's index 1 into 2, and an off choice's target 2 into 1.
void swapClickSyncIndices(KivaUiWindowSettingsEditor& e, int zone, bool onState, int a, int b) {
    if (a < 0 || b < 0 || a == b) return;
    for (KivaClickSyncChoice& c : e.clickSyncChoices) {
        if (c.zone != zone) continue;
        if (c.onState == onState)
            swapIndex(c.index, a, b);
        else if (c.choice == 2)
            swapIndex(c.target, a, b);
    }
    // Only the side of the link that belongs to the changed list moves; the other index still
    // holds.
    for (KivaClickSyncLink& l : e.clickSyncLinks)
        if (l.zone == zone) swapIndex(sideOf(l, onState), a, b);
}

// Derives the links afresh from the working window, for all toggle zones and not just the selected
// one, and discards those held before.
void rebuildClickSyncLinks(KivaUiWindowSettingsEditor& e) {
    e.clickSyncLinks.clear();
    const auto& zones = e.workingWindow.zones;
    for (std::size_t zi = 0; zi < zones.size(); ++zi) {
        const KivaUiZoneDefinition& z = zones[zi];
        if (!zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) continue;
        const KivaUiClickList& on = z.on.clicks;
        const KivaUiClickList& off = z.off.clicks;
        // Marks what is already paired, so a binding belongs to at most one link within its zone.
        std::vector<bool> onLinked(on.size(), false), offLinked(off.size(), false);
        const auto pass = [&](bool strict) {
            for (std::size_t i = 0; i < on.size(); ++i) {
                if (onLinked[i]) continue;
                for (std::size_t j = 0; j < off.size(); ++j) {
                    if (offLinked[j] || !clickBindingMatches(on[i], off[j])) continue;
                    const KivaUiClickBinding &a = on[i], &b = off[j];
                    // The strict pass also wants the same button and modifiers.
                    if (strict && (a.mouse != b.mouse || a.ctrl != b.ctrl || a.alt != b.alt || a.shift != b.shift))
                        continue;
                    e.clickSyncLinks.push_back({static_cast<int>(zi), static_cast<int>(i), static_cast<int>(j)});
                    onLinked[i] = offLinked[j] = true;
                    break;
                }
            }
        };
        // Strict goes first so that a loose match cannot take a better partner. If on[0] matches
        // off[0] and off[1] but shares its gesture only with off[1], this pass links 0 to 1; the
        // second pass pairs what is left.
        pass(true);
        pass(false);
    }
}

// Links and choices name zones by position, so after zones are added, removed or reordered they
// could point at another zone. Links can be worked out again from the bindings; remembered choices
// cannot and are lost.
void forgetClickSyncOnZoneListChange(KivaUiWindowSettingsEditor& e) {
    closeClickSyncDialog(e);
    e.clickSyncChoices.clear();
    rebuildClickSyncLinks(e);
}

// ---- Texts ------------------------------------------------------------------

std::string clickModifiersText(const KivaUiClickBinding& b) {
    std::string s;
    const auto add = [&s](const char* m) {
        if (!s.empty()) s += "+";
        s += m;
    };
    if (b.ctrl) add("ctrl");
    if (b.alt) add("alt");
    if (b.shift) add("shift");
    // gestureText compares with this dash, so the two have to change together.
    return s.empty() ? "-" : s;
}

// One field a line, for the delete question. A repeating binding with 400 ms before the first
// repeat and 50 ms between repeats reads "repeat=1 (d=400, r=50)".
std::string clickActionSummary(const KivaUiClickBinding& b) {
    const auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    std::string repeat = "0";
    if (b.repeat_hold)
        repeat = "1 (d=" + std::to_string(b.repeat_initial_ms) + ", r=" + std::to_string(b.repeat_interval_ms) + ")";
    return "mouse=" + mouseButtonName(static_cast<int>(b.mouse)) + "\nmods=" + clickModifiersText(b) +
           "\nopen_window=" + orDash(b.act.open_window) + "\nclient_cmd=" + orDash(b.act.client_cmd) +
           "\naction=" + clickActionLabel(static_cast<int>(b.act.action)) +
           "\nclose_after=" + (b.act.close_after ? "1" : "0") + "\nrepeat=" + repeat +
           "\nsound=" + (b.click_sound ? "1" : "0") + "\nhotkey=" + orDash(b.hotkey);
}

// Shortens from the front and keeps the end of the text. The half pixel allowed in the comparisons
// keeps rounding from cutting a text that just fits.
std::string fitTextTail(std::string_view text, float width, unsigned size, const sf::Font* font) {
    if (width <= 0.f) return {};
    if (measureTextWidth(text, size, font) <= width + 0.5f) return std::string(text);
    const float dots = measureTextWidth("...", size, font);
    // No room for anything beside the dots, so they are returned alone even if they are wider than
    // the column.
    if (width <= dots) return "...";
    const std::string s(text);
    std::size_t from = 0;
    // Drops one character at a time from the front, moving by UTF-8 boundaries so that none is
    // split. With a width of 60 and dots of 9, it stops at the first tail no wider than 51.5. If
    // none fits, from reaches the end and only the dots remain.
    while (from < s.size()) {
        from = utf8NextBoundary(s, from);
        if (measureTextWidth(std::string_view(s).substr(from), size, font) <= width - dots + 0.5f) break;
    }
    return "..." + s.substr(from);
}

// ---- Dialog -----------------------------------------------------------------

KivaClickSyncLayout layoutClickSyncDialog(const sf::FloatRect& area, bool hasOld, bool, int count) {
    // Areas not assigned below stay empty, and that is how callers can tell that undo or update is
    // absent.
    KivaClickSyncLayout l;
    const float h = hasOld ? 470.f : 440.f;
    // Centred in the area: 1000 px of width leave (1000 - 768) / 2 = 116 on each side.
    l.dialog = {area.left + (area.width - 768.f) / 2.f, area.top + (area.height - h) / 2.f, 768.f, h};
    const float x0 = l.dialog.left + 14.f, y0 = l.dialog.top;
    l.source = {x0, y0 + 42.f, 740.f, 48.f};
    l.list = {x0, y0 + 98.f, 740.f, 168.f};
    l.remember = {x0, y0 + 276.f, 740.f, 22.f};
    const bool any = count > 0;
    if (hasOld) {
        l.undo = {x0, y0 + 310.f, 366.f, 26.f};
        l.create = {x0 + 374.f, y0 + 310.f, 366.f, 26.f};
        if (any) {
            l.withoutSync = {x0, y0 + 344.f, 366.f, 26.f};
            l.update = {x0 + 374.f, y0 + 344.f, 366.f, 26.f};
        } else {
            l.withoutSync = {x0, y0 + 344.f, 740.f, 26.f};
        }
    } else {
        l.create = {x0, y0 + 310.f, 366.f, 26.f};
        l.withoutSync = {x0 + 374.f, y0 + 310.f, 366.f, 26.f};
        if (any) l.update = {x0, y0 + 344.f, 740.f, 26.f};
    }
    l.pitch = 28.f;
    // At least one row high, so an empty list still has a content height.
    l.contentHeight = l.pitch * static_cast<float>(std::max(1, count));
    // 740 less 16 for the side margins and 98 for the fixed parts, which are 28 from tick to first
    // text, 34 of gaps and 36 for the last column. The remaining 626 is shared out by fractions
    // that add up to 1, and the last column ends at 732, 8 short of the edge.
    const float span = std::max(740.f - 16.f - 98.f, 40.f);
    l.w = {0.f, 0.16f * span, 0.12f * span, 0.24f * span, 0.28f * span, 0.2f * span, 36.f};
    l.c[0] = x0 + 8.f;
    l.c[1] = x0 + 36.f;
    l.c[2] = l.c[1] + l.w[1] + 6.f;
    l.c[3] = l.c[2] + l.w[2] + 6.f;
    l.c[4] = l.c[3] + l.w[3] + 6.f;
    l.c[5] = l.c[4] + l.w[4] + 10.f;
    l.c[6] = l.c[5] + l.w[5] + 6.f;
    return l;
}

// The two buttons are 12 px apart and end at 384 + 72 = 456, leaving 24 px to the right edge.
KivaClickDeleteLayout layoutClickDeleteDialog(const sf::FloatRect& area) {
    const float x = area.left + (area.width - 480.f) / 2.f, y = area.top + (area.height - 320.f) / 2.f;
    return {{x, y, 480.f, 320.f}, {x + 300.f, y + 280.f, 72.f, 26.f}, {x + 384.f, y + 280.f, 72.f, 26.f}};
}

// Text that fits is placed left or, with flushRight, right. Longer text is cut from the front and
// set against the right edge whatever flushRight says.
void drawSyncTableCell(const KivaDrawTextFn& drawText, float x, float width, float y, unsigned size, sf::Color colour,
                       std::string_view text, const sf::Font* font, bool flushRight) {
    if (width <= 1.f || !drawText) return;
    const float w = measureTextWidth(text, size, font);
    if (w <= width + 0.5f) {
        drawText(text, flushRight ? x + std::max(0.f, width - w) : x, y, size, colour, nullptr);
        return;
    }
    const std::string tail = fitTextTail(text, width, size, font);
    drawText(tail, x + std::max(0.f, width - measureTextWidth(tail, size, font)), y, size, colour, nullptr);
}

// Fills columns 1 to 6 and leaves column 0, the tick, to the caller. The source row and the
// candidate rows share it, which keeps their columns aligned.
void drawClickBindingRow(const KivaDrawTextFn& drawText, const KivaClickSyncLayout& l, float y, unsigned size,
                         sf::Color colour, std::string_view firstCell, const KivaUiClickBinding& b,
                         const sf::Font* font) {
    drawSyncTableCell(drawText, l.c[1], l.w[1], y, size, colour, firstCell, font, false);
    drawSyncTableCell(drawText, l.c[2], l.w[2], y, size, colour, gestureText(b), font, false);
    // The conditional makes a temporary string that lives until the call returns, so the view
    // passed on stays valid.
    drawSyncTableCell(drawText, l.c[3], l.w[3], y, size, colour, b.act.open_window.empty() ? "-" : b.act.open_window,
                      font, false);
    drawSyncTableCell(drawText, l.c[4], l.w[4], y, size, colour, commandCell(b.act.client_cmd), font, false);
    drawSyncTableCell(drawText, l.c[5], l.w[5], y, size, colour, clickActionLabel(static_cast<int>(b.act.action)), font,
                      true);
    drawSyncTableCell(drawText, l.c[6], l.w[6], y, size, colour, b.click_sound ? "1" : "0", font, false);
}

void drawClickSyncDialog(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const KivaDrawTextFn& drawText,
                         const sf::FloatRect& area, const sf::Font* font) {
    if (!e.clickSyncOpen || !drawText) return;
    if (e.clickSyncMode == KivaClickSyncMode::remove)
        drawDeleteMode(e, t, drawText, area, font);
    else
        drawSyncMode(e, t, drawText, area, font);
}

// While the dialog is open this returns true for any event, including ones it does nothing with;
// false means it is closed.
bool handleClickSyncDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, float mouseX, float mouseY,
                                const sf::FloatRect& area) {
    if (!e.clickSyncOpen) return false;
    const sf::Vector2f p(mouseX, mouseY);
    const bool leftPress = event.kind == KivaInputKind::MouseButtonPressed && event.button == sf::Mouse::Left;
    const bool key = event.kind == KivaInputKind::KeyPressed;
    if (e.clickSyncMode == KivaClickSyncMode::remove) {
        // Laid out anew from the area for each event, with nothing kept from drawing.
        const KivaClickDeleteLayout l = layoutClickDeleteDialog(area);
        if ((key && event.key == sf::Keyboard::Enter) || (leftPress && l.yes.contains(p)))
            confirmClickDeleteSync(e, true);
        else if ((key && event.key == sf::Keyboard::Escape) || (leftPress && l.no.contains(p)))
            closeClickSyncDialog(e);
        return true;
    }
    const KivaClickSyncLayout l = layoutFor(e, area);
    if (event.kind == KivaInputKind::MouseWheel) {
        if (l.list.contains(p)) scrollRangeByWheel(e.clickSyncScroll, event.wheelDelta, l.pitch);
    } else if (key && event.key == sf::Keyboard::Escape) {
        // Escape takes the edit back, as the undo button does; keeping the edit without syncing
        // needs a press on that button.
        if (e.clickSyncHasOld)
            undoClickSyncChange(e);
        else
            closeClickSyncDialog(e);
    } else if (leftPress) {
        pressSyncMode(e, l, p);
    }
    return true;
}
