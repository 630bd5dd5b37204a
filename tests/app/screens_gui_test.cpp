// The title screen, the offline game and the sign-in faults, driven through
// the client's own event routing in a real window.
#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_state.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "platform/clipboard.hpp"
#include "platform/tcp_socket.hpp"
#include "widgets/tooltip.hpp"
#include "support/loopback_listener.hpp"
#include "world/map_file.hpp"
#include "support/cwd_guard.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"

#include "alt_key_steps.hpp"
#include "app_script.hpp"
#include "chat_inputs.hpp"
#include "interface_editor_steps.hpp"
#include "particle_editor_steps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

// Fixture for the tests that need a running client. A test hands runAppScript a list of steps: a
// step that returns true lets the script go on, one that returns false is run again later. Checks
// on the live client sit inside the steps, and results needed afterwards go into locals captured
// by reference, so those locals must outlive the run. The exit status and the done flag then tell
// whether the script got to its end.
class ScreensTest : public tavri::test::DemoRootAppTest {};

// Pins the mapping between window pixels and the 1600 x 900 design space in both directions. A
// window with spare width keeps its scale and gets side bands; one of half the size is scaled by
// 0.5 with no bands.
TEST(TitleLayout, DesignSpaceMapsLogicalPointsOntoTheButtons) {
    const KivaDesignMapping wide = letterboxFit(1920, 900);
    EXPECT_FLOAT_EQ(wide.scale, 1.f);
    // The height limits the scale to 900 / 900 = 1, so the design space fills 1600 of the 1920
    // pixels and the remaining 320 are split into two bands of 160.
    EXPECT_FLOAT_EQ(wide.offsetX, 160.f);
    // 680 - 160 = 520, which is exactly Play's left edge; contains counts the left edge as inside,
    // so an offset too large by a single pixel would already miss.
    EXPECT_TRUE(kTitlePlayRect.contains(screenToLogicalPoint(wide, {680.f, 442.f})));
    const KivaDesignMapping half = letterboxFit(800, 450);
    // At scale 0.5 the point (300, 220) becomes (600, 440) in design space, well inside Play.
    EXPECT_TRUE(kTitlePlayRect.contains(screenToLogicalPoint(half, {300.f, 220.f})));
    const sf::FloatRect play = logicalToScreenRect(half, kTitlePlayRect);
    // The reverse direction: Play's design rectangle starts at 520 and is 240 wide, and both
    // values are halved here.
    EXPECT_FLOAT_EQ(play.left, 260.f);
    EXPECT_FLOAT_EQ(play.width, 120.f);
}

// The mask has one star per byte of UTF-8, not per letter: six Cyrillic letters of two bytes and
// one digit give 13 stars. Equal byte lengths let a byte position in the stored text mean the same
// place in the masked copy.
TEST(TitleLayout, PasswordCopyIsMaskedByteForByteAndTheStoredTextStays) {
    KivaTextField field = initTextField();
    setTextFieldText(field, "пароль1");
    const KivaTextField masked = maskedTextFieldCopy(field, false);
    EXPECT_EQ(masked.text, std::string(field.text.size(), '*'));
    EXPECT_EQ(field.text, "пароль1");
    // With the second argument true the copy keeps the plain text, which is what the show-password
    // state needs.
    EXPECT_EQ(maskedTextFieldCopy(field, true).text, "пароль1");
}

// Types a password through real events, then looks at three places: the sign-in state, which must
// hold it, the picture of the title, and the startup log, which must not contain it.
TEST_F(ScreensTest, TitleScreenshotShowsPlayAndTheTypedPasswordMasked) {
    sf::Image title;
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         pressAt(app, 600, 284);  // password field
                                         typeText(app, "hunter2");
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // The password is held twice, in the text field and in
                                         // signIn.password, and typing has to bring both to the
                                         // same value. This is read one step after the typing.
                                         EXPECT_EQ(app.signIn.password, "hunter2");
                                         EXPECT_EQ(app.signIn.passwordField.text, "hunter2");
                                         title = screenshot(app, "title_screen.png");
                                         return true;
                                     }},
                                    20, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The picture has the size of the design space, so scale is 1 and offsets are 0, and the pixel
    // positions below can be read as design coordinates.
    ASSERT_EQ(title.getSize(), sf::Vector2u(1600, 900));
    // Play at its design rectangle: (70, 120, 80, 220) over the dimmed backdrop.
    EXPECT_TRUE(near(title.getPixel(530, 465), sf::Color(62, 105, 71)));
    // Play spans x 520 to 760, so 530 and 750 lie ten pixels inside its two sides. The expected
    // colour is a blend: the backdrop's red is 8 * 240/255 + 30 * 15/255 = 9.3, drawn as 9, and
    // Play's red over it is 70 * 220/255 + 9 * 35/255 = 61.6, drawn as 62.
    EXPECT_TRUE(near(title.getPixel(750, 420), sf::Color(62, 105, 71)));
    // Outside every element: the backdrop (8, 8, 10, 240) over (30, 30, 36).
    EXPECT_TRUE(near(title.getPixel(100, 800), sf::Color(9, 9, 11)));
    // Interface editor and particle editor buttons.
    EXPECT_TRUE(near(title.getPixel(530, 560), sf::Color(96, 79, 62)));
    EXPECT_TRUE(near(title.getPixel(530, 680), sf::Color(66, 83, 97)));
    // Read after the run has ended, so the log covers the whole session, including the typing.
    EXPECT_EQ(tavri::test::readFileText(root->path() / "startup.log").find("hunter2"), std::string::npos);
}

