#include "tools/ui_editor/inspector/ref_picker_setups.hpp"

#include "base/localisation.hpp"
#include "tools/ui_editor/client_command_catalogue.hpp"
#include "tools/ui_editor/editor_callbacks.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/button_enum_options.hpp"
#include "world/item_catalog.hpp"

#include <algorithm>
#include <string>

namespace {

using E = KivaUiWindowSettingsEditor;
using Z = KivaUiZoneDefinition;
using Kind = KivaUiZoneKind;

constexpr int kZoneKindCount = 51;

struct PickerText {
    const char* key;
    const char* fallback;
};

void sortByKey(std::vector<KivaRefPickerRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const KivaRefPickerRow& a, const KivaRefPickerRow& b) { return a.key < b.key; });
}

std::vector<std::string> columns(std::initializer_list<PickerText> texts) {
    std::vector<std::string> out;
    for (const PickerText& t : texts) out.push_back(tr(t.key, t.fallback));
    return out;
}

std::vector<std::string> keyColumns() {
    return columns({{"ui.ref_picker.col.code", "код"},
                    {"ui.ref_picker.col.name", "название"},
                    {"ui.ref_picker.col.description", "описание"}});
}

std::vector<std::string> commandColumns() {
    return columns({{"ui.ref_picker.col.id", "id"}, {"ui.ref_picker.col.title", "title"}});
}

void appendItemRows(const E& e, std::vector<KivaRefPickerRow>& rows) {
    if (!e.itemCatalog || !e.itemCatalog->loaded) return;
    for (int i = 0; i < kItemCatalogSize; ++i) {
        const KivaItemCatalogEntry& entry = itemCatalogEntry(*e.itemCatalog, i);
        if (entry.rName.empty() && entry.eName.empty()) continue;
        const std::string id = std::to_string(i);
        rows.push_back({id, {id, pickLanguageText(entry.rName, entry.eName), std::to_string(entry.index + 1)}});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const KivaRefPickerRow& a, const KivaRefPickerRow& b) {
        return numericTextLess(a.key, b.key);
    });
}

void appendCommandRows(const E& e, std::vector<KivaRefPickerRow>& rows) {
    if (!e.clientCommands) return;
    // The title is the catalogue's own, as the designer wrote it in the file.
    for (const KivaClientCommandEntry& c : *e.clientCommands) rows.push_back({c.id, {c.id, c.title}});
    sortByKey(rows);
}

void appendKindRows(std::vector<KivaRefPickerRow>& rows) {
    for (int i = 0; i < kZoneKindCount; ++i) {
        const std::string name = zoneKindName(static_cast<Kind>(i));
        rows.push_back({name, {name, tr("ui.editor.zones.kind." + name, name)}});
    }
}

void appendWindowRows(const E& e, std::vector<KivaRefPickerRow>& rows) {
    if (!e.profileWindows) return;
    for (const KivaUiWindowDefinition& w : *e.profileWindows) {
        if (w.archived) continue;
        const std::string& shown = localizedTextFor(w.display_name_texts, getUiLanguage());
        rows.push_back({w.system_name, {w.system_name, shown.empty() ? w.display_name : shown}});
    }
    sortByKey(rows);
}

void appendLinkableZoneRows(const E& e, const Z& selected, std::vector<KivaRefPickerRow>& rows) {
    for (const Z& z : e.workingWindow.zones) {
        if (z.archived || !zoneKindIs(z.kind, KivaZoneKindTrait::quickBar) || z.system_name == selected.system_name)
            continue;
        const std::string& shown = localizedTextFor(z.display_name_texts, e.contentLanguage);
        rows.push_back({z.system_name, {z.system_name, zoneKindName(z.kind), shown.empty() ? z.display_name : shown}});
    }
    sortByKey(rows);
}

bool isItemViewer(const E& e) { return e.workingWindow.type == KivaUiWindowType::item_viewer; }

