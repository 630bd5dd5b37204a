// The reference pickers of the window settings editor opened on small
// windows made here: their rows, order and preselected row, the opening
// rules, the rows of bindable keys and item fields, and the item stat keys.
#include "tools/ui_editor/client_command_catalogue.hpp"
#include "tools/ui_editor/inspector/picker_results.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "ui/model/button_enum_options.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The zone pickers' rows do not depend on this rectangle; the test for small dialogs passes its
// own.
const sf::FloatRect kDialog{8.f, 48.f, 1200.f, 800.f};

KivaUiZoneDefinition makeZone(const std::string& name, KivaUiZoneKind kind, bool archived = false) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = kind;
    z.archived = archived;
    return z;
}

// An editor on a window of `type` holding the zones, the first one selected.
KivaUiWindowSettingsEditor editorOn(std::vector<KivaUiZoneDefinition> zones,
                                    KivaUiWindowType type = KivaUiWindowType::user_window) {
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.type = type;
    w.zones = std::move(zones);
    openWindowSettingsEditor(e, w, false, false);
    // Asks the editor's own copy of the window. With no zones nothing gets selected, which the
    // tests of refused openings rely on.
    if (!e.workingWindow.zones.empty()) selectSingleZone(e, 0);
    return e;
}

// Keeps the order of the rows, so comparing against a list checks the sorting as well as the
// contents.
std::vector<std::string> keysOf(const std::vector<KivaRefPickerRow>& rows) {
    std::vector<std::string> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    return keys;
}

std::string preselectedKey(const KivaRefPicker& p) {
    return p.currentRow >= 0 ? p.rows[static_cast<std::size_t>(p.currentRow)].key : std::string("<none>");
}

std::vector<std::string> itemFieldKeys() {
    std::vector<std::string> keys;
    for (const auto& f : itemFieldCatalog()) keys.push_back(f.key);
    for (const auto& f : itemInstanceFieldCatalog()) keys.push_back(f.key);
    // The picker shows both catalogues merged into one sorted list, so the expected keys are
    // sorted together too.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> entityKeysOf(std::initializer_list<int> kinds) {
    std::vector<KivaRefPickerRow> rows;
    // Uses the same function that fills the pickers, so a comparison with this list proves which
    // kinds were chosen and in what order. What the rows of a kind contain is checked by the test
    // of entity key rows.
    for (int k : kinds) appendEntityKeyRows(rows, k);
    return keysOf(rows);
}

// The second argument of editorRefPickerSetup chooses the list: 1 items, 2 commands, 3 zone kinds,
// 4 windows, 6 to 9 value keys, 10 linked zones and 11 enum states. It returns 1 when the picker
// opened and 0 when it refused.
TEST(RefPickerSetups, KindPickerListsKindsInKindOrderAndPreselectsTheZonesKind) {
    KivaUiWindowSettingsEditor e = editorOn({makeZone("a", KivaUiZoneKind::progress_bar)});
    // Leaves a dropdown open beforehand, because a picker that opens must close it and clear both
    // of its type numbers.
    e.dropdownOpenType = 4;
    e.dropdownFocusType = 4;
    e.dropdown.open = true;
    ASSERT_EQ(editorRefPickerSetup(e, 3, kDialog), 1);
    EXPECT_TRUE(e.refPickerOpen);
    EXPECT_TRUE(e.refPicker.open);
    EXPECT_EQ(e.refPickerType, 3);
    EXPECT_EQ(e.dropdownOpenType, 0);
    EXPECT_EQ(e.dropdownFocusType, 0);
    EXPECT_FALSE(e.dropdown.open);
    // Row i is the kind with value i, so the enum has to run from 0 without gaps. A new kind
    // changes this count and the loop's bound.
    ASSERT_EQ(e.refPicker.rows.size(), 51u);
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(e.refPicker.rows[static_cast<std::size_t>(i)].key, zoneKindName(static_cast<KivaUiZoneKind>(i)));
    EXPECT_EQ(preselectedKey(e.refPicker), "progress_bar");
    EXPECT_EQ(e.refPicker.columnCount, 2);
}

