// Text areas, list zones and item cells in the running client: the ban
// form's full command shows its length against the limit and turns red past
// it, the team's member lines stop above the zone's bottom, the add-friend
// window's name list shows the friends' candidates, scrolls by a wheel notch
// and fills the name in on a press, and the shop's special item ids show a
// counted sprite with its green badge or a sum of money.
#include "demo/demo_registry.hpp"
#include "game/features/npc_talk_state.hpp"
#include "game/admin/admin_requests.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_kind_table.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// A root with the demo interface selected. The base SetUp goes first because the selection is
// written into its root.
class TextAndListZonesApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body, so no script starts on a
        // half-prepared root.
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

// Enters the game from the title with the digit 1. The digit is a shortcut only while the sign-in
// fields are empty, hence the clearing; the step returns false and presses again until the client
// reports being in the game.
AppStep enterOffline() {
    return [](KivaApplication& app) {
        if (!app.inGame) {
            setTextFieldText(app.signIn.accountField, "");
            pressKey(app, sf::Keyboard::Num1);
            return false;
        }
        return true;
    };
}

// Lets the client run some passes before the next step looks at it. The count sits behind a shared
// pointer, so copies of the step share it: with 2, the first call leaves 1 and returns false, the
// second leaves 0 and returns true. A step that has run out stays finished, so build a new one for
// each wait.
AppStep waitFrames(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left](KivaApplication&) { return --*left <= 0; };
}

// Counts the pixels of r within the tolerance of a colour. Both edges are truncated and the far
// one is left out: left 10.6 and width 5 cover columns 10 to 14. Nothing clips r to the image and
// getPixel checks no bounds, so r must lie inside the screenshot.
int pixelsNear(const sf::Image& image, const sf::FloatRect& r, sf::Color colour, int tolerance) {
    int count = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            if (near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, tolerance)) ++count;
    return count;
}

// The description that makes the ban command exactly `characters` long.
void setBanLength(KivaApplication& app, std::size_t characters) {
    KivaAdminContext& admin = app.game.admin;
    admin.values.targetName = "Boris";
    admin.values.punishmentDescription.clear();
    // The length with an empty description is the shortest this target allows; a request at or
    // below it could not be met by adding text.
    const std::size_t base = utf8CharCount(buildPunishmentPayload(admin, true));
    std::string description;
    // The whole payload is measured again after each letter, so the text around the description
    // counts too. The letter is one character but two bytes in UTF-8, which tells a count of
    // characters from a count of bytes.
    while (utf8CharCount(buildPunishmentPayload(admin, true)) < characters) {
        description += "ж";
        admin.values.punishmentDescription = description;
    }
    ASSERT_GT(characters, base);
    // Catches a payload that jumps past the wanted length. These assertions leave this helper
    // alone; the calling step still goes on.
    ASSERT_EQ(utf8CharCount(buildPunishmentPayload(admin, true)), characters);
}

// Takes the same window at 180 and at 181 characters, one step either side of the limit, and
// compares the counter's text and its colour.
TEST_F(TextAndListZonesApp, TheFullBanCommandCountsItsLengthAndTurnsRedPastTheLimit) {
    sf::Image at180, at181;
    sf::FloatRect command;
    std::string text180, text181;
    bool finished = false;
    // Finds the field by a part of its key and gives the first match, or an empty string, which
    // then fails the suffix checks.
    const auto fieldText = [](KivaApplication& app) {
        for (const auto& [key, field] : app.runtime.zoneTextFields)
            if (key.find("admin_full_command") != std::string::npos) return field.text;
        return std::string();
    };
    runAppScript({enterOffline(),
                  [](KivaApplication& app) {
                      return !openWindowOfType(app.runtime, KivaUiWindowType::admin_ban, false, std::nullopt).empty();
                  },
                  [](KivaApplication& app) {
                      setBanLength(app, 180);
                      return true;
                  },
                  waitFrames(2),
                  [&](KivaApplication& app) {
                      at180 = screenshot(app, "ban_command_180.png");
                      command = zoneRectOf(app, "admin_ban", "admin_full_command");
                      text180 = fieldText(app);
                      // Set only after the first shot and text are taken; the next wait gives the
                      // field time to follow the new description.
                      setBanLength(app, 181);
                      return true;
                  },
                  waitFrames(2),
                  [&](KivaApplication& app) {
                      at181 = screenshot(app, "ban_command_181.png");
                      text181 = fieldText(app);
                      return true;
                  }},
                 60, &finished);
    // Without a finished script the images are empty, and reading their pixels would go out of
    // range.
    ASSERT_TRUE(finished);
    EXPECT_TRUE(text180.ends_with(" (180/180)")) << text180;
    EXPECT_TRUE(text181.ends_with(" (181/180)")) << text181;
    const sf::Color red(220, 70, 70);
    // Exactly 180 still counts as within the limit, so no red may show yet.
    EXPECT_EQ(pixelsNear(at180, command, red, 12), 0);
    EXPECT_GT(pixelsNear(at181, command, red, 12), 20);
    // The zone's own colour before the limit.
    EXPECT_GT(pixelsNear(at180, command, sf::Color(220, 220, 230), 12), 20);
}

