// Values edited in place in the running offline game: a press on an
// editable value zone opens its field and Enter stores what was typed; a
// press on an enum button opens its list and Down + Enter picks the next
// value; an enum button's picker offers the zone's own states. Everything
// goes through the client's own routing and frame loop.
#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "support/cwd_guard.hpp"
#include "support/demo_root.hpp"
#include "app_script.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

using ZoneEditTest = DemoRootAppTest;

// A window with an editable number and an enum button in drop-down mode,
// added to the loaded profile and opened.
bool openProbeWindow(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = "edit_probe";
    w.width = 300;
    w.height = 140;
    KivaUiZoneDefinition timeout = probeZone("timeout", 20, KivaUiZoneKind::entity_value);
    timeout.entity_id = "Client.MagicEyeTimeoutSec";
    timeout.editable = true;
    timeout.entity_value_use_placeholder = false;
    w.zones.push_back(timeout);
    KivaUiZoneDefinition scale = probeZone("scale", 80, KivaUiZoneKind::button_enum);
    scale.entity_id = "ui_scale";
    scale.enum_display = 1;
    ensureButtonEnumDefaults(scale);
    w.zones.push_back(scale);
    return addAndOpenWindow(app, w);
}

sf::Vector2i centreOf(const KivaApplication& app, const std::string& zone) {
    return centreOfZone(app, "edit_probe", zone);
}

TEST_F(ZoneEditTest, PressTypeEnterStoresTheValueAndTheEnumListPicksByKeys) {
    int expectedScale = 0;
    bool done = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             setTextFieldText(app.signIn.accountField, "");
             pressKey(app, sf::Keyboard::Num1);  // offline game
             return app.inGame;
         },
         [](KivaApplication& app) { return openProbeWindow(app); },
         [](KivaApplication& app) {
             setMagicEyeTimeoutSec(30);
             const sf::Vector2i at = centreOf(app, "timeout");
             pressAt(app, at.x, at.y);
             EXPECT_TRUE(app.zoneTextEdit.active);
             EXPECT_EQ(app.zoneTextEdit.key, "Client.MagicEyeTimeoutSec");
             EXPECT_EQ(app.zoneTextEdit.field.text, "30");
             return true;
         },
         [](KivaApplication& app) {
             // Still open a frame later: the frame loop keeps an edit of the focused window.
             EXPECT_TRUE(app.zoneTextEdit.active);
             pressKey(app, sf::Keyboard::End);
             pressKey(app, sf::Keyboard::BackSpace);
             pressKey(app, sf::Keyboard::BackSpace);
             typeText(app, "45");
             // Game keys stay off while the field takes the keys.
             EXPECT_EQ(app.zoneTextEdit.field.text, "45");
             EXPECT_EQ(getMagicEyeTimeoutSec(), 30);  // stored on commit, not while typing
             pressKey(app, sf::Keyboard::Return);
             EXPECT_FALSE(app.zoneTextEdit.active);
             EXPECT_EQ(getMagicEyeTimeoutSec(), 45);
             // The commit went to disk too, not only into memory.
             EXPECT_NE(readFileText(settingsRoot() / "client_settings.cfg").find("magic_eye_timeout_sec=45"),
                       std::string::npos);
             return true;
         },
         [&](KivaApplication& app) {
             const std::vector<KivaUiEnumOption> options = buttonEnumOptions("ui_scale");
             EXPECT_GE(options.size(), 2u);
             setUiScale(options.front().value);
             expectedScale = options.size() >= 2 ? options[1].value : 0;
             const sf::Vector2i at = centreOf(app, "scale");
             pressAt(app, at.x, at.y);
             EXPECT_TRUE(app.enumDropdown.open);
             EXPECT_EQ(app.valueChoice.key, "ui_scale");
             pressKey(app, sf::Keyboard::Down);
             pressKey(app, sf::Keyboard::Return);
             EXPECT_FALSE(app.enumDropdown.open);
             EXPECT_EQ(getUiScale(), expectedScale);
             return true;
         }},
        60, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_NE(expectedScale, 0);
}

// A window with the add-friend name as an editable text value.
bool openNameProbe(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = "name_probe";
    w.width = 300;
    w.height = 80;
    KivaUiZoneDefinition name = probeZone("name", 20, KivaUiZoneKind::entity_value);
    name.entity_id = "Friends.AddName";
    name.editable = true;
    name.entity_value_show_name = false;
    w.zones.push_back(name);
    return addAndOpenWindow(app, w);
}

