// The title screen's choices in a real window, driven through the client's
// own event routing: the profile list, the interface scale list, "Restore
// interface" with its confirmation, and the two editor entries.
#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/title_screen.hpp"
#include "app/title_tools.hpp"
#include "app/title_choices.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "support/cwd_guard.hpp"
#include "support/demo_root.hpp"
#include "support/file_settle.hpp"
#include "support/loopback_listener.hpp"
#include "support/profile_rows.hpp"
#include "demo/demo_registry.hpp"

#include "app_script.hpp"
#include "list_box_rows.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <utility>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

// Gives the title tests a fresh data root and a way to look at what the client has saved there.
class TitleChoicesTest : public tavri::test::DemoRootAppTest {
protected:
    // Every settings file of the data root, one after the other.
    std::string settingsText() const {
        std::string all;
        // Looks at the top folder only, in whatever order the file system gives, so callers search
        // the text for one entry and must not rely on its position.
        for (const auto& entry : fs::directory_iterator(root->path()))
            if (entry.path().extension() == ".cfg") all += readFileText(entry.path());
        return all;
    }
};

// The middle of a rectangle as whole pixels, the fractions dropped: left 10 and width 21 give 20.
// The result is in the rectangle's own space, so a title rectangle needs mapping first unless the
// screen is 1600 x 900.
sf::Vector2i centre(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// The first position of a value, or -1 when it is not there. The title's lists use the same
// numbering for values, labels and rows, so the result also serves as a row.
int indexOf(const std::vector<std::string>& values, const std::string& value) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

// Opens the profile box, picks a row and then checks the saved setting, the loaded profile and the
// window. The choice goes by the file's name, "compact", and not by the display name "Compact" in
// its header.
TEST_F(TitleChoicesTest, ChoosingAProfileInTheBoxLoadsItAndSavesTheChoice) {
    KivaUiProfile compact = buildDefaultInterfaceProfile(1280, 720);
    compact.header.design_w = 1280;
    compact.header.design_h = 720;
    compact.header.display_name_en = "Compact";
    // Written before the client starts, so the first list it builds already has the profile.
    ASSERT_TRUE(writeInterfaceProfile(interfaceProfileDir(root->path()) / "compact.ui", compact));
    bool done = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             // The automatic choice takes row 0, ahead of the profiles from the folder.
             EXPECT_EQ(app.signIn.profileChoices.values.front(), "auto");
             EXPECT_NE(indexOf(app.signIn.profileChoices.values, "compact"), -1);
             pressAt(app, 530, 92);  // the profile box
             return true;
         },
         [](KivaApplication& app) {
             EXPECT_TRUE(app.signIn.profileList.open);
             EXPECT_EQ(app.signIn.profileList.selected, 0);  // "auto" is the current setting
             sf::Vector2i row;
             EXPECT_TRUE(
                 pointOnListRow(app.signIn.profileList, indexOf(app.signIn.profileChoices.values, "compact"), row));
             // The step ends with the press. The loaded profile and the window's size are checked
             // in the next step, once the frame loop has had its turn.
             pressAt(app, row.x, row.y);
             return true;
         },
         [&](KivaApplication& app) {
             EXPECT_FALSE(app.signIn.profileList.open);
             EXPECT_EQ(getUiProfileSetting(), "compact");
             EXPECT_EQ(app.runtime.profileName, "compact");
             EXPECT_EQ(getInterfaceProfile(), "compact");
             // The choice must be in a settings file on disk as well as in memory.
             EXPECT_NE(settingsText().find("ui_profile=compact"), std::string::npos);
             // The window takes the chosen profile's design size.
             EXPECT_EQ(app.window->getSize(), sf::Vector2u(1280, 720));
             // A press outside an open list only closes it (the design space now fits 1280 x 720).
             const sf::Vector2u logical = logicalTargetSize(*app.window);
             EXPECT_EQ(logical, sf::Vector2u(1280, 720));
             // The window has shrunk, so the first step's fixed point no longer fits. The title's
             // 1600 wide design now maps onto 1280, a factor of 0.8, and the box has to be mapped
             // with it.
             const sf::FloatRect box = logicalToScreenRect(letterboxFit(logical.x, logical.y), kTitleProfileRect);
             pressAt(app, static_cast<int>(box.left + 8.f), static_cast<int>(box.top + 8.f));
             return true;
         },
         [](KivaApplication& app) {
             EXPECT_TRUE(app.signIn.profileList.open);
             // This point lies outside the open list: the press must close it and leave the
             // setting alone.
             pressAt(app, 20, 20);
             EXPECT_FALSE(app.signIn.profileList.open);
             EXPECT_EQ(getUiProfileSetting(), "compact");
             return true;
         }},
        40, &done);
    EXPECT_EQ(status, 0);
    // Set when the script has gone through its steps. A client that ended early could still return
    // 0, so both values are checked.
    EXPECT_TRUE(done);
}

