// A window that has just opened puts the caret into its focus zone, with
// the value shown or the placeholder when there is nothing to show; the
// player's own stats window refreshes instead.
#include "app/application.hpp"
#include "app/install.hpp"
#include "base/logical_screen.hpp"
#include "support/temp_dir.hpp"
#include "ui/runtime/window_stack.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a profile of five small windows, opens them one at a time in an installed application,
// and checks whether a text edit started in the focus zone and with which text and placeholder.
// The helpers make the zone and window definitions, the fixture turns them into runtime windows,
// and the test sets the amount before opening because the text shown comes from it. The cases
// share one edit state in the application, so open() clears it between them.
KivaUiZoneDefinition valueZone(const char* name, const char* key, bool placeholder) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = KivaUiZoneKind::entity_value;
    z.x = 10;
    z.y = 10;
    z.w = 120;
    z.h = 24;
    z.editable = true;
    z.entity_id = key;
    z.entity_value_use_placeholder = placeholder;
    z.label = "Сколько?";
    return z;
}

KivaUiWindowDefinition windowWith(const char* name, KivaUiZoneDefinition zone, const char* focus) {
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.width = 200;
    w.height = 100;
    w.focus_zone = focus;
    w.zones.push_back(std::move(zone));
    return w;
}

struct OpenedWindows : ::testing::Test {
    // Declared before app and so destroyed after it, because members go in reverse order; app
    // keeps this directory's path as its data root.
    tavri::test::TempDir dir;
    std::unique_ptr<KivaApplication> app = std::make_unique<KivaApplication>();
    void SetUp() override {
        setLogicalSize(1600, 900);
        installSubsystems(*app);
        app->inGame = true;
        app->dataRoot = dir.path();
        app->runtime.dataRoot = dir.path();
        // Has the same editable focus zone as "drop" and differs by the added player_stats zone,
        // so that zone alone explains why no edit starts here.
        KivaUiWindowDefinition stats =
            windowWith("stats", valueZone("amount", "Client.DropGoldAmount", true), "amount");
        KivaUiZoneDefinition statsZone;
        statsZone.system_name = "sheet";
        statsZone.kind = KivaUiZoneKind::player_stats;
        stats.zones.push_back(statsZone);
        app->runtime.profile.windows = {
            windowWith("drop", valueZone("amount", "Client.DropGoldAmount", true), "amount"),
            windowWith("bare", valueZone("amount", "Client.DropGoldAmount", false), "amount"),
            windowWith("unbound", valueZone("amount", "", true), "amount"),
            windowWith("elsewhere", valueZone("amount", "Client.DropGoldAmount", true), "other"),
            stats,
        };
        app->runtime.profileName = "test";
        rebuildRuntimeWindows(app->runtime);
        resetWindowStates(app->runtime, false);
        installRuntimeCallbacks(*app);
    }
    void TearDown() override { uninstallSubsystems(); }
    // Closing the other windows may touch the edit state too, so it is cleared again just before
    // the opening; what the test then reads comes from this opening.
    void open(const char* name) {
        app->zoneTextEdit = KivaUiZoneTextEdit{};
        for (const KivaUiRuntimeWindow& w : app->runtime.windows)
            if (w.open && w.definition) setWindowVisible(app->runtime, w.definition->system_name, false, false);
        app->zoneTextEdit = KivaUiZoneTextEdit{};
        ASSERT_TRUE(openRuntimeWindow(app->runtime, findWindowIndex(app->runtime, name), std::nullopt, false, true));
    }
};

}  // namespace

// Zero counts as nothing to show when the zone uses its placeholder: "drop" shows the placeholder
// at 0, while "bare" shows the digit 0. Minus three is a value like seven. "elsewhere" names a
// focus zone it does not contain.
TEST_F(OpenedWindows, TheFocusZoneStartsEditingWithItsNumberOrItsPlaceholder) {
    const struct {
        const char* window;
        int amount;
        bool editing;
        const char* text;
        const char* placeholder;
    } cases[] = {
        {"drop", 0, true, "", "Сколько?"}, {"drop", 7, true, "7", "Сколько?"}, {"drop", -3, true, "-3", "Сколько?"},
        {"bare", 0, true, "0", ""},        {"unbound", 7, false, "", ""},      {"elsewhere", 7, false, "", ""},
        {"stats", 7, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.amount));
        app->dropGoldAmount = c.amount;
        open(c.window);
        const KivaUiZoneTextEdit& edit = app->zoneTextEdit;
        EXPECT_EQ(edit.active, c.editing);
        if (!c.editing) continue;
        EXPECT_EQ(edit.windowName, c.window);
        EXPECT_EQ(edit.key, "Client.DropGoldAmount");
        EXPECT_EQ(edit.field.text, c.text);
        EXPECT_EQ(edit.placeholder, c.placeholder);
    }
}