TEST(RefPickerSetups, LinkedZonePickerListsOnlyOtherLiveQuickInventories) {
    KivaUiWindowSettingsEditor e =
        editorOn({makeZone("q_self", KivaUiZoneKind::inventory_quick), makeZone("q_b", KivaUiZoneKind::inventory_quick),
                  makeZone("q_old", KivaUiZoneKind::inventory_quick, true), makeZone("btn", KivaUiZoneKind::button),
                  makeZone("q_a", KivaUiZoneKind::inventory_quick)});
    // The zone at index 0, q_self, is the selected one and must not be offered to itself. The
    // archived q_old and the button drop out too, which leaves q_a and q_b, sorted although q_b
    // comes first in the window.
    selectedZoneDef(e)->linked_zone = "q_b";
    ASSERT_EQ(editorRefPickerSetup(e, 10, kDialog), 1);
    EXPECT_EQ(keysOf(e.refPicker.rows), (std::vector<std::string>{"q_a", "q_b"}));
    EXPECT_EQ(e.refPicker.rows[0].cells[1], "inventory_quick");
    EXPECT_EQ(preselectedKey(e.refPicker), "q_b");
}

TEST(RefPickerSetups, ValueKeyPickersFollowTheZoneKindAndItemViewersListItemFields) {
    struct Case {
        int type;
        KivaUiZoneKind kind;
        KivaUiWindowType window;
        std::vector<std::string> keys;
    };
    const auto item = KivaUiWindowType::item_viewer, normal = KivaUiWindowType::user_window;
    // In an item viewer, types 7 and 9 list item fields whatever the kinds tested, while type 8
    // still lists entity keys. In an ordinary window type 7 depends on the zone's kind: a progress
    // bar gets kind 1, a button kinds 0 to 2.
    const Case cases[] = {
        {7, KivaUiZoneKind::button, item, itemFieldKeys()},
        {9, KivaUiZoneKind::label, item, itemFieldKeys()},
        {7, KivaUiZoneKind::progress_bar, normal, entityKeysOf({1})},
        {7, KivaUiZoneKind::button_enum, normal, entityKeysOf({4})},
        {7, KivaUiZoneKind::graphic, normal, entityKeysOf({5})},
        {7, KivaUiZoneKind::button, normal, entityKeysOf({0, 1, 2})},
        {7, KivaUiZoneKind::text_line, normal, entityKeysOf({0, 1, 2, 3})},
        {7, KivaUiZoneKind::entity_value, normal, entityKeysOf({0, 1, 2, 3})},
        {8, KivaUiZoneKind::progress_bar, item, entityKeysOf({2})},
        {9, KivaUiZoneKind::label, normal, entityKeysOf({0, 1})},
        {6, KivaUiZoneKind::button, normal, entityKeysOf({3})},
    };
    for (const Case& c : cases) {
        KivaUiWindowSettingsEditor e = editorOn({makeZone("z", c.kind)}, c.window);
        ASSERT_EQ(editorRefPickerSetup(e, c.type, kDialog), 1) << c.type;
        // Two empty lists would compare equal, so the expected one must hold something.
        EXPECT_FALSE(c.keys.empty());
        EXPECT_EQ(keysOf(e.refPicker.rows), c.keys) << c.type << " " << zoneKindName(c.kind);
        EXPECT_EQ(e.refPicker.columnCount, 3);
    }
    // Opening reads the edited binding without adding one to an empty list.
    KivaUiWindowSettingsEditor e = editorOn({makeZone("z", KivaUiZoneKind::button)});
    selectedZoneDef(e)->clicks.clear();
    ASSERT_EQ(editorRefPickerSetup(e, 6, kDialog), 1);
    EXPECT_TRUE(selectedZoneDef(e)->clicks.empty());
    // Without a click there is no bound key to preselect, hence -1.
    EXPECT_EQ(e.refPicker.currentRow, -1);
}

