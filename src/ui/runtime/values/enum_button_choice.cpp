/*
 * Carries a value choice from opening a drop-down or picker to storing the result. The openers
 * build the rows and record key, window and zone in the shared choice; the event handlers turn
 * clicks and keys into a value, and applyPendingValueChoice stores it and runs the follow-up work,
 * such as saving or clearing caches. Applying needs the recorded key, so it has to come before
 * clearPendingValueChoice. Rows map to values by position in the list, and by the number written
 * as text in the picker.
 */
#include "ui/runtime/values/enum_button_choice.hpp"

#include "base/localisation.hpp"
#include "base/settings_files.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "world/item_graphics.hpp"
#include "world/texture_store.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <charconv>

namespace {

constexpr int kEnumListRows = 12;

void saveChoiceSettings(const KivaUiPendingValueChoice& choice) {
    // saveSettings reports a failed write on the error stream itself.
    if (!choice.settingsRoot.empty()) saveSettings(choice.settingsRoot);
}

// Mouse events carry their own point; the rest use the last known pointer.
sf::Vector2f choicePointer(const KivaInputEvent& event, const KivaUiPendingValueChoice& choice) {
    if (event.kind == KivaInputKind::MouseMoved || event.kind == KivaInputKind::MouseButtonPressed ||
        event.kind == KivaInputKind::MouseButtonReleased)
        return {static_cast<float>(event.x), static_cast<float>(event.y)};
    return {choice.pointerX, choice.pointerY};
}

// Writes value only on success; a row outside the list, such as -1, leaves it untouched.
bool rowValue(const KivaUiPendingValueChoice& choice, int row, int& value) {
    if (row < 0 || static_cast<std::size_t>(row) >= choice.values.size()) return false;
    value = choice.values[static_cast<std::size_t>(row)];
    return true;
}

// The order matters: applying reads the key that the last call wipes. A row without a value stores
// nothing but still closes the list and ends the choice.
void chooseRow(KivaUiPendingValueChoice& choice, int row) {
    int value = 0;
    if (rowValue(choice, row, value)) applyPendingValueChoice(choice, value, true);
    if (choice.list) closeListBox(*choice.list);
    clearPendingValueChoice(choice);
}

const KivaUiEditableOwners& editableOwnersOf(const KivaUiPendingValueChoice& choice) {
    // Static, because the function returns a reference that must outlive the call.
    static const KivaUiEditableOwners kNoOwners;
    return choice.editableOwners ? *choice.editableOwners : kNoOwners;
}

const KivaUiButtonEnumOwners& buttonEnumOwnersOf(const KivaUiPendingValueChoice& choice) {
    static const KivaUiButtonEnumOwners kNoOwners;
    return choice.buttonEnumOwners ? *choice.buttonEnumOwners : kNoOwners;
}

// A state's localised text, else its name.
std::string stateName(const KivaUiEnumState& state) {
    std::string text = localizedText(state.style.label_texts);
    return text.empty() ? state.style.label : text;
}

// The number itself is the last resort, so a drop-down row is not left blank.
std::string stateLabel(const KivaUiEnumState& state) {
    std::string text = stateName(state);
    return text.empty() ? std::to_string(state.value) : text;
}

// The label of the key's option with that value; empty when it has none.
std::string optionLabelOf(const std::vector<KivaUiEnumOption>& options, int value) {
    const auto at = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.value == value; });
    return at == options.end() ? std::string() : at->labelEn;
}

}  // namespace

