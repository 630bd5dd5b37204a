// A user's interface profile asking for a 60000 px font: the running client
// loads it with the font held to its bound and draws the text at that size.
#include "app/application.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/definition_fields.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

using ProfileBoundsTest = DemoRootAppTest;

// The same name serves to write the window into the profile, find its definition after loading,
// open it and locate its zone in the screenshot.
const char* const kWindow = "font_probe";
const sf::Color kInk(255, 0, 255);

TEST_F(ProfileBoundsTest, AHugeFontSizeLoadsHeldToItsBoundAndIsDrawn) {
    // The default interface is the base, so the profile is ordinary apart from the added probe
    // window.
    KivaUiProfile hostile = buildDefaultInterfaceProfile(1600, 900);
    KivaUiWindowDefinition w;
    w.system_name = kWindow;
    w.placement = KivaUiWindowPlacement::fixed;
    w.fixed_x = 200;
    w.fixed_y = 100;
    w.width = 700;
    w.height = 420;
    KivaUiZoneDefinition big = probeZone("big", 20, KivaUiZoneKind::label);
    big.w = 660;
    big.h = 380;
    // A single letter keeps the count below tied to the size of one glyph.
    big.label = "W";
    big.font_px = 60000;
    big.text_color = makeUiColor(kInk.r, kInk.g, kInk.b);
    w.zones.push_back(big);
    hostile.windows.push_back(w);
    ASSERT_TRUE(writeInterfaceProfile(interfaceProfileDir(root->path()) / "hostile.ui", hostile));
    {  // the file holds the size as asked
        std::string text;
        ASSERT_TRUE(readFileToString(interfaceProfileDir(root->path()) / "hostile.ui", text));
        // If the writer had already reduced the size, the check after loading would prove nothing
        // about the reader; this shows that 60000 really is in the file.
        ASSERT_NE(text.find("font_px=60000"), std::string::npos);
    }

    long inked = 0;
    bool done = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             setUiProfileSetting("hostile");
             // The setting only names the profile; this flag asks the client to apply it, and the
             // next step checks the result.
             app.applyProfile = true;
             return true;
         },
         [](KivaApplication& app) {
             EXPECT_EQ(app.runtime.profileName, "hostile");
             const KivaUiWindowDefinition* probe = findWindowDefinition(app.runtime, kWindow);
             // The googletest ASSERT macros return without a value, which a lambda returning bool
             // cannot do, so EXPECT is paired with an if that guards the access to the first zone.
             EXPECT_TRUE(probe && !probe->zones.empty());
             if (probe && !probe->zones.empty()) {
                 // The definition itself carries the bounded size, so the limit is already in
                 // place before anything is drawn.
                 EXPECT_EQ(probe->zones.front().font_px, kUiFontPxMax);
             }
             setTextFieldText(app.signIn.accountField, "");
             pressKey(app, sf::Keyboard::Num1);  // offline game
             // The step succeeds only once the game has been entered, because the next one opens a
             // window of the running game.
             return app.inGame;
         },
         [](KivaApplication& app) {
             return openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, kWindow), std::nullopt, true, true);
         },
         [](KivaApplication&) { return true; },  // drawn once
         [&](KivaApplication& app) {
             const sf::Image shot = screenshot(app, "profile_bounds_huge_font.png");
             const sf::FloatRect r = zoneRectOf(app, kWindow, "big");
             // The zone's rectangle is walked pixel by pixel. The tests against the image size are
             // needed because sf::Image::getPixel does not check its coordinates, and the zone
             // could reach past the screenshot.
             for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
                 for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
                     if (x >= 0 && y >= 0 && x < static_cast<int>(shot.getSize().x) &&
                         y < static_cast<int>(shot.getSize().y) &&
                         near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), kInk, 8))
                         ++inked;
             return true;
         }},
        60, &done);
    // The status and the done flag are checked before the count, so a script that stopped early is
    // reported as such and not only as too few inked pixels.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // One glyph at the bound covers thousands of pixels; at the usual 14 px a
    // few dozen.
    EXPECT_GT(inked, 3000);
}

}  // namespace
