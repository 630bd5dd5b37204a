// Editable values: clamping, refusals and the commit modes of the fixed keys.
#include "base/settings.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "world/figures.hpp"
#include "world/stack_split.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

struct AdminFixture : ::testing::Test {
    KivaUiAdminValues admin;
    KivaUiEditableOwners owners;
    void SetUp() override {
        owners.admin = [this] { return &admin; };
    }
};

}  // namespace

TEST_F(AdminFixture, SetstatPositionSkips23) {
    const struct {
        int value;
        int stored;
    } stores[] = {{23, 22}, {40, 24}, {-3, 0}, {5, 5}, {INT_MAX, 24}};
    for (auto c : stores) {
        ASSERT_TRUE(setEditableNumber(owners, "Client.Admin.SetstatPos", c.value, nullptr, 0));
        EXPECT_EQ(admin.setstatPos, c.stored) << c.value;
    }
    admin.setstatPos = 22;
    ASSERT_TRUE(stepEditableNumber(owners, "Client.Admin.SetstatPos", 1, nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 24);
    ASSERT_TRUE(stepEditableNumber(owners, "Client.Admin.SetstatPos", -1, nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 22);
}

TEST_F(AdminFixture, LengthsAndSetstatValues) {
    admin.anyRuleSelected = true;
    ASSERT_TRUE(setEditableNumber(owners, "Client.Admin.BanDays", 0, nullptr, 0));
    EXPECT_EQ(admin.banDays, 1);
    admin.silenceAny = false;
    admin.silenceLow = 3;
    admin.silenceHigh = 5;
    setEditableNumber(owners, "Client.Admin.SilenceHours", 10, nullptr, 0);
    EXPECT_EQ(admin.silenceHours, 5);
    setEditableNumber(owners, "Client.Admin.SilenceHours", 1, nullptr, 0);
    EXPECT_EQ(admin.silenceHours, 3);
    admin.silenceAny = true;
    setEditableNumber(owners, "Client.Admin.SilenceHours", 10, nullptr, 0);
    EXPECT_EQ(admin.silenceHours, 10);
    admin.silenceFixed = true;
    EXPECT_TRUE(setEditableNumber(owners, "Client.Admin.SilenceHours", 77, nullptr, 0));  // reported as stored
    EXPECT_EQ(admin.silenceHours, 10);
    EXPECT_FALSE(isEditableValueKey(owners, "Client.Admin.SilenceHours"));
    admin.anyRuleSelected = false;
    EXPECT_FALSE(isEditableValueKey(owners, "Client.Admin.BanDays"));

    admin.setstatPos = 24;
    setEditableNumber(owners, "Client.Admin.SetstatValue", 9, nullptr, 0);
    EXPECT_EQ(admin.setstatValue, 3);
    admin.setstatPos = 0;
    setEditableNumber(owners, "Client.Admin.SetstatValue", 5000, nullptr, 0);
    EXPECT_EQ(admin.setstatValue, 200);
    admin.setstatPos = 7;
    setEditableNumber(owners, "Client.Admin.SetstatValue", 5000, nullptr, 0);
    EXPECT_EQ(admin.setstatValue, 999);
    EXPECT_EQ(getEditableNumber(owners, "Character.Race", nullptr, 0),
              getEditableNumber(owners, "Client.Admin.SetstatValue", nullptr, 0));
    EXPECT_EQ(getEditableNumber(owners, "PlayerStats.Race", nullptr, 0), 999);
}

TEST_F(AdminFixture, DropGoldAndStackSplit) {
    int amount = 0;
    const struct { int gold, value, stored; } cases[] = {{5000, 4000, 999}, {0, 400, 0}, {250, 400, 250}, {250, -7, 0}};
    for (auto c : cases) {
        ASSERT_TRUE(setEditableNumber(owners, "Client.DropGoldAmount", c.value, &amount, c.gold));
        EXPECT_EQ(amount, c.stored);
    }
    EXPECT_FALSE(setEditableNumber(owners, "Client.DropGoldAmount", 1, nullptr, 10));
    resetStackSplit(stackSplitState());
    EXPECT_EQ(getEditableNumber(owners, "Item.StackSplit.Move", nullptr, 0), 0);
    EXPECT_FALSE(setEditableNumber(owners, "Item.StackSplit.Remain", 3, nullptr, 0));
    EXPECT_FALSE(isDeferredEditKey("Item.StackSplit.Move"));
    EXPECT_FALSE(isDeferredEditKey("Client.DropGoldAmount"));
    EXPECT_TRUE(isDeferredEditKey("Trade.List.Price"));
}

TEST_F(AdminFixture, TextsAndKeyTable) {
    EXPECT_EQ(maxInputLength("Client.Admin.PunishmentDescription"), 0);
    EXPECT_EQ(maxInputLength("Trade.List.Note"), 64);
    EXPECT_EQ(maxInputLength("Client.Admin.BanDays"), 5);
    EXPECT_EQ(maxInputLength("No.Such.Key"), 6);
    EXPECT_EQ(editableSettingEffect("Client.ItemGreenSpillStrength"), 3);
    EXPECT_EQ(editableSettingEffect("client.windowmode"), 0);  // keys are case-sensitive
    EXPECT_FALSE(isEditableValueKey(owners, "client.windowmode"));
    ASSERT_TRUE(setEditableText(owners, "Client.Admin.TargetName", "Someone with a long name"));
    EXPECT_EQ(getEditableText(owners, "Client.Admin.TargetName"), "Someone with a long name");
    EXPECT_FALSE(setEditableText(owners, "Trade.List.Note", "x"));  // no trade state registered
    EXPECT_FALSE(setEditableText(owners, "Client.VisSizeX", "x"));
    EXPECT_FALSE(setEditableNumber(owners, "Client.Admin.TargetName", 1, nullptr, 0));
    EXPECT_FALSE(setEditableNumber(owners, "Client.DevWeatherIntensity", 1, nullptr, 0));
    EXPECT_FALSE(setEditableNumber(owners, "Macro.Passes", 1, nullptr, 0));
    EXPECT_FALSE(getEditableNumber(owners, "Macro.Passes", nullptr, 0).has_value());

    KivaUiZoneDefinition z;
    z.entity_id = "Client.VisSizeY";
    z.entity_value_edit_offset_x = 5;
    resetEntityValueEditDefaults(z);
    EXPECT_EQ(z.entity_value_max_chars, 2);
    EXPECT_EQ(z.entity_value_edit_offset_x, 0);
}

// Editing a race always prepares a race setstat; unknown races fall back to
// the first race of the catalogue, or 0 when it is empty.
TEST_F(AdminFixture, RaceKeysPrepareARaceSetstat) {
    tavri::test::TempDir empty;
    loadFigures(empty.path());
    admin.setstatPos = 7;
    ASSERT_TRUE(setEditableNumber(owners, "Character.Race", 5, nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 1);
    EXPECT_EQ(admin.setstatValue, 0);

    const auto demo = tavri::test::makeDemoRoot();
    loadFigures(demo->path());
    const auto races = listKnownRaces();
    ASSERT_FALSE(races.empty());
    admin.setstatPos = 0;
    ASSERT_TRUE(setEditableNumber(owners, "PlayerStats.Race", races.back(), nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 1);
    EXPECT_EQ(admin.setstatValue, races.back());
    ASSERT_TRUE(setEditableNumber(owners, "Client.Admin.SetstatValue", 9999, nullptr, 0));
    EXPECT_EQ(admin.setstatValue, races.front());
    ASSERT_TRUE(stepEditableNumber(owners, "Character.Race", 0, nullptr, 0));
    EXPECT_EQ(getEditableNumber(owners, "Character.Race", nullptr, 0), races.front());
    loadFigures(empty.path());
}

// Macro fields go through the macro editor's setter, which refuses while no
// macro or step is selected; the refusal reaches the caller.
TEST_F(AdminFixture, MacroFieldsFollowTheMacroEditor) {
    int passes = 3;
    bool open = true;
    owners.getMacroNumberField = [&](std::string_view key) -> std::optional<int> {
        if (!open || key != "Macro.Passes") return std::nullopt;
        return passes;
    };
    owners.setMacroNumberField = [&](std::string_view key, int v) {
        if (!open || key != "Macro.Passes") return false;
        passes = std::clamp(v, 0, 999);
        return true;
    };
    owners.isMacroNumberFieldEditable = [&](std::string_view key) { return open && key == "Macro.Passes"; };
    ASSERT_TRUE(stepEditableNumber(owners, "Macro.Passes", 5, nullptr, 0));
    EXPECT_EQ(passes, 8);
    EXPECT_TRUE(isEditableValueKeyNow(owners, "Macro.Passes"));
    EXPECT_FALSE(isEditableValueKeyNow(owners, "Macro.Step.Repeat"));
    EXPECT_TRUE(isEditableValueKey(owners, "Macro.Step.Repeat"));
    open = false;
    EXPECT_FALSE(stepEditableNumber(owners, "Macro.Passes", 1, nullptr, 0));
    EXPECT_FALSE(isEditableValueKeyNow(owners, "Macro.Passes"));
    EXPECT_EQ(passes, 8);
}

// Settings-backed keys read back what was stored, clamped by their setters,
// also without an admin context.
TEST(EditableValues, SettingsKeysStoreThroughTheirSetters) {
    const KivaUiEditableOwners owners;
    resetSettingsToDefaults();
    const struct {
        const char* key;
        int value, read;
    } cases[] = {{"Client.VisSizeY", 40, 18},
                 {"Client.MagicEyeTimeoutSec", -5, 0},
                 {"Client.OnlineReconnectMax", 25, 20},
                 {"Client.ItemGreenSpillStrength", 150, 100},
                 {"Client.Admin.ChatHistoryRadius", 70, 50},
                 {"Client.AdminAccessLevel", -2, 0},
                 {"Client.WindowMode", 7, 1},
                 {"Client.PlayfieldFill", 0, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(setEditableNumber(owners, c.key, c.value, nullptr, 0)) << c.key;
        EXPECT_EQ(getEditableNumber(owners, c.key, nullptr, 0), c.read) << c.key;
    }
    EXPECT_EQ(editableSettingEffect("Client.WindowMode"), 2);
    EXPECT_EQ(editableSettingEffect("Client.Admin.ChatHistoryRadius"), 1);
    EXPECT_TRUE(isDeferredEditKey("Client.Admin.ChatHistoryRadius"));
    EXPECT_FALSE(isDeferredEditKey("Client.DevWeatherSnowSize"));
    EXPECT_FALSE(getEditableNumber(owners, "Client.Admin.BanDays", nullptr, 0).has_value());
    resetSettingsToDefaults();
}

// Typed and pasted numbers never throw and saturate instead of wrapping.
TEST(EditableValues, ParsingTypedNumbers) {
    const KivaUiEditableOwners owners;
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"42", 42},
                 {"  -7x", -7},
                 {"+3", 3},
                 {"", std::nullopt},
                 {"abc", std::nullopt},
                 {"-", std::nullopt},
                 {"99999999999999999999", INT_MAX},
                 {"-99999999999999999999", INT_MIN},
                 {"2147483648", INT_MAX},
                 {"١٢", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(parseEditableInteger(c.text), c.value) << c.text;
    EXPECT_TRUE(setEditableNumber(owners, "Client.VisSizeX", *parseEditableInteger("99999999999999"), nullptr, 0));
    EXPECT_EQ(getEditableNumber(owners, "Client.VisSizeX", nullptr, 0), 30);
}