void applyPendingValueChoice(KivaUiPendingValueChoice& choice, int value, bool notify) {
    if (choice.key.empty() || (!choice.list && !choice.picker)) return;
    if (choice.isNumberKey) {
        // Read before the store, since the commit callback is told the previous value; an
        // unreadable number counts as 0.
        const int oldValue =
            getEditableNumber(editableOwnersOf(choice), choice.key, choice.dropGoldAmount, choice.playerGold)
                .value_or(0);
        if (setEditableNumber(editableOwnersOf(choice), choice.key, value, choice.dropGoldAmount, choice.playerGold) &&
            choice.onNumberCommitted)
            choice.onNumberCommitted(choice.key, oldValue);
        // This does not depend on the store having succeeded. Arrow-key steps pass notify as false
        // and so skip it.
        if (notify && choice.onValueChosen) choice.onValueChosen(choice.windowName, choice.zoneName, choice.key);
        return;
    }
    // A refused store, such as target_scheme without a setter, ends here: no cache is dropped and
    // nothing is saved.
    if (!setButtonEnumValue(buttonEnumOwnersOf(choice), choice.key, value)) return;
    switch (buttonEnumEffect(choice.key)) {
        case 2:
            // Both item caches go, so that sprites made with the old spill mode are not reused;
            // the texture store is optional, the trim cache is not tied to it.
            if (choice.itemTextures) clearItemTextureCache(*choice.itemTextures);
            clearItemTrimCache();
            saveChoiceSettings(choice);
            break;
        case 3:
            // The callback takes the place of the save: when it is set, nothing is written here,
            // so any saving is up to the callback.
            if (choice.onUiScaleChanged)
                choice.onUiScaleChanged();
            else
                saveChoiceSettings(choice);
            break;
        case 1:
            saveChoiceSettings(choice);
            break;
        default:
            break;
    }
}

// Resets only what the choice is for. The widgets, owners, callbacks and the values vector stay;
// the next opening replaces the values.
void clearPendingValueChoice(KivaUiPendingValueChoice& choice) {
    choice.key.clear();
    choice.windowName.clear();
    choice.zoneName.clear();
    choice.isNumberKey = false;
}

bool handlePendingChoiceArrowKeys(const KivaInputEvent& event, KivaUiPendingValueChoice& choice) {
    if (choice.key.empty() || !choice.list || choice.list->open || !choice.list->focused) return false;
    if (event.kind != KivaInputKind::KeyPressed || (event.key != sf::Keyboard::Up && event.key != sf::Keyboard::Down))
        return false;
    const int n = static_cast<int>(choice.values.size());
    if (n > 0) {
        // The selection may not fit the values, so it is brought into range first: 5 with three
        // values becomes 2, and -1 becomes 0.
        int index = std::clamp(choice.list->selected, 0, n - 1);
        if (stepListBoxSelection(*choice.list, n, event.key == sf::Keyboard::Up ? -1 : 1, index))
            applyPendingValueChoice(choice, choice.values[static_cast<std::size_t>(index)], false);
    }
    // The key press is consumed even when no step was possible, so Up and Down do not reach
    // anything else while the list has the focus.
    return true;
}

int handlePendingChoiceListEvent(const KivaInputEvent& event, KivaUiPendingValueChoice& choice) {
    if (!choice.list || !choice.list->open) return 0;
    KivaListBox& list = *choice.list;
    const sf::Vector2f p = choicePointer(event, choice);
    if (event.kind == KivaInputKind::MouseButtonPressed) {
        // Other mouse buttons are swallowed while the list is open, without closing it.
        if (event.button != sf::Mouse::Left) return 1;
        const KivaListBoxHit hit = hitTestListBox(list, p.x, p.y);
        switch (hit.code) {
            case 4:
                chooseRow(choice, hit.row);
                return 1;
            case 1:
                // Dropping the focus as well stops later arrow keys from changing the value. Of
                // all the paths here only this one returns 2, which lets the press travel on.
                closeListBox(list);
                list.focused = false;
                clearPendingValueChoice(choice);
                return 2;
            case 2:
                // Unlike the case above, the key is kept, so handlePendingChoiceArrowKeys can go
                // on changing the value if the list still has the focus.
                closeListBox(list);
                return 1;
            default:
                return 1;
        }
    }
    if (event.kind == KivaInputKind::MouseMoved) {
        hoverListBox(list, p.x, p.y);
        return 1;
    }
    const KivaListBoxHit hit = handleListBoxEvent(list, event, p.x, p.y);
    // The row is checked here as well because chooseRow ends the choice even for a row without a
    // value; a bad row should leave the list open instead.
    if (hit.code == 4 && hit.row >= 0 && static_cast<std::size_t>(hit.row) < choice.values.size()) {
        chooseRow(choice, hit.row);
    } else if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        closeListBox(list);
        clearPendingValueChoice(choice);
    }
    // Whatever the event was, an open list consumes it, including the key that has just closed it.
    return 1;
}

