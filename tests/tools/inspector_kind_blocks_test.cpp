// The zone inspector's kind-specific rows pressed through the walk: which
// text field, drop-down, picker, colour or graphic target each row reaches,
// which flags its switches write, and where the rows lie.
#include "game/features/trade_showcase.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "ui/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using K = KivaUiZoneKind;

constexpr float kFieldX = 150.f;

KivaUiZoneDefinition zoneOf(K kind) {
    KivaUiZoneDefinition z;
    z.system_name = "z";
    z.kind = kind;
    return z;
}

// An editor whose working window holds the zones, all of them selected,
// the first one primary.
struct Inspector {
    KivaUiWindowSettingsEditor editor;

    explicit Inspector(std::vector<KivaUiZoneDefinition> zones) {
        editor.workingWindow.system_name = "w";
        editor.workingWindow.zones = std::move(zones);
        editor.selectedZone = 0;
        for (int i = 0; i < static_cast<int>(editor.workingWindow.zones.size()); ++i) editor.selectedZones.push_back(i);
        editor.popupBottomLimit = 900.f;
    }
    KivaUiZoneDefinition& zone(int i = 0) { return editor.workingWindow.zones[static_cast<std::size_t>(i)]; }

    // Walks the kind blocks from y 0 in press mode with the pointer `dx`
    // into the field column of row `row`; answers the running y at the end.
    float press(float row, float dx = 10.f) {
        KivaInspectorWalk w(editor, zone());
        w.mode = KivaInspectorMode::Press;
        w.zoneIndex = 0;
        w.view = {0.f, 0.f, 420.f, 4000.f};
        w.contentBottom = 4000.f;
        w.labelX = 0.f;
        w.fieldX = kFieldX;
        w.fieldWidth = 260.f;
        w.y = 0.f;
        w.pointer = {kFieldX + dx, 26.f * row + 11.f};
        w.dialog = {0.f, 0.f, 1600.f, 900.f};
        w.screen = {1600, 900};
        walkKindBlocks(w);
        return w.y;
    }
    // The blocks' height: a walk whose press lies left of every row.
    float height() { return press(0.f, -kFieldX + 1.f); }
};

// What the last press opened, in the words of the rows' wiring.
std::string opened(const KivaUiWindowSettingsEditor& e) {
    if (e.activeFieldId != 0) return "text " + std::to_string(e.activeFieldId);
    if (e.dropdown.open) return "choice " + std::to_string(e.dropdownOpenType);
    if (e.refPickerOpen) return "picker " + std::to_string(e.refPickerType);
    if (e.colorPickerOpen) return "colour " + std::to_string(e.colorTargetType);
    if (e.graphicDialogOpen)
        return "graphic " + std::to_string(e.graphicTargetType) +
               (e.graphicTargetType == 5 ? "/" + std::to_string(e.graphicTargetIndex) : "");
    if (e.groupingChooserOpen) return "grouping";
    return "nothing";
}

struct PressCase {
    K kind;
    float row;
    float dx;
    const char* expected;
};