// Sets an error directly in the sign-in state, so no server is needed, and checks both how the box
// is drawn and that a press on OK empties the text.
TEST_F(ScreensTest, TheErrorBoxHoldsItsOkButtonAndOkClearsTheError) {
    sf::Image shown;
    bool cleared = false, done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         app.signIn.errorText = "Нет связи";
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // The picture has to be taken before the press: OK clears
                                         // errorText, and the box goes with it.
                                         shown = screenshot(app, "title_error.png");
                                         pressAt(app, 800, 482);  // the middle of OK
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Read in a step of its own, after the press has been
                                         // sent.
                                         cleared = app.signIn.errorText.empty();
                                         return true;
                                     }},
                                    20, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    ASSERT_EQ(shown.getSize(), sf::Vector2u(1600, 900));
    // OK's fill (90, 110, 150, 230) inside the box, near its bottom; below the
    // box only the backdrop.
    EXPECT_TRUE(near(shown.getPixel(730, 470), sf::Color(84, 101, 137))) << shown.getPixel(730, 470).toInteger();
    // A point below the box with the plain backdrop colour shows that the box ends above y 530.
    // The printed integer is the packed colour found there, for telling what was drawn when the
    // check fails.
    EXPECT_TRUE(near(shown.getPixel(900, 530), sf::Color(9, 9, 11))) << shown.getPixel(900, 530).toInteger();
    EXPECT_TRUE(cleared);
}

// Plays offline from the title and walks five cells east by a click on the map, checking the walk
// state, the time it takes and the final picture. A map cell is 20 pixels wide on the screen, so
// five cells are 100 pixels right of the player.
TEST_F(ScreensTest, PlayWithEmptyFieldsEntersTheOfflineGameAndAPressWalksThePlayer) {
    sf::Image game;
    sf::Vector2i centre;
    bool done = false;
    // Taken before the client starts, so the time measured from here contains more than the walk
    // and is held to a lower bound.
    const auto start = std::chrono::steady_clock::now();
    double walkSeconds = 0;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             // A remembered account name would make Play go online: clear it.
             setTextFieldText(app.signIn.accountField, "");
             pressAt(app, 640, 442);  // Play
             return true;
         },
         [](KivaApplication& app) {
             EXPECT_TRUE(app.inGame);
             // The starting cell, on which the targets below depend: 86 + 5 = 91 is the column the
             // walk must reach, and row 63 must stay the same.
             EXPECT_EQ(app.world.walk.tileX, 86);
             EXPECT_EQ(app.world.walk.tileY, 63);
             // The false leaves the mouse button down; releaseAt in the next step turns the press
             // into a click once the target has been taken.
             pressAt(app, playerPixel(app).x + 5 * 20, playerPixel(app).y, false);  // on the cell five to the east
             return true;
         },
         [](KivaApplication& app) {
             // Other windows on the shared test display may take the focus
             // or move the pointer in between: press again until it took.
             if (app.world.walk.walkToX != 91) {
                 pressAt(app, playerPixel(app).x + 5 * 20, playerPixel(app).y, false);
                 return false;
             }
             releaseAt(app, playerPixel(app).x + 5 * 20, playerPixel(app).y);  // a click
             return true;
         },
         [&](KivaApplication& app) {
             // This step is repeated while the player walks. It waits for both the target column
             // and the end of movement, since drawX settles on the cell's middle, 91.5, when the
             // last step is finished.
             const KivaLocalWalkState& w = app.world.walk;
             if (w.tileX != 91 || w.moving) return false;
             walkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
             EXPECT_EQ(w.tileY, 63);
             EXPECT_FLOAT_EQ(w.drawX, 91.5f);
             // 2 is the facing that a walk to the east leaves behind.
             EXPECT_EQ(w.facing, 2);
             return true;
         },
         [&](KivaApplication& app) {
             game = screenshot(app, "game_screen.png");
             // Taken in the same step as the picture, because the pixel checks after the run are
             // offsets from this point and app can no longer be asked then.
             centre = playerPixel(app);
             return true;
         }},
        600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // Five cells at 0.44 s each take 2.2 s; the bound of 2.0 leaves a little room for timing, yet
    // fails if the player jumps to the target.
    EXPECT_GE(walkSeconds, 2.0);  // 0.44 s a cell
    // The player in the playfield's middle, grass art around, the sign's board.
    const unsigned cx = static_cast<unsigned>(centre.x), cy = static_cast<unsigned>(centre.y);
    EXPECT_TRUE(near(game.getPixel(cx - 6, cy - 12), sf::Color(50, 90, 200)));  // player figure 1's body
    // A point 30 pixels right and down of the player is one and a half cells away on both axes,
    // clear of the player's figure and of the sign, which lies to the north-west.
    const sf::Color grass = game.getPixel(cx + 30, cy + 30);
    EXPECT_TRUE(isDemoGrassPixel(grass));
    // Sign at (88, 61): three cells west and two north of (91, 63).
    EXPECT_TRUE(near(game.getPixel(cx - 3 * 20, cy - 2 * 20), sf::Color(200, 160, 60), 8));
}

// The number of images to load must come from the files in the folder, not from the length of the
// size table. The table is stretched far beyond the real images, and the preloading must still
// finish within a few frames.
TEST_F(ScreensTest, ASizeTableLongerThanTheImageFolderPreloadsOnlyTheImagesThatExist) {
    const fs::path folder = root->path() / "tga" / "mapimg";
    // resize_file fills the added part with zeros. At four bytes an entry, 262140 bytes make 65535
    // entries.
    fs::resize_file(folder / "sz_img.tvr", 262140);  // 65535 entries, nearly all of them zero
    // Counts the images independently of the client, by file name, to have a figure to hold
    // mapImageCount against.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".BMP000.png") != std::string::npos) ++files;
    // Without this guard a name pattern that matches nothing would let a client that loads nothing
    // pass the comparison of the counts.
    ASSERT_GT(files, 0);
    int readyFrame = 0, frame = 0;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         EXPECT_EQ(app.mapImageCount, files);
                                         // Counted before the test for readiness, so the first run
                                         // of this step is frame 1 and readyFrame includes the
                                         // frame in which the images were found ready.
                                         ++frame;
                                         if (!app.mapImagesReady) return false;
                                         readyFrame = frame;
                                         setTextFieldText(app.signIn.accountField, "");
                                         // Entering the game afterwards shows that the title still
                                         // works once the preloading is over.
                                         pressAt(app, 640, 442);  // Play
                                         return true;
                                     },
                                     [](KivaApplication& app) {
                                         EXPECT_TRUE(app.inGame);
                                         return true;
                                     }},
                                    600, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // Allows 48 images a frame, rounded up, plus one frame: 100 files would give 147 / 48 = 3,
    // plus 1, so 4. Going through all 65535 table entries at that rate would take 1366 frames.
    EXPECT_LE(readyFrame, (files + 47) / 48 + 1);
}

