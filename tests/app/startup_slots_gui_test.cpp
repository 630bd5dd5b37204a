// What start-up hands the interface runtime, seen in the running client: the
// popup registry's two value-choice sources (the open enum drop-down draws
// and takes presses through it), the forge filters read from and written
// back to the settings files, and the list scroll states the wheel moves.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scroll_bar.hpp"
#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

using StartupSlotsTest = DemoRootAppTest;

// Leaves the sign-in screen with an empty account name and the 1 key. While the game has not been
// entered the step returns false, so it is run again.
AppStep enterOfflineGame() {
    return [](KivaApplication& app) {
        // The figure under the windows stands still, so frames compare.
        app.heldAnimationSeconds = 0.f;
        setTextFieldText(app.signIn.accountField, "");
        pressKey(app, sf::Keyboard::Num1);
        return app.inGame;
    };
}

// Maps both corners and subtracts, so the size follows the window's current view as well as the
// position: at two pixels to a unit, left 10 and width 30 become 20 and 60.
sf::IntRect toPixels(const KivaApplication& app, const sf::FloatRect& r) {
    const sf::Vector2i a = app.window->mapCoordsToPixel({r.left, r.top});
    const sf::Vector2i b = app.window->mapCoordsToPixel({r.left + r.width, r.top + r.height});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Counts the pixels that differ by more than the tolerance given to near. The area has to lie
// inside both images, as getPixel does not check its coordinates; an empty area counts as no
// change.
int changedPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& area) {
    int changed = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (!near(a.getPixel(x, y), b.getPixel(x, y), 8)) ++changed;
    return changed;
}

TEST_F(StartupSlotsTest, TheRegistryHoldsTheDropDownThenThePicker) {
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                         const auto& sources = app.transientStore.sources;
                         EXPECT_EQ(sources.size(), 2u);
                         // A failed EXPECT does not stop the step, and ASSERT cannot be used in a
                         // lambda that returns a value, so the step leaves by hand before it
                         // indexes the sources.
                         if (sources.size() != 2u) return true;
                         struct Expected {
                             std::string_view id, layer, owner;
                         };
                         const Expected expected[] = {{"game_button_enum.dropdown", "overlay", "enum"},
                                                      {"game_button_enum.ref_picker", "overlay", "ref_picker"}};
                         for (std::size_t i = 0; i < 2; ++i) {
                             EXPECT_EQ(sources[i]->id(), expected[i].id);
                             EXPECT_EQ(sources[i]->layer(), expected[i].layer);
                             EXPECT_EQ(sources[i]->owner(), expected[i].owner);
                             EXPECT_FALSE(sources[i]->isOpen());
                         }
                         EXPECT_TRUE(sources[1]->isBlocking());
                         // The picker claims the whole logical screen, and does so even while it
                         // is closed.
                         EXPECT_EQ(sources[1]->bounds(), sf::FloatRect(0.f, 0.f, 1600.f, 900.f));
                         return true;
                     }},
                     5, &done);
    EXPECT_EQ(status, 0);
    // The checks inside a step count for nothing if the step was not reached; done shows that the
    // script ran to its end.
    EXPECT_TRUE(done);
}