TEST(InspectorKindBlocks, EachRowReachesItsFieldPickerOrTarget) {
    const PressCase cases[] = {
        // friends_list: font, size line (size, colour box), metrics, hover colour, chat click; then the look rows
        {K::friends_list, 0, 10, "choice 24"},
        {K::friends_list, 1, 10, "choice 30"},
        {K::friends_list, 1, 149, "colour 21"},
        {K::friends_list, 2, 10, "text 46"},
        {K::friends_list, 3, 10, "text 45"},
        {K::friends_list, 4, 10, "text 47"},
        {K::friends_list, 5, 10, "text 48"},
        {K::friends_list, 7, 10, "colour 22"},
        {K::friends_list, 8, 10, "choice 42"},
        {K::friends_list, 9, 10, "graphic 2"},
        {K::friends_list, 10, 10, "colour 2"},
        // system messages
        {K::system_messages, 0, 10, "text 50"},
        {K::system_messages, 1, 10, "text 51"},
        {K::system_messages, 3, 10, "graphic 2"},
        // player_stats: ten metrics, colours, hover switch, colours, two graphics, fill colour
        {K::player_stats, 0, 10, "text 52"},
        {K::player_stats, 9, 10, "text 61"},
        {K::player_stats, 10, 10, "colour 12"},
        {K::player_stats, 11, 10, "colour 10"},
        {K::player_stats, 12, 10, "colour 11"},
        {K::player_stats, 14, 10, "colour 13"},
        {K::player_stats, 16, 10, "colour 15"},
        {K::player_stats, 17, 10, "graphic 7"},
        {K::player_stats, 18, 10, "graphic 8"},
        {K::player_stats, 19, 10, "colour 4"},
        // entity_value (one_line): layout, separator, four font blocks, background, hover and pressed
        {K::entity_value, 3, 10, "choice 17"},
        {K::entity_value, 4, 10, "text 70"},
        {K::entity_value, 5, 10, "choice 19"},
        {K::entity_value, 6, 10, "choice 25"},
        {K::entity_value, 6, 149, "colour 16"},
        {K::entity_value, 7, 10, "choice 43"},
        {K::entity_value, 8, 10, "choice 20"},
        {K::entity_value, 12, 149, "colour 18"},
        {K::entity_value, 16, 10, "choice 46"},
        {K::entity_value, 17, 10, "colour 2"},
        {K::entity_value, 18, 10, "colour 8"},
        {K::entity_value, 19, 10, "colour 9"},
        // linked zone, graphic, background, hover and pressed of a button
        {K::button, 0, 10, "picker 10"},
        {K::button, 1, 10, "graphic 2"},
        {K::button, 2, 10, "colour 2"},
        {K::button, 3, 10, "colour 8"},
        {K::button, 4, 10, "colour 9"},
        // grids, wear slot, fill colour
        {K::inventory_quick, 0, 10, "graphic 2"},
        {K::inventory_quick, 1, 10, "text 31"},
        {K::inventory_quick, 2, 10, "text 32"},
        {K::ground_items, 0, 10, "text 31"},
        {K::ground_items, 1, 10, "text 32"},
        {K::equip_slot, 1, 10, "choice 12"},
        {K::tattoo_slot, 1, 10, "choice 12"},
        {K::progress_bar, 0, 10, "colour 2"},
        {K::progress_bar, 1, 10, "colour 4"},
        // answer lists
        {K::npc_talk_answers, 1, 10, "colour 5"},
        {K::npc_talk_answers, 2, 10, "colour 6"},
        {K::npc_talk_answers, 3, 10, "colour 7"},
        {K::npc_talk_answers, 4, 10, "text 33"},
        {K::npc_talk_answers, 5, 10, "choice 8"},
        {K::rarity_loot_list, 5, 10, "text 33"},
        {K::rarity_loot_list, 6, 10, "colour 24"},
        {K::rarity_loot_list, 7, 10, "text 45"},
        {K::punishment_rules_list, 2, 10, "colour 24"},
        {K::punishment_rules_list, 3, 10, "text 45"},
        {K::punishment_rules_list, 4, 10, "text 38"},
        {K::punishment_rules_list, 5, 10, "text 39"},
        {K::punishment_rules_list, 6, 10, "text 40"},
        {K::autoloot_item_table, 5, 10, "text 33"},
        {K::autoloot_item_table, 6, 10, "text 45"},
        {K::interface_layout, 2, 10, "text 33"},
        {K::interface_layout, 3, 10, "text 45"},
        // table_content after its background row
        {K::table_content, 1, 10, "choice 53"},
        {K::table_content, 2, 10, "grouping"},
        {K::table_content, 9, 10, "choice 54"},
        {K::table_content, 10, 10, "choice 55"},
        {K::table_content, 12, 10, "text 45"},
        {K::table_content, 13, 10, "text 83"},
        {K::table_content, 14, 10, "text 82"},
        {K::table_content, 15, 10, "text 84"},
        {K::table_content, 16, 10, "text 85"},
        {K::table_content, 17, 10, "text 86"},
        {K::table_content, 18, 10, "colour 29"},
        {K::table_content, 19, 10, "colour 30"},
        {K::table_content, 23, 10, "colour 34"},
        {K::table_content, 24, 10, "colour 6"},
        // forge: colours, then the filter graphics by index
        {K::forge_recipe_list, 2, 10, "colour 23"},
        {K::forge_recipe_list, 3, 10, "colour 24"},
        {K::forge_recipe_list, 4, 10, "graphic 5/0"},
        {K::forge_recipe_list, 9, 10, "graphic 5/5"},
        {K::forge_recipe_list, 14, 10, "graphic 5/10"},
        // the gap between rows and the label column take nothing
        {K::friends_list, 2.5f, 10, "nothing"},
        {K::friends_list, 2, -20, "nothing"},
    };
    for (const PressCase& c : cases) {
        Inspector in({zoneOf(c.kind)});
        in.press(c.row, c.dx);
        EXPECT_EQ(opened(in.editor), c.expected) << zoneKindName(c.kind) << " row " << c.row << " dx " << c.dx;
    }
}

