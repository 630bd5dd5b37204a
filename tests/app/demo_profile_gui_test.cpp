// The demo interface profile in the running client: the side panel's
// buttons stay clear of the performance boxes in the top right corner and
// hold their labels, and its wind control steps the developer wind.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/open_surface.hpp"
#include "widgets/styled_text.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

class DemoProfileApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

int wind(const KivaApplication& app) {
    return getEditableNumber(app.runtime.editableOwners, "Client.DevWeatherWindStrength", nullptr, 0).value_or(-999);
}

TEST_F(DemoProfileApp, SidePanelButtonsClearThePerformanceBoxesHoldTheirLabelsAndStepTheWind) {
    std::vector<int> winds;
    bool done = false;
    const auto press = [](const char* zone) {
        return [zone](KivaApplication& app) {
            const sf::Vector2i at = centreOfZone(app, "side_panel", zone);
            pressAt(app, at.x, at.y);
            return true;
        };
    };
    const auto note = [&](KivaApplication& app) {
        winds.push_back(wind(app));
        return true;
    };
    const int status = runAppScript(
        {[](KivaApplication& app) {
             if (!app.inGame) {
                 setTextFieldText(app.signIn.accountField, "");
                 pressKey(app, sf::Keyboard::Num1);
                 return false;
             }
             return true;
         },
         [&](KivaApplication& app) {
             screenshot(app, "demo_profile_side_panel.png");
             // The fps box and the playfield box under it end 66 pixels down,
             // 226 to 6 pixels from the right edge.
             const float W = static_cast<float>(app.window->getSize().x);
             const sf::FloatRect boxes(W - 226.f, 0.f, 220.f, 66.f);
             int buttons = 0;
             for (const KivaUiWindowDefinition& w : app.runtime.profile.windows) {
                 if (w.system_name != "side_panel") continue;
                 for (const KivaUiZoneDefinition& z : w.zones) {
                     if (z.kind != KivaUiZoneKind::button && z.kind != KivaUiZoneKind::value_change_step) continue;
                     ++buttons;
                     const sf::FloatRect r = zoneRectOf(app, w.system_name, z.system_name);
                     EXPECT_FALSE(r.intersects(boxes)) << z.system_name;
                     const float text = measureTextWidth(z.label, static_cast<unsigned>(z.font_px), app.defaultFont);
                     EXPECT_LE(text, r.width - 4.f) << z.system_name << " " << z.label;
                 }
             }
             EXPECT_GE(buttons, 9);
             return note(app);
         },
         press("wind_more"), note, press("wind_more"), note, press("wind_less"), press("wind_less"), press("wind_less"),
         note},
        400, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // Steps of 10 from the starting calm; below 0 the wind blows west.
    EXPECT_EQ(winds, (std::vector<int>{0, 10, 20, -10}));
}

}  // namespace