void appendStateBindingRows(const E& e, const Z& z, std::vector<KivaRefPickerRow>& rows) {
    if (isItemViewer(e)) {
        buildItemFieldRows(rows);
        return;
    }
    // A kind bound to one group of keys lists only that group.
    struct OwnKeys {
        Kind kind;
        int keyKind;
    };
    static constexpr OwnKeys kOwnKeys[] = {
        {Kind::progress_bar, entity_key_current}, {Kind::button_enum, entity_key_option}, {Kind::graphic, 5}};
    for (const OwnKeys& own : kOwnKeys)
        if (own.kind == z.kind) {
            appendEntityKeyRows(rows, own.keyKind);
            return;
        }
    appendEntityKeyRows(rows, entity_key_toggle);
    appendEntityKeyRows(rows, entity_key_current);
    appendEntityKeyRows(rows, entity_key_maximum);
    if (zoneKindIs(z.kind, KivaZoneKindTrait::valueKey)) appendEntityKeyRows(rows, entity_key_value);
}

// The enum states after the option list is brought up to date; the edited
// state is kept inside the list.
std::string appendEnumStateRows(E& e, Z& z, std::vector<KivaRefPickerRow>& rows) {
    syncButtonEnumOptions(z);
    const int count = enumStateCount(z.enum_states);
    e.selectedEnumState = count > 0 ? std::clamp(e.selectedEnumState, 0, count - 1) : 0;
    const std::vector<KivaUiEnumOption> options = buttonEnumOptions(z.entity_id);
    for (const KivaUiEnumState& state : z.enum_states) {
        const std::string value = std::to_string(state.value);
        std::string optionLabel;
        for (const KivaUiEnumOption& o : options)
            if (o.value == state.value) {
                optionLabel = o.labelEn;
                break;
            }
        const std::string& label = localizedTextFor(state.style.label_texts, e.contentLanguage);
        rows.push_back({value, {value, optionLabel, label.empty() ? state.style.label : label}});
    }
    return count > 0 ? std::to_string(z.enum_states[static_cast<std::size_t>(e.selectedEnumState)].value)
                     : std::string();
}

// The binding being edited without creating one: the picker only reads it.
const KivaUiClickBinding* bindingBeingEdited(E& e) {
    const KivaUiClickList* list = editedClickList(e);
    if (!list || list->empty()) return nullptr;
    const int i =
        e.editedClickIndex >= 0 && e.editedClickIndex < static_cast<int>(list->size()) ? e.editedClickIndex : 0;
    return &(*list)[static_cast<std::size_t>(i)];
}

std::string bindingKey(E& e, int type) {
    const KivaUiClickBinding* b = bindingBeingEdited(e);
    if (!b) return {};
    return type == 4 ? b->act.open_window : type == 5 ? b->act.client_cmd : b->act.set_entity_id;
}

struct Setup {
    std::string title;
    std::vector<std::string> columns;
    std::vector<KivaRefPickerRow> rows;
    std::string current;
};

bool buildWindowSetup(E& e, int type, Setup& s) {
    const KivaUiWindowDefinition& w = e.workingWindow;
    if (type == 1) {
        s.title = tr("ui.ref_picker.title.preview_item", "Выбор предмета (превью)");
        s.columns = columns({{"ui.ref_picker.col.std_id", "std_id"},
                             {"ui.ref_picker.col.name", "name"},
                             {"ui.ref_picker.col.game_id", "game_id"}});
        appendItemRows(e, s.rows);
        s.current = std::to_string(w.preview_std_id);
        return true;
    }
    if (type == 2) {
        s.title = tr("ui.ref_picker.title.window_open_command", "Команда при открытии окна");
        s.columns = commandColumns();
        appendCommandRows(e, s.rows);
        s.current = w.server_command;
        return true;
    }
    return false;
}

