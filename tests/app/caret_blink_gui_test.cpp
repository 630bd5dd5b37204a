// The caret of a value edited in place blinks in the running offline game:
// with the widget clock stepped, the frames half a second apart differ at
// the field and the frames a whole second apart match.
#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "ui/runtime/open_surface.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"
#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

// Opens a window with one editable value in the offline game, starts editing it and compares
// screenshots taken at chosen moments of a clock the test steps by hand. The steps share the clock
// value, its starting point and the field's pixel rectangle through the test's locals. The clock
// source refers to one of those locals, so TearDown drops it before the base class closes down.
class CaretBlinkTest : public DemoRootAppTest {
protected:
    void TearDown() override {
        setWidgetClockSource({});
        DemoRootAppTest::TearDown();
    }
};

bool openProbeWindow(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = "blink_probe";
    w.width = 300;
    w.height = 100;
    KivaUiZoneDefinition value = probeZone("timeout", 20, KivaUiZoneKind::entity_value);
    value.entity_id = "Client.MagicEyeTimeoutSec";
    value.editable = true;
    // The field shows the setting's value, not a placeholder.
    value.entity_value_use_placeholder = false;
    w.zones.push_back(value);
    return addAndOpenWindow(app, w);
}

// Counts the pixels of r that differ by more than the tolerance of 8. The rectangle is in image
// pixels, not logical units, and must fit both images; an empty one gives 0.
int changedPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& r) {
    int changed = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            if (!near(a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                      b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 8))
                ++changed;
    return changed;
}

TEST_F(CaretBlinkTest, TheCaretOfAnEditedValueBlinksWithTheClock) {
    // Starting from the current widget time keeps the clock from jumping when the source is
    // swapped.
    std::int64_t now = widgetNowNs();
    // Captured by reference, so assigning to now moves the clock; between assignments it stands
    // still, however long the frames take.
    setWidgetClockSource([&now] { return now; });
    const std::int64_t halfSecond = 500'000'000;
    std::int64_t begun = 0;
    sf::Image shown, hidden, shownAgain;
    sf::IntRect field;
    // Builds a step that sets the clock to begun plus offset. The offset is copied because the
    // parameter is gone by the time the step runs; begun is read by reference because it gets its
    // value only during the script.
    const auto at = [&](std::int64_t offset) {
        return [&, offset](KivaApplication&) {
            now = begun + offset;
            return true;
        };
    };
    // Does nothing but let a frame pass. Two of these follow each clock change, so the screenshot
    // shows a picture drawn at the new time.
    const AppStep frame = [](KivaApplication&) { return true; };
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         app.heldAnimationSeconds = 0.f;  // the figure stands still
                                         setTextFieldText(app.signIn.accountField, "");
                                         pressKey(app, sf::Keyboard::Num1);
                                         return app.inGame;
                                     },
                                     [](KivaApplication& app) { return openProbeWindow(app); },
                                     [&](KivaApplication& app) {
                                         setMagicEyeTimeoutSec(30);
                                         // Taken before the click while the clock is frozen, so
                                         // editing begins at exactly this moment and the offsets
                                         // count from it.
                                         begun = now;
                                         const sf::Vector2i c = centreOfZone(app, "blink_probe", "timeout");
                                         pressAt(app, c.x, c.y);
                                         EXPECT_TRUE(app.zoneTextEdit.active);
                                         pressKey(app, sf::Keyboard::End);  // a plain caret, no selection
                                         const sf::FloatRect r = zoneRectOf(app, "blink_probe", "timeout");
                                         const sf::Vector2u px = app.window->getSize();
                                         const sf::Vector2u logical = logicalTargetSize(*app.window);
                                         const float sx = static_cast<float>(px.x) / static_cast<float>(logical.x);
                                         const float sy = static_cast<float>(px.y) / static_cast<float>(logical.y);
                                         // Converts the logical rectangle to window pixels, as
                                         // changedPixels needs: left 50 at a scale of 2 becomes
                                         // 100.
                                         field = {static_cast<int>(r.left * sx), static_cast<int>(r.top * sy),
                                                  static_cast<int>(r.width * sx), static_cast<int>(r.height * sy)};
                                         return true;
                                     },
                                     at(halfSecond / 5), frame, frame,
                                     [&](KivaApplication& app) {
                                         // Taken 100 ms after editing began. The next two shots
                                         // are at 600 ms and 1100 ms, each well away from the
                                         // half-second marks where the caret changes.
                                         shown = screenshot(app, "caret_blink_shown.png");
                                         return true;
                                     },
                                     at(halfSecond + halfSecond / 5), frame, frame,
                                     [&](KivaApplication& app) {
                                         hidden = screenshot(app, "caret_blink_hidden.png");
                                         return true;
                                     },
                                     at(2 * halfSecond + halfSecond / 5), frame, frame,
                                     [&](KivaApplication& app) {
                                         shownAgain = screenshot(app, "caret_blink_shown_again.png");
                                         EXPECT_TRUE(app.zoneTextEdit.active);
                                         return true;
                                     }},
                                    80, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // An empty field would make the equality check below pass without comparing anything.
    ASSERT_GT(field.width, 0);
    EXPECT_GT(changedPixels(shown, hidden, field), 4);
    // One full blink period lies between these shots, so they must match completely; anything else
    // moving inside the field would fail this too.
    EXPECT_EQ(changedPixels(shown, shownAgain, field), 0);
}

}  // namespace
