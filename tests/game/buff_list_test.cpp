// The buff list, its event bodies and the buff panel's options and size.
#include "base/settings.hpp"
#include "game/spells/buff_events.hpp"
#include "game/spells/spell_services.hpp"

#include <gtest/gtest.h>

namespace {

// Covers the buff slots, their countdown and the conversion between panel settings and a grid of
// icons. An event body is parsed into four numbers and then stored in a slot, and a body refused
// at either step must leave the list as it was. The settings are shared by the whole process, so
// the guard restores the defaults both when it is created and when it goes out of scope, even if
// an assertion ends the test early.
struct SettingsReset {
    SettingsReset() { resetSettingsToDefaults(); }
    ~SettingsReset() { resetSettingsToDefaults(); }
};

// Slot 2 is filled with a marker beforehand, so a refused body (marker still there) can be told
// from one that empties the slot (all zeros).
std::vector<KivaBuffEntry> applyBody(const char* body) {
    std::vector<KivaBuffEntry> list;
    initBuffSlots(list);
    list[2] = {77, 1, 1};
    std::int32_t item = 0, slot = 0, remaining = 0, total = 0;
    if (parseBuffEvent(body, item, slot, remaining, total)) setBuffSlot(list, item, slot, remaining, total);
    return list;
}

}  // namespace

TEST(BuffList, EventBodiesStoreOrEmptyOneSlot) {
    struct Case {
        const char* body;
        std::size_t size;
        int slot;
        KivaBuffEntry entry;
    };
    // The list starts with 10 slots and grows on demand: slot 12 makes it 13 long, and 63 is the
    // highest slot taken. An item id of 0 or less empties the slot, and negative times become 0.
    // Empty trailing fields are tolerated, but a fifth number, a space or a value beyond 32 bits
    // refuses the whole body.
    const Case cases[] = {
        {"315:2:90:120", 10, 2, {315, 90, 120}},
        {"315:2:90:120::", 10, 2, {315, 90, 120}},
        {"315:12:5:5", 13, 12, {315, 5, 5}},
        {"0:2:0:0", 10, 2, {0, 0, 0}},
        {"-4:2:5:5", 10, 2, {0, 0, 0}},
        {"315:2:-9:-1", 10, 2, {315, 0, 0}},
        {"2147483647:63:2147483647:-2147483648", 64, 63, {2147483647, 2147483647, 0}},
        // Bodies that change nothing.
        {"315:64:5:5", 10, 2, {77, 1, 1}},
        {"315:-1:5:5", 10, 2, {77, 1, 1}},
        {"315:2:90", 10, 2, {77, 1, 1}},
        {"315:2:90:120:7", 10, 2, {77, 1, 1}},
        {"315: 2:90:120", 10, 2, {77, 1, 1}},
        {"315:2:90:2147483648", 10, 2, {77, 1, 1}},
        {"315::90:120", 10, 2, {77, 1, 1}},
        {"-:2:90:120", 10, 2, {77, 1, 1}},
        {"", 10, 2, {77, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto list = applyBody(c.body);
        // Must stop the test on a mismatch, since the next line indexes the list with slots as
        // high as 63.
        ASSERT_EQ(list.size(), c.size) << c.body;
        const KivaBuffEntry& e = list[static_cast<std::size_t>(c.slot)];
        EXPECT_EQ(e.itemId, c.entry.itemId) << c.body;
        EXPECT_EQ(e.remaining, c.entry.remaining) << c.body;
        EXPECT_EQ(e.total, c.entry.total) << c.body;
    }
}

TEST(BuffList, TimersCountDownToZeroAndStay) {
    std::vector<KivaBuffEntry> list = {{315, 2, 120}, {0, 5, 5}, {316, 0, 10}};
    // Three ticks on a buff with 2 left: it must stop at 0, not reach -1, and the buff keeps its
    // slot after running out.
    for (int i = 0; i < 3; ++i) tickBuffTimers(list);
    EXPECT_EQ(list[0].remaining, 0);
    EXPECT_EQ(list[0].itemId, 315);
    EXPECT_EQ(list[1].remaining, 5);  // empty slots do not count
    resetBuffSlots(list);
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].itemId, 0);
}

TEST(BuffPanelOptions, GridFromWidthAndHeightAndBackIntoSettings) {
    SettingsReset reset;
    struct Case {
        const char* cols;
        const char* width;
        int expected;
    };
    // With 0 columns the count comes from the width, at 34 a column (32 icon, 2 gap) after 8 of
    // padding: (360 - 8 + 2) / 34 gives 10. The result is kept between 1 and 32, and a column
    // count that is set wins over the width.
    for (const Case c : {Case{"0", "360", 10}, Case{"0", "20", 1}, Case{"4", "360", 4}, Case{"0", "2000", 32}}) {
        applySetting("buff_panel_cols", c.cols);
        applySetting("buff_panel_w", c.width);
        KivaBuffPanelState state;
        KivaBuffPanelOptions options;
        loadBuffPanelOptions(state, options);
        EXPECT_EQ(options.cols, c.expected) << c.cols << " " << c.width;
    }
    applySetting("buff_panel_rows", "0");
    applySetting("buff_panel_h", "56");
    KivaBuffPanelState state;
    KivaBuffPanelOptions options;
    loadBuffPanelOptions(state, options);
    // The same sum for the height: (56 - 8 + 2) / 34 rounds down to 1.
    EXPECT_EQ(options.rows, 1);

    options.cols = 10;
    options.rows = 1;
    // 10 * 32 + 9 * 2 + 8 = 346; there is one gap fewer than there are icons.
    EXPECT_EQ(buffPanelSize(options), sf::Vector2f(346.f, 40.f));
    EXPECT_FLOAT_EQ(buffPanelExtent(1, options), 40.f);
    options.cols = 0;
    options.iconPx = 4;
    options.padding = 0;
    EXPECT_EQ(buffPanelRect(options).width, 24.f);  // never below 24

    // Drops the tiny icon and zero padding set above, on which the stored sizes below would
    // otherwise be based.
    options = {};
    options.x = 123.f;
    options.cols = 6;
    options.rows = 2;
    options.showHints = false;
    storeBuffPanelOptions(options);
    EXPECT_FLOAT_EQ(getBuffPanelX(), 123.f);
    EXPECT_EQ(getBuffPanelCols(), 6);
    EXPECT_FLOAT_EQ(getBuffPanelW(), 6 * 32 + 5 * 2 + 8);
    EXPECT_FLOAT_EQ(getBuffPanelH(), 2 * 32 + 2 + 8);
    EXPECT_FALSE(getBuffPanelShowHints());
}
