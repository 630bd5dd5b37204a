// The interface runtime as the running offline game shows it: the enum
// drop-down and its chosen value, the in-place edit with what was typed, a
// held stepper that keeps stepping, a text area's right-press menu and a zone
// hint. Each check reads the pixels of the frames the client drew.
#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field_view.hpp"
#include "app_script.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

using RuntimeWiringTest = DemoRootAppTest;

// One window holding every zone the tests press, added to the loaded profile
// and opened.
bool openProbeWindow(KivaApplication& app) {
    // push_back copies a zone into the window, so each zone below is completed before it is added.
    // A field set afterwards would not reach the window.
    KivaUiWindowDefinition w;
    w.system_name = "wiring_probe";
    w.width = 320;
    w.height = 300;
    KivaUiZoneDefinition value = probeZone("timeout", 20, KivaUiZoneKind::entity_value);
    // The stepper further down changes this same setting, so each of its steps shows in this zone.
    // The held stepper test compares the pixels here and not those of the button.
    value.entity_id = "Client.MagicEyeTimeoutSec";
    value.editable = true;
    // The edit test needs the real number in this zone: it sets 10 and expects the edit to start
    // from the text 10.
    value.entity_value_use_placeholder = false;
    w.zones.push_back(value);
    KivaUiZoneDefinition scheme = probeZone("scheme", 60, KivaUiZoneKind::button_enum);
    scheme.entity_id = "Client.ItemGreenSpillMode";
    scheme.enum_display = 1;
    // Called once the entity is set and before the zone is copied into the window, so the copy
    // carries the defaults.
    ensureButtonEnumDefaults(scheme);
    w.zones.push_back(scheme);
    KivaUiZoneDefinition stepper = probeZone("stepper", 100, KivaUiZoneKind::value_change_step);
    stepper.entity_id = "Client.MagicEyeTimeoutSec";
    stepper.label = "+";
    KivaUiClickBinding held;
    // Repeats start at once and come due every millisecond, so the five extra steps that the
    // stepper test waits for arrive quickly.
    held.repeat_hold = true;
    held.repeat_initial_ms = 0;
    held.repeat_interval_ms = 1;
    stepper.clicks.push_back(held);
    w.zones.push_back(stepper);
    KivaUiZoneDefinition area = probeZone("notes", 140, KivaUiZoneKind::text_area);
    area.text_allow_copy = true;
    area.label = "Copy me";
    w.zones.push_back(area);
    KivaUiZoneDefinition hinted = probeZone("hinted", 240, KivaUiZoneKind::button);
    hinted.label = "?";
    // Both languages are filled in, so there is a hint to draw whichever one the interface uses.
    hinted.hint.text.ru = "Подсказка зоны";
    hinted.hint.text.en = "Zone hint";
    w.zones.push_back(hinted);
    return addAndOpenWindow(app, w);
}

sf::FloatRect zoneRect(const KivaApplication& app, const std::string& zone) {
    return zoneRectOf(app, "wiring_probe", zone);
}

// The result is in logical coordinates, as the script's press helpers take them. Placing the real
// mouse needs toPixels first.
sf::Vector2i centreOf(const KivaApplication& app, const std::string& zone) {
    return centreOfZone(app, "wiring_probe", zone);
}

// A logical rectangle in the window's pixels.
sf::IntRect toPixels(const KivaApplication& app, const sf::FloatRect& logical) {
    // Screenshots and the real mouse work in window pixels, while zones are laid out in logical
    // units. With a logical size of 1600 by 900 in an 800 by 450 window both factors are 0.5, and
    // a rectangle at 100, 50 sized 40 by 12 becomes 50, 25 sized 20 by 6.
    const sf::Vector2u window = app.window->getSize();
    const sf::Vector2u size = logicalTargetSize(*app.window);
    // The casts come before the division. In whole numbers 800 / 1600 would be 0 and every
    // rectangle would collapse into the corner.
    const float sx = static_cast<float>(window.x) / static_cast<float>(size.x);
    const float sy = static_cast<float>(window.y) / static_cast<float>(size.y);
    return {static_cast<int>(logical.left * sx), static_cast<int>(logical.top * sy),
            static_cast<int>(logical.width * sx), static_cast<int>(logical.height * sy)};
}

// Pixels of a rectangle that differ between two frames.
int changedPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& r) {
    // Only the area that both images have is compared. A rectangle that sticks out is cut to it,
    // and one wholly outside, or an image never taken, gives 0.
    const int w = static_cast<int>(std::min(a.getSize().x, b.getSize().x));
    const int h = static_cast<int>(std::min(a.getSize().y, b.getSize().y));
    // Counts the pixels that near() tells apart at a tolerance of 8, so slight differences in
    // shade are left out.
    int changed = 0;
    for (int y = std::max(0, r.top); y < std::min(h, r.top + r.height); ++y)
        for (int x = std::max(0, r.left); x < std::min(w, r.left + r.width); ++x)
            if (!near(a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                      b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 8))
                ++changed;
    return changed;
}