// Switches the setting three times within one run: to a missing profile, to "auto", then to a name
// with a path in it. The missing one and the path must end in the same fallback and the same
// notice.
TEST_F(TitleChoicesTest, ASavedProfileThatIsGoneFallsBackToTheAutomaticChoiceWithANotice) {
    bool done = false;
    const char* missing = "Сохранённый профиль интерфейса не найден. В этом сеансе выбран автоматически.";
    const int status = runAppScript({[](KivaApplication& app) {
                                         setUiProfileSetting("gone");
                                         app.applyProfile = true;  // the frame loop applies the choice again
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // The fallback changes what is loaded, and the notice
                                         // tells the user about it.
                                         EXPECT_EQ(app.runtime.profileName, "default");
                                         EXPECT_EQ(getInterfaceProfile(), "default");
                                         EXPECT_EQ(app.signIn.profileNotice, missing);
                                         // Going back to "auto" must also take the notice away,
                                         // which the next step checks; otherwise the last step
                                         // could pass on the old text.
                                         setUiProfileSetting("auto");
                                         app.applyProfile = true;
                                         return true;
                                     },
                                     [](KivaApplication& app) {
                                         EXPECT_EQ(app.runtime.profileName, "default");
                                         EXPECT_TRUE(app.signIn.profileNotice.empty());
                                         // A name that would leave the profiles folder is never opened.
                                         setUiProfileSetting("../../client_settings");
                                         app.applyProfile = true;
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_EQ(app.runtime.profileName, "default");
                                         // A name with a path in it is answered just like a
                                         // profile that is not there.
                                         EXPECT_EQ(app.signIn.profileNotice, missing);
                                         return true;
                                     }},
                                    20, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// A title of a window size at an interface scale.
struct TitleSize {
    // Serves as the test's suffix and as a part of the screenshot names, so it must be unique and
    // keep to letters, digits and underscores.
    const char* name;
    sf::Vector2u window;
    int scaleChoice;  // the row of the scale list: 1 is 100%, 2 is 125%
    // The window size divided by the scale: 1600 x 900 at 125% gives 1280 x 720.
    sf::Vector2u logical;
};

// GoogleTest finds this by the argument's type and prints the name; without it a failing parameter
// would be shown as raw bytes.
void PrintTo(const TitleSize& t, std::ostream* out) { *out << t.name; }

// Adds the parameter to the fixture through WithParamInterface, because TestWithParam would bring
// in a second Test base.
class TitleNoticeTest : public TitleChoicesTest, public ::testing::WithParamInterface<TitleSize> {};

// The bounding box, in window pixels, of what differs between two shots
// inside `area`; empty when nothing does.
sf::IntRect differingBox(const sf::Image& a, const sf::Image& b, const sf::IntRect& area) {
    // The box starts inside out, with left and top past the far edges and right and bottom before
    // the near ones. The first differing pixel sets all four. For an area from 0 with width 10 the
    // start is left 10 and right -1.
    int left = area.left + area.width, top = area.top + area.height, right = area.left - 1, bottom = area.top - 1;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const auto px = static_cast<unsigned>(x), py = static_cast<unsigned>(y);
            // A difference of up to 2 counts as equal, so slight rounding in the drawing does not
            // widen the box.
            if (near(a.getPixel(px, py), b.getPixel(px, py), 2)) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    // Still inside out means that no pixel differed.
    if (right < left) return {};
    // Right and bottom are the last differing pixels themselves, hence the added 1: a single pixel
    // gives a box of 1 x 1.
    return {left, top, right - left + 1, bottom - top + 1};
}

// The notice of a missing saved profile has a room of its own: where it
// stands the title shows nothing else, the "Язык:" label included, and it
// ends inside the window.
TEST_P(TitleNoticeTest, TheMissingProfileNoticeTouchesNothingElse) {
    const TitleSize& t = GetParam();
    sf::Image withNotice, without;
    bool done = false;
    const int status =
        runAppScript({[&](KivaApplication& app) {
                          // Keeping the client size makes the window take the size set below
                          // instead of the profile's design size. The size, scale and missing
                          // profile are set before the flag that has the frame loop apply them.
                          setUiKeepClientSize(true);
                          setUiClientSize(static_cast<int>(t.window.x), static_cast<int>(t.window.y));
                          applyUiScaleChoice(app, t.scaleChoice);
                          setUiProfileSetting("gone");
                          app.applyProfile = true;
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // Resizing and loading take some passes. Until the window, the logical
                          // screen and the notice are all as wanted, the step returns false and is
                          // tried again.
                          if (app.pendingResize || app.applyProfile || app.window->getSize() != t.window ||
                              logicalTargetSize(*app.window) != t.logical || app.signIn.profileNotice.empty())
                              return false;
                          withNotice = screenshot(app, std::string("title_notice_") + t.name + ".png");
                          // Cleared after the first shot, with nothing else touched, so the two
                          // pictures differ by the notice alone.
                          app.signIn.profileNotice.clear();
                          return true;
                      },
                      [&](KivaApplication& app) {
                          without = screenshot(app, std::string("title_no_notice_") + t.name + ".png");
                          done = true;
                          return true;
                      }},
                     200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // Both pictures must have the window's size before their pixels are compared, since getPixel
    // does not check its coordinates.
    ASSERT_EQ(withNotice.getSize(), t.window);
    ASSERT_EQ(without.getSize(), t.window);
    // The title's rows above the account label, in window pixels.
    const KivaDesignMapping m = letterboxFit(t.logical.x, t.logical.y);
    // The mapping gives logical units but the screenshots are in window pixels. In the 125% case
    // the factor is 1600 / 1280 = 1.25; in the other two it is 1.
    const float toWindow = static_cast<float>(t.window.x) / static_cast<float>(t.logical.x);
    // A band of the title's 1600 wide design from y 40 to y 180. At 125% the mapping shrinks it to
    // 32 to 144 and the factor brings it back to 40 to 180.
    const sf::FloatRect rows = logicalToScreenRect(m, {0.f, 40.f, 1600.f, 140.f});
    const sf::IntRect area(static_cast<int>(rows.left * toWindow), static_cast<int>(rows.top * toWindow),
                           static_cast<int>(rows.width * toWindow), static_cast<int>(rows.height * toWindow));
    // The notice's place is measured from the pictures, so the test needs no knowledge of the font
    // or the wrapping.
    const sf::IntRect notice = differingBox(withNotice, without, area);
    ASSERT_GT(notice.width, 0) << "no notice drawn";
    // Text cut off by the window's edge would give a box that reaches the edge, so two free pixels
    // are asked for on the right.
    EXPECT_LT(notice.left + notice.width + 2, static_cast<int>(t.window.x)) << "the notice runs off the window";
    // Without the notice its room, and a margin around it, is the bare backdrop.
    const sf::Color backdrop = without.getPixel(2, 2);
    int touched = 0;
    // The margin is clamped at the top, left and right, where it could leave the picture. Below
    // there is room: the band ends near y 180 at the latest and the smallest window is 720 high.
    for (int y = std::max(0, notice.top - 2); y < notice.top + notice.height + 2; ++y)
        for (int x = std::max(0, notice.left - 2); x < std::min<int>(t.window.x, notice.left + notice.width + 2); ++x)
            if (!near(without.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), backdrop, 6)) ++touched;
    EXPECT_EQ(touched, 0) << "the notice at " << notice.left << "," << notice.top << " " << notice.width << "x"
                          << notice.height << " shares its room";
}

// The third size joins the window of the first with the logical screen of the second, so an error
// in either conversion shows on its own.
const TitleSize kTitleSizes[] = {
    {"Window1600x900", {1600, 900}, 1, {1600, 900}},
    {"Window1280x720", {1280, 720}, 1, {1280, 720}},
    {"Window1600x900At125", {1600, 900}, 2, {1280, 720}},
};

// Uses the name as the suffix, so a failing size can be read from the test's name.
INSTANTIATE_TEST_SUITE_P(Sizes, TitleNoticeTest, ::testing::ValuesIn(kTitleSizes),
                         [](const ::testing::TestParamInfo<TitleSize>& info) { return info.param.name; });

// Changes the scale by mouse to 125% and by keys back to 100%, and then checks that Escape and bad
// indexes change nothing. The changes to settings and screen sizes are checked one step after the
// choice.
TEST_F(TitleChoicesTest, PickingAScaleSavesItAndShrinksTheLogicalScreen) {
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          EXPECT_EQ(getLogicalSize(), sf::Vector2u(1600, 900));
                          // At 1600 x 900 the title's design maps one to one, so its rectangles
                          // can be pressed as they are.
                          const sf::Vector2i box = centre(kTitleScaleRect);
                          pressAt(app, box.x, box.y);
                          return true;
                      },
                      [](KivaApplication& app) {
                          EXPECT_TRUE(app.signIn.scaleList.open);
                          // Six rows mean that the valid indexes run from 0 to 5.
                          EXPECT_EQ(app.signIn.scaleList.items.size(), 6u);
                          EXPECT_EQ(app.signIn.scaleList.selected, 1);  // 100%
                          sf::Vector2i row;
                          EXPECT_TRUE(pointOnListRow(app.signIn.scaleList, 2, row));  // 125%
                          pressAt(app, row.x, row.y);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_FALSE(app.signIn.scaleList.open);
                          EXPECT_EQ(getUiScale(), 125);
                          EXPECT_NE(settingsText().find("ui_scale=125"), std::string::npos);
                          // 1600 / 1.25 is 1280 and 900 / 1.25 is 720.
                          EXPECT_EQ(getLogicalSize(), sf::Vector2u(1280, 720));
                          EXPECT_EQ(app.runtime.screenWidth, 1280u);
                          EXPECT_EQ(logicalTargetSize(*app.window), sf::Vector2u(1280, 720));
                          // The keys: the list opens with a press, Up and Enter choose 100%.
                          const KivaDesignMapping m = letterboxFit(1280, 720);
                          // The box is mapped onto the smaller logical screen before the press:
                          // what stands at 800 in the design is now at 640.
                          const sf::FloatRect box = logicalToScreenRect(m, kTitleScaleRect);
                          pressAt(app, static_cast<int>(box.left + 10.f), static_cast<int>(box.top + 10.f));
                          EXPECT_TRUE(app.signIn.scaleList.open);
                          // The list opens on row 2, the 125% just chosen, so one Up lands on row
                          // 1, which is 100%.
                          pressKey(app, sf::Keyboard::Up);
                          pressKey(app, sf::Keyboard::Return);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_FALSE(app.signIn.scaleList.open);
                          EXPECT_EQ(getUiScale(), 100);
                          EXPECT_EQ(getLogicalSize(), sf::Vector2u(1600, 900));
                          // Escape closes the list and changes nothing; out-of-range indexes are ignored.
                          const sf::Vector2i box = centre(kTitleScaleRect);
                          pressAt(app, box.x, box.y);
                          pressKey(app, sf::Keyboard::Escape);
                          EXPECT_FALSE(app.signIn.scaleList.open);
                          // The nearest indexes outside the valid range on either side.
                          applyUiScaleChoice(app, -1);
                          applyUiScaleChoice(app, 6);
                          EXPECT_EQ(getUiScale(), 100);
                          return true;
                      }},
                     40, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// Goes through the ways to answer the question. Cancel, Escape and a press outside must leave the
// changed layout as it is; OK must clear it.
TEST_F(TitleChoicesTest, RestoreInterfaceAsksFirstAndOnlyOkResetsTheLayout) {
    sf::Image dialog;
    sf::FloatRect restore;
    bool done = false;
    // Sets what a reset has to undo: the kept size flag, the size itself and a remembered window
    // position. Without these values a reset that did nothing would pass.
    auto dirtyLayout = [](KivaApplication& app) {
        setUiKeepClientSize(true);
        setUiClientSize(1000, 700);
        app.runtime.rememberedPositions["inventory"] = {12.f, 34.f};
    };
    const int status = runAppScript(
        {[&](KivaApplication& app) {
             dirtyLayout(app);
             // The button has no fixed rectangle. Its place comes from the builder, which needs
             // the monitor and the font.
             restore = buildTitleProfileOptions(currentMonitorRect(*app.window), app.defaultFont).restoreRect;
             EXPECT_GT(restore.left, 520.f + 12.f);
             const sf::Vector2i at = centre(restore);
             pressAt(app, at.x, at.y);
             EXPECT_TRUE(app.signIn.layoutResetConfirmOpen);
             return true;
         },
         [&](KivaApplication& app) {
             // Taken while the question from the previous step is still open, because the presses
             // below close it.
             dialog = screenshot(app, "title_layout_reset.png");
             // Cancel keeps everything.
             const KivaButtonRow row = layoutButtonRow(promptBoxRect(), 10.f, 487.f, 26.f, false);
             // The row holds two buttons: the first is OK, the second is Cancel.
             const sf::Vector2i cancel = centre(row.second);
             pressAt(app, cancel.x, cancel.y);
             EXPECT_FALSE(app.signIn.layoutResetConfirmOpen);
             EXPECT_TRUE(getUiKeepClientSize());
             EXPECT_EQ(app.runtime.rememberedPositions.count("inventory"), 1u);
             // Escape closes it too; a press outside as well.
             const sf::Vector2i at = centre(restore);
             // The question is opened again for each way of closing it, since the last one has
             // just ended it.
             pressAt(app, at.x, at.y);
             pressKey(app, sf::Keyboard::Escape);
             EXPECT_FALSE(app.signIn.layoutResetConfirmOpen);
             pressAt(app, at.x, at.y);
             pressAt(app, 100, 100);
             EXPECT_FALSE(app.signIn.layoutResetConfirmOpen);
             EXPECT_TRUE(getUiKeepClientSize());
             // OK resets.
             pressAt(app, at.x, at.y);
             pressAt(app, centre(row.first).x, centre(row.first).y);
             EXPECT_FALSE(app.signIn.layoutResetConfirmOpen);
             EXPECT_FALSE(getUiKeepClientSize());
             // After a reset the stored size is 0 x 0, and the window goes back to 1600 x 900.
             EXPECT_EQ(getUiClientW(), 0);
             EXPECT_EQ(getUiClientH(), 0);
             EXPECT_TRUE(app.runtime.rememberedPositions.empty());
             EXPECT_EQ(app.window->getSize(), sf::Vector2u(1600, 900));
             return true;
         }},
        20, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The pixel checks below use fixed points, which hold just for this size.
    ASSERT_EQ(dialog.getSize(), sf::Vector2u(1600, 900));
    // The dialog panel (28, 32, 44, 252) between its body text and the buttons.
    EXPECT_TRUE(near(dialog.getPixel(1005, 470), sf::Color(28, 32, 44), 6));
    // Outside the dialog the screen is dimmed: Play's green is darker than undimmed (62, 105, 71).
    const sf::Color play = dialog.getPixel(530, 465);
    // Less than 80 shows the dimming, and green above red shows that the point is still on the
    // Play button and not on some dark part of the title.
    EXPECT_LT(play.g, 80);
    EXPECT_GT(play.g, play.r);
}

// A key as the keyboard sends it to the window: the press, then the
// character it types (none for 0).
void keyTyping(KivaApplication& app, sf::Keyboard::Key key, char typed) {
    // The two events are sent apart because the client handles them apart: one may run a shortcut
    // while the other puts a character into a field. A test for keys that must be swallowed needs
    // both.
    pressKey(app, key);
    if (typed) typeText(app, std::string(1, typed));
}

// What the title opens over its fields: the two lists and the layout question.
struct TitleCover {
    // Names the cover in the recorded lines and in failure messages.
    const char* what;
    // Takes the application because the reset button's place depends on its window and font; the
    // two lists have fixed rectangles and ignore the argument.
    std::function<sf::Vector2i(KivaApplication&)> opener;  // where a press opens it
    std::function<bool(const KivaApplication&)> open;
};

// While a list or the layout question is open it takes the title's keys and
// their text: nothing reaches the account field, the digit shortcuts or the
// fields beneath; Escape closes it, and the shortcuts work again.
TEST_F(TitleChoicesTest, AnOpenListOrTheLayoutQuestionTakesTheKeysAndTheirText) {
    // The steps refer to the elements of this array and run later, inside runAppScript, so it has
    // to live until the script has ended.
    const TitleCover covers[] = {
        {"profile list", [](KivaApplication&) { return centre(kTitleProfileRect); },
         [](const KivaApplication& app) { return app.signIn.profileList.open; }},
        {"scale list", [](KivaApplication&) { return centre(kTitleScaleRect); },
         [](const KivaApplication& app) { return app.signIn.scaleList.open; }},
        {"layout question",
         [](KivaApplication& app) {
             return centre(buildTitleProfileOptions(currentMonitorRect(*app.window), app.defaultFont).restoreRect);
         },
         [](const KivaApplication& app) { return app.signIn.layoutResetConfirmOpen; }},
    };
    // One line of text for each cover, compared in one go at the end, so a failure shows the state
    // of the three covers side by side.
    std::vector<std::string> seen;
    bool editorAfter = false;
    bool done = false;
    std::vector<AppStep> steps;
    for (const TitleCover& cover : covers) {
        steps.push_back([&](KivaApplication& app) {
            // Holds the step back until the map images are ready.
            if (!app.mapImagesReady) return false;
            // The digits are shortcuts only while the fields are empty. With text left in them a
            // leaking digit would be typed and would not open anything.
            setTextFieldText(app.signIn.accountField, "");
            app.signIn.accountName.clear();
            const sf::Vector2i at = cover.opener(app);
            pressAt(app, at.x, at.y);
            // Noted before the keys are sent, to tell a cover that did not open from one that a
            // key closed.
            const bool openedByPress = cover.open(app);
            // Picked so that a leak leaves a trace: the letter and the space would land in the
            // account field, 2 and 3 would open the editors and 1 would enter the game.
            for (const auto& [key, typed] : {std::pair{sf::Keyboard::A, 'a'}, std::pair{sf::Keyboard::Num2, '2'},
                                             std::pair{sf::Keyboard::Num3, '3'}, std::pair{sf::Keyboard::Num1, '1'},
                                             std::pair{sf::Keyboard::Space, ' '}})
                keyTyping(app, key, typed);
            seen.push_back(std::string(cover.what) + ": opened " + std::to_string(openedByPress) + " still open " +
                           std::to_string(cover.open(app)) + " account \"" + app.signIn.accountField.text + "\" game " +
                           std::to_string(app.inGame) + " editors " + std::to_string(app.uiEditor.active) +
                           std::to_string(app.particleEditor.open));
            // Leaves an editor that opened after all, so that one failing cover does not spoil the
            // steps after it.
            if (app.uiEditor.active) leaveUiEditor(app.uiEditor);
            if (app.particleEditor.open && app.particleEditor.onLeave) app.particleEditor.onLeave();
            // Once the game has been entered there is no title left for Escape to act on; the
            // recorded line already holds the failure.
            if (app.inGame) return true;
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(cover.open(app)) << cover.what;
            return true;
        });
        // Waits for the title before the next cover is tried.
        steps.push_back([](KivaApplication& app) { return !app.inGame; });
    }
    // The counterpart to the checks above: with nothing open, the same key and character must open
    // the editor. Otherwise shortcuts that were dead throughout would pass.
    steps.push_back([&](KivaApplication& app) {
        keyTyping(app, sf::Keyboard::Num2, '2');
        editorAfter = app.uiEditor.active;
        if (app.uiEditor.active) leaveUiEditor(app.uiEditor);
        return true;
    });
    EXPECT_EQ(runAppScript(steps, 200, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "profile list: opened 1 still open 1 account \"\" game 0 editors 00",
                        "scale list: opened 1 still open 1 account \"\" game 0 editors 00",
                        "layout question: opened 1 still open 1 account \"\" game 0 editors 00",
                    }));
    EXPECT_TRUE(editorAfter) << "the shortcut after the covers closed";
}

// The layout question answers Enter as its OK; an error box that comes over
// it (the account call failing behind it) ends it, and the Enter that clears
// the box resets nothing.
TEST_F(TitleChoicesTest, TheLayoutQuestionTakesEnterAsOkAndEndsUnderAnErrorBox) {
    // A port on this machine that refuses connections, so the account call fails without a
    // service. The helper must give a positive number for the test to go on.
    const int refusing = refusingLoopbackPort();
    ASSERT_GT(refusing, 0);
    // Set before the client starts, so the call stays on the loopback address.
    applySetting("account_host", "127.0.0.1");
    // Makes a layout that a reset would visibly clear; it is applied again before the second half,
    // because the first Enter resets it.
    auto dirtyLayout = [](KivaApplication& app) {
        setUiKeepClientSize(true);
        setUiClientSize(1000, 700);
        app.runtime.rememberedPositions["inventory"] = {12.f, 34.f};
    };
    auto pressRestore = [](KivaApplication& app) {
        const sf::Vector2i at =
            centre(buildTitleProfileOptions(currentMonitorRect(*app.window), app.defaultFont).restoreRect);
        pressAt(app, at.x, at.y);
    };
    std::string afterEnter, afterError;
    bool done = false;
    // Puts the question, the kept size, the number of remembered positions and the error into one
    // line, so a single comparison covers them.
    const auto layout = [](const KivaApplication& app) {
        return "question " + std::to_string(app.signIn.layoutResetConfirmOpen) + " kept size " +
               std::to_string(getUiKeepClientSize()) + " remembered " +
               std::to_string(app.runtime.rememberedPositions.size()) + " error \"" + app.signIn.errorText + "\"";
    };
    const int status =
        runAppScript({[&](KivaApplication& app) {
                          if (!app.mapImagesReady) return false;
                          dirtyLayout(app);
                          pressRestore(app);
                          EXPECT_TRUE(app.signIn.layoutResetConfirmOpen);
                          // Sends the Return key and its character, as a keyboard does. The key
                          // answers the question, and the character behind it must not bring about
                          // anything further.
                          keyTyping(app, sf::Keyboard::Return, '\r');
                          afterEnter = layout(app);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // Play against an account service that is not there, and the
                          // question opened while the call runs.
                          dirtyLayout(app);
                          app.signIn.accountServicePort = refusing;
                          // Both fields are filled so that Play has an account and a password to
                          // send.
                          setTextFieldText(app.signIn.accountField, "hero");
                          setTextFieldText(app.signIn.passwordField, "secret");
                          // Play comes first: once the question is open it takes the presses, and
                          // Play could not be reached.
                          pressPlay(app);
                          // The call must still be running when the question opens, or the error
                          // would not arrive over it.
                          EXPECT_TRUE(accountJobRunning(app));
                          pressRestore(app);
                          EXPECT_TRUE(app.signIn.layoutResetConfirmOpen);
                          return true;
                      },
                      [](KivaApplication& app) { return !app.signIn.errorText.empty() && !accountJobRunning(app); },
                      [&](KivaApplication& app) {
                          // This Enter belongs to the error box. If the question were still open
                          // beneath, the key could be taken as its OK and clear the layout.
                          keyTyping(app, sf::Keyboard::Return, '\r');
                          afterError = layout(app);
                          return true;
                      }},
                     3000, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // OK was given: the size is no longer kept and the position is forgotten.
    EXPECT_EQ(afterEnter, "question 0 kept size 0 remembered 0 error \"\"");
    // The error box is gone and so is the question, while the layout made before Play is still
    // there.
    EXPECT_EQ(afterError, "question 0 kept size 1 remembered 1 error \"\"");
}

// A list with no row chosen steps from the edge: Down goes to the first
// row, Up to the last. (The title opens its list on a row; the lists of the
// editor's settings dialog meet no row when the value names none of them.)
TEST_F(TitleChoicesTest, DownFromNoRowGoesToTheFirstRowAndUpToTheLast) {
    // Two more profiles, so that with "auto" the list has at least three rows, and its first and
    // last row are different ones.
    for (const char* name : {"compact", "wide"}) {
        KivaUiProfile profile = buildDefaultInterfaceProfile(1280, 720);
        profile.header.display_name_en = name;
        ASSERT_TRUE(writeInterfaceProfile(interfaceProfileDir(root->path()) / (std::string(name) + ".ui"), profile));
    }
    // Starts at -2 because -1 already means that no row is chosen; a value that was not recorded
    // stands out.
    int afterDown = -2, afterUp = -2, rows = 0;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                        pressAt(app, centre(kTitleProfileRect).x, centre(kTitleProfileRect).y);
                                        KivaListBox& list = app.signIn.profileList;
                                        EXPECT_TRUE(list.open);
                                        rows = static_cast<int>(list.items.size());
                                        // Both the chosen row and the row under the pointer are
                                        // cleared, so that neither gives the keys a place to start
                                        // from. The same is done again before Up.
                                        list.selected = list.hover = -1;
                                        pressKey(app, sf::Keyboard::Down);
                                        afterDown = list.selected;
                                        list.selected = list.hover = -1;
                                        pressKey(app, sf::Keyboard::Up);
                                        afterUp = list.selected;
                                        // Closes the list without taking the row that the keys
                                        // have reached.
                                        pressKey(app, sf::Keyboard::Escape);
                                        return true;
                                    }},
                                    20, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    ASSERT_GE(rows, 3);
    EXPECT_EQ(afterDown, 0);
    EXPECT_EQ(afterUp, rows - 1);
}