bool handlePendingChoicePickerEvent(const KivaInputEvent& event, KivaUiPendingValueChoice& choice) {
    if (!choice.picker || !choice.picker->open) return false;
    KivaRefPicker& picker = *choice.picker;
    const sf::Vector2f p = choicePointer(event, choice);
    const sf::FloatRect screen(0.f, 0.f, static_cast<float>(choice.screenWidth),
                               static_cast<float>(choice.screenHeight));
    handleRefPickerEvent(picker, event, p.x, p.y, screen, choice.font);
    // Still open means nothing has been decided yet; the event is consumed and the choice stays
    // pending.
    if (picker.open) return true;
    if (picker.result == 1) {
        const std::string& text = picker.resultKey;
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "12" is applied as 12, while "12x" or an empty key
        // stores nothing.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
            applyPendingValueChoice(choice, value, true);
    }
    // Reached after a pick and after a dismissal alike, so a closed picker leaves no pending key
    // behind.
    clearPendingValueChoice(choice);
    return true;
}

bool handleRefPickerField(const KivaInputEvent& event, KivaUiPendingValueChoice& choice) {
    return handlePendingChoicePickerEvent(event, choice);
}

bool handleEnumListKeys(const KivaInputEvent& event, KivaUiPendingValueChoice& choice) {
    return handlePendingChoiceArrowKeys(event, choice);
}

bool handleEnumListPress(const KivaInputEvent& event, KivaUiPendingValueChoice& choice) {
    // Result 2 turns into false here, so a press outside closes the list and still reaches what
    // lies beneath.
    return handlePendingChoiceListEvent(event, choice) == 1;
}

bool isValueChoicePopupOpen(const KivaUiPendingValueChoice& choice) {
    return (choice.list && choice.list->open) || (choice.picker && choice.picker->open);
}

namespace {

// Whom the opened list or picker chooses for.
void beginChoice(KivaUiPendingValueChoice& choice, const KivaUiWindowDefinition& window,
                 const KivaUiZoneDefinition& zone, bool numberKey) {
    // The key is what later routes the store, and isNumberKey decides whether it goes to the
    // editable numbers or to the enum settings.
    choice.key = zone.entity_id;
    choice.isNumberKey = numberKey;
    choice.windowName = window.system_name;
    choice.zoneName = zone.system_name;
}

// The drop-down under the zone, the entry of the current value selected.
bool openChoiceList(KivaUiPendingValueChoice& choice, const sf::FloatRect& zoneRect, std::vector<int> values,
                    const std::vector<std::string>& labels, int current) {
    if (!choice.list) return false;
    const auto at = std::find(values.begin(), values.end(), current);
    // Worked out before the vector is moved away. A current value that is not listed selects the
    // first row.
    const int selected = at == values.end() ? 0 : static_cast<int>(at - values.begin());
    choice.values = std::move(values);
    openListBox(*choice.list, zoneRect, labels, selected, static_cast<float>(choice.screenHeight), kEnumListRows);
    return choice.list->open;
}

// The reference picker over the screen, with the value column first.
bool openChoicePicker(KivaUiPendingValueChoice& choice, std::vector<int> values, std::vector<std::string> columns,
                      std::vector<KivaRefPickerRow> rows, int current) {
    if (!choice.picker) return false;
    KivaRefPickerRequest request;
    // Kept in a local so that the pointer taken from it stays valid until openRefPicker has
    // returned.
    const std::string title = tr("game.enum.picker.title", "Select value");
    request.title = title.c_str();
    request.columnTitles = std::move(columns);
    request.rows = std::move(rows);
    // Written the same way as the row keys, so a current value of 2 matches the row whose key is
    // "2".
    const std::string currentKey = std::to_string(current);
    request.currentKey = currentKey;
    choice.values = std::move(values);
    const sf::FloatRect screen(0.f, 0.f, static_cast<float>(choice.screenWidth),
                               static_cast<float>(choice.screenHeight));
    openRefPicker(*choice.picker, screen, request);
    return choice.picker->open;
}

}  // namespace