// From (86, 63) the straight way to (90, 59) is a diagonal over (87, 62), (88, 61) and (89, 60),
// and the sign stands on its second cell. The walk has to leave the diagonal and still end on the
// goal.
TEST_F(ScreensTest, OfflineWalkGoesRoundABlockedCellOnTheStraightWay) {
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          setTextFieldText(app.signIn.accountField, "");
                          pressKey(app, sf::Keyboard::Num1);  // the offline shortcut with empty fields
                          // If the shortcut has not taken effect yet, false makes the step clear
                          // the field and press the key again.
                          return app.inGame;
                      },
                      [](KivaApplication& app) {
                          // (90, 59), past the sign at (88, 61)
                          pressAt(app, playerPixel(app).x + 4 * 20, playerPixel(app).y - 4 * 20, false);
                          return true;
                      },
                      [](KivaApplication& app) {
                          // The target row tells whether the press was taken. Until it is 59 the
                          // press is repeated, and the button is released just after that, so the
                          // click ends on the same cell.
                          if (app.world.walk.walkToY != 59) {
                              pressAt(app, playerPixel(app).x + 4 * 20, playerPixel(app).y - 4 * 20, false);
                              return false;
                          }
                          releaseAt(app, playerPixel(app).x + 4 * 20, playerPixel(app).y - 4 * 20);
                          return true;
                      },
                      [](KivaApplication& app) {
                          const KivaLocalWalkState& w = app.world.walk;
                          // Step by step the walk goes round the blocked cell that lies
                          // on the straight way, no step heading for a blocked cell, to
                          // the goal.
                          EXPECT_FALSE(isMapCellBlocked(*app.world.map, w.walkFromX, w.walkFromY))
                              << w.walkFromX << "," << w.walkFromY;
                          // The check of walkFrom above comes before this return on purpose: it
                          // runs on every pass while the player is under way, not just at the
                          // goal.
                          if (w.moving) return false;
                          EXPECT_EQ(w.tileX, 90);
                          EXPECT_EQ(w.tileY, 59);
                          // Proves that the obstacle was really there; on a map without it the
                          // plain diagonal would satisfy the other checks too.
                          EXPECT_TRUE(isMapCellBlocked(*app.world.map, 88, 61));
                          return app.sinceStart.getElapsedTime().asSeconds() > 0;
                      }},
                     600, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// Centre of a rectangle in whole pixels, fractions cut off. Callers pass design rectangles and use
