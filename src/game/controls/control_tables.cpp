/*
 * Builds the columns and rows of the hotkey table and the gesture table, and reads or writes a
 * single cell named by its row key and column key. The row builders set those keys: "win." plus a
 * system name for a window, the plain id for an action or step, and a gesture id with an optional
 * profession prefix. The cell functions take the same strings apart again to find where a
 * combination lives, so a change to a key's form must be made on both sides. Window, action and
 * gesture edits are stored in the controls, while harvest keys go through the registry to their
 * owner.
 */
#include "game/controls/control_tables.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/key_combo.hpp"
#include "game/controls/mouse_gestures.hpp"

#include <string>
#include <utility>

namespace {

// The value of getTargetScheme under which gesture cells are shown undimmed and can be edited.
constexpr int kCustom = 2;

KivaUiTableColumn column(const char* key, const char* titleKey, const char* title, float width) {
    return {tr(titleKey, title), width, KivaUiTableCellKind::text, key, false, {}};
}

KivaUiTableCell cell(std::string text, bool dim = false) {
    KivaUiTableCell c;
    c.text = std::move(text);
    c.dimmed = dim;
    return c;
}

KivaUiTableRow row(std::string key, std::vector<KivaUiTableCell> cells) {
    KivaUiTableRow r;
    r.key = std::move(key);
    r.cells = std::move(cells);
    return r;
}

// A binding as the table shows it.
KivaUiTableCell keyCell(const KivaControlBindings& controls, std::string_view id, bool combat) {
    return cell(comboDisplayText(currentHotkeyCombo(controls, id, combat)));
}

// At least one character must follow the prefix, so substr(4) on an accepted row is never empty.
bool isWindowRow(const std::string& row) { return row.size() >= 5 && row.starts_with("win."); }

bool isActionOrStep(std::string_view id) {
    for (const KivaKeyboardAction& a : keyboardActions())
        if (a.id == id) return true;
    for (const KivaStepAction& s : stepActions())
        if (s.id == id) return true;
    return false;
}

}  // namespace

// The cell functions compare these column keys literally. "combat" exists in both tables, so there
// the row key has to tell an action from a gesture.
std::vector<KivaUiTableColumn> hotkeyTableColumns() {
    return {column("action", "game.controls.col.action", "Действие", 180.f),
            column("key", "game.controls.col.key", "Клавиша", 120.f),
            column("combat", "game.controls.col.combat", "В бою", 80.f),
            column("group", "game.controls.col.group", "Группа", 100.f)};
}

std::vector<KivaUiTableColumn> gestureTableColumns() {
    return {column("action", "game.controls.col.action", "Действие", 180.f),
            column("profession", "game.controls.col.profession", "Профессия", 120.f),
            column("slot1", "game.controls.col.slot1", "Слот 1", 140.f),
            column("slot2", "game.controls.col.slot2", "Слот 2", 140.f),
            column("combat", "game.controls.col.combat", "Боевой", 140.f)};
}

std::vector<KivaUiTableRow> hotkeyTableRows(KivaControlBindings& controls,
                                            const std::vector<KivaUiWindowDefinition>* windows) {
    // A null list keeps the definitions the controls already have, and window rows are still built
    // from those.
    if (windows) setControlsWindowDefinitions(controls, windows);
    std::vector<KivaUiTableRow> rows;
    for (const KivaStepAction& s : stepActions())
        rows.push_back(
            row(std::string(s.id), {cell(controlLabel(s.id)), keyCell(controls, s.id, false),
                                    keyCell(controls, s.id, true), cell(tr("game.controls.group.move", "Движение"))}));
    for (const KivaKeyboardAction& a : keyboardActions())
        rows.push_back(row(std::string(a.id), {cell(controlLabel(a.id)), keyCell(controls, a.id, false),
                                               keyCell(controls, a.id, true), cell(controlGroupLabel(a.id))}));
    if (!controls.windowDefinitions) return rows;
    for (const KivaUiWindowDefinition& w : *controls.windowDefinitions) {
        if (w.archived || w.system_name.empty()) continue;
        const std::string key = "win." + w.system_name;
        // Tests for the presence of an override, not for its text. A window without a default
        // whose hotkey was cleared has an empty entry, so it stays in the table and can be bound
        // again; one with neither entry nor default gets no row.
        if (!controls.hotkeys.count(key) && w.default_hotkey.empty()) continue;
        rows.push_back(row(key, {cell(windowLabel(w)), cell(comboDisplayText(windowHotkey(controls, w))),
                                 cell({}, true), cell(tr("game.controls.group.windows", "Окна"))}));
    }
    return rows;
}