// Compares one picture of the resting title with the rectangles and texts that the title's own
// builder gives.
TEST_F(TitleChoicesTest, TitleScreenshotShowsTheProfileRowAndTheScaleBox) {
    sf::Image title;
    KivaTitleProfileOptions options;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                        options =
                                            buildTitleProfileOptions(currentMonitorRect(*app.window), app.defaultFont);
                                        title = screenshot(app, "title_choices.png");
                                        return true;
                                    }},
                                    10, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    ASSERT_EQ(title.getSize(), sf::Vector2u(1600, 900));
    // The label names the monitor's size, so this test needs a display of 1920 x 1080.
    EXPECT_EQ(options.resolutionLabel, tr("title.ui_profile.screen", "Resolution") + " \"1920x1080\"");
    // "Restore interface": (70, 78, 96, 230) over the backdrop, left of its centred caption.
    const sf::FloatRect r = options.restoreRect;
    // The expected colour is the blend: for red 70 * 230 / 255 + 9 * 25 / 255 is about 64, and
    // green and blue come to about 71 and 88 in the same way. The point sits near the left edge,
    // clear of the caption.
    EXPECT_TRUE(near(title.getPixel(static_cast<unsigned>(r.left + 3.f), static_cast<unsigned>(r.top + 11.f)),
                     sf::Color(64, 71, 88), 6));
    // The profile and scale boxes differ from the backdrop (9, 9, 11).
    EXPECT_FALSE(near(title.getPixel(935, 92), sf::Color(9, 9, 11), 6));
    EXPECT_FALSE(near(title.getPixel(975, 159), sf::Color(9, 9, 11), 6));
}