// the result as window positions, which holds because the test window is 1600 x 900 and the
// mapping is then one to one.
sf::Vector2i middleOf(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// A right press works the title's language buttons, the show-password eye
// and the fields, whose Cut/Copy/Paste/Select-all menu opens at the pointer
// and acts; it starts nothing from Play (a left press there would enter the
// game with both fields empty). On the character list it leaves too.
TEST_F(ScreensTest, ARightPressWorksTheTitlesChoicesAndFieldMenusButStartsNothingFromPlay) {
    // The starting values are ones the final checks reject, so a step that did not run cannot pass
    // for a good result. The same goes for the two flags below, which start as true and must end
    // as false.
    int languageAfterEnglish = -1, languageAfterRussian = -1, screenAfterLogout = -1;
    bool gameEntered = true, accountCalled = true;
    std::string topEntry, accountAfterMenu;
    sf::Image masked, shown;
    bool done = false;
    const int status = runAppScript(
        {[&](KivaApplication& app) {
             if (!app.mapImagesReady) return false;
             setTextFieldText(app.signIn.accountField, "hero");
             setTextFieldText(app.signIn.passwordField, "hunter2");
             return true;
         },
         [&](KivaApplication& app) {
             // Taken before the eye is pressed; the comparison after the run needs this picture
             // with stars and the later one with the plain password, both of the same text.
             masked = screenshot(app, "title_right_press_masked.png");
             const sf::Vector2i en = middleOf(kTitleEnglishRect), eye = middleOf(kTitleShowPasswordRect);
             rightClickAt(app, en.x, en.y);
             rightClickAt(app, eye.x, eye.y);
             languageAfterEnglish = getUiLanguage();
             return true;
         },
         [&](KivaApplication& app) {
             // A step later than the two presses, so that a frame with the new state is there to
             // be captured. It has to precede the press on Russian, since the English button is
             // checked as the chosen one in this picture.
             shown = screenshot(app, "title_right_press_shown.png");
             const sf::Vector2i ru = middleOf(kTitleRussianRect);
             rightClickAt(app, ru.x, ru.y);
             languageAfterRussian = getUiLanguage();
             rightClickAt(app, static_cast<int>(kTitleAccountRect.left) + 30, middleOf(kTitleAccountRect).y);
             return app.signIn.accountField.contextMenu.open;
         },
         [&](KivaApplication& app) {
             // The open menu must be the last entry of app.transients, under the id of the field
             // it belongs to.
             topEntry = app.transients.empty() ? "" : app.transients.back().id;
             const sf::Vector2i selectAll = popupMenuRowCentre(app.signIn.accountField.contextMenu, 3);
             // Row 3 selects the whole name, so the typed x replaces \"hero\" and leaves \"x\";
             // without the selection the old letters would remain beside it.
             pressAt(app, selectAll.x, selectAll.y);
             typeText(app, "x");
             accountAfterMenu = app.signIn.accountField.text;
             // With both fields empty a working press on Play would enter the offline game, so a
             // right press that wrongly counted would be seen in inGame.
             setTextFieldText(app.signIn.accountField, "");
             setTextFieldText(app.signIn.passwordField, "");
             const sf::Vector2i play = middleOf(kTitlePlayRect);
             rightClickAt(app, play.x, play.y);
             return true;
         },
         [&](KivaApplication& app) {
             // Looked at one step after the press on Play, which gives a game or an account job
             // started by it the time to show.
             gameEntered = app.inGame;
             accountCalled = accountJobRunning(app);
             // Puts a character list in place without a server; screen 1 is the list and 0 the
             // title. The address is not contacted, as the step that follows leaves the list by
             // logging out.
             app.signIn.characters = {{"Hero", "127.0.0.1", "", 7000}};
             app.screen = 1;
             return true;
         },
         [&](KivaApplication& app) {
             const sf::Vector2i logout = middleOf(kCharLogoutRect);
             rightClickAt(app, logout.x, logout.y);
             screenAfterLogout = app.screen;
             return true;
         }},
        300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(languageAfterEnglish, 1);
    EXPECT_EQ(languageAfterRussian, 0);
    ASSERT_EQ(shown.getSize(), sf::Vector2u(1600, 900));
    ASSERT_EQ(masked.getSize(), sf::Vector2u(1600, 900));
    // The English button drawn as the chosen one: (90, 120, 160, 240) over the backdrop.
    EXPECT_TRUE(near(shown.getPixel(772, 170), sf::Color(85, 113, 151), 6)) << shown.getPixel(772, 170).toInteger();
    // The password shown in place of its stars.
    int changed = 0;
    // Compares a patch of 96 x 24 pixels inside the password field in the two pictures. A pixel
    // counts as changed when its colours differ by more than the tolerance of 24, and more than 40
    // such pixels are needed, so slight drawing differences do not pass for a change of text.
    for (unsigned y = 272; y < 296; ++y)
        for (unsigned x = 524; x < 620; ++x) changed += near(masked.getPixel(x, y), shown.getPixel(x, y), 24) ? 0 : 1;
    EXPECT_GT(changed, 40);
    EXPECT_EQ(topEntry, "title.account");
    EXPECT_EQ(accountAfterMenu, "x");  // "Выделить всё", then typing replaced the name
    EXPECT_FALSE(gameEntered);
    EXPECT_FALSE(accountCalled);
    EXPECT_EQ(screenAfterLogout, 0);
}

// What a round on the password field left behind: the clipboard and the
// password after Ctrl+A, Ctrl+C and Ctrl+X, the menu's rows, the clipboard
// and the password after the menu's Select all, Copy and Cut, and the
// password after the menu's Paste.
struct PasswordRound {
    std::string clipAfterKeys, passwordAfterKeys;
    // In menu order: Cut, Copy, Paste, Select all. The round appends to it, so a second round
    // needs a PasswordRound of its own.
    std::vector<bool> rowsEnabled;
    std::string clipAfterMenu, passwordAfterMenu, passwordAfterPaste;
};

// The status of the read is dropped because the callers compare the text itself, and none of them
// expects an empty one.
std::string clipboardText() {
    std::string text;
    (void)getClipboardText(text, 256);
    return text;
}

// A right press on the password field; done once its menu is open.
bool openPasswordMenu(KivaApplication& app) {
    // Tested before pressing, so the run that sends the press returns false and the next one sees
    // the open menu and finishes without pressing into it.
    if (app.signIn.passwordField.contextMenu.open) return true;
    const sf::Vector2i at = middleOf(kTitlePasswordRect);
    rightClickAt(app, at.x, at.y);
    return false;
}

// The menu must be open already, because the row's position is computed from the open menu. Rows:
// 0 Cut, 1 Copy, 2 Paste, 3 Select all.
void choosePasswordMenuRow(KivaApplication& app, int row) {
    const sf::Vector2i at = popupMenuRowCentre(app.signIn.passwordField.contextMenu, row);
    pressAt(app, at.x, at.y);
}

// Builds one round as script steps, which are the same for the hidden and the shown password. The
// steps keep a reference to round, so it must live until the script has run.
std::vector<AppStep> passwordRoundSteps(PasswordRound& round) {
    return {[&round](KivaApplication& app) {
                const sf::Vector2i field = middleOf(kTitlePasswordRect);
                pressAt(app, field.x, field.y);
                // Empties the field whatever it holds: the second round starts with the
                // \"swordfish\" that the first one pasted.
                pressControlKey(app, sf::Keyboard::A);
                pressKey(app, sf::Keyboard::BackSpace);
                typeText(app, "hunter2");
                (void)setClipboardText("before", 6);
                // The clipboard now holds a marker. A copy would replace it with the password and
                // a cut would also empty the field, so the two values read below tell the cases
                // apart.
                pressControlKey(app, sf::Keyboard::A);
                pressControlKey(app, sf::Keyboard::C);
                pressControlKey(app, sf::Keyboard::X);
                round.clipAfterKeys = clipboardText();
                round.passwordAfterKeys = app.signIn.password;
                return true;
            },
            openPasswordMenu,
            [&round](KivaApplication& app) {
                for (const KivaPopupMenuItem& item : app.signIn.passwordField.contextMenu.items)
                    round.rowsEnabled.push_back(item.enabled);
                // Copy, Cut and Paste below act on this selection. With nothing selected, Copy and
                // Cut would have nothing to take and the test would say nothing about them.
                choosePasswordMenuRow(app, 3);  // "Выделить всё"
                return true;
            },
            openPasswordMenu,
            [](KivaApplication& app) {
                choosePasswordMenuRow(app, 1);  // "Копировать"
                return true;
            },
            openPasswordMenu,
            [&round](KivaApplication& app) {
                choosePasswordMenuRow(app, 0);  // "Вырезать"
                // Must be read before the clipboard is given its next text below, which overwrites
                // the marker.
                round.clipAfterMenu = clipboardText();
                round.passwordAfterMenu = app.signIn.password;
                (void)setClipboardText("swordfish", 9);
                return true;
            },
            openPasswordMenu,
            [&round](KivaApplication& app) {
                // A paste over the selection gives \"swordfish\" alone, whereas \"hunter2\" would
                // still be part of the result had the selection been lost. That the selection is
                // still there also shows that the refused Copy and Cut left it as it was.
                choosePasswordMenuRow(app, 2);  // "Вставить" over the whole selection
                round.passwordAfterPaste = app.signIn.password;
                return true;
            }};
}

// The password never reaches the clipboard, hidden or shown: Cut and Copy,
// by key or from the field's menu, copy nothing and cut nothing, and the
// menu offers them greyed; Paste and Select all still work. The account
// field beside it copies as ever.
TEST_F(ScreensTest, ThePasswordFieldCopiesAndCutsNothingByKeyOrMenuHiddenOrShown) {
    PasswordRound hidden, shown;
    std::string accountCopied;
    bool done = false;
    // Order of the script: a round with the password hidden, the press on the eye, the same round
    // with it shown, and last the account field as a counter-check.
    std::vector<AppStep> steps = passwordRoundSteps(hidden);
    steps.push_back([](KivaApplication& app) {
        const sf::Vector2i eye = middleOf(kTitleShowPasswordRect);
        pressAt(app, eye.x, eye.y);
        return app.signIn.showPassword;
    });
    // The temporary vector lives until the loop ends, so its steps can be moved out of it; what
    // they refer to is shown, not the vector.
    for (AppStep& step : passwordRoundSteps(shown)) steps.push_back(std::move(step));
    // Shows that Ctrl+C does work in a field that allows it. The clipboard holds \"swordfish\"
    // from the last round, so \"hero\" can come from nowhere but this copy.
    steps.push_back([&](KivaApplication& app) {
        setTextFieldText(app.signIn.accountField, "hero");
        const sf::Vector2i field = middleOf(kTitleAccountRect);
        pressAt(app, field.x, field.y);
        pressControlKey(app, sf::Keyboard::A);
        pressControlKey(app, sf::Keyboard::C);
        accountCopied = clipboardText();
        return true;
    });
    const int status = runAppScript(steps, 300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    for (const PasswordRound* round : {&hidden, &shown}) {
        SCOPED_TRACE(round == &hidden ? "hidden" : "shown");
        EXPECT_EQ(round->clipAfterKeys, "before");
        EXPECT_EQ(round->passwordAfterKeys, "hunter2");
        EXPECT_EQ(round->rowsEnabled, (std::vector<bool>{false, false, true, true}));
        EXPECT_EQ(round->clipAfterMenu, "before");
        EXPECT_EQ(round->passwordAfterMenu, "hunter2");
        EXPECT_EQ(round->passwordAfterPaste, "swordfish");
    }
    EXPECT_EQ(accountCopied, "hero");
}

TEST_F(ScreensTest, APressOnTheCharacterListPicksTheRowUnderItAndTheBandAboveTheFirst) {
    struct Case {
        int y;
        int row;
    };
    // Rows start at y 150, 28 apart; the band up to a row's height above the
    // first one counts as row 0, further up nothing changes.
    const Case cases[] = {{135, 0}, {123, 0}, {190, 1}, {206, 2}, {100, 1}, {300, 1}};
    bool done = false;
    std::size_t next = 0;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         app.signIn.characters = {{"Hero", "127.0.0.1", "", 7000},
                                                                  {"Second", "127.0.0.1", "", 7000},
                                                                  {"Third", "127.0.0.1", "", 7000}};
                                         app.screen = 1;
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Set back to 1 before every press, so that a press that
                                         // changes nothing is told apart from one in the band,
                                         // which gives 0.
                                         app.signIn.selectedRow = 1;
                                         pressAt(app, 500, cases[next].y);
                                         EXPECT_EQ(app.signIn.selectedRow, cases[next].row) << "y " << cases[next].y;
                                         // Handles one case per run and returns true with the last
                                         // one, so next does not index past the array.
                                         return ++next == std::size(cases);
                                     }},
                                    60, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// Closing the window must not wait for a login that gets no answer. The login is started against a
// silent server, the window closed while it hangs, and the time until the client has fully ended
// is measured.
TEST_F(ScreensTest, ClosingWhileTheLoginStallsEndsPromptlyWithExitZero) {
    // A server that accepts and never says a word.
    int listener = -1, port = 0;
    // Port 0 lets the system choose a free port, which comes back in port. No accept call is
    // needed: the system completes connections to a listening socket by itself, so the client
    // connects and then waits for a reply.
    ASSERT_TRUE(tcpListenLoopback(0, listener, port));
    std::chrono::steady_clock::time_point closedAt;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         app.signIn.characters = {{"Hero", "127.0.0.1", "", port}};
                                         app.signIn.password = "secret";
                                         app.screen = 1;
                                         pressKey(app, sf::Keyboard::Return);  // enter the game
                                         return true;
                                     },
                                     [](KivaApplication& app) {
                                         // Makes sure the close below really falls into a running
                                         // login; had the login already ended, the test would
                                         // measure an ordinary exit.
                                         EXPECT_TRUE(loginJobRunning(app));
                                         EXPECT_FALSE(app.inGame);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         closedAt = std::chrono::steady_clock::now();
                                         closeWindowEvent(app);
                                         return true;
                                     }},
                                    50, &done);
    // runAppScript returns once the client has ended, so this covers the whole way from the close
    // event through the shutdown.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closedAt).count();
    // Closed after the run and not earlier, because closing it would break the connection and end
    // the wait that the test is about.
    tcpClose(listener);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_LT(seconds, 3.0);
}

