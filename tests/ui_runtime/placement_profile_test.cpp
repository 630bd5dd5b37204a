/*
 * Checks where a UI runtime puts windows and how it keeps profiles and layout overrides on disk.
 * Each test builds its own Fixture, and most load a small profile through it, call the runtime
 * functions, then read back window rectangles, runtime state or files. Placement takes a stored
 * override first, if its design hash still fits the window, and otherwise follows the window's
 * placement rule. The runtime's profile name decides which file a plain save goes to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/settings.hpp"
#include "runtime_fixture.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/profile_io.hpp"

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {
KivaUiProfile placementProfile() {
    KivaUiProfile p;
    p.windows.push_back(window("centre", 320, 240));
    auto near = window("near", 200, 100);
    near.placement = KivaUiWindowPlacement::near_invoke;
    p.windows.push_back(near);
    auto big = window("big", 2000, 900);
    big.placement = KivaUiWindowPlacement::top_left;
    p.windows.push_back(big);
    // Copied after the placement was set, so both big windows start at the top left and differ
    // only in name, resizing and minimum width.
    auto bigResizable = big;
    bigResizable.system_name = "bigr";
    bigResizable.resizable = true;
    bigResizable.min_w = 1500;
    p.windows.push_back(bigResizable);
    return p;
}
}  // namespace

TEST(UiRuntimePlacement, RulesAndScreenClamps) {
    Fixture f;
    f.load(placementProfile());
    const auto area = gameAreaRect(*f.rt);
    EXPECT_EQ(area, sf::FloatRect(0, 0, 1060, 560));
    ASSERT_TRUE(f.open("centre"));
    // Centred in the game area: (1060 - 320) / 2 = 370 and (560 - 240) / 2 = 160.
    EXPECT_EQ(f.win("centre").rect, sf::FloatRect(370, 160, 320, 240));

    // The pointer lies outside the game area, so the window is pushed back to the last place where
    // it fits: 1060 - 200 = 860 and 560 - 100 = 460.
    f.rt->lastPointer = {1250.f, 700.f};
    ASSERT_TRUE(f.open("near"));
    EXPECT_EQ(f.win("near").rect, sf::FloatRect(860, 460, 200, 100));

    ASSERT_TRUE(f.open("big"));
    EXPECT_EQ(f.win("big").rect, sf::FloatRect(0, 0, 2000, 900));
    ASSERT_TRUE(f.open("bigr"));
    EXPECT_EQ(f.win("bigr").rect, sf::FloatRect(0, 0, 1500, 720));  // cut, but not below min_w
}

TEST(UiRuntimePlacement, OverrideCountsOnlyWhileTheDesignHashMatches) {
    Fixture f;
    f.load(placementProfile());
    ASSERT_TRUE(f.open("centre"));
    const auto& def = *f.win("centre").definition;
    storeWindowOverride(*f.rt, def, sf::FloatRect(10, 20, 300, 200));
    placeWindows(*f.rt);
    EXPECT_EQ(f.win("centre").rect, sf::FloatRect(10, 20, 300, 200));
    // Editing a placement field changes the design hash: the rule holds again.
    f.rt->profile.windows[static_cast<std::size_t>(f.index("centre"))].placement = KivaUiWindowPlacement::top_left;
    placeWindows(*f.rt);
    // The old size comes back together with the rule, so a stale override loses its 300 by 200 as
    // well as its position.
    EXPECT_EQ(f.win("centre").rect, sf::FloatRect(0, 0, 320, 240));
    // A fresh override for the edited window carries the new hash.
    auto& o = windowLayoutOverride(*f.rt, *f.win("centre").definition);
    EXPECT_FALSE(o.has_size);
    EXPECT_EQ(o.design_hash, windowDesignHash(*f.win("centre").definition));
}

TEST(UiRuntimePlacement, DockingReRunsOnlyWhenItsInputsChange) {
    Fixture f;
    KivaUiProfile p;
    auto game = window("game", 800, 600, KivaUiWindowType::game_area);
    game.interface_default = true;
    game.placement = KivaUiWindowPlacement::fixed;
    p.windows.push_back(game);
    auto side = window("side", 200, 300);
    side.interface_default = true;
    side.placement = KivaUiWindowPlacement::left_of_game;
    p.windows.push_back(side);
    f.load(p);
    setScreenSize(*f.rt, 1280, 720);
    setDockingLayoutEnabled(*f.rt, true);
    setScreenSize(*f.rt, 1280, 720);
    EXPECT_FALSE(f.rt->layoutDirty);
    const auto hashBefore = f.rt->layoutInputHash;
    setScreenSize(*f.rt, 1280, 720);  // nothing changed
    EXPECT_EQ(f.rt->layoutInputHash, hashBefore);
    // This setting lives outside the fixture, so it is put back below. The checks in between are
    // EXPECT, which goes on after a failure, so the restoring call is still reached. 20 or 21 is
    // picked so that the value is sure to differ from the old one.
    const int old = getVisSizeX();
    setVisSizeX(old == 20 ? 21 : 20);
    setScreenSize(*f.rt, 1280, 720);
    EXPECT_NE(f.rt->layoutInputHash, hashBefore);
    EXPECT_FALSE(f.rt->layoutDirty);
    setVisSizeX(old);
    setDockingLayoutEnabled(*f.rt, false);
    EXPECT_FALSE(f.rt->layoutApplied);
    // Without docking a changed setting moves nothing.
    f.rt->layoutDirty = false;
    setScreenSize(*f.rt, 1280, 720);
    EXPECT_FALSE(f.rt->layoutDirty);
}

TEST(UiRuntimeProfiles, DefaultProfileIsWrittenOnceAndReadBack) {
    Fixture f;
    ASSERT_TRUE(ensureDefaultProfile(*f.rt, 1600, 900));
    const fs::path file = interfaceProfileDir(f.dir.path()) / "default.ui";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(f.rt->profileName, "default");
    EXPECT_FALSE(f.rt->windows.empty());
    const auto stamp = fs::last_write_time(file);
    ASSERT_TRUE(ensureDefaultProfile(*f.rt, 1600, 900));  // now read from the file
    EXPECT_EQ(fs::last_write_time(file), stamp);
    const auto count = f.rt->windows.size();
    EXPECT_GT(count, 0u);
    // A repeated load must replace the windows, not add to them, so the count stays the same.
    ASSERT_TRUE(ensureDefaultProfile(*f.rt, 1600, 900));
    EXPECT_EQ(f.rt->windows.size(), count);
}

TEST(UiRuntimeProfiles, UnreadableDefaultIsReplacedInMemoryOnly) {
    Fixture f;
    const fs::path dir = interfaceProfileDir(f.dir.path());
    // create_directories also makes the profile folder itself, so its absence cannot be the reason
    // why mine.ui is missing at the end.
    fs::create_directories(dir / "default.ui");  // a folder where the file should be: it cannot be read
    f.rt->profileName = "mine";
    ASSERT_TRUE(ensureDefaultProfile(*f.rt, 1280, 720));
    EXPECT_FALSE(f.rt->windows.empty());
    // The built-in profile never lands in the other profile's file.
    EXPECT_EQ(f.rt->profileName, "default");
    saveInterfaceProfile(*f.rt);
    EXPECT_FALSE(fs::exists(dir / "mine.ui"));
}

TEST(UiRuntimeProfiles, LoadingRefusesMissingFilesAndUnsafeNames) {
    Fixture f;
    KivaUiProfile p;
    p.windows.push_back(window("keep"));
    f.load(p);
    // One name with no file, then names that hold path parts, are empty or contain a line break. A
    // refused load leaves the loaded windows and the profile name as they were.
    for (const std::string& name : std::vector<std::string>{"missing", "../escape", "a/b", "", "..", "x\ny"}) {
        EXPECT_FALSE(loadInterfaceProfile(*f.rt, name)) << name;
        EXPECT_EQ(f.index("keep"), 0);
        EXPECT_EQ(f.rt->profileName, "test");
    }
    EXPECT_FALSE(saveProfileUnderName(*f.rt, "../outside"));
    EXPECT_EQ(f.rt->profileName, "test");
    EXPECT_FALSE(fs::exists(f.dir.path() / "tga" / "outside.ui"));
}

TEST(UiRuntimeProfiles, SaveUnderNameTakesThatNamesOverrides) {
    Fixture f;
    KivaUiProfile p;
    p.windows.push_back(window("w1"));
    f.load(p);
    KivaUiLayoutOverrides o;
    KivaUiWindowLayoutOverride wo;
    wo.x = 5;
    wo.w = 10;
    wo.h = 10;
    wo.has_size = true;
    wo.design_hash = "x";
    o.windows["w1"] = wo;
    // The file for the name is written first, because saving under it must pick up the overrides
    // stored there. The hash "x" is arbitrary: the test looks at the stored entry, not at where w1
    // is placed.
    ASSERT_TRUE(writeLayoutOverrides(layoutOverridesPath(f.dir.path(), "other"), o));
    ASSERT_TRUE(saveProfileUnderName(*f.rt, "other"));
    EXPECT_EQ(f.rt->profile.title, "other");
    ASSERT_EQ(f.rt->layoutOverrides.count("w1"), 1u);
    EXPECT_FLOAT_EQ(f.rt->layoutOverrides["w1"].x, 5.f);
    EXPECT_TRUE(fs::exists(interfaceProfileDir(f.dir.path()) / "other.ui"));
    // And the saved profile loads back.
    ASSERT_TRUE(loadInterfaceProfile(*f.rt, "other"));
    EXPECT_EQ(f.index("w1"), 0);
}

TEST(UiRuntimeProfiles, WindowResetRemovesOnlyItsOwnTableStates) {
    Fixture f;
    KivaUiProfile p;
    p.windows.push_back(window("chat"));
    f.load(p);
    // chatter/log also starts with the letters of chat, so a plain prefix match would drop it.
    // Only the window's own name and keys that go on with a slash belong to chat.
    for (const char* key : {"chat", "chat/log", "chatter/log"}) tableLayoutState(*f.rt, key).source = "macros";
    f.rt->rememberedPositions["chat"] = {1, 2};
    resetWindowLayout(*f.rt, "chat");
    EXPECT_EQ(f.rt->tableStates.count("chat"), 0u);
    EXPECT_EQ(f.rt->tableStates.count("chat/log"), 0u);
    EXPECT_EQ(f.rt->tableStates.count("chatter/log"), 1u);
    EXPECT_EQ(f.rt->rememberedPositions.count("chat"), 0u);
    // The reset wrote the file; the surviving state reads back.
    const auto read = readLayoutOverrides(layoutOverridesPath(f.dir.path(), "test"));
    EXPECT_EQ(read.tables.count("chatter/log"), 1u);
    EXPECT_EQ(findTableViewState(*f.rt, "nope"), nullptr);
}

TEST(UiRuntimeProfiles, UnchangedSavedTogglesDoNotSaveTheProfile) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("opts");
    auto t = zone("sound", 0, 0, 10, 10, KivaUiZoneKind::button_on_off);
    t.entity_id = "Settings.Sound";
    t.save_state = true;
    t.saved_on = true;
    w.zones.push_back(t);
    p.windows.push_back(w);
    f.load(p);
    const fs::path file = interfaceProfileDir(f.dir.path()) / "test.ui";
    // This provider answers true, which equals saved_on, so no file appears. The second one
    // answers false, which differs, so the toggle is updated and the profile written.
    setValueProviders(*f.rt, nullptr, [](std::string_view) { return true; }, {});
    EXPECT_FALSE(fs::exists(file));
    setValueProviders(*f.rt, nullptr, [](std::string_view) { return false; }, {});
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(f.rt->profile.windows[0].zones[0].saved_on);
}