// Opens the two editors by button and by digit, leaving each before the next is tried, and ends
// with the case where the digits are plain text. The steps share one client, so an editor left
// open would break those after it.
TEST_F(TitleChoicesTest, TheEditorButtonsAndShortcutsOpenTheirEditorsAndLeavingReturns) {
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          // Empties the field and the name kept beside it, so the digits can act
                          // as shortcuts in the later steps.
                          setTextFieldText(app.signIn.accountField, "");
                          app.signIn.accountName.clear();
                          pressAt(app, centre(kTitleUiEditorRect).x, centre(kTitleUiEditorRect).y);
                          EXPECT_TRUE(app.uiEditor.active);
                          EXPECT_TRUE(app.interfaceEditorOpen);
                          // The editor runs inside the game, so entering it also leaves the title;
                          // the checks after leaving make sure that the way back undoes this.
                          EXPECT_TRUE(app.inGame);
                          EXPECT_EQ(app.signIn.characterName, "Orvel");
                          EXPECT_FLOAT_EQ(app.runtime.topInset, 40.f);
                          EXPECT_TRUE(app.uiEditor.onExit);
                          leaveUiEditor(app.uiEditor);
                          EXPECT_FALSE(app.interfaceEditorOpen);
                          EXPECT_FALSE(app.inGame);
                          EXPECT_EQ(app.screen, 0);
                          return true;
                      },
                      [](KivaApplication& app) {
                          pressAt(app, centre(kTitleParticleEditorRect).x, centre(kTitleParticleEditorRect).y);
                          EXPECT_TRUE(app.particleEditor.open);
                          EXPECT_TRUE(app.inGame);
                          EXPECT_TRUE(app.particleEditor.onLeave);
                          // An empty std::function throws when called. With this condition a
                          // missing handler stays a failed expectation, and the script goes on.
                          if (app.particleEditor.onLeave) app.particleEditor.onLeave();
                          EXPECT_FALSE(app.particleEditor.open);
                          EXPECT_FALSE(app.inGame);
                          return true;
                      },
                      [](KivaApplication& app) {
                          // With both fields empty the digits are shortcuts.
                          pressKey(app, sf::Keyboard::Num3);
                          EXPECT_TRUE(app.particleEditor.open);
                          if (app.particleEditor.onLeave) app.particleEditor.onLeave();
                          // Works only because the particle editor was left just before: the digit
                          // has to reach the title.
                          pressKey(app, sf::Keyboard::Num2);
                          EXPECT_TRUE(app.uiEditor.active);
                          leaveUiEditor(app.uiEditor);
                          return true;
                      },
                      [](KivaApplication& app) {
                          // A drag selection in a field ends with the button's release.
                          const sf::Vector2i field = centre(kTitleAccountRect);
                          // The last argument keeps the button down, so the selection by dragging
                          // is still going on at the next check.
                          pressAt(app, field.x, field.y, false);
                          EXPECT_TRUE(app.signIn.accountField.dragSelecting);
                          // The release lies 30 pixels to the right of the press, like the end of
                          // a real drag.
                          releaseAt(app, field.x + 30, field.y);
                          EXPECT_FALSE(app.signIn.accountField.dragSelecting);
                          return true;
                      },
                      [](KivaApplication& app) {
                          // With the account field filled they type instead.
                          pressAt(app, centre(kTitleAccountRect).x, centre(kTitleAccountRect).y);
                          // The press above gives the field the focus; without it the typed text
                          // would have nowhere to go.
                          typeText(app, "ab");
                          // Keys and characters go separately here. The two keys must open
                          // nothing, and the text "23" then has to follow "ab" in the account
                          // name.
                          pressKey(app, sf::Keyboard::Num2);
                          pressKey(app, sf::Keyboard::Num3);
                          typeText(app, "23");
                          EXPECT_FALSE(app.uiEditor.active);
                          EXPECT_FALSE(app.particleEditor.open);
                          EXPECT_FALSE(app.inGame);
                          EXPECT_EQ(app.signIn.accountName, "ab23");
                          return true;
                      }},
                     30, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// Each title frame gives the profile list and its automatic choice: a