AppStep enterOfflineGame() {
    return [](KivaApplication& app) {
        setTextFieldText(app.signIn.accountField, "");
        app.heldAnimationSeconds = 0.f;  // frames compare over a still playfield
        pressKey(app, sf::Keyboard::Num1);
        // Stays false until the game is entered. A step that returns false is run again on a later
        // pass, so this one holds the script back until then.
        return app.inGame;
    };
}

AppStep openProbe() {
    return [](KivaApplication& app) { return openProbeWindow(app); };
}

// Waits for a frame drawn after the step before.
AppStep nextFrame() {
    return [](KivaApplication&) { return true; };
}

TEST_F(RuntimeWiringTest, OpenDropDownIsDrawnAndItsChosenValueShows) {
    // The images and rectangles live outside the steps because the steps run on different frames
    // and share results through these captures.
    sf::Image closed, open, chosen;
    sf::IntRect rows, button;
    bool done = false;
    const int status =
        runAppScript({enterOfflineGame(), openProbe(),
                      [&](KivaApplication& app) {
                          (void)setButtonEnumValue(app.runtime.buttonEnumOwners, "Client.ItemGreenSpillMode", 0);
                          // The value was set directly and not through a press, so the runtime is
                          // told that the interface is out of date. Otherwise the next picture
                          // could still show the old label.
                          markUiChanged(app.runtime, 0);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // A picture shows what was drawn after the previous step. That is why
                          // each change and its screenshot sit in separate steps throughout these
                          // tests.
                          closed = screenshot(app, "wiring_dropdown_closed.png");
                          const sf::FloatRect anchor = zoneRect(app, "scheme");
                          const sf::Vector2i at = centreOf(app, "scheme");
                          pressAt(app, at.x, at.y);
                          EXPECT_TRUE(app.enumDropdown.open);
                          // The rows lie below the button: that band changes when the list opens.
                          const sf::FloatRect list = listBoxFullRect(app.enumDropdown);
                          // The band starts 2 units under the button, so the button's own change
                          // of look stays out of the count. For a button from 100 to 124 and a
                          // list ending at 174 it runs from 126, 48 high.
                          const float top = anchor.top + anchor.height + 2.f;
                          // A list that did not reach below the button would leave a band of no
                          // height, in which no pixel could ever differ.
                          EXPECT_GT(list.top + list.height - top, 10.f);
                          rows = toPixels(app, sf::FloatRect(list.left, top, list.width, list.top + list.height - top));
                          button = toPixels(app, anchor);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          open = screenshot(app, "wiring_dropdown_open.png");
                          // The list opens on value 0, so one Down moves to the next row and
                          // Return takes it, which gives 1.
                          pressKey(app, sf::Keyboard::Down);
                          pressKey(app, sf::Keyboard::Return);
                          EXPECT_FALSE(app.enumDropdown.open);
                          EXPECT_EQ(buttonEnumValue(app.runtime.buttonEnumOwners, "Client.ItemGreenSpillMode"), 1);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          chosen = screenshot(app, "wiring_dropdown_chosen.png");
                          return true;
                      }},
                     80, &done);
    EXPECT_EQ(status, 0);
    // Has to stop the test here: with pictures missing, changedPixels returns 0 and the check that
    // the rows are gone would pass for nothing.
    ASSERT_TRUE(done);
    EXPECT_GT(changedPixels(closed, open, rows), 200);
    // Closed again, the rows are gone and the button shows the new value's label.
    EXPECT_EQ(changedPixels(closed, chosen, rows), 0);
    // The button is compared between two closed states, so the difference comes from its label and
    // not from an open list.
    EXPECT_GT(changedPixels(closed, chosen, button), 20);
}