std::vector<KivaUiTableRow> gestureTableRows(const KivaControlBindings& controls) {
    std::vector<KivaUiTableRow> rows;
    // Under any other scheme there is a single set of rows, dimmed and without a profession text.
    const bool custom = getTargetScheme(controls) == kCustom;
    auto add = [&](const std::string& profession, const std::string& professionText, const std::string& prefix,
                   bool dim) {
        for (const KivaMouseGesture& g : mouseGestures()) {
            std::vector<KivaUiTableCell> cells{cell(gestureLabel(g)), cell(professionText, dim)};
            for (std::string_view slot : {"1", "2", "combat"})
                cells.push_back(cell(comboDisplayText(gestureBindingCombo(controls, profession, g, slot)), dim));
            // The prefix makes rows unique when professions are listed apart: "mage." and "walk"
            // give "mage.walk", while the shared set uses plain "walk".
            rows.push_back(row(prefix + std::string(g.id), std::move(cells)));
        }
    };
    if (custom && getTargetPerProfession()) {
        for (std::string_view name : gestureProfessions()) {
            const std::string profession(name);
            add(profession, tr("entity.profession." + profession, name), profession + ".", false);
        }
    } else {
        add("shared", custom ? tr("game.controls.profession.shared", "Общая") : std::string(), "", !custom);
    }
    return rows;
}

// Window rows allow only the key column. Actions and steps allow key and combat; a row that is
// neither goes on to the gesture test, which also needs the custom scheme and a column that maps
// to a slot.
bool isEditableBindingCell(const KivaControlBindings& controls, const std::string& row, const std::string& column) {
    if (isWindowRow(row)) return column == "key";
    if (column == "key" || column == "combat") {
        if (isActionOrStep(row)) return true;
    }
    std::string profession, gesture;
    return parseGestureRowKey(controls, row, profession, gesture) && getTargetScheme(controls) == kCustom &&
           !gestureSlotOfColumn(column).empty();
}

std::string bindingCellCombo(const KivaControlBindings& controls, const std::string& row, const std::string& column) {
    if (isWindowRow(row)) {
        if (column != "key") return {};
        // The definition is looked up first because only it knows the default hotkey. If no
        // definition has that name, a stored override is still returned, otherwise an empty
        // string.
        if (controls.windowDefinitions)
            for (const KivaUiWindowDefinition& w : *controls.windowDefinitions)
                if (w.system_name == row.substr(4)) return windowHotkey(controls, w);
        auto it = controls.hotkeys.find(row);
        return it != controls.hotkeys.end() ? it->second : std::string();
    }
    if (column == "key") return currentHotkeyCombo(controls, row, false);
    // A gesture row also has a combat column, so only known actions and steps are answered here; a
    // gesture falls through to the slot lookup.
    if (column == "combat" && isActionOrStep(row)) return currentHotkeyCombo(controls, row, true);
    const std::string slot = gestureSlotOfColumn(column);
    std::string profession, gesture;
    if (slot.empty() || !parseGestureRowKey(controls, row, profession, gesture)) return {};
    // The lookup result is dereferenced without a test, relying on parseGestureRowKey having
    // accepted the gesture just above.
    return gestureBindingCombo(controls, profession, *findGesture(gesture), slot);
}

void setBindingCell(KivaControlBindings& controls, const std::string& row, const std::string& column,
                    const std::string& combo) {
    if (isWindowRow(row) && column == "key") {
        // An empty combination is stored, not erased. windowHotkey then finds the entry and
        // returns empty, where a missing entry would bring the default back.
        controls.hotkeys[row] = combo;
        notifyBindingsChanged(controls);
        return;
    }
    // The normal key of a harvest action belongs to the registry entry's owner, so it is set
    // through that entry's assign and controls.hotkeys stays untouched. Its combat key takes the
    // ordinary path below.
    if (const int harvest = harvestActionIndex(row); harvest >= 0 && column == "key") {
        assignExternalHotkey(controls.registry, harvestOwnerKey(harvest), combo);
        return;
    }
    if (column == "key" || (column == "combat" && isActionOrStep(row))) {
        // Both keys of an action share one map: row "sit" is stored under "sit" for the key column
        // and under "sit.combat" for the combat column.
        controls.hotkeys[column == "combat" ? row + ".combat" : row] = combo;
        registerDefaultHotkeyBindings(controls);
        notifyBindingsChanged(controls);
        return;
    }
    const std::string slot = gestureSlotOfColumn(column);
    std::string profession, gesture;
    // The scheme is checked here as well as in isEditableBindingCell, so a gesture write outside
    // the custom scheme changes nothing and sends no notification.
    if (slot.empty() || !parseGestureRowKey(controls, row, profession, gesture) || getTargetScheme(controls) != kCustom)
        return;
    controls.gestures[gestureBindingKey(profession, gesture, slot)] = combo;
    notifyBindingsChanged(controls);
}

std::string windowHotkey(const KivaControlBindings& controls, const KivaUiWindowDefinition& window) {
    // Presence decides, not content: an entry holding an empty string means unbound and wins over
    // the default.
    if (auto it = controls.hotkeys.find("win." + window.system_name); it != controls.hotkeys.end()) return it->second;
    return window.default_hotkey;
}