// The server accepts the login, but the client cannot open the map it is sent to. The player must
// stay out of the game, see an error that names the map, and be left with no session.
TEST_F(ScreensTest, LoginToAMissingMapShowsTheErrorAndKeepsNoSession) {
    WirePeerAccount account;
    // Set before the peer is built from account. 777 is the part of the reply that the error text
    // has to repeat.
    account.loginReply = "5:5:777:1001:150:0\r\n";
    WirePeer peer(account);
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         app.signIn.characters = {{"Hero", "127.0.0.1", "", peer.port()}};
                                         app.signIn.password = "secret";
                                         app.screen = 1;
                                         pressKey(app, sf::Keyboard::Return);
                                         return true;
                                     },
                                     [](KivaApplication& app) {
                                         // The job runs beside the frames, so the step waits for
                                         // its end before it looks at the outcome.
                                         if (loginJobRunning(app)) return false;
                                         EXPECT_FALSE(app.inGame);
                                         // The login itself was answered, so a session could have
                                         // been set up by now; it must be gone once the map fails
                                         // to load.
                                         EXPECT_EQ(app.connection.session, nullptr);
                                         EXPECT_NE(app.signIn.errorText.find("777"), std::string::npos)
                                             << app.signIn.errorText;
                                         return true;
                                     }},
                                    600, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// A field's menu on the title takes the keys while it is open: Escape