// A press into the value puts the caret where it landed: what is typed goes
// in there, before or after the shown name; a drag over the name selects
// it, and what is typed then replaces it. Each shows as typed; Enter stores it.
TEST_F(ZoneEditTest, APressPutsTheCaretWhereItLandsAndADragSelects) {
    struct Case {
        const char* name;
        bool fromLeft;  // the press lands before the name, else past its end
        bool drag;      // held and moved to the other end before the release
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"before the name", true, false, "XAnna"},
        {"past its end", false, false, "AnnaX"},
        {"dragged over it", true, true, "X"},
    };
    std::vector<sf::Image> shots;
    sf::IntRect field;
    std::vector<std::string> stored;
    std::size_t next = 0;
    bool typed = false, done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         setTextFieldText(app.signIn.accountField, "");
                                         pressKey(app, sf::Keyboard::Num1);  // offline game
                                         return app.inGame;
                                     },
                                     [&](KivaApplication& app) { return openNameProbe(app); },
                                     [&](KivaApplication& app) {
                                         const Case& c = cases[next];
                                         if (typed) {
                                             // The edit was drawn in the frame before: shown, then stored.
                                             typed = false;
                                             const sf::FloatRect r = zoneRectOf(app, "name_probe", "name");
                                             shots.push_back(screenshot(app, "zone_edit_caret.png"));
                                             field = {static_cast<int>(r.left), static_cast<int>(r.top),
                                                      static_cast<int>(r.width), static_cast<int>(r.height)};
                                             pressKey(app, sf::Keyboard::Return);
                                             stored.push_back(app.game.friends.addName);
                                             return ++next == cases.size();
                                         }
                                         app.game.friends.addName = "Anna";
                                         const sf::FloatRect r = zoneRectOf(app, "name_probe", "name");
                                         const int y = static_cast<int>(r.top + r.height / 2.f);
                                         const int left = static_cast<int>(r.left) + 1,
                                                   right = static_cast<int>(r.left + r.width) - 3;
                                         const int at = c.fromLeft ? left : right, other = c.fromLeft ? right : left;
                                         pressAt(app, at, y, !c.drag);
                                         if (c.drag) {
                                             movePointerTo(app, other, y);
                                             releaseAt(app, other, y);
                                         }
                                         // A move after the release selects nothing more.
                                         movePointerTo(app, (at + other) / 2, y);
                                         typeText(app, "X");
                                         typed = true;
                                         return false;
                                     }},
                                    120, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(stored[i], cases[i].stored);
    }
    // What each edit showed differs from the others' in the field.
    ASSERT_EQ(shots.size(), cases.size());
    const auto differing = [&field](const sf::Image& a, const sf::Image& b) {
        int n = 0;
        for (int y = field.top; y < field.top + field.height; ++y)
            for (int x = field.left; x < field.left + field.width; ++x)
                n += near(a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                          b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 24)
                         ? 0
                         : 1;
        return n;
    };
    EXPECT_GT(differing(shots[0], shots[1]), 20);
    EXPECT_GT(differing(shots[0], shots[2]), 20);
    EXPECT_GT(differing(shots[1], shots[2]), 20);
}

KivaUiEnumState enumState(int value, const std::string& name) {
    KivaUiEnumState state;
    state.value = value;
    state.style.label = name;
    return state;
}

// The zone's states, in their own order and names, are the picker's rows;
// the key's option that no state names is not offered.
TEST_F(ZoneEditTest, TheEnumPickerOffersTheZonesOwnStates) {
    std::vector<std::string> drawn;
    std::vector<std::string> rowKeys;
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          setTextFieldText(app.signIn.accountField, "");
                          pressKey(app, sf::Keyboard::Num1);
                          return app.inGame;
                      },
                      [](KivaApplication& app) {
                          KivaUiWindowDefinition w;
                          w.system_name = "scheme_probe";
                          w.width = 300;
                          w.height = 80;
                          KivaUiZoneDefinition scheme = probeZone("scheme", 30, KivaUiZoneKind::button_enum);
                          scheme.entity_id = "target_scheme";
                          scheme.enum_display = 2;  // a plain press opens the picker
                          ensureButtonEnumDefaults(scheme);
                          scheme.enum_states = {enumState(2, "Своя раскладка"), enumState(0, "Старая раскладка")};
                          w.zones.push_back(scheme);
                          return addAndOpenWindow(app, w);
                      },
                      [&](KivaApplication& app) {
                          const sf::Vector2i at = centreOfZone(app, "scheme_probe", "scheme");
                          pressAt(app, at.x, at.y);
                          EXPECT_TRUE(app.refPicker.open);
                          recordDrawnTexts(app, drawn);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          for (const KivaRefPickerRow& row : app.refPicker.rows) rowKeys.push_back(row.key);
                          // Enter on the first row, chosen while the current value has
                          // none: the state's value is stored and saved.
                          EXPECT_EQ(app.refPicker.selected, 0);
                          pressKey(app, sf::Keyboard::Enter);
                          EXPECT_FALSE(app.refPicker.open);
                          done = true;
                          return true;
                      }},
                     60);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(rowKeys, (std::vector<std::string>{"2", "0"}));
    EXPECT_TRUE(wasDrawn(drawn, "Своя раскладка"));
    EXPECT_TRUE(wasDrawn(drawn, "Старая раскладка"));
    EXPECT_NE(readFileText(settingsRoot() / "client_settings.cfg").find("target_scheme=custom"), std::string::npos);
}

}  // namespace