TEST(InspectorKindBlocks, TwoStateZonesShowTheEditedLooksGraphicAndMarkColour) {
    struct Case {
        bool onState;
        int display;
        float row;
        const char* expected;
    };
    const Case cases[] = {
        {true, 0, 1, "graphic 3"}, {false, 0, 1, "graphic 4"}, {true, 0, 3, "colour 8"},
        {true, 1, 3, "colour 26"}, {false, 2, 3, "colour 26"},
    };
    for (const Case& c : cases) {
        KivaUiZoneDefinition z = zoneOf(K::button_on_off);
        z.button_on_off_display = c.display;
        Inspector in({z});
        in.editor.editingOnState = c.onState;
        in.press(c.row);
        EXPECT_EQ(opened(in.editor), c.expected) << c.onState << " " << c.display << " row " << c.row;
    }
}

TEST(InspectorKindBlocks, EntityValueColumnWidthRowsAndPlaceholderFontFollowTheZone) {
    KivaUiZoneDefinition z = zoneOf(K::entity_value);
    Inspector oneLine({z});
    z.entity_value_layout = 2;
    Inspector columns({z});
    z.entity_value_use_placeholder = false;
    Inspector noPlaceholder({z});

    // The two width rows take 52 px; the placeholder's font block 78.
    EXPECT_FLOAT_EQ(columns.height() - oneLine.height(), 52.f);
    EXPECT_FLOAT_EQ(columns.height() - noPlaceholder.height(), 78.f);

    columns.press(5);
    EXPECT_EQ(opened(columns.editor), "text 71");
    Inspector columns2({columns.zone()});
    columns2.press(6);
    EXPECT_EQ(opened(columns2.editor), "text 72");
    Inspector columns3({columns.zone()});
    columns3.press(7);
    EXPECT_EQ(opened(columns3.editor), "choice 19");
    // Without the placeholder block the row after the value font is the background.
    noPlaceholder.press(7 + 9);
    EXPECT_EQ(opened(noPlaceholder.editor), "colour 2");
}

TEST(InspectorKindBlocks, SwitchesWriteTheirFlagsAsTheirRowsSay) {
    // Mixed rows over every selected zone: disagreeing zones stay; agreeing ones flip together.
    KivaUiZoneDefinition chat = zoneOf(K::chat_all);
    chat.chat_allow_resize = false;
    KivaUiZoneDefinition other = chat;
    other.chat_allow_resize = true;
    Inspector mixed({chat, other});
    mixed.press(0);
    EXPECT_FALSE(mixed.zone(0).chat_allow_resize);
    EXPECT_TRUE(mixed.zone(1).chat_allow_resize);
    Inspector agreeing({chat, chat});
    agreeing.press(0);
    EXPECT_TRUE(agreeing.zone(0).chat_allow_resize);
    EXPECT_TRUE(agreeing.zone(1).chat_allow_resize);

    // The friends hover switch is such a row too.
    KivaUiZoneDefinition friends = zoneOf(K::friends_list);
    Inspector hover({friends, friends});
    hover.press(6);
    EXPECT_FALSE(hover.zone(0).friends_row_hover);
    EXPECT_FALSE(hover.zone(1).friends_row_hover);

    // entity_value's switches write the primary zone's negation to all, agreeing or not.
    KivaUiZoneDefinition value = zoneOf(K::entity_value);
    KivaUiZoneDefinition value2 = value;
    value2.entity_value_show_name = false;
    Inspector showName({value, value2});
    showName.press(0);
    EXPECT_FALSE(showName.zone(0).entity_value_show_name);
    EXPECT_FALSE(showName.zone(1).entity_value_show_name);

    // The table's own switches change the primary zone only.
    KivaUiZoneDefinition table = zoneOf(K::table_content);
    Inspector header({table, table});
    header.press(3);
    EXPECT_FALSE(header.zone(0).table_content_show_header);
    EXPECT_TRUE(header.zone(1).table_content_show_header);
    Inspector autofit({table});
    autofit.press(11);
    EXPECT_TRUE(autofit.zone(0).table_content_autofit);
}