// An enum button in drop-down mode: the open list is the registry's popup,
// drawn over the window, and a press on a row chooses through it.
TEST_F(StartupSlotsTest, AnOpenEnumDropDownIsDrawnAndChosenThroughTheRegistry) {
    sf::Image closed, open, chosen;
    sf::IntRect rows;
    int secondValue = 0;
    sf::Vector2i secondRow;
    bool done = false;
    const int status = runAppScript(
        {enterOfflineGame(),
         [](KivaApplication& app) {
             KivaUiWindowDefinition w;
             w.system_name = "slots_probe";
             w.width = 300;
             w.height = 120;
             KivaUiZoneDefinition spill = probeZone("spill", 20, KivaUiZoneKind::button_enum);
             spill.entity_id = "Client.ItemGreenSpillMode";
             spill.enum_display = 1;
             // Called before the zone is copied into the window, since later changes to this local
             // would not reach the copy.
             ensureButtonEnumDefaults(spill);
             w.zones.push_back(spill);
             return addAndOpenWindow(app, w);
         },
         [&](KivaApplication& app) {
             // The picture to compare with, taken before the press. The open list is photographed
             // in the next step, once a frame has drawn it.
             closed = screenshot(app, "slots_dropdown_closed.png");
             const sf::Vector2i at = centreOfZone(app, "slots_probe", "spill");
             pressAt(app, at.x, at.y);
             EXPECT_TRUE(app.enumDropdown.open);
             return true;
         },
         [&](KivaApplication& app) {
             // The frame just drawn listed the drop-down as the topmost popup.
             const KivaUiTransientEntry* top = topTransientEntry(app.transients);
             EXPECT_TRUE(top && top->id == "game_button_enum.dropdown" && top->owner == "enum");
             EXPECT_TRUE(top && static_cast<bool>(top->handleEvent));
             const sf::FloatRect list = listBoxFullRect(app.enumDropdown);
             const sf::FloatRect anchor = zoneRectOf(app, "slots_probe", "spill");
             // The compared area starts just under the button, whose own label may change with the
             // choice. With the button at 100 and 24 high it starts at 126; a list ending at 206
             // then leaves 80 units of rows.
             const float below = anchor.top + anchor.height + 2.f;
             rows = toPixels(app, sf::FloatRect(list.left, below, list.width, list.top + list.height - below));
             // Makes sure there is something to compare, as an area without height would show no
             // change whatever was drawn.
             EXPECT_GT(rows.height, 10);
             open = screenshot(app, "slots_dropdown_open.png");
             EXPECT_GE(app.valueChoice.values.size(), 2u);
             if (app.valueChoice.values.size() < 2) return true;
             secondValue = app.valueChoice.values[1];
             // The rows share the height below the button equally: 80 units for four values make
             // 20 each, and one and a half rows down, at 30, is the middle of the second.
             const float rowHeight =
                 (list.top + list.height - below) / static_cast<float>(app.valueChoice.values.size());
             secondRow = {static_cast<int>(list.left + list.width / 2.f), static_cast<int>(below + rowHeight * 1.5f)};
             pressAt(app, secondRow.x, secondRow.y);
             // The press on a row closes the list at once, without waiting for a frame.
             EXPECT_FALSE(app.enumDropdown.open);
             return true;
         },
         [&](KivaApplication& app) {
             chosen = screenshot(app, "slots_dropdown_chosen.png");
             EXPECT_EQ(topTransientEntry(app.transients), nullptr);
             // The choice is looked up under the zone's entity id, which shows that it reached the
             // stored value and not just the button.
             EXPECT_EQ(buttonEnumValue(app.runtime.buttonEnumOwners, "Client.ItemGreenSpillMode"), secondValue);
             return true;
         }},
        80, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The open list must have visibly covered the area, and after the choice the area must look as
    // it did before. The second check works because enterOfflineGame holds the animation still.
    EXPECT_GT(changedPixels(closed, open, rows), 200);
    EXPECT_EQ(changedPixels(closed, chosen, rows), 0);
}

// The filters the settings hold reach the forge state at start-up, and a
// change the runtime reports goes back into the settings files.
TEST_F(StartupSlotsTest, ForgeFiltersComeFromAndGoBackToTheSettingsFiles) {
    setForgeFilter({true, 0x0105, false});
    ASSERT_TRUE(saveSettings(root->path()));
    // Wipes the values from memory after saving, so the ones seen in the client can have come from
    // the files alone.
    resetSettingsToDefaults();
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                        const KivaForgeState& forge = app.game.forge;
                                        EXPECT_TRUE(forge.haveMaterialsFilter);
                                        EXPECT_EQ(forge.categoryFilterMask, 0x0105);
                                        EXPECT_FALSE(forge.otherFilter);
                                        // Compares addresses: the runtime must look at the
                                        // application's own items and not at a copy.
                                        EXPECT_EQ(app.runtime.characterItems, &app.playerItems);
                                        // A reset forge keeps its settings writer.
                                        resetForgeState(app.game.forge);
                                        // All three filters get values other than those loaded, so
                                        // finding them in the files proves a new write.
                                        app.game.forge.haveMaterialsFilter = false;
                                        app.game.forge.categoryFilterMask = 0x0030;
                                        app.game.forge.otherFilter = true;
                                        EXPECT_TRUE(static_cast<bool>(app.game.forge.filterChanged));
                                        // Guarded because the failed check above would not stop
                                        // the step, and calling an empty std::function throws.
                                        if (app.game.forge.filterChanged) app.game.forge.filterChanged();
                                        return true;
                                    }},
                                    5, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // Both files are joined because it does not matter here which of them holds a key.
    const std::string files =
        readFileText(root->path() / "client_settings.cfg") + readFileText(root->path() / "client_system.cfg");
    EXPECT_NE(files.find("forge_filter_have_mats=0"), std::string::npos);
    // The mask is written in decimal: 0x0030 is 48.
    EXPECT_NE(files.find("forge_filter_onman_bits=48"), std::string::npos);
    EXPECT_NE(files.find("forge_filter_other=1"), std::string::npos);
}