// profile's header is read once per change of its file. Frames over
// unchanged files read none; a file changed by hand with its size and time
// kept is read once for the frame's list and choice together, and its new
// design size is in the list.
TEST_F(TitleChoicesTest, TheTitleReadsAProfileOnlyWhenItsFileChanged) {
    std::string error;
    // Writes the demo profile, which the test later changes by hand.
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    const fs::path folder = interfaceProfileDir(root->path());
    const fs::path demo = folder / "demo.ui";
    auto app = std::make_unique<KivaApplication>();
    // Runs the start, the loop and the shutdown itself instead of a script, because the checks
    // count single passes.
    ASSERT_EQ(runStartup(*app), 0);
    int pass = 0;
    std::uint64_t readsSettled = 0, readsChanged = 0, drawnSettled = 0;
    KivaAppRunOptions options;
    // The hook asks for a frame each pass: every pass draws the title.
    options.onFrame = [&](KivaApplication& a) {
        ++pass;
        // Blocks until the two files have settled. A file changed just now may be read again,
        // which would blur the count that follows.
        if (pass == 40) {
            for (const char* name : {"default.ui", "demo.ui"}) EXPECT_TRUE(waitUntilFileSettled(folder / name)) << name;
        } else if (pass == 41) {
            // This frame read each file once more, its last change now settled.
            readsSettled = a.runtime.profileHeaders.reads;
            // The number of drawn frames is kept together with the read count, so that both are
            // measured over the same passes.
            drawnSettled = a.redraw.drawn;
        } else if (pass == 60) {
            // Between pass 41 and pass 60 at least 18 frames must have been drawn. Without
            // drawing, a read count that stands still would prove nothing.
            EXPECT_GE(a.redraw.drawn - drawnSettled, 18u);
            EXPECT_EQ(a.runtime.profileHeaders.reads, readsSettled) << "19 frames over unchanged files";
            const std::string before = readFileText(demo);
            std::string after = before;
            // The line breaks on both sides make the search match the whole line. With them the
            // text is 15 characters long, and its replacement is just as long, so the file keeps
            // its size.
            const std::size_t at = after.find("\ndesign_w=1600\n");
            ASSERT_NE(at, std::string::npos);
            after.replace(at, 15, "\ndesign_w=1200\n");
            // Taken before the write and put back after it, so the file's size and its time of
            // last writing both look untouched.
            const fs::file_time_type written = fs::last_write_time(demo);
            // The temporary stream is closed at the end of this statement. The time may be put
            // back only after that, since a later flush would set it anew.
            std::ofstream(demo, std::ios::binary | std::ios::trunc) << after;
            fs::last_write_time(demo, written);
            ASSERT_EQ(fs::file_size(demo), before.size());
            // Counted after the edit but before the next frame, which is the first that can notice
            // it.
            readsChanged = a.runtime.profileHeaders.reads;
        } else if (pass == 61) {
            // One read and not two: the list and the automatic choice share the header within the
            // frame.
            EXPECT_EQ(a.runtime.profileHeaders.reads, readsChanged + 1) << "the frame after the change";
            const int row = indexOf(a.signIn.profileChoices.values, "demo");
            ASSERT_NE(row, -1);
            // The label joins the new width, 1200, with the height of 900 that the edit left
            // alone.
            EXPECT_NE(a.signIn.profileChoices.labels[static_cast<std::size_t>(row)].find("1200x900"), std::string::npos)
                << a.signIn.profileChoices.labels[static_cast<std::size_t>(row)];
            // Closing the window ends the loop, so 61 is the last pass counted.
            a.window->close();
        }
    };
    runFrameLoop(*app, options);
    EXPECT_EQ(pass, 61);
    shutdownApplication(*app);
}