TEST(RefPickerSetups, EntityKeyRowsCarryTheKeyNameAndDescriptionAndTheFlaggedKinds) {
    std::vector<KivaRefPickerRow> current, race;
    appendEntityKeyRows(current, 1);
    appendEntityKeyRows(race, 5);
    const KivaEntityKeyTable table = entityKeyTable();
    std::size_t wantCurrent = 0, wantRace = 0;
    // Counts the expected rows straight from the registry. Kind 1 also takes the kind 3 keys that
    // carry the points flag, and kind 5 goes by the race preview flag whatever the key's own kind
    // is.
    for (std::size_t i = 0; i < table.count; ++i) {
        const KivaEntityKeyInfo& k = table.rows[i];
        if (k.kind == 1 || (k.kind == 3 && (k.flags & kEntityKeyFlagPoints))) ++wantCurrent;
        if (k.flags & kEntityKeyFlagRacePreview) ++wantRace;
    }
    EXPECT_EQ(current.size(), wantCurrent);
    EXPECT_EQ(race.size(), wantRace);
    const std::vector<std::string> keys = keysOf(current);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "basepoints"), keys.end());
    const auto characterRace =
        std::find_if(race.begin(), race.end(), [](auto& r) { return r.key == "Character.Race"; });
    ASSERT_NE(characterRace, race.end());
    // The expected name and description come from the registry, so rewording them there does not
    // break the test.
    const KivaEntityKeyInfo* info = findEntityKeyInfo("Character.Race");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(characterRace->cells,
              (std::vector<std::string>{"Character.Race", info->display_name, info->description}));
}

TEST(RefPickerSetups, EnumStatePickerClampsTheEditedStateAndListsStatesInOrder) {
    KivaUiZoneDefinition z = makeZone("mode", KivaUiZoneKind::button_enum);
    // Takes whichever enumerated key the registry lists first instead of naming one. If there is
    // none the list is empty and the size check below stops the test.
    const std::vector<KivaUiEnumOption> options = [] {
        // The first enumerated key of the registry that has options.
        const KivaEntityKeyTable table = entityKeyTable();
        for (std::size_t i = 0; i < table.count; ++i)
            if (isButtonEnumKey(table.rows[i].key)) return buttonEnumOptions(table.rows[i].key);
        return std::vector<KivaUiEnumOption>{};
    }();
    ASSERT_GE(options.size(), 2u);
    const KivaEntityKeyTable table = entityKeyTable();
    // The same search in the same order, so the zone gets the very key whose options were read
    // above.
    for (std::size_t i = 0; i < table.count; ++i)
        if (isButtonEnumKey(table.rows[i].key)) {
            z.entity_id = table.rows[i].key;
            break;
        }
    KivaUiWindowSettingsEditor e = editorOn({z});
    // Past the end on purpose. With three states, 40 would become 2, the last one.
    e.selectedEnumState = 40;
    ASSERT_EQ(editorRefPickerSetup(e, 11, kDialog), 1);
    const KivaUiZoneDefinition& synced = *selectedZoneDef(e);
    const int count = enumStateCount(synced.enum_states);
    // The zone was given a key but no states, so a matching count shows that they were filled in
    // from the key's options.
    ASSERT_EQ(count, static_cast<int>(options.size()));
    EXPECT_EQ(e.selectedEnumState, count - 1);
    ASSERT_EQ(e.refPicker.rows.size(), options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(e.refPicker.rows[i].key, std::to_string(synced.enum_states[i].value));
        EXPECT_EQ(e.refPicker.rows[i].cells[1], options[i].labelEn);
    }
    EXPECT_EQ(e.refPicker.currentRow, count - 1);
    // Choosing the first row stores it as the edited state.
    e.refPicker.open = false;
    // Stands in for a user's choice: a closed picker with result 1 and the chosen row's key.
    // applyRefPickerResult turns the key, which is a state's value, back into that state's index.
    e.refPicker.result = 1;
    e.refPicker.resultKey = e.refPicker.rows[0].key;
    applyRefPickerResult(e);
    EXPECT_EQ(e.selectedEnumState, 0);
    EXPECT_FALSE(e.refPickerOpen);
    EXPECT_EQ(e.refPickerType, 0);
}