void buildZoneSetup(E& e, Z& z, int type, Setup& s) {
    switch (type) {
        case 3:
            s.title = tr("ui.ref_picker.title.zone_kind", "Выбор типа зоны");
            s.columns = columns({{"ui.ref_picker.col.wire_id", "wire_id"}, {"ui.ref_picker.col.title", "title"}});
            appendKindRows(s.rows);
            s.current = zoneKindName(z.kind);
            return;
        case 4:
            s.title = tr("ui.ref_picker.title.window", "Выбор окна");
            s.columns = columns(
                {{"ui.ref_picker.col.system_name", "system_name"}, {"ui.ref_picker.col.display_name", "display_name"}});
            appendWindowRows(e, s.rows);
            s.current = bindingKey(e, type);
            return;
        case 5:
            s.title = tr("ui.ref_picker.title.client_cmd", "Выбор клиентской команды");
            s.columns = commandColumns();
            appendCommandRows(e, s.rows);
            s.current = bindingKey(e, type);
            return;
        case 6:
            s.title = tr("ui.ref_picker.title.set_entity_id", "Write selected string to entity");
            s.columns = keyColumns();
            appendEntityKeyRows(s.rows, entity_key_value);
            s.current = bindingKey(e, type);
            return;
        case 7:
            s.title = tr("ui.ref_picker.title.entity", "Выбор привязки состояния");
            s.columns = keyColumns();
            appendStateBindingRows(e, z, s.rows);
            s.current = z.entity_id;
            return;
        case 8:
            s.title = tr("ui.ref_picker.title.entity_max", "Выбор максимума полоски");
            s.columns = keyColumns();
            appendEntityKeyRows(s.rows, entity_key_maximum);
            s.current = z.entity_max_id;
            return;
        case 9:
            s.title = tr("ui.ref_picker.title.depend_entity", "DependOfEntity");
            s.columns = keyColumns();
            if (isItemViewer(e)) {
                buildItemFieldRows(s.rows);
            } else {
                appendEntityKeyRows(s.rows, entity_key_toggle);
                appendEntityKeyRows(s.rows, entity_key_current);
            }
            s.current = z.depend_of_entity;
            return;
        case 10:
            s.title = tr("ui.ref_picker.title.linked_zone", "Выбор зоны");
            s.columns = columns({{"ui.ref_picker.col.system_name", "system_name"},
                                 {"ui.ref_picker.col.kind", "kind"},
                                 {"ui.ref_picker.col.display_name", "display_name"}});
            appendLinkableZoneRows(e, z, s.rows);
            s.current = z.linked_zone;
            return;
        default:
            s.title = tr("ui.editor.zones.enum_states", "Enum states");
            s.columns = columns({{"ui.ref_picker.col.value", "value"},
                                 {"ui.ref_picker.col.description", "description"},
                                 {"ui.ref_picker.col.name", "name"}});
            s.current = appendEnumStateRows(e, z, s.rows);
            return;
    }
}

}  // namespace

sf::FloatRect editorPickerArea(const sf::FloatRect& d) {
    return {d.left, d.top, d.width, std::max(d.height - 48.f, 120.f)};
}

int enumStateCount(const std::vector<KivaUiEnumState>& states) { return static_cast<int>(states.size()); }

void appendEntityKeyRows(std::vector<KivaRefPickerRow>& rows, int kind) {
    const KivaEntityKeyTable table = entityKeyTable();
    for (std::size_t i = 0; i < table.count; ++i) {
        const KivaEntityKeyInfo& k = table.rows[i];
        const bool taken =
            k.kind == kind || (kind == 5 && (k.flags & kEntityKeyFlagRacePreview) != 0) ||
            (kind == entity_key_current && k.kind == entity_key_value && (k.flags & kEntityKeyFlagPoints) != 0);
        if (!taken) continue;
        const std::string key = k.key;
        rows.push_back({key, {key, entityKeyLabel(key), k.description}});
    }
}

void appendItemFieldRow(std::vector<KivaRefPickerRow>& rows, const KivaItemFieldInfo& entry) {
    rows.push_back({entry.key, {entry.key, entry.label, entry.source}});
}

void buildItemFieldRows(std::vector<KivaRefPickerRow>& rows) {
    for (const KivaItemFieldInfo& f : itemFieldCatalog()) appendItemFieldRow(rows, f);
    for (const KivaItemFieldInfo& f : itemInstanceFieldCatalog()) appendItemFieldRow(rows, f);
    sortByKey(rows);
}

int editorRefPickerSetup(KivaUiWindowSettingsEditor& e, int type, const sf::FloatRect& dialog) {
    if (type < 1 || type > 11) return 0;
    Setup s;
    if (!buildWindowSetup(e, type, s)) {
        Z* z = selectedZoneDef(e);
        if (!z) return 0;
        buildZoneSetup(e, *z, type, s);
    }
    KivaRefPickerRequest request;
    request.title = s.title.c_str();
    request.columnTitles = std::move(s.columns);
    request.rows = std::move(s.rows);
    request.currentKey = s.current;
    closeListBox(e.dropdown);
    e.refPickerType = type;
    e.dropdownOpenType = 0;
    e.dropdownFocusType = 0;
    openRefPicker(e.refPicker, editorPickerArea(dialog), request);
    e.refPickerOpen = true;
    return 1;
}