// Profiles whose change time lies ahead of the clock (the clock set back, a
// share whose clock runs ahead) are read while the title sees their stamps
// new, and settle a while after it first saw them: the resting title then
// reads none of them. A file gone from the folder leaves the header cache.
TEST_F(TitleChoicesTest, ProfilesDatedAheadSettleAndGoneFilesLeaveTheHeaderCache) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    const fs::path folder = interfaceProfileDir(root->path());
    // Its content does not matter here; ten files with this one profile give the cache something
    // to hold.
    const KivaUiProfile extra = buildDefaultInterfaceProfile(1280, 720);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(writeInterfaceProfile(folder / ("ahead" + std::to_string(i) + ".ui"), extra));
    // Tells whether the header cache holds an entry for a file name, whatever folder its path is
    // in.
    const auto cached = [](const KivaApplication& a, const std::string& file) {
        for (const auto& [path, entry] : a.runtime.profileHeaders.files)
            if (path.filename() == file) return true;
        return false;
    };
    auto app = std::make_unique<KivaApplication>();
    ASSERT_EQ(runStartup(*app), 0);
    // A year behind every file's change time.
    app->runtime.profileHeaders.wallClock = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // Nanoseconds in 365 days, about 3.15e16. The LL makes the product 64 bits wide; a plain
        // int would overflow.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - 365LL * 24 * 3600 * 1'000'000'000;
    };
    // Measured with the steady clock, which changes to the system's time do not move. It ends the
    // loop if the reads do not stop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::uint64_t lastReads = 0;
    int quiet = 0, pass = 0, gonePass = 0;
    bool settled = false;
    KivaAppRunOptions options;
    // The hook asks for a frame each pass: every pass draws the title.
    options.onFrame = [&](KivaApplication& a) {
        ++pass;
        const std::uint64_t reads = a.runtime.profileHeaders.reads;
        // The number of passes in a row without a header read; a single read puts it back to 0.
        quiet = reads == lastReads ? quiet + 1 : 0;
        lastReads = reads;
        // Sixty quiet passes count as settled, and the flag makes this branch run once.
        if (!settled && quiet == 60) {
            settled = true;
            // Both files must be in the cache beforehand, or their absence later would say
            // nothing.
            ASSERT_TRUE(cached(a, "ahead3.ui") && cached(a, "ahead4.ui"));
            fs::remove(folder / "ahead3.ui");
            // The new ending takes the file out of the profiles although it stays in the folder, a
            // second way for an entry to go.
            fs::rename(folder / "ahead4.ui", folder / "ahead4.ui.bak");
            gonePass = pass;
        } else if (settled && pass == gonePass + 1) {
            // One pass later the entries must be gone, from the cache and from the title's list.
            EXPECT_FALSE(cached(a, "ahead3.ui"));
            EXPECT_FALSE(cached(a, "ahead4.ui"));
            EXPECT_FALSE(cached(a, "ahead4.ui.bak"));
            EXPECT_TRUE(cached(a, "ahead5.ui"));
            EXPECT_EQ(indexOf(a.signIn.profileChoices.values, "ahead3"), -1);
            // Sixty quiet passes and this one: losing two files must not cause the others to be
            // read again.
            EXPECT_EQ(quiet, 61) << "the files left are settled";
            a.window->close();
        }
        if (std::chrono::steady_clock::now() > giveUp) a.window->close();
    };
    runFrameLoop(*app, options);
    EXPECT_TRUE(settled) << pass << " frames, " << lastReads << " header reads, still reading";
    // Shows that the loop ended by the check after the removal and not by the time limit.
    EXPECT_EQ(pass, gonePass + 1);
    shutdownApplication(*app);
}