bool openButtonEnumChoice(KivaUiPendingValueChoice& choice, const KivaUiWindowDefinition& window,
                          const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect) {
    if (!isButtonEnumKey(zone.entity_id)) return false;
    // An unreadable setting is treated as 0, which only affects the row marked as current.
    const int current = buttonEnumValue(buttonEnumOwnersOf(choice), zone.entity_id).value_or(0);
    const std::vector<KivaUiEnumOption> options = buttonEnumOptions(zone.entity_id);
    // The zone's own states come first; the key's options stand in without them.
    std::vector<int> values;
    std::vector<std::string> labels;
    std::vector<KivaRefPickerRow> rows;
    if (!zone.enum_states.empty()) {
        for (const auto& state : zone.enum_states) {
            const std::string value = std::to_string(state.value);
            values.push_back(state.value);
            labels.push_back(stateLabel(state));
            // The cells follow the column titles passed below: value, description, name. The
            // description comes from the key's option with the same value and is blank if there is
            // none.
            rows.push_back({value, {value, optionLabelOf(options, state.value), stateName(state)}});
        }
    } else {
        for (const auto& option : options) {
            const std::string value = std::to_string(option.value);
            values.push_back(option.value);
            // The drop-down shows one text per row, so the number fills in for a missing label;
            // the picker needs no such help, having a value column.
            labels.push_back(option.labelEn.empty() ? value : option.labelEn);
            rows.push_back({value, {value, option.labelEn, option.name}});
        }
    }
    // Comes before beginChoice, so a zone with nothing to offer does not overwrite a choice
    // already recorded.
    if (values.empty()) return false;
    beginChoice(choice, window, zone, false);
    if (zone.enum_display == 1) return openChoiceList(choice, zoneRect, std::move(values), labels, current);
    return openChoicePicker(choice, std::move(values),
                            {tr("ui.ref_picker.col.value", "value"), tr("ui.ref_picker.col.description", "description"),
                             tr("ui.ref_picker.col.name", "name")},
                            std::move(rows), current);
}

bool openNumberValueChoice(KivaUiPendingValueChoice& choice, const KivaUiWindowDefinition& window,
                           const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, std::vector<int> values,
                           const std::vector<std::string>& labels, int current) {
    // Labels are matched to values by index, so unequal lengths are refused before anything is
    // recorded.
    if (values.empty() || labels.size() != values.size()) return false;
    beginChoice(choice, window, zone, true);
    const int limit = zone.entity_value_dropdown_to_ref_at;
    // A limit of 0 or less means no limit. With a limit of 10, ten values still open the drop-down
    // and eleven go to the picker; any edit mode other than 1 goes to the picker too.
    if (zone.entity_value_edit_mode == 1 && (limit <= 0 || static_cast<int>(values.size()) <= limit))
        return openChoiceList(choice, zoneRect, std::move(values), labels, current);
    // Built while values is still intact, as the call below moves it away.
    std::vector<KivaRefPickerRow> rows;
    for (std::size_t i = 0; i < values.size(); ++i)
        rows.push_back({std::to_string(values[i]), {std::to_string(values[i]), labels[i]}});
    return openChoicePicker(choice, std::move(values),
                            {tr("ui.ref_picker.col.value", "value"), tr("ui.ref_picker.col.name", "name")},
                            std::move(rows), current);
}