TEST(InspectorKindBlocks, FriendsStyleBoxesFlipTheOnlineLook) {
    struct Case {
        float dx;
        bool KivaUiTextStyle::*flag;
    };
    const Case cases[] = {
        {71, &KivaUiTextStyle::bold}, {97, &KivaUiTextStyle::italic}, {123, &KivaUiTextStyle::underline}};
    for (const Case& c : cases) {
        Inspector in({zoneOf(K::friends_list)});
        in.press(1, c.dx);
        EXPECT_TRUE(in.zone().friends_online.*c.flag) << c.dx;
        EXPECT_EQ(opened(in.editor), "nothing");
    }
}

TEST(InspectorKindBlocks, GroupingButtonOpensTheChooserOnTheSourceColumns) {
    KivaUiRuntime runtime;
    KivaUiTableSourceRow trade;  // as the trade feature registers it in the running client
    trade.source = 1;
    trade.columns = tradeTableColumns;
    ASSERT_EQ(fillTableSourceRow(runtime.tableSources, std::move(trade)), std::nullopt);
    KivaUiZoneDefinition table = zoneOf(K::table_content);
    table.table_content_source = 1;  // the trade slots: icon, name, rarity, price, note
    table.table_content_column_order = "price, name,bogus,price";
    table.table_content_group = "rarity, price";
    Inspector in({table});
    in.editor.runtime = &runtime;
    in.press(2);
    const KivaUiWindowSettingsEditor& e = in.editor;
    EXPECT_TRUE(e.groupingChooserOpen);
    EXPECT_TRUE(e.groupingChooserGrouping);
    EXPECT_EQ(e.groupingChooserZone, 0);
    EXPECT_EQ(e.groupingKeys, (std::vector<std::string>{"price", "name", "icon", "rarity", "note"}));
    EXPECT_EQ(e.groupingLabels, (std::vector<std::string>{"Price", "Item", "icon", "Rarity", "Note"}));
    EXPECT_EQ(e.groupingTicked, (std::vector<std::uint8_t>{1, 0, 0, 1, 0}));
}

TEST(InspectorKindBlocks, NearestFontSizePresetKeepsFourteenFarFromEveryPreset) {
    const std::pair<int, int> cases[] = {{17, 16}, {0, 10},  {40, 32},   {-3, 14},   {14, 14},
                                         {19, 18}, {30, 28}, {1030, 32}, {1031, 14}, {-1000, 14}};
    for (const auto& [size, preset] : cases) EXPECT_EQ(nearestFontSizePreset(size), preset) << size;
}

TEST(InspectorKindBlocks, SplitRowLayoutsAndEntityValueNames) {
    const KivaOffsetPairLayout pair = layoutOffsetPairRow(100.f, 208.f);
    EXPECT_FLOAT_EQ(pair.firstBoxX, 118.f);
    EXPECT_FLOAT_EQ(pair.secondLabelX, 208.f);
    EXPECT_FLOAT_EQ(pair.secondBoxX, 226.f);
    EXPECT_FLOAT_EQ(pair.boxWidth, 82.f);
    EXPECT_FLOAT_EQ(layoutOffsetPairRow(0.f, 20.f).boxWidth, 24.f);
    const KivaEditModeLayout mode = layoutEditModeRow(100.f, 30.f);
    EXPECT_FLOAT_EQ(mode.restX, 142.f);
    EXPECT_FLOAT_EQ(mode.restWidth, 0.f);
    EXPECT_EQ(entityValueLayoutLabel(2), "columns");
    EXPECT_EQ(entityValueLayoutLabel(7), "one_line");
    EXPECT_EQ(entityValueEditModeLabel(-1), "manual input");
    EXPECT_EQ(entityValueEditModeLabel(2), "reference");
}

}  // namespace