// Pixels of the list's row colours in `band` of `open` that `closed` did not
// have there: rows drawn outside the list's box.
int rowPixelsIn(const sf::Image& open, const sf::Image& closed, const sf::FloatRect& band) {
    // The colours a list row can have. Their red values lie at least 15 apart, so with a tolerance
    // of 3 a pixel matches no more than one of them and is counted once.
    const sf::Color rows[] = {{40, 46, 58}, {55, 68, 95}, {70, 90, 130}, {90, 100, 120}};
    int n = 0;
    const sf::Vector2u size = open.getSize();
    // The band is cut to the picture: a negative start becomes 0 before the conversion to
    // unsigned, and the end stops at the picture's size.
    for (unsigned y = static_cast<unsigned>(std::max(0.f, band.top));
         y < std::min<unsigned>(size.y, static_cast<unsigned>(band.top + band.height)); ++y)
        for (unsigned x = static_cast<unsigned>(std::max(0.f, band.left));
             x < std::min<unsigned>(size.x, static_cast<unsigned>(band.left + band.width)); ++x) {
            const sf::Color now = open.getPixel(x, y);
            // What looked the same with the list closed belongs to the title, even if its colour
            // happens to be that of a row.
            if (near(now, closed.getPixel(x, y), 2)) continue;
            for (const sf::Color& row : rows)
                if (near(now, row, 3)) ++n;
        }
    return n;
}