// Puts five members in a zone with room for three lines and looks for text pixels by height.
TEST_F(TextAndListZonesApp, TeamLinesStopAboveTheBottomOfTheirZone) {
    // A colour set on the zone itself, so the pixels counted below come from its text.
    const sf::Color green(40, 220, 90);
    sf::Image image;
    sf::FloatRect members;
    bool finished = false;
    runAppScript({enterOffline(),
                  [&](KivaApplication& app) {
                      KivaUiWindowDefinition w;
                      w.system_name = "team_probe";
                      w.width = 240;
                      w.height = 120;
                      KivaUiZoneDefinition z = probeZone("members", 30, KivaUiZoneKind::text_area);
                      z.entity_id = "Team.Members";
                      // Height 60 with 17 pixel lines from 4 down: the lines take 4 to 21, 21 to
                      // 38 and 38 to 55, and a fourth would need 55 to 72.
                      z.h = 60;
                      z.font_px = 14;
                      z.text_color = KivaUiColor{green.r, green.g, green.b, true, 255};
                      w.zones.push_back(z);
                      app.game.team.inParty = true;
                      app.game.team.members = {"Anna", "Boris", "Vera", "Gleb", "Dina"};
                      return addAndOpenWindow(app, w);
                  },
                  waitFrames(2),
                  [&](KivaApplication& app) {
                      image = screenshot(app, "team_members.png");
                      members = zoneRectOf(app, "team_probe", "members");
                      return true;
                  }},
                 60, &finished);
    ASSERT_TRUE(finished);
    // Counts text pixels between two heights measured from the zone's top, across its full width.
    const auto band = [&](float from, float to) {
        return pixelsNear(image, {members.left, members.top + from, members.width, to - from}, green, 40);
    };
    EXPECT_GT(band(4.f, 21.f), 10);   // the leader's line
    EXPECT_GT(band(38.f, 55.f), 10);  // the third line
    EXPECT_EQ(band(55.f, 60.f), 0);   // no fourth line: 55 + 17 lies below 56
}