// A list zone whose content is taller than the zone scrolls with the wheel
// in the client's own list scroll states.
TEST_F(StartupSlotsTest, TheWheelScrollsAListZone) {
    std::string key;
    // Minus one is no offset the list starts from, so a step that was skipped cannot look like a
    // list resting at zero.
    float before = -1.f;
    float after = -1.f;
    bool done = false;
    const int status =
        runAppScript({enterOfflineGame(),
                      [&](KivaApplication& app) {
                          KivaUiWindowDefinition w;
                          w.system_name = "list_probe";
                          w.width = 260;
                          w.height = 200;
                          KivaUiZoneDefinition list = probeZone("names", 20, KivaUiZoneKind::string_list);
                          list.h = 120;
                          w.zones.push_back(list);
                          if (!addAndOpenWindow(app, w)) return false;
                          // Kept outside the step because the later ones need it to find this
                          // list's scroll state.
                          key = listKey(w, list);
                          // Forty names: more rows than the list shows.
                          app.game.admin.nameCandidates.clear();
                          for (int i = 0; i < 40; ++i)
                              app.game.admin.nameCandidates.push_back("name" + std::to_string(i));
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // Read a step later than the names were added, so the list has had a
                          // frame to take them in.
                          before = app.listScrollStates[key].verticalRange.offset;
                          return true;
                      },
                      [&](KivaApplication& app) {
                          const sf::Vector2i at = centreOfZone(app, "list_probe", "names");
                          // The wheel goes where the pointer is now, not where the event says.
                          app.runtime.input.pointer = [at] {
                              return sf::Vector2f(static_cast<float>(at.x), static_cast<float>(at.y));
                          };
                          // A negative delta turns the wheel down, which moves the list towards
                          // its end and makes the offset grow.
                          sendEvent(app, wheelEventAt(static_cast<float>(at.x), static_cast<float>(at.y), -2.f));
                          after = app.listScrollStates[key].verticalRange.offset;
                          return true;
                      }},
                     60, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(before, 0.f);
    EXPECT_GT(after, before);
}

}  // namespace

namespace {

// The auto actions' on/off listener shows the windows holding an
// auto-action HUD zone, and a focus move away from the forge ends its
// selection.
TEST_F(StartupSlotsTest, AutoActionListenerAndFocusHookReachTheWindows) {
    bool done = false;
    const int status = runAppScript({enterOfflineGame(),
                                     [](KivaApplication& app) {
                                         KivaUiWindowDefinition hud;
                                         hud.system_name = "auto_hud_probe";
                                         hud.width = 200;
                                         hud.height = 80;
                                         hud.zones.push_back(probeZone("hud", 20, KivaUiZoneKind::auto_action_hud));
                                         app.runtime.profile.windows.push_back(hud);
                                         // The window is put into the profile by hand, so the
                                         // runtime windows are rebuilt to include it. Unlike
                                         // addAndOpenWindow this leaves it closed, which the
                                         // listener check needs.
                                         rebuildRuntimeWindows(app.runtime);
                                         EXPECT_FALSE(isWindowOpen(app.runtime, "auto_hud_probe"));
                                         EXPECT_TRUE(static_cast<bool>(app.game.autoActions.runningListener));
                                         if (!app.game.autoActions.runningListener) return true;
                                         // The listener is told nothing but on or off; it has to
                                         // find the window by itself through the zone it holds.
                                         app.game.autoActions.runningListener(true);
                                         EXPECT_TRUE(isWindowOpen(app.runtime, "auto_hud_probe"));
                                         app.game.autoActions.runningListener(false);
                                         EXPECT_FALSE(isWindowOpen(app.runtime, "auto_hud_probe"));
                                         return true;
                                     },
                                     [](KivaApplication& app) {
                                         KivaUiWindowDefinition w;
                                         w.system_name = "focus_probe";
                                         w.width = 200;
                                         w.height = 80;
                                         w.zones.push_back(probeZone("text", 20, KivaUiZoneKind::entity_value));
                                         if (!addAndOpenWindow(app, w)) return false;
                                         // Set once the window is open, since a focus change while
                                         // opening could already clear it and the check below
                                         // would then prove nothing.
                                         app.game.forge.selectionActive = true;
                                         // Hiding the window is what moves the focus here; the
                                         // forge selection must be gone as soon as the call
                                         // returns.
                                         setWindowVisible(app.runtime, "focus_probe", false, false);
                                         EXPECT_FALSE(app.game.forge.selectionActive);
                                         return true;
                                     }},
                                    60, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

}  // namespace