// The parameter is the number of profiles written into the folder.
class TitleProfileRowsTest : public TitleChoicesTest, public ::testing::WithParamInterface<int> {};

// Every profile of the folder can be chosen in the title's box, by the
// wheel and a press or by the keys; the list opens on the chosen row and
// draws no row outside its box.
TEST_P(TitleProfileRowsTest, TheFirstAndTheLastProfileCanBeChosen) {
    // The profiles are there before the client starts, so the first list already holds them.
    ASSERT_EQ(writeNumberedProfiles(root->path(), GetParam()).size(), static_cast<std::size_t>(GetParam()));
    std::string first, last;  // as the box lists them, after "Auto"
    int lastRow = 0;
    const sf::Vector2i box = centre(kTitleProfileRect);
    sf::Image closed, open;
    sf::FloatRect listRect;
    int rowPixels = -1;
    bool done = false;
    auto openList = [&](KivaApplication& app) {
        pressAt(app, box.x, box.y);
        EXPECT_TRUE(app.signIn.profileList.open);
    };
    // Return and the keys before it, on the open list.
    auto keys = [](KivaApplication& app, std::initializer_list<sf::Keyboard::Key> steps) {
        // The keys move the choice on the open list, and the Return after them takes it.
        for (sf::Keyboard::Key key : steps) pressKey(app, key);
        pressKey(app, sf::Keyboard::Return);
    };
    const int status = runAppScript(
        {[&](KivaApplication& app) {
             openList(app);
             const std::vector<std::string>& values = app.signIn.profileChoices.values;
             // The written profiles and "auto" at the least; other profiles in the folder may add
             // to them.
             EXPECT_GE(values.size(), static_cast<std::size_t>(GetParam()) + 1);
             first = values.at(1);
             last = values.back();
             lastRow = static_cast<int>(values.size()) - 1;
             // The number is padded to three digits, which keeps the order by name the same as the
             // order by number. Counts of 3, 13 and 300 end in p002, p012 and p299.
             EXPECT_EQ(last, "p" +
                                 std::string(GetParam() < 11    ? "00"
                                             : GetParam() < 101 ? "0"
                                                                : "") +
                                 std::to_string(GetParam() - 1));
             sf::Vector2i at;
             EXPECT_TRUE(pointOnListRow(app.signIn.profileList, 1, at));
             pressAt(app, at.x, at.y);
             EXPECT_EQ(getUiProfileSetting(), first);
             return true;
         },
         [&](KivaApplication& app) {
             closed = screenshot(app, "title_profile_rows_closed.png");
             openList(app);
             // The list opens on the profile chosen in the previous step, which has row 1 behind
             // "auto".
             EXPECT_EQ(app.signIn.profileList.selected, 1);
             sf::Vector2i at;
             EXPECT_TRUE(pointOnListRow(app.signIn.profileList, 1, at)) << "the chosen row in view";
             listRect = listBoxRect(app.signIn.profileList);
             // Points at the middle of the list, so the turn belongs to it; the negative delta
             // scrolls down.
             const sf::Event wheel =
                 wheelEventAt(listRect.left + listRect.width / 2.f, listRect.top + listRect.height / 2.f, -3.f);
             // Stops as soon as the last row can be pressed. The limit of lastRow turns ends the
             // loop even if the wheel moves nothing, and the next step then reports the row as out
             // of reach.
             for (int turn = 0; turn < lastRow && !pointOnListRow(app.signIn.profileList, lastRow, at); ++turn)
                 sendEvent(app, wheel);
             return true;
         },
         [&](KivaApplication& app) {
             // Taken with the list scrolled to its end, where rows above the view could spill over
             // its upper edge.
             open = screenshot(app, "title_profile_rows_open.png");
             sf::Vector2i at;
             EXPECT_TRUE(pointOnListRow(app.signIn.profileList, lastRow, at)) << "the wheel reaches the last row";
             pressAt(app, at.x, at.y);
             EXPECT_EQ(getUiProfileSetting(), last);
             return true;
         },
         [&](KivaApplication& app) {
             openList(app);
             EXPECT_EQ(app.signIn.profileList.selected, lastRow);
             sf::Vector2i at;
             EXPECT_TRUE(pointOnListRow(app.signIn.profileList, lastRow, at)) << "the chosen row in view";
             // From the last row the first Down wraps to row 0, "auto", and the second reaches row
             // 1.
             keys(app, {sf::Keyboard::Down, sf::Keyboard::Down});  // round past "Auto"
             EXPECT_FALSE(app.signIn.profileList.open);
             EXPECT_EQ(getUiProfileSetting(), first);
             return true;
         },
         [&](KivaApplication& app) {
             openList(app);
             // The way back: from row 1 up to row 0, and from there round to the last row.
             keys(app, {sf::Keyboard::Up, sf::Keyboard::Up});  // round to the end
             EXPECT_EQ(getUiProfileSetting(), last);
             EXPECT_NE(settingsText().find("ui_profile=" + last), std::string::npos);
             done = true;
             return true;
         }},
        60, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The two pictures are compared point by point, so they must have the same size.
    ASSERT_EQ(open.getSize(), closed.getSize());
    // Above and below the list, across its width.
    const float bottom = listRect.top + listRect.height;
    // The lower band begins one pixel under the list and would end at 901; rowPixelsIn cuts it to
    // the picture. The upper band stops above the profile box, which may itself look different
    // while its list is open.
    rowPixels = rowPixelsIn(open, closed, {listRect.left, bottom + 1.f, listRect.width, 900.f - bottom}) +
                rowPixelsIn(open, closed, {listRect.left, 0.f, listRect.width, kTitleProfileRect.top - 1.f});
    EXPECT_EQ(rowPixels, 0);
}

// The three counts give last names with one, two and three digits, and range from a handful of
// rows to a list that has to scroll a long way.
INSTANTIATE_TEST_SUITE_P(Profiles, TitleProfileRowsTest, ::testing::Values(3, 13, 300),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