// Follows one list through its hook, a wheel notch and a press, and ties the picked name to the
// scroll offset the client stored.
TEST_F(TextAndListZonesApp, TheAddFriendNameListShowsTheCandidatesScrollsAndFillsTheName) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) names.push_back("Name" + std::to_string(i));
    sf::Image before, after;
    sf::FloatRect list;
    std::vector<std::string> shown;
    // Starts below zero, so an offset that was not read fails the check for a scrolled list.
    float offset = -1.f;
    std::string picked;
    bool finished = false;
    runAppScript({enterOffline(),
                  [&](KivaApplication& app) {
                      return !openWindowOfType(app.runtime, KivaUiWindowType::friends_add, false, std::nullopt).empty();
                  },
                  [&](KivaApplication& app) {
                      app.game.friends.nameCandidates = names;  // opening the window gathered its own
                      return true;
                  },
                  waitFrames(2),
                  [&](KivaApplication& app) {
                      before = screenshot(app, "friend_names_before.png");
                      list = zoneRectOf(app, "friends_add", "friends_add_candidates");
                      const KivaUiWindowDefinition* window = findWindowDefinition(app.runtime, "friends_add");
                      // Asks the same hook for the items that the client uses for this zone, so
                      // the names are compared without reading text from the picture.
                      for (const KivaUiZoneDefinition& z : window->zones)
                          if (z.system_name == "friends_add_candidates")
                              shown = app.runtime.gameHooks.stringListItems(z, *window);
                      // The wheel turns where its event says, with the display's
                      // pointer elsewhere.
                      sf::Mouse::setPosition({4, 4}, *app.window);
                      sf::Event e;
                      e.type = sf::Event::MouseWheelScrolled;
                      e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
                      // A negative vertical delta turns the wheel towards the user, which moves
                      // the list down.
                      e.mouseWheelScroll.delta = -1.f;
                      // The point lies inside the list, while the real pointer was just moved to
                      // the window's corner: the scroll must follow the event's own position.
                      e.mouseWheelScroll.x = static_cast<int>(list.left + 40.f);
                      e.mouseWheelScroll.y = static_cast<int>(list.top + 30.f);
                      sendEvent(app, e);
                      return true;
                  },
                  waitFrames(2),
                  [&](KivaApplication& app) {
                      after = screenshot(app, "friend_names_after.png");
                      // The scroll state is kept under the window's name and the zone's name
                      // joined by a slash.
                      offset = listScrollStateFor(*app.runtime.listScrollStates, "friends_add/friends_add_candidates")
                                   .verticalRange.offset;
                      // The first row now shows the name the offset scrolled to.
                      pressAt(app, static_cast<int>(list.left + 40.f), static_cast<int>(list.top + 5.f));
                      // Read straight after the press, in the same step: the press itself fills
                      // the name in.
                      picked = app.game.friends.addName;
                      return true;
                  }},
                 80, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(shown, names);
    EXPECT_GT(offset, 0.f);
    // Rows are 18 pixels high, and adding a half rounds to the nearest one: an offset of 54 gives
    // row 3, an offset of 40 gives 2.22 and so row 2.
    const int firstRow = static_cast<int>(offset / 18.f + 0.5f);
    EXPECT_EQ(picked, names[static_cast<std::size_t>(firstRow)]);
    int changed = 0;
    // Compares the list before and after the wheel. The last 10 columns are left out, so a change
    // at the right edge alone does not pass for moved rows.
    for (int y = static_cast<int>(list.top); y < static_cast<int>(list.top + list.height); ++y)
        for (int x = static_cast<int>(list.left); x < static_cast<int>(list.left + list.width - 10.f); ++x)
            if (before.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                after.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))
                ++changed;
    EXPECT_GT(changed, 50);  // the rows moved
}

// Shows two cells of equal size side by side, one with id 2042 and one with id 1500, and tells
// them apart by the colours drawn in them.
TEST_F(TextAndListZonesApp, SpecialItemIdsShowACountedSpriteOrTheirSum) {
    sf::Image image;
    sf::FloatRect counted, money;
    bool finished = false;
    runAppScript({enterOffline(),
                  [&](KivaApplication& app) {
                      KivaUiWindowDefinition w;
                      w.system_name = "cells_probe";
                      w.width = 260;
                      w.height = 140;
                      KivaUiZoneDefinition buy = probeZone("buy", 30, KivaUiZoneKind::item_graphic);
                      buy.entity_id = "Shop.BuyItem";
                      buy.w = 80;
                      buy.h = 80;
                      // Copied after the size and kind are set, so the cells differ just in name,
                      // entity and x. At x 140 and 80 wide it ends at 220, inside the 260 wide
                      // window.
                      KivaUiZoneDefinition sell = buy;
                      sell.system_name = "sell";
                      sell.entity_id = "Shop.SellItem";
                      sell.x = 140;
                      w.zones = {buy, sell};
                      KivaNpcTalkState& talk = app.game.npcTalk;
                      talk.shopOpen = true;
                      talk.buyItem = 2042;
                      talk.sellSlot = -1;
                      talk.sellItem = 1500;
                      return addAndOpenWindow(app, w);
                  },
                  waitFrames(2),
                  [&](KivaApplication& app) {
                      image = screenshot(app, "special_item_ids.png");
                      counted = zoneRectOf(app, "cells_probe", "buy");
                      money = zoneRectOf(app, "cells_probe", "sell");
                      return true;
                  }},
                 60, &finished);
    ASSERT_TRUE(finished);
    EXPECT_GT(pixelsNear(image, counted, sf::Color(0, 255, 0), 30), 10);  // the badge "42"
    // A sum of money carries no badge, so the badge's green must be absent from this cell.
    EXPECT_EQ(pixelsNear(image, money, sf::Color(0, 255, 0), 30), 0);
    EXPECT_GT(pixelsNear(image, money, sf::Color(240, 230, 180), 30), 10);  // "1500"
    // Sprite 13, the demo's crystal, under its badge.
    EXPECT_GT(pixelsNear(image, counted, sf::Color(90, 200, 240), 20), 100);
}

}  // namespace