// closes it (and it goes from the screen), a press on a greyed row leaves it
// open, Up and Enter choose a row (Enter starts nothing from Play).
TEST_F(ScreensTest, TheTitlesFieldMenuTakesItsKeysEscapeClosesIt) {
    // Grows from the moment recording starts until the run ends. The two counts below mark
    // positions in it and so cut it into the part drawn with the menu open and the part drawn
    // after Escape.
    std::vector<std::string> drawn;
    std::size_t drawnWithMenu = 0, drawnAfterEscape = 0;
    std::string pasteRow;
    bool openAfterEscape = true, openAfterGreyedRow = false, openAfterSecondEscape = true;
    bool gameEntered = true, accountCalled = true;
    std::string accountAfterEnter;
    // Works as a step for either field: presses 30 pixels from the field's left edge, returns
    // false, and finishes on the run that finds the menu open.
    const auto openMenu = [](KivaApplication& app, KivaTextField& field, const sf::FloatRect& r) {
        if (field.contextMenu.open) return true;
        rightClickAt(app, static_cast<int>(r.left) + 30, middleOf(r).y);
        return false;
    };
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          if (!app.mapImagesReady) return false;
                          setTextFieldText(app.signIn.accountField, "hero");
                          setTextFieldText(app.signIn.passwordField, "");  // Enter would play offline
                          return true;
                      },
                      [&](KivaApplication& app) { return openMenu(app, app.signIn.accountField, kTitleAccountRect); },
                      [&](KivaApplication& app) {
                          // What the screen shows from here: the open menu's rows.
                          recordDrawnTexts(app, drawn);
                          // The label of the Paste row serves as the sign that the menu is on the
                          // screen.
                          pasteRow = app.signIn.accountField.menuLabels[2];
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // The mark is set before the key is sent, so everything drawn up to here
                          // belongs to the open menu and everything beyond it to the time after
                          // Escape.
                          drawnWithMenu = drawn.size();
                          pressKey(app, sf::Keyboard::Escape);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          openAfterEscape = app.signIn.accountField.contextMenu.open;
                          // One step after the key, so the texts between the two marks come from
                          // drawing without the menu.
                          drawnAfterEscape = drawn.size();
                          return true;
                      },
                      [&](KivaApplication& app) { return openMenu(app, app.signIn.passwordField, kTitlePasswordRect); },
                      [&](KivaApplication& app) {
                          // The password's "Вырезать" is greyed.
                          const sf::Vector2i cut = popupMenuRowCentre(app.signIn.passwordField.contextMenu, 0);
                          // Row 0 cannot be chosen on the password field; the press must neither
                          // act nor close the menu, and the Escape after it must then close it.
                          pressAt(app, cut.x, cut.y);
                          openAfterGreyedRow = app.signIn.passwordField.contextMenu.open;
                          pressKey(app, sf::Keyboard::Escape);
                          openAfterSecondEscape = app.signIn.passwordField.contextMenu.open;
                          return true;
                      },
                      [&](KivaApplication& app) { return openMenu(app, app.signIn.accountField, kTitleAccountRect); },
                      [&](KivaApplication& app) {
                          pressKey(app, sf::Keyboard::Up);  // from no row to the last, "Выделить всё"
                          pressKey(app, sf::Keyboard::Return);
                          // The window delivers Enter as a key and then as a character. Both are
                          // sent, because either one could reach the title behind the menu and
                          // start something there.
                          typeText(app, "\r");
                          // Replaces the name if Enter has chosen Select all, giving \"x\";
                          // otherwise letters of \"hero\" would remain.
                          typeText(app, "x");
                          gameEntered = app.inGame;
                          accountCalled = accountJobRunning(app);
                          accountAfterEnter = app.signIn.accountField.text;
                          return true;
                      }},
                     300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    ASSERT_FALSE(pasteRow.empty());
    // Looks for the Paste label in the half-open range from one mark to the other; find returns
    // the range's end when the label is not there.
    const auto shows = [&](std::size_t from, std::size_t to) {
        return std::find(drawn.begin() + static_cast<long>(from), drawn.begin() + static_cast<long>(to), pasteRow) !=
               drawn.begin() + static_cast<long>(to);
    };
    EXPECT_TRUE(shows(0, drawnWithMenu));
    EXPECT_FALSE(openAfterEscape);
    EXPECT_FALSE(shows(drawnWithMenu, drawnAfterEscape));
    EXPECT_TRUE(openAfterGreyedRow);
    EXPECT_FALSE(openAfterSecondEscape);
    EXPECT_FALSE(gameEntered);
    EXPECT_FALSE(accountCalled);
    EXPECT_EQ(accountAfterEnter, "x");
}