TEST_F(RuntimeWiringTest, TypingIntoAValueReplacesItAndShowsWhatWasTyped) {
    sf::Image started, typed;
    sf::IntRect field;
    bool done = false;
    const int status = runAppScript({enterOfflineGame(), openProbe(),
                                     [&](KivaApplication& app) {
                                         // A known two-digit start value makes the outcomes
                                         // distinct: a replacement gives 777, while an append
                                         // would give 10777.
                                         setMagicEyeTimeoutSec(10);
                                         markUiChanged(app.runtime, 0);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // A drag over the whole value selects it.
                                         const sf::FloatRect r = zoneRect(app, "timeout");
                                         const int y = centreOf(app, "timeout").y;
                                         // The drag starts 1 unit inside the left edge and ends 3
                                         // units inside the right one, so that both ends stay on
                                         // the zone while the sweep covers the whole number.
                                         const int left = static_cast<int>(r.left) + 1;
                                         const int right = static_cast<int>(r.left + r.width) - 3;
                                         // The false keeps the button down after the press. The
                                         // move that follows is then a drag, and releaseAt ends
                                         // it.
                                         pressAt(app, left, y, false);
                                         movePointerTo(app, right, y);
                                         releaseAt(app, right, y);
                                         EXPECT_TRUE(app.zoneTextEdit.active);
                                         EXPECT_EQ(app.zoneTextEdit.field.text, "10");
                                         field = toPixels(app, zoneRect(app, "timeout"));
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Taken with the edit already open, so the later
                                         // comparison sees only the typed digits and not the edit
                                         // box appearing.
                                         started = screenshot(app, "wiring_edit_started.png");
                                         typeText(app, "777");
                                         EXPECT_EQ(app.zoneTextEdit.field.text, "777");
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // The picture must come before Return, which closes the
                                         // edit and stores the value.
                                         typed = screenshot(app, "wiring_edit_typed.png");
                                         pressKey(app, sf::Keyboard::Return);
                                         EXPECT_FALSE(app.zoneTextEdit.active);
                                         // 777 replaced 10 (the setting may clamp it), nothing was appended.
                                         EXPECT_NE(getMagicEyeTimeoutSec(), 10777);
                                         // Only a lower bound is checked, because the setting may
                                         // limit 777 to a smaller number.
                                         EXPECT_GT(getMagicEyeTimeoutSec(), 10);
                                         return true;
                                     }},
                                    80, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The value is stored only on Enter, so only the edit overlay can show the typing.
    EXPECT_GT(changedPixels(started, typed, field), 10);
}

TEST_F(RuntimeWiringTest, AHeldStepperKeepsStepping) {
    sf::Image pressed, held;
    sf::IntRect value;
    int afterPress = 0, stopped = 0;
    sf::Clock holding;
    bool done = false;
    const int status =
        runAppScript({enterOfflineGame(), openProbe(),
                      [&](KivaApplication& app) {
                          setMagicEyeTimeoutSec(30);
                          markUiChanged(app.runtime, 0);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          const sf::Vector2i at = centreOf(app, "stepper");
                          // The button stays down over the stepper until the test lets go.
                          app.runtime.input.isButtonDown = [](int) { return true; };
                          // The runtime calls this on later frames, when the local variable is
                          // gone, so the lambda holds its own copy of the point.
                          app.runtime.input.pointer = [at] {
                              return sf::Vector2f(static_cast<float>(at.x), static_cast<float>(at.y));
                          };
                          pressAt(app, at.x, at.y, false);
                          // Read in the same step as the press, before another frame can add
                          // repeats. The press alone must therefore account for the change from 30
                          // to 31.
                          afterPress = getMagicEyeTimeoutSec();
                          EXPECT_EQ(afterPress, 31);
                          value = toPixels(app, zoneRect(app, "timeout"));
                          return true;
                      },
                      [&](KivaApplication& app) {
                          pressed = screenshot(app, "wiring_stepper_pressed.png");
                          // The time limit below counts from here and not from the start of the
                          // script.
                          holding.restart();
                          return true;
                      },
                      [&](KivaApplication&) {
                          // Waits for five more steps, 31 to 36, or for 5 seconds. The limit lets
                          // a stepper that never repeats move on to the check after the release
                          // and fail there, where the cause is plain.
                          return getMagicEyeTimeoutSec() >= afterPress + 5 || holding.getElapsedTime() > sf::seconds(5);
                      },
                      [&](KivaApplication& app) {
                          held = screenshot(app, "wiring_stepper_held.png");
                          // The faked button state goes up before the release is sent, so the
                          // polled state and the event agree that the button is no longer held.
                          app.runtime.input.isButtonDown = [](int) { return false; };
                          releaseAt(app, 0, 0);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // Let go: the repeat stops.
                          app.runtime.input.isButtonDown = nullptr;
                          // The fakes capture this test's own point and are dropped once the hold
                          // is over, so that the remaining frames run without them.
                          app.runtime.input.pointer = nullptr;
                          // The final value is read one step after the release. Further frames
                          // pass before it is compared again, so a repeat that was still running
                          // would show up.
                          stopped = getMagicEyeTimeoutSec();
                          EXPECT_GE(stopped, afterPress + 5);
                          return true;
                      },
                      nextFrame(),
                      [&](KivaApplication&) {
                          EXPECT_EQ(getMagicEyeTimeoutSec(), stopped);
                          return true;
                      }},
                     400, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The two pictures are compared over the value zone: the number drawn there has to follow the
    // setting while the button is held.
    EXPECT_GT(changedPixels(pressed, held, value), 10);
}

TEST_F(RuntimeWiringTest, ARightPressOnATextAreaShowsItsMenu) {
    sf::Image before, menu;
    sf::IntRect bounds;
    bool done = false;
    const int status =
        runAppScript({enterOfflineGame(), openProbe(), nextFrame(),
                      [&](KivaApplication& app) {
                          before = screenshot(app, "wiring_menu_before.png");
                          // The focused field reads the pointer itself, as it does for a real press.
                          const sf::Vector2i at = centreOf(app, "notes");
                          // A rectangle of no size serves to convert a single point. Only its left
                          // and top are used.
                          const sf::IntRect px = toPixels(
                              app, sf::FloatRect(static_cast<float>(at.x), static_cast<float>(at.y), 0.f, 0.f));
                          // This moves the real cursor, so it takes window pixels relative to the
                          // window and not logical units.
                          sf::Mouse::setPosition({px.left, px.top}, *app.window);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          const sf::Vector2i at = centreOf(app, "notes");
                          // The system may report the new cursor position only some frames later.
                          // The step repeats until it does, since a press before that would find
                          // the pointer elsewhere.
                          if (logicalMousePosition(*app.window) != at) return false;
                          // The left press gives the text area the focus, and the right click then
                          // opens the menu of that focused field.
                          pressAt(app, at.x, at.y);
                          EXPECT_FALSE(app.runtime.focusedZoneKey.empty());
                          rightClickAt(app, at.x, at.y);
                          const KivaTextField& field = app.runtime.zoneTextFields[app.runtime.focusedZoneKey];
                          EXPECT_TRUE(field.contextMenu.open);
                          const auto r = textFieldMenuBounds(field);
                          EXPECT_TRUE(r.has_value());
                          // EXPECT_TRUE does not stop the step, so the optional is tested again
                          // before use. Without a menu, bounds stays empty and the area check at
                          // the end fails.
                          if (r) bounds = toPixels(app, *r);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          menu = screenshot(app, "wiring_menu_open.png");
                          // Checked a step after the click, because a frame has to pass before the
                          // open menu is listed among the transients.
                          EXPECT_FALSE(app.transients.empty());
                          return true;
                      }},
                     120, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_GT(bounds.width * bounds.height, 0);
    // A quarter of the menu's area is enough, as parts of the panel may come close to the colour
    // behind it. For a menu of 120 by 80 pixels that is more than 2400 changed pixels.
    EXPECT_GT(changedPixels(before, menu, bounds), bounds.width * bounds.height / 4);
}

TEST_F(RuntimeWiringTest, AZoneHintShowsUnderThePointer) {
    sf::Image before, hinted;
    sf::IntRect tip;
    sf::Clock hovering;
    bool done = false;
    const int status = runAppScript(
        {enterOfflineGame(), openProbe(), nextFrame(),
         [&](KivaApplication& app) {
             // Taken before the pointer moves onto the zone, so neither the hint nor the zone's
             // hover look is in it.
             before = screenshot(app, "wiring_hint_before.png");
             const sf::Vector2i at = centreOf(app, "hinted");
             const sf::IntRect px =
                 toPixels(app, sf::FloatRect(static_cast<float>(at.x), static_cast<float>(at.y), 0.f, 0.f));
             sf::Mouse::setPosition({px.left, px.top}, *app.window);
             // The tooltip box starts 14 right of and 16 below the pointer.
             tip = toPixels(
                 app, sf::FloatRect(static_cast<float>(at.x) + 16.f, static_cast<float>(at.y) + 18.f, 40.f, 12.f));
             hovering.restart();
             return true;
         },
         [&](KivaApplication& app) {
             // The hint's delay counts from the pointer's arrival.
             if (logicalMousePosition(*app.window) != centreOf(app, "hinted")) hovering.restart();
             return hovering.getElapsedTime() > sf::milliseconds(700);
         },
         [&](KivaApplication& app) {
             hinted = screenshot(app, "wiring_hint_shown.png");
             return true;
         }},
        400, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // Half of the patch has to change: 240 of 480 pixels when one logical unit is one window
    // pixel. The limit is not scaled along with the patch, so a smaller window leaves fewer pixels
    // to reach it.
    EXPECT_GT(changedPixels(before, hinted, tip), 40 * 12 / 2);
}

}  // namespace