TEST(RefPickerSetups, NothingOpensWithoutASelectedZoneOrForAnUnknownType) {
    for (int type : {3, 4, 7, 10, 11}) {
        KivaUiWindowSettingsEditor e = editorOn({});
        // A refused opening must leave the dropdown as it was, unlike a successful one, which
        // resets this number to 0.
        e.dropdownOpenType = 5;
        EXPECT_EQ(editorRefPickerSetup(e, type, kDialog), 0);
        EXPECT_FALSE(e.refPickerOpen);
        EXPECT_EQ(e.refPickerType, 0);
        EXPECT_EQ(e.dropdownOpenType, 5);
    }
    // Values on both sides of the known range; 12 is the first one past 11.
    for (int type : {0, -1, 12, 1000}) {
        KivaUiWindowSettingsEditor e = editorOn({makeZone("z", KivaUiZoneKind::button)});
        EXPECT_EQ(editorRefPickerSetup(e, type, kDialog), 0) << type;
        EXPECT_FALSE(e.refPicker.open);
    }
    // A stale selection past the end counts as none.
    KivaUiWindowSettingsEditor e = editorOn({makeZone("z", KivaUiZoneKind::button)});
    // The window has one zone, so index 1 is the first that points at nothing.
    e.selectedZone = 1;
    EXPECT_EQ(editorRefPickerSetup(e, 8, kDialog), 0);
}

TEST(RefPickerSetups, WindowPickersListItemsAndCommandsSorted) {
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    // Filled out of order to show that the rows are sorted by number: as text, "500" would come
    // before "7".
    for (int i : {500, 3, 0, 999}) {
        catalog->entries[static_cast<std::size_t>(i)].index = i;
        catalog->entries[static_cast<std::size_t>(i)].rName = "предмет " + std::to_string(i);
    }
    // This entry has no rName, so its row must fall back to the English name. Its third cell is 8,
    // the index plus one.
    catalog->entries[7].eName = "Only English";
    catalog->entries[7].index = 7;
    // The sort is by byte value, so the capital G of "Game:upper" comes before both lower-case
    // names.
    std::vector<KivaClientCommandEntry> commands = {{"game:zeta", "Z"}, {"game:alpha", "A"}, {"Game:upper", "U"}};
    std::vector<KivaUiWindowDefinition> windows;
    KivaUiWindowSettingsEditor e = editorOn({}, KivaUiWindowType::item_viewer);
    // The editor is given plain addresses and the pickers below read through them, so the lists
    // and the catalogue must stay alive until the end of the test.
    setEditorModel(e, &windows, &commands, catalog.get());
    e.workingWindow.preview_std_id = 500;
    // The window has no zones, yet the item and command pickers open: they edit the window itself
    // and need no selected zone.
    ASSERT_EQ(editorRefPickerSetup(e, 1, kDialog), 1);
    EXPECT_EQ(keysOf(e.refPicker.rows), (std::vector<std::string>{"0", "3", "7", "500", "999"}));
    EXPECT_EQ(e.refPicker.rows[2].cells, (std::vector<std::string>{"7", "Only English", "8"}));
    EXPECT_EQ(preselectedKey(e.refPicker), "500");
    EXPECT_EQ(e.refPicker.columnCount, 3);

    e.workingWindow.server_command = "game:zeta";
    ASSERT_EQ(editorRefPickerSetup(e, 2, kDialog), 1);
    EXPECT_EQ(keysOf(e.refPicker.rows), (std::vector<std::string>{"Game:upper", "game:alpha", "game:zeta"}));
    EXPECT_EQ(preselectedKey(e.refPicker), "game:zeta");
    EXPECT_EQ(e.refPickerType, 2);

    // No catalogue: an empty item picker still opens.
    setEditorModel(e, &windows, &commands, nullptr);
    ASSERT_EQ(editorRefPickerSetup(e, 1, kDialog), 1);
    EXPECT_TRUE(e.refPicker.rows.empty());
}