// A server error the title's box shows: the lines that fit above OK, the
// last of them ending with "…" when more of the text did not fit.
struct ErrorBoxCase {
    const char* name;
    std::string text;
    // True when the text has more lines than the box can show, so that an ellipsis is expected on
    // the last shown one.
    bool cut;
};
// GoogleTest calls this to print the parameter; without it a struct such as this is printed as raw
// bytes.
void PrintTo(const ErrorBoxCase& c, std::ostream* os) { *os << c.name; }

class TitleErrorBoxTest : public ScreensTest, public ::testing::WithParamInterface<ErrorBoxCase> {};

// The ellipsis is one character but three bytes in UTF-8, hence the comparison of the last three
// bytes and the size test that keeps the position from going below zero.
bool endsWithEllipsis(const std::string& s) { return s.size() >= 3 && s.compare(s.size() - 3, 3, "…") == 0; }

// Wraps the text the same way as the box and compares those lines with the texts recorded while
// the title is drawn. All lines but the last must match in order; the last one must end with an
// ellipsis exactly when the text is too long.
TEST_P(TitleErrorBoxTest, ALongErrorEndsItsLastShownLineWithAnEllipsis) {
    const ErrorBoxCase& c = GetParam();
    std::vector<std::string> drawn, wrapped;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         app.signIn.errorText = c.text;
                                         recordDrawnTexts(app, drawn);
                                         // The box's text column: 540 to 20 short of its right edge.
                                         wrapped = wrapTextLines(c.text, 520.f, 16, app.defaultFont);
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; }},
                                    20, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    ASSERT_GE(wrapped.size(), 2u);
    // The error's lines as drawn in one frame: those of the text, or cut from one.
    std::vector<std::string> shown;
    // The record also holds the title's other texts, and the same lines again for later frames, so
    // the error's lines have to be picked out.
    for (const std::string& d : drawn) {
        const bool whole = std::find(wrapped.begin(), wrapped.end(), d) != wrapped.end();
        // A cut line is recognised by what stands before its ellipsis, which must be the beginning
        // of a wrapped line. An empty stem is ruled out, since it would be a beginning of every
        // line.
        const std::string stem = endsWithEllipsis(d) ? d.substr(0, d.size() - 3) : std::string();
        const bool cutLine = !stem.empty() && std::any_of(wrapped.begin(), wrapped.end(),
                                                          [&](const std::string& w) { return w.rfind(stem, 0) == 0; });
        if (whole || cutLine) shown.push_back(d);
        // Stops after the lines of one frame, four when the text is cut and all of them when it is
        // not; going on would add the same lines from the next frame.
        if (shown.size() == (c.cut ? 4u : wrapped.size())) break;
    }
    // Needed before shown.back() below, which must not be called on an empty vector.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(endsWithEllipsis(shown.back()), c.cut) << shown.back();
    if (!c.cut) {
        EXPECT_EQ(shown, wrapped);
    }
    // Leaves out the last line, which may be cut. Writing i + 1 on the left avoids size() - 1,
    // which wraps round for an empty vector.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], wrapped[i]);
}

// The lambda at the end makes the case's name part of the test's name. GoogleTest accepts just
// letters, digits and underscores there, so name must keep to these and be unique.
INSTANTIATE_TEST_SUITE_P(
    Errors, TitleErrorBoxTest,
    ::testing::Values(ErrorBoxCase{"TwoLines",
                                   "Сервер не отвечает. Проверьте подключение к сети и попробуйте войти ещё раз "
                                   "немного позже, когда связь восстановится.",
                                   false},
                      ErrorBoxCase{"TooLongForTheBox",
                                   "Сервер отклонил вход: учётная запись временно заблокирована после нескольких "
                                   "неудачных попыток. Подождите пятнадцать минут и попробуйте снова. Если вы не "
                                   "пытались войти, смените пароль на сайте игры и обратитесь в поддержку, указав "
                                   "имя учётной записи, время попытки и адрес, с которого вы обычно играете. "
                                   "Последняя строка этого сообщения не помещается в окно ошибки.",
                                   true}),
    [](const ::testing::TestParamInfo<ErrorBoxCase>& info) { return std::string(info.param.name); });

// A title shortcut with both fields empty, as the window delivers it: the
// key, then the character it types.
struct TitleShortcut {
    const char* name;
    sf::Keyboard::Key key;
    char typed;
    // The three members below and this one are plain function pointers, so a case can use free
    // functions or lambdas without captures, but none that holds state.
    bool (*opened)(const KivaApplication&);
    // Puts the caret into a field of the opened screen as a player would;
    // true once it is there.
    bool (*focusField)(KivaApplication&);
    // The text of the field that focusField reaches, which is where characters of the shortcut
    // would turn up.
    std::string (*fieldText)(const KivaApplication&);
};
// Keeps the printed parameter to its name; the struct's pointers would otherwise appear as bytes
// that differ from build to build.
void PrintTo(const TitleShortcut& c, std::ostream* os) { *os << c.name; }

class TitleShortcutTest : public ScreensTest, public ::testing::WithParamInterface<TitleShortcut> {};

