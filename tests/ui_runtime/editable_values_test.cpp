// Editable values: clamping, refusals and the commit modes of the runtime's
// own keys, and how a registered row answers for its key.
#include "base/settings.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "world/stack_split.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

TEST(EditableValues, DropGoldAndStackSplit) {
    const KivaUiEditableOwners owners;
    int amount = 0;
    // The stored amount is held between zero and the smaller of 999 and the gold at hand. Asking
    // for 4000 with 5000 gold gives 999, asking for 400 with 250 gold gives 250, and -7 gives 0.
    const struct { int gold, value, stored; } cases[] = {{5000, 4000, 999}, {0, 400, 0}, {250, 400, 250}, {250, -7, 0}};
    for (auto c : cases) {
        ASSERT_TRUE(setEditableNumber(owners, "Client.DropGoldAmount", c.value, &amount, c.gold));
        EXPECT_EQ(amount, c.stored);
    }
    // The drop amount lives in an int the caller passes in, so a null pointer leaves nowhere to
    // store it and the set is refused, even with enough gold.
    EXPECT_FALSE(setEditableNumber(owners, "Client.DropGoldAmount", 1, nullptr, 10));
    // The reset puts the split into a known idle state first. Idle means that Move reads as 0 and
    // that Remain refuses a new value.
    resetStackSplit(stackSplitState());
    EXPECT_EQ(getEditableNumber(owners, "Item.StackSplit.Move", nullptr, 0), 0);
    EXPECT_FALSE(setEditableNumber(owners, "Item.StackSplit.Remain", 3, nullptr, 0));
    EXPECT_FALSE(isDeferredEditKey(owners, "Item.StackSplit.Move"));
    EXPECT_FALSE(isDeferredEditKey(owners, "Client.DropGoldAmount"));
}

TEST(EditableValues, TextsAndKeyTable) {
    const KivaUiEditableOwners owners;
    // An unknown key still gets a usable input length, the fallback of 6, rather than zero.
    EXPECT_EQ(maxInputLength(owners, "No.Such.Key"), 6);
    EXPECT_EQ(editableSettingEffect(owners, "Client.ItemGreenSpillStrength"), 3);
    EXPECT_EQ(editableSettingEffect(owners, "client.windowmode"), 0);  // keys are case-sensitive
    EXPECT_FALSE(isEditableValueKey(owners, "client.windowmode"));
    // This key holds a number, so storing text under it is refused.
    EXPECT_FALSE(setEditableText(owners, "Client.VisSizeX", "x"));
    // The owners are default constructed, and with them the store to this weather key is refused.
    EXPECT_FALSE(setEditableNumber(owners, "Client.DevWeatherIntensity", 1, nullptr, 0));

    KivaUiZoneDefinition z;
    z.entity_id = "Client.VisSizeY";
    z.entity_value_edit_offset_x = 5;
    // The reset overwrites what the zone carried: the offset of 5 set above goes back to 0, and
    // the length becomes 2, enough for the key's largest value, 18.
    resetEntityValueEditDefaults(owners, z);
    EXPECT_EQ(z.entity_value_max_chars, 2);
    EXPECT_EQ(z.entity_value_edit_offset_x, 0);
}

// A key has one row: a second one, or a row for one of the runtime's own
// keys, is refused with the holder named, and the first keeps answering.
TEST(EditableValues, ASecondRowForAKeyIsRefusedAndNamesTheHolder) {
    KivaUiEditableOwners owners;
    // One number serves as both the input length and the value read, so the checks below can tell
    // which row answered. The store and text slots stay empty on purpose.
    auto row = [](std::string key, int value) {
        KivaUiEditableRow r;
        r.key = std::move(key);
        r.chars = value;
        r.getNumber = [value] { return std::optional<int>(value); };
        return r;
    };
    // An empty result means the row was taken; otherwise the result names the owner that already
    // holds the key.
    EXPECT_EQ(addEditableRow(owners, "first", row("Some.Count", 3)), std::nullopt);
    EXPECT_EQ(addEditableRow(owners, "second", row("Some.Count", 4)), "first");
    EXPECT_EQ(addEditableRow(owners, "second", row("Client.VisSizeX", 4)), "runtime");
    // Refused rows must leave nothing behind, so the list still has just the first one.
    ASSERT_EQ(owners.rows.size(), 1u);
    EXPECT_EQ(owners.rows.front().owner, "first");
    EXPECT_EQ(getEditableNumber(owners, "Some.Count", nullptr, 0), 3);
    EXPECT_EQ(maxInputLength(owners, "Some.Count"), 3);
    // A number row has no text, and an empty slot refuses the store.
    EXPECT_FALSE(isEditableTextKey(owners, "Some.Count"));
    EXPECT_FALSE(getEditableText(owners, "Some.Count").has_value());
    EXPECT_FALSE(setEditableNumber(owners, "Some.Count", 1, nullptr, 0));
    // The row sets no commit mode of its own, and such a row is deferred, unlike the stack split
    // and drop gold keys of the runtime.
    EXPECT_TRUE(isDeferredEditKey(owners, "Some.Count"));
    EXPECT_TRUE(isEditableValueKeyNow(owners, "Some.Count"));
}

// Settings-backed keys read back what was stored, clamped by their setters.
TEST(EditableValues, SettingsKeysStoreThroughTheirSetters) {
    const KivaUiEditableOwners owners;
    // Settings outlive a single test, so they are reset here and again at the end to keep the
    // tests independent of their order.
    resetSettingsToDefaults();
    const struct {
        const char* key;
        int value, read;
    } cases[] = {{"Client.VisSizeY", 40, 18},           {"Client.MagicEyeTimeoutSec", -5, 0},
                 {"Client.OnlineReconnectMax", 25, 20}, {"Client.ItemGreenSpillStrength", 150, 100},
                 {"Client.WindowMode", 7, 1},           {"Client.PlayfieldFill", 0, 0}};
    for (const auto& c : cases) {
        // A value out of range is no refusal: the set reports success and the setter stores the
        // nearest limit, so 40 for VisSizeY reads back as 18 and -5 for the timeout as 0.
        ASSERT_TRUE(setEditableNumber(owners, c.key, c.value, nullptr, 0)) << c.key;
        EXPECT_EQ(getEditableNumber(owners, c.key, nullptr, 0), c.read) << c.key;
    }
    EXPECT_EQ(editableSettingEffect(owners, "Client.WindowMode"), 2);
    EXPECT_FALSE(isDeferredEditKey(owners, "Client.DevWeatherSnowSize"));
    resetSettingsToDefaults();
}

// Typed and pasted numbers never throw and saturate instead of wrapping.
TEST(EditableValues, ParsingTypedNumbers) {
    const KivaUiEditableOwners owners;
    // Leading spaces and one sign are accepted, and reading stops at the first character that is
    // no digit, so "  -7x" gives -7. Text without ASCII digits gives no value. 2147483648 is one
    // above INT_MAX and saturates to it.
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
    // Two limits apply in turn: the parser saturates the text to INT_MAX, then the setter brings
    // that down to 30.
    EXPECT_TRUE(setEditableNumber(owners, "Client.VisSizeX", *parseEditableInteger("99999999999999"), nullptr, 0));
    EXPECT_EQ(getEditableNumber(owners, "Client.VisSizeX", nullptr, 0), 30);
}