TEST(RefPickerSetups, WindowPickerSkipsArchivedWindowsAndSortsByName) {
    std::vector<KivaUiWindowDefinition> windows(3);
    windows[0].system_name = "shop";
    windows[0].display_name = "Shop plain";
    windows[1].system_name = "attic";
    // Sorted by name, "attic" would be the top row if archived windows were listed.
    windows[1].archived = true;
    windows[2].system_name = "bag";
    windows[2].display_name = "Bag plain";
    // The Russian text wins over the plain display name; "shop" has none and shows its plain one.
    windows[2].display_name_texts.ru = "Сумка";
    KivaUiWindowSettingsEditor e = editorOn({makeZone("z", KivaUiZoneKind::button)});
    setEditorModel(e, &windows, nullptr, nullptr);
    ASSERT_EQ(editorRefPickerSetup(e, 4, kDialog), 1);
    ASSERT_EQ(keysOf(e.refPicker.rows), (std::vector<std::string>{"bag", "shop"}));
    EXPECT_EQ(e.refPicker.rows[0].cells[1], "Сумка");
    EXPECT_EQ(e.refPicker.rows[1].cells[1], "Shop plain");
}

TEST(RefPickerSetups, ASmallDialogStillGivesAPickerAtLeast120High) {
    // The area is the dialog's height less 48, but at least 120: 600 gives 552, while 100 would
    // give 52 and is raised.
    EXPECT_EQ(editorPickerArea({10.f, 20.f, 300.f, 100.f}), sf::FloatRect(10.f, 20.f, 300.f, 120.f));
    EXPECT_EQ(editorPickerArea({10.f, 20.f, 300.f, 600.f}), sf::FloatRect(10.f, 20.f, 300.f, 552.f));
    KivaUiWindowSettingsEditor e = editorOn({makeZone("z", KivaUiZoneKind::button)});
    ASSERT_EQ(editorRefPickerSetup(e, 3, {0.f, 0.f, 500.f, 60.f}), 1);
    const KivaRefPickerLayout l = layoutRefPicker(e.refPicker, editorPickerArea({0.f, 0.f, 500.f, 60.f}));
    EXPECT_GE(l.panel.height, 120.f);
}

TEST(ItemFieldRows, EmptyRowsGetBothCataloguesSortedWithTheCodeFirst) {
    std::vector<KivaRefPickerRow> rows;
    buildItemFieldRows(rows);
    EXPECT_EQ(keysOf(rows), itemFieldKeys());
    EXPECT_EQ(rows.size(), itemFieldCatalog().size() + itemInstanceFieldCatalog().size());
    const KivaItemFieldInfo& count = itemInstanceFieldCatalog()[2];
    const auto row = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.key == count.key; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->cells, (std::vector<std::string>{count.key, count.label, count.source}));
    // Every "Item." key sorts before every "ItemInstance." key.
    const auto firstInstance =
        std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.key.rfind("ItemInstance.", 0) == 0; });
    // The two groups do not mix because they part right after "Item", where '.' has a lower byte
    // value than 'I'.
    EXPECT_TRUE(std::all_of(firstInstance, rows.end(), [](auto& r) { return r.key.rfind("ItemInstance.", 0) == 0; }));
    // Rows already present are sorted in with the rest.
    std::vector<KivaRefPickerRow> mixed = {{"ZZZ", {"ZZZ"}}, {"A", {"A"}}};
    // "A" sorts before and "ZZZ" after the catalogue keys, so finding them at the two ends shows
    // that the whole vector was sorted, not just the added part.
    buildItemFieldRows(mixed);
    EXPECT_EQ(mixed.front().key, "A");
    EXPECT_EQ(mixed.back().key, "ZZZ");
}

// A change of case, a trailing space, the bare prefix and another stat family all give -1.
// Matching by prefix or without regard to case would let some of them through.
TEST(ItemFieldRows, StatKeysMatchExactly) {
    const struct {
        const char* key;
        int index;
    } cases[] = {
        {"Item.IStat.Strength", 0},    {"Item.IStat.AirMagic", 24},
        {"Item.IStat.Dagger", 23},     {"item.istat.strength", -1},
        {"Item.IStat.Strength ", -1},  {"Item.IStat.", -1},
        {"Item.UseStat.Strength", -1}, {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(itemStatKeyIndex(c.key), c.index) << c.key;
}

}  // namespace