// The key that opens the game or an editor from the title types nothing
// into what it opened: the game's chat line stays empty, so the next Enter
// sends nothing; the title's fields stay empty too.
TEST_P(TitleShortcutTest, TheKeyThatOpensAScreenTypesNothingIntoIt) {
    const TitleShortcut& c = GetParam();
    std::string error;
    // Written before the client starts, so that the chat line under test exists when the game
    // opens.
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its chat window
    bool opened = false;
    // \"?\" is not a result the checks accept, so a step that was skipped shows up as a failure
    // and not as an empty field.
    std::string composerAfterKey = "?", composerAfterEnter = "?", fieldsAfter = "?";
    std::size_t linesBefore = 0, linesAfter = 0;
    int frames = 0;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         setTextFieldText(app.signIn.accountField, "");
                                         setTextFieldText(app.signIn.passwordField, "");
                                         pressKey(app, c.key);
                                         // Sent right behind the key, in the same step, so the
                                         // character arrives while the screen is still changing,
                                         // which is when it could slip into the new one.
                                         typeText(app, std::string(1, c.typed));
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Waits some frames, since a character held back for a
                                         // while would appear later than the key. The counter is
                                         // not reset, so the next step, which waits for 6, gets
                                         // three further runs.
                                         if (++frames < 3) return false;
                                         opened = c.opened(app);
                                         composerAfterKey = chatInputTexts(app);
                                         linesBefore = app.game.chat.history.size();
                                         // Enter is pressed just for the game, where it would send
                                         // a chat line that is not empty. In the editors the
                                         // remaining checks still run, without that key.
                                         if (!app.inGame || app.interfaceEditorOpen || app.particleEditor.open)
                                             return true;
                                         pressKey(app, sf::Keyboard::Return);
                                         typeText(app, "\r");
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         if (++frames < 6) return false;
                                         composerAfterEnter = chatInputTexts(app);
                                         linesAfter = app.game.chat.history.size();
                                         fieldsAfter = app.signIn.accountField.text + app.signIn.passwordField.text;
                                         return true;
                                     }},
                                    600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(opened);
    EXPECT_EQ(composerAfterKey, "");
    EXPECT_EQ(composerAfterEnter, "");
    // A digit left in the chat line would have been sent by the Enter and have made the history
    // one line longer.
    EXPECT_EQ(linesAfter, linesBefore);
    EXPECT_EQ(fieldsAfter, "");
}

// A title shortcut held down, as the window delivers it: the key and its
// character, then the key and its character again at every repeat until
// the release. Nothing of it reaches the screen it opened, not even a field
// the player puts the caret into meanwhile; the key typed after the release
// does.
TEST_P(TitleShortcutTest, AHeldKeyTypesNothingIntoTheScreenItOpenedUntilItIsReleased) {
    const TitleShortcut& c = GetParam();
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its chat window
    // One repeat of the held key, as the window reports it. No release is sent here, which is what
    // makes a series of these calls a key held down.
    const auto keyAndCharacter = [&](KivaApplication& app) {
        pressKey(app, c.key);
        typeText(app, std::string(1, c.typed));
    };
    std::string atFocus = "?", afterRepeats = "?", afterRelease = "?", afterTyped = "?";
    int repeats = 0;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         setTextFieldText(app.signIn.accountField, "");
                                         setTextFieldText(app.signIn.passwordField, "");
                                         keyAndCharacter(app);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Opening the screen and reaching a field can take
                                         // several runs; the key goes on repeating in all of them,
                                         // so that there is no gap in which it looks released.
                                         if (!c.opened(app) || !c.focusField(app)) {
                                             keyAndCharacter(app);  // held meanwhile
                                             return false;
                                         }
                                         // The starting point for all later comparisons. The field
                                         // need not be empty, as an editor's field may already
                                         // hold a value.
                                         atFocus = c.fieldText(app);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // About a second of repeats, two a frame.
                                         keyAndCharacter(app);
                                         keyAndCharacter(app);
                                         // Ends after 15 runs, 30 repeats in all.
                                         return (repeats += 2) >= 30;
                                     },
                                     [&](KivaApplication& app) {
                                         afterRepeats = c.fieldText(app);
                                         // The release is sent on its own here, and the field is
                                         // read once more straight after it, to show that letting
                                         // go brings out nothing that was held back.
                                         sendKey(app, sf::Event::KeyReleased, c.key, false);
                                         afterRelease = c.fieldText(app);
                                         // A fresh press after the release must type normally;
                                         // this catches a client that goes on swallowing the key
                                         // for good.
                                         keyAndCharacter(app);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         afterTyped = c.fieldText(app);
                                         return true;
                                     }},
                                    900, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(afterRepeats, atFocus);
    EXPECT_EQ(afterRelease, atFocus);
    // The caret may stand anywhere in a field that already has text, so the check counts instead
    // of comparing strings. Typing 3 into \"0.3\", for example, must give four characters, two of
    // them 3, wherever the new one lands.
    const auto typedCount = [&](const std::string& text) { return std::count(text.begin(), text.end(), c.typed); };
    EXPECT_EQ(afterTyped.size(), atFocus.size() + 1) << afterTyped;
    EXPECT_EQ(typedCount(afterTyped), typedCount(atFocus) + 1) << afterTyped;
}

// A press into the particle editor's first value box of its panel.
bool pressParticleValueBox(KivaApplication& app) {
    // An editField of 0 means that no value is being edited. After a press the function returns
    // false, so the next run confirms the result; if the panel has no such row yet, it simply
    // tries again.
    if (app.particleEditor.editField != 0) return true;
    const auto row = panelRow(app, [](const KivaParticleEditorHitRow& h) { return h.editId > 0; });
    if (row) pressRect(app, row->rect);
    return false;
}

// One case for each shortcut key: its digit, how to tell that its screen is open, how to get the
// caret into a field there, and where to read that field. The offline game needs no press for the
// caret, so its focusField returns true at once.
INSTANTIATE_TEST_SUITE_P(
    Keys, TitleShortcutTest,
    ::testing::Values(
        TitleShortcut{"OneOfflineGame", sf::Keyboard::Num1, '1',
                      [](const KivaApplication& app) { return app.inGame && app.offlineGame; },
                      [](KivaApplication&) { return true; },  // typing opens the chat's input
                      chatInputTexts},
        TitleShortcut{"TwoInterfaceEditor", sf::Keyboard::Num2, '2',
                      [](const KivaApplication& app) { return app.interfaceEditorOpen; }, openCreateWindowDialogByAdd,
                      [](const KivaApplication& app) { return app.uiEditor.createDisplayNameField.text; }},
        TitleShortcut{"ThreeParticleEditor", sf::Keyboard::Num3, '3',
                      [](const KivaApplication& app) { return app.particleEditor.open; }, pressParticleValueBox,
                      [](const KivaApplication& app) { return app.particleEditor.editText.text; }}),
    [](const ::testing::TestParamInfo<TitleShortcut>& info) { return std::string(info.param.name); });

}  // namespace
