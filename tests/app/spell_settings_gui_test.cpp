// The spell panel settings page in the running client: opened by its client
// action, its opacity field typed into, panels added up to the
// limit, a held plus button repeating, and the HUD placement chosen from its
// drop-down and saved; a field of its colour picker shows its menu once, as
// a popup over the picker.
#include "app/application.hpp"
#include "demo/demo_registry.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_settings_page.hpp"
#include "support/wire_peer.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/widget_clock.hpp"

#include "app_script.hpp"
#include "chat_inputs.hpp"
#include "online_app_fixture.hpp"
#include "spell_hud_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Base of the page tests: the client with a loopback peer as its server, plus a clock and a left
// button state that a test can turn by hand. The real sources stay in use until a test installs
// its own.
class SpellSettingsApp : public DemoRootAppTest {
protected:
    // The sources a test installs capture this fixture, so they are taken out before it goes away.
    // Left in place, a later widget call would read a destroyed object.
    void TearDown() override {
        setWidgetClockSource({});
        setWidgetMouseStateSource({});
        DemoRootAppTest::TearDown();
    }
    // Joins both settings files, so a test can look for a key without knowing which of them stores
    // it.
    std::string settingsText() const {
        return readFileText(root->path() / "client_settings.cfg") + readFileText(root->path() / "client_system.cfg");
    }
    WirePeer peer;
    // The time in nanoseconds that the widgets see once a test has installed its clock source.
    std::int64_t now = 0;
    // What the test's mouse source reports for the left button while it is installed.
    bool leftHeld = false;
};

// Gives an empty rectangle while the page's zone can't be found. Steps use a width of 0 to tell
// that the page is not there yet or is gone.
sf::FloatRect pageZone(const KivaApplication& app) {
    return findZoneRect(app.runtime, "spell_panel_settings", "panel").value_or(sf::FloatRect());
}

// Asks the page's own layout function, so the tests press where the controls really are. The
// result depends on the HUD's panels and must be fetched again after their number changes.
KivaSpellSettingsLayout pageLayout(const KivaApplication& app) {
    return layoutSpellPanelSettings(spellSettingsContentRect(pageZone(app)), defaultUiFont(app.fonts), 12,
                                    &app.game.spellPanels);
}

sf::Vector2i centre(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// A pixel of a button's fill, clear of its label.
sf::Color buttonFill(const sf::Image& shot, const sf::FloatRect& r) {
    return shot.getPixel(static_cast<unsigned>(r.left + 3.f), static_cast<unsigned>(r.top + 3.f));
}

// Rounds instead of cutting off, so a stored fraction a hair under a whole percent still compares
// as that percent: 0.9699999 gives 97, not 96.
int percent(float value) { return static_cast<int>(std::lround(value * 100.f)); }

std::size_t chatLinesSent(const WirePeer& peer) {
    // The lines are kept in a local copy so that both iterators below belong to the same vector,
    // even if lines() returns a new one on each call.
    const std::vector<std::string> lines = peer.lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("AC", 0) == 0; }));
}

// Replaces the field's text and confirms it. End puts the caret behind the last digit, and four
// Backspaces clear one character more than the longest value, 100, needs.
void typeIntoField(KivaApplication& app, const sf::FloatRect& field, const std::string& digits) {
    const sf::Vector2i c = centre(field);
    pressAt(app, c.x, c.y);
    pressKey(app, sf::Keyboard::End);
    for (int i = 0; i < 4; ++i) pressKey(app, sf::Keyboard::BackSpace);
    typeText(app, digits);
    pressKey(app, sf::Keyboard::Enter);
}

// With the demo interface, as a player has it: its chat window is open and
// would take typing that the page does not.
TEST_F(SpellSettingsApp, TypingAddingHoldingPlusAndChoosingThePlacementReachTheHudAndTheSettingsFile) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    // Starts as a text that can't pass the check for an empty chat, so a step that never ran would
    // show.
    std::string chatAfterTyping = "?";
    sf::Image oneOfThree, threeOfThree;
    KivaSpellSettingsLayout layout;
    int frame = 0;
    std::vector<int> heldValues;
    bool finished = false;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        [](KivaApplication& app) {
            app.heldAnimationSeconds = 0.f;
            // Five steps below the top, so the held plus button can be seen both counting up and
            // stopping at 100.
            setBuffPanelIconOpacity(0.95f);
            // What a button bound to the client action runs.
            EXPECT_TRUE(app.runtime.commandDispatcher && app.runtime.commandDispatcher("game:spell_panel_settings"));
            return true;
        },
        [&](KivaApplication& app) {
            // Returning false makes the script run this step again on a later frame, until the
            // window has been laid out.
            if (pageZone(app).width <= 0.f) return false;
            layout = pageLayout(app);
            oneOfThree = screenshot(app, "spell_settings_one_panel.png");
            // A typed 3 is stored as 0.05 and a typed 250 as 1. After Enter the field must show
            // the value that was stored, 5 and 100, and not the digits that were typed.
            typeIntoField(app, layout.panelOpacity.field, "3");
            EXPECT_FLOAT_EQ(app.game.spellPanels.panels[0].opacity, 0.05f);
            EXPECT_EQ(app.game.spellHud.settingsPage.panelOpacityField.text, "5");
            typeIntoField(app, layout.panelOpacity.field, "250");
            EXPECT_FLOAT_EQ(app.game.spellPanels.panels[0].opacity, 1.f);
            EXPECT_EQ(app.game.spellHud.settingsPage.panelOpacityField.text, "100");
            chatAfterTyping = chatInputTexts(app);
            // One press more than the limit allows: two of them bring the single panel to three,
            // and the third must change nothing.
            for (int i = 0; i < 3; ++i) {
                // The layout is fetched anew for each press because the press before it may have
                // added a panel.
                const sf::Vector2i add = centre(pageLayout(app).addButton);
                pressAt(app, add.x, add.y);
            }
            EXPECT_EQ(app.game.spellPanels.panels.size(), 3u);
            return true;
        },
        [&](KivaApplication& app) {
            threeOfThree = screenshot(app, "spell_settings_three_panels.png");
            layout = pageLayout(app);
            // Hold plus of the buff icon opacity on a clock the test turns.
            now = widgetNowNs();
            setWidgetClockSource([this] { return now; });
            // The held state comes from the flag and not from the real mouse, which nobody holds
            // during the test.
            setWidgetMouseStateSource([this](int button) { return button == sf::Mouse::Left && leftHeld; });
            leftHeld = true;
            const sf::Vector2i plus = centre(layout.buffIconOpacity.plus);
            // The false leaves the button down. It is let go by the releaseAt some steps further
            // on.
            pressAt(app, plus.x, plus.y, false);
            heldValues.push_back(percent(getBuffPanelIconOpacity()));
            // Ends 10 milliseconds short of the first repeat at 0.4 s. A new time takes effect in
            // the frame between two steps, so the next step reads what it did.
            now += 390'000'000;
            return true;
        },
        [&](KivaApplication&) {
            heldValues.push_back(percent(getBuffPanelIconOpacity()));  // 0.39 s
            // Brings the total to exactly 0.4 s, the moment of the first repeat.
            now += 10'000'000;
            return true;
        },
        [&](KivaApplication& app) {
            heldValues.push_back(percent(getBuffPanelIconOpacity()));  // 0.4 s
            // This step runs five times, at 0.40, 0.45, 0.50, 0.55 and 0.60 s, and reads 97, 98,
            // 99, 100 and 100. The last reading shows that the value stops at the top.
            now += 50'000'000;
            if (++frame < 5) return false;
            // The flag is cleared together with the release event, so that the polled state and
            // the event agree.
            leftHeld = false;
            const sf::Vector2i plus = centre(layout.buffIconOpacity.plus);
            releaseAt(app, plus.x, plus.y);
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Vector2i place = centre(layout.placementSelector);
            pressAt(app, place.x, place.y);
            EXPECT_TRUE(app.game.spellHud.settingsPage.settingsList.open);
            return true;
        },
        [&](KivaApplication& app) {
            // The second row of the open list: "пропорционально окну".
            KivaListBox list = app.game.spellHud.settingsPage.settingsList;
            const sf::FloatRect rows = listBoxRect(list);
            // Searches downwards for the first pixel that the list's own hit test gives to the
            // second row, counted from 0 as row 1. That way the test holds no row height of its
            // own.
            for (float y = rows.top; y < rows.top + rows.height; y += 1.f) {
                const KivaListBoxHit hit = hitTestListBox(list, rows.left + 10.f, y);
                if (hit.code == 4 && hit.row == 1) {
                    // Two pixels further down, so the press does not sit on the boundary between
                    // two rows.
                    pressAt(app, static_cast<int>(rows.left + 10.f), static_cast<int>(y) + 2);
                    break;
                }
            }
            // Choosing a row closes the list. It would still be open if the search had found no
            // row to press.
            EXPECT_FALSE(app.game.spellHud.settingsPage.settingsList.open);
            return true;
        }};
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);

    // Add is drawn disabled at the limit and ends with 3/3; Remove, enabled,
    // looks as Add did with one panel.
    const std::string& addText = layout.addText;
    // Guards the substr below: with fewer than three characters, size() - 3 would wrap round to a
    // huge position and throw.
    ASSERT_GE(addText.size(), 3u);
    EXPECT_EQ(addText.substr(addText.size() - 3), "3/3");
    const sf::Color enabledAdd = buttonFill(oneOfThree, layout.addButton);
    const sf::Color disabledAdd = buttonFill(threeOfThree, layout.addButton);
    const sf::Color enabledRemove = buttonFill(threeOfThree, layout.removeButton);
    EXPECT_TRUE(near(enabledRemove, enabledAdd, 2));
    EXPECT_FALSE(near(disabledAdd, enabledAdd, 4));
    // Besides being different, the disabled fill must have less blue than the enabled one, which
    // gives the direction of the change.
    EXPECT_LT(disabledAdd.b, enabledAdd.b);

    // 96 at the press, still 96 at 0.39 s, 97 at 0.4 s, then one per 0.05 s up to 100.
    EXPECT_EQ(heldValues, (std::vector<int>{96, 96, 97, 98, 99, 100, 100}));

    EXPECT_EQ(getHudPlace(), 1);
    // The choice must reach the settings file as well as the running client, where row 1 of the
    // list is stored under the word "window".
    EXPECT_NE(settingsText().find("hud_place=window"), std::string::npos);
    EXPECT_EQ(chatAfterTyping, "");
    EXPECT_EQ(chatLinesSent(peer), 0u);
}

// Goes the way a player does, from the side panel to the spellbook to the page. Pictures from
// before and after the last press show that the page is really drawn and not just marked as open.
TEST_F(SpellSettingsApp, TheDemoSpellbooksButtonOpensThePage) {
    std::string error;
    // Written before the script starts the client, so that it comes up with the demo interface and
    // its windows.
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    sf::Image before, after;
    sf::FloatRect page;
    std::vector<std::string> drawn;
    bool finished = false;
    std::vector<AppStep> steps = enterGame(peer);
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   app.heldAnimationSeconds = 0.f;
                                   recordDrawnTexts(app, drawn);
                                   const sf::Vector2i book = centreOfZone(app, "side_panel", "btn_book");
                                   pressAt(app, book.x, book.y);
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   // The page must still be closed here, or the picture below
                                   // would be no base for the comparison.
                                   EXPECT_EQ(pageZone(app).width, 0.f);
                                   before = screenshot(app, "spellbook_open.png");
                                   const sf::Vector2i button = centreOfZone(app, "spellbook", "btn_spell_panels");
                                   pressAt(app, button.x, button.y);
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   page = pageZone(app);
                                   if (page.width <= 0.f) return false;
                                   after = screenshot(app, "spellbook_settings_page.png");
                                   return true;
                               }});
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    // The page's rows are drawn where the window now stands.
    const float scale = static_cast<float>(after.getSize().x) / 1600.f;
    int changed = 0;
    for (float y = page.top; y < page.top + page.height; y += 4.f)
        for (float x = page.left; x < page.left + page.width; x += 4.f) {
            // Layout coordinates are for a view 1600 wide and the picture may be larger. With a
            // picture 3200 wide the scale is 2, and logical x 100 is read at pixel 200.
            const unsigned px = static_cast<unsigned>(x * scale), py = static_cast<unsigned>(y * scale);
            if (!near(before.getPixel(px, py), after.getPixel(px, py), 8)) ++changed;
        }
    // One sample stands for 4 by 4 logical pixels, so more than 100 changed samples mean well over
    // a thousand changed pixels, more than a stray label or cursor would make.
    EXPECT_GT(changed, 100);
    // Its switches say their state in the interface language.
    EXPECT_TRUE(wasDrawn(drawn, "ВКЛ") || wasDrawn(drawn, "ВЫКЛ"));
    // The English words would show that the switches were drawn without a translation.
    EXPECT_FALSE(wasDrawn(drawn, "ON") || wasDrawn(drawn, "OFF"));
}

// Opens the picker from the page, right-clicks its red field and then looks at one thing from two
// sides: which popup is on top, and how many times the menu's paste entry was drawn.
TEST_F(SpellSettingsApp, AColourPickerFieldShowsItsMenuOnceAsAPopup) {
    std::vector<std::string> drawn;
    std::string topPopup;
    bool finished = false;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        [&](KivaApplication& app) {
            recordDrawnTexts(app, drawn);
            // The step is repeated until the dispatcher exists and accepts the command.
            return app.runtime.commandDispatcher && app.runtime.commandDispatcher("game:spell_panel_settings");
        },
        [&](KivaApplication& app) {
            if (pageZone(app).width <= 0.f) return false;
            const sf::Vector2i swatch = centre(pageLayout(app).colorButton);
            pressAt(app, swatch.x, swatch.y);
            return true;
        },
        [&](KivaApplication& app) {
            KivaColorPicker& picker = app.game.spellHud.settingsPage.hotkeyColorPicker;
            // The dialog's entry among the transients holds the bounds that the frame gave it.
            // Until a frame has made that entry, the place of the red field can't be worked out.
            const auto dialog = std::find_if(app.transients.begin(), app.transients.end(),
                                             [](const auto& e) { return e.id == "spell_panel_settings.color_hotkey"; });
            if (!picker.open || dialog == app.transients.end()) return false;
            // Uses the picker's own layout within those bounds, so the press follows the dialog
            // wherever it was placed.
            const sf::Vector2i red = centre(layoutColorPicker(picker, dialog->bounds).red);
            pressAt(app, red.x, red.y, false, sf::Mouse::Right);
            return picker.fieldRed.contextMenu.open;
        },
        [&](KivaApplication&) {
            // Drops the texts of earlier frames, so that the count at the end covers just what is
            // drawn while the menu is open.
            drawn.clear();
            return true;
        },
        [&](KivaApplication& app) {
            // The last transient is the topmost one. An empty list gives an empty name and so
            // fails the check below instead of reading past the end.
            topPopup = app.transients.empty() ? "" : app.transients.back().id;
            return true;
        },
    };
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(topPopup, "spell_panel_settings.color_hotkey.field_r");
    // A count of 2 would mean that the menu was drawn by the picker and by the popup as well, a
    // count of 0 that it was not drawn.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), tr("ui.ctx.paste", "Вставить")), 1);
}

// One of the page's three value fields, and the value it stores.
struct ValueField {
    // Ends up in the test's name, so it has to stay unique and free of spaces.
    const char* name;
    // A pointer to a member and not a rectangle, because the layout exists only once the client
    // runs and the page is open.
    KivaSettingsValueRow KivaSpellSettingsLayout::*row;
    KivaTextField KivaSpellSettingsPageState::*text;
    // Reads the stored value as a fraction, 0.42 for 42 percent. It is a function because one
    // value lives in the active panel and the others in the settings.
    float (*stored)(const KivaApplication& app);
};
// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const ValueField& c, std::ostream* os) { *os << c.name; }

class SpellSettingsFieldApp : public SpellSettingsApp, public ::testing::WithParamInterface<ValueField> {};

// With the interface a player has (its chat open), the page opened by
// "Книга" and "Панели заклинаний" takes the digits, Backspace and Enter
// typed into a value field that shows a caret: the value is stored, the
// chat's input stays empty and no chat line goes to the server.
TEST_P(SpellSettingsFieldApp, TheFieldWithTheCaretTakesTheTypedValueNotTheChat) {
    const ValueField& c = GetParam();
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    std::string fieldText = "?", chatWhileTyping = "?", chatAfter = "?";
    float stored = -1.f;
    bool caretShown = false;
    std::size_t sentBefore = 0, sentAfter = 0;
    int frames = 0;
    bool finished = false;
    std::vector<AppStep> steps = enterGame(peer);
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   const sf::Vector2i book = centreOfZone(app, "side_panel", "btn_book");
                                   pressAt(app, book.x, book.y);
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   const sf::Vector2i button = centreOfZone(app, "spellbook", "btn_spell_panels");
                                   pressAt(app, button.x, button.y);
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   if (pageZone(app).width <= 0.f) return false;
                                   const sf::Vector2i box = centre((pageLayout(app).*c.row).field);
                                   pressAt(app, box.x, box.y);
                                   // Anything but 0 means that the page has a value field in edit.
                                   caretShown = app.game.spellHud.settingsPage.editedValueField != 0;
                                   // Entering the game may have sent chat lines already, so the
                                   // check compares with this number and not with 0.
                                   sentBefore = chatLinesSent(peer);
                                   pressKey(app, sf::Keyboard::End);
                                   for (int i = 0; i < 4; ++i) pressKey(app, sf::Keyboard::BackSpace);
                                   // Each digit arrives as a key press and then as text, as a
                                   // keyboard sends it, so both paths have to leave the chat
                                   // alone. The digit '4' becomes Num0 + 4, the key Num4.
                                   for (const char digit : std::string("42")) {
                                       pressKey(app,
                                                static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + (digit - '0')));
                                       typeText(app, std::string(1, digit));
                                   }
                                   // Taken before Enter: a chat that had swallowed the digits
                                   // could send them and be empty again afterwards.
                                   chatWhileTyping = chatInputTexts(app);
                                   pressKey(app, sf::Keyboard::Enter);
                                   // The carriage return is the text event that comes with the
                                   // Enter key, and it must not reach the chat either.
                                   typeText(app, "\r");
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   // Whatever Enter sent has reached the peer within a few frames.
                                   if (++frames < 20) return false;
                                   // The member pointer picks the same field whose box was
                                   // pressed, so the row and the text of a ValueField must belong
                                   // together.
                                   fieldText = (app.game.spellHud.settingsPage.*c.text).text;
                                   stored = c.stored(app);
                                   chatAfter = chatInputTexts(app);
                                   sentAfter = chatLinesSent(peer);
                                   return true;
                               }});
    runAppScript(steps, 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(caretShown);
    EXPECT_EQ(chatWhileTyping, "");
    EXPECT_EQ(fieldText, "42");
    EXPECT_EQ(percent(stored), 42);
    EXPECT_EQ(chatAfter, "");
    EXPECT_EQ(sentAfter, sentBefore);
}

// Runs the test once for each value field. The lambdas capture nothing, which lets them convert to
// the plain function pointer in the struct.
INSTANTIATE_TEST_SUITE_P(
    Fields, SpellSettingsFieldApp,
    ::testing::Values(ValueField{"PanelOpacity", &KivaSpellSettingsLayout::panelOpacity,
                                 &KivaSpellSettingsPageState::panelOpacityField,
                                 [](const KivaApplication& app) {
                                     // Goes through the active panel because the page's opacity
                                     // field edits that one.
                                     const KivaSpellHud& hud = app.game.spellPanels;
                                     return hud.panels[static_cast<std::size_t>(hud.active)].opacity;
                                 }},
                      ValueField{"BuffPanelOpacity", &KivaSpellSettingsLayout::buffOpacity,
                                 &KivaSpellSettingsPageState::buffOpacityField,
                                 [](const KivaApplication&) { return getBuffPanelOpacity(); }},
                      ValueField{"BuffIconOpacity", &KivaSpellSettingsLayout::buffIconOpacity,
                                 &KivaSpellSettingsPageState::buffIconOpacityField,
                                 [](const KivaApplication&) { return getBuffPanelIconOpacity(); }}),
    [](const ::testing::TestParamInfo<ValueField>& info) { return std::string(info.param.name); });

// A box of the page that shows a caret: one of the three value fields, or
// the red field of one of the two colour dialogs.
struct CaretBox {
    const char* name;
    KivaSettingsValueRow KivaSpellSettingsLayout::*row;  // none: a colour dialog
    // Null for a value field, which needs no press before the one on its box.
    sf::FloatRect KivaSpellSettingsLayout::*opener;      // the dialog's swatch or button
    // Null for a value field too. The steps check it before they look at a dialog's state.
    KivaColorPicker KivaSpellSettingsPageState::*picker;
    // The id under which the open dialog stands among the transients; empty for a value field.
    const char* dialogId;
    // The value the box edits, as stored (a percent, or the colour's red).
    int (*stored)(const KivaApplication& app);
};

// How the page goes away while the box has the caret.
enum class PageGoes { ByItsX, ByItsToggle, ByAccountAndANewEntry, ByDeath };

// One test case: the box that has the caret and the way the page disappears from under it.
struct LeftInEdit {
    CaretBox box;
    PageGoes goes;
};

// Stored values are compared as whole percents, so the checks don't hang on the last bits of a
// float.
int activeOpacity(const KivaApplication& app) {
    const KivaSpellHud& hud = app.game.spellPanels;
    return percent(hud.panels[static_cast<std::size_t>(hud.active)].opacity);
}
int activeBackgroundRed(const KivaApplication& app) {
    const KivaSpellHud& hud = app.game.spellPanels;
    // Entry 0 is the red part, the one that the dialog's red field edits.
    return hud.panels[static_cast<std::size_t>(hud.active)].background[0];
}
int activeHotkeyRed(const KivaApplication& app) {
    const KivaSpellHud& hud = app.game.spellPanels;
    return hud.panels[static_cast<std::size_t>(hud.active)].hotkeyColour[0];
}

// With a row set and no opener or picker, this box counts as a value field. The steps tell the two
// kinds apart by whether row is null.
const CaretBox kPanelOpacityBox{"PanelOpacity", &KivaSpellSettingsLayout::panelOpacity, nullptr, nullptr, "",
                                activeOpacity};
const CaretBox kBuffPanelOpacityBox{
    "BuffPanelOpacity", &KivaSpellSettingsLayout::buffOpacity, nullptr, nullptr, "", [](const KivaApplication&) {
        return percent(getBuffPanelOpacity());
    }};
const CaretBox kBuffIconOpacityBox{
    "BuffIconOpacity", &KivaSpellSettingsLayout::buffIconOpacity, nullptr, nullptr, "", [](const KivaApplication&) {
        return percent(getBuffPanelIconOpacity());
    }};
// With a null row this box counts as a dialog, so opener, picker and dialog id must all be filled
// in and belong to the same colour.
const CaretBox kBackgroundDialogBox{"BackgroundColour",
                                    nullptr,
                                    &KivaSpellSettingsLayout::backgroundSwatch,
                                    &KivaSpellSettingsPageState::backgroundPicker,
                                    "spell_panel_settings.color_bg",
                                    activeBackgroundRed};
const CaretBox kHotkeyDialogBox{"HotkeyColour",
                                nullptr,
                                &KivaSpellSettingsLayout::colorButton,
                                &KivaSpellSettingsPageState::hotkeyColorPicker,
                                "spell_panel_settings.color_hotkey",
                                activeHotkeyRed};

class SpellSettingsLeftInEditApp : public SpellSettingsApp, public ::testing::WithParamInterface<LeftInEdit> {};

// Types over the box's content without the Enter that typeIntoField adds, so the edit stays open
// and unconfirmed for the tests that need it so.
void typeDigits(KivaApplication& app, const std::string& digits) {
    pressKey(app, sf::Keyboard::End);
    for (int i = 0; i < 4; ++i) pressKey(app, sf::Keyboard::BackSpace);
    for (const char digit : digits) {
        pressKey(app, static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + (digit - '0')));
        typeText(app, std::string(1, digit));
    }
}

// A step: a press on the centre of a zone of an open window.
AppStep pressZone(const char* window, const char* zone) {
    // Captures the two pointers and not the texts, so the names passed in must live until the
    // script runs, as string literals do.
    return [window, zone](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, window, zone);
        pressAt(app, at.x, at.y);
        return true;
    };
}

// Into the game, and the page opened by "Книга" and "Панели заклинаний".
std::vector<AppStep> enterAndOpenPage(const WirePeer& peer) {
    // The two presses are separate steps, so a frame can open the spellbook before its button is
    // looked up.
    std::vector<AppStep> steps = enterGame(peer);
    steps.push_back(pressZone("side_panel", "btn_book"));
    steps.push_back(pressZone("spellbook", "btn_spell_panels"));
    return steps;
}

// The composer lies at the bottom of the chat zone.
void pressIntoChatInput(KivaApplication& app) {
    const sf::FloatRect zone = zoneRectOf(app, "chat", "chat_all");
    // Eight pixels above the lower edge of the zone and in the middle of its width, which lands in
    // the composer and not in the messages above it.
    pressAt(app, static_cast<int>(zone.left + zone.width / 2.f), static_cast<int>(zone.top + zone.height - 8.f));
}

std::size_t linesSaying(const WirePeer& peer, const std::string& code, const std::string& text) {
    const std::vector<std::string> lines = peer.lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        // A line counts if it begins with the code and contains the text at any place, so whatever
        // stands between the two doesn't matter.
        return l.rfind(code, 0) == 0 && l.find(text) != std::string::npos;
    }));
}

// However the page goes while one of its boxes has the caret and "42" typed
// into it (its X, the spellbook's button that opened it, "Акк" and a new
// entry, the death window closing every window), the edit Enter did not
// confirm is dropped as Escape drops it: a value field keeps its stored
// value, a colour dialog is cancelled. From then on the keys are the game's: an arrow asks a
// step, Alt+I opens the bag, a line typed into the chat shows and goes to
// the server, and its Enter changes no stored value.
TEST_P(SpellSettingsLeftInEditApp, TheKeysGoBackToTheGameAndTheEditEndsAsThePageEndsIt) {
    const CaretBox& box = GetParam().box;
    const PageGoes goes = GetParam().goes;
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    bool caretShown = false, pageGone = false, bagOpen = false, pickerClosed = false;
    // The values start at -1, which is no percent or colour part, so a step that was skipped can't
    // pass for a stored value.
    int storedBefore = -1, storedAfterGoing = -1, storedAtEnd = -1, storedOnTheList = -1, frames = 0, hp = 0;
    std::optional<sf::Vector2i> arrowStep;
    std::string chatWhileTyping = "?";
    std::size_t helloSent = 0;
    bool finished = false;
    std::vector<AppStep> steps = enterAndOpenPage(peer);
    steps.insert(steps.end(),
                 {[&](KivaApplication& app) {
                      if (pageZone(app).width <= 0.f) return false;
                      // Read before the box is touched; the later readings are held against this
                      // number.
                      storedBefore = box.stored(app);
                      const KivaSpellSettingsLayout layout = pageLayout(app);
                      // A value field is pressed directly, while for a colour the press goes to
                      // the control that opens its dialog.
                      const sf::Vector2i at = centre(box.row ? (layout.*box.row).field : layout.*box.opener);
                      pressAt(app, at.x, at.y);
                      // The dialog gets its place in the next frame, so its red field is pressed
                      // in the following step.
                      if (!box.row) return true;
                      caretShown = app.game.spellHud.settingsPage.editedValueField != 0;
                      typeDigits(app, "42");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // The value fields were filled in the step before, so this one has nothing
                      // left to do for them.
                      if (box.row) return true;
                      // The dialog's red field, where the frame placed the dialog.
                      KivaColorPicker& picker = app.game.spellHud.settingsPage.*box.picker;
                      const auto dialog = std::find_if(app.transients.begin(), app.transients.end(),
                                                       [&](const auto& e) { return e.id == box.dialogId; });
                      if (!picker.open || dialog == app.transients.end()) return false;
                      const sf::Vector2i red = centre(layoutColorPicker(picker, dialog->bounds).red);
                      pressAt(app, red.x, red.y);
                      // The dialog keeps its own mark for the field in edit, apart from the page's
                      // editedValueField.
                      caretShown = picker.activeField != 0;
                      typeDigits(app, "42");
                      return true;
                  }});
    // Puts the steps that take the page away between the typing above and the checks below, which
    // are the same for every way.
    switch (goes) {
        case PageGoes::ByItsX:
            steps.push_back(pressZone("spell_panel_settings", "btn_close"));
            break;
        case PageGoes::ByItsToggle:
            // The button that opened the page is pressed a second time, which closes it.
            steps.push_back(pressZone("spellbook", "btn_spell_panels"));
            break;
        case PageGoes::ByAccountAndANewEntry:
            steps.push_back(pressZone("side_panel", "btn_account"));
            steps.push_back([&](KivaApplication& app) {
                if (app.inGame) return false;
                // Read between the two games, so that a "42" stored while leaving shows here, even
                // if the new entry were to set the value again.
                storedOnTheList = box.stored(app);  // what the game kept as it ended
                return true;
            });
            steps.push_back(signInWithViewStep(peer.port()));
            // The keys are tried once the second game is running, since before that there is no
            // figure to walk.
            steps.push_back([](KivaApplication& app) { return app.inGame && isConnected(app.connection); });
            break;
        case PageGoes::ByDeath:
            // As a world reply with no hit points left would have it, then the rise.
            steps.push_back([&](KivaApplication& app) {
                hp = app.world.walk.hp;
                // The zero is set directly in the walk state, and the next step waits for the
                // death window that the client opens on it.
                app.world.walk.hp = 0;
                return true;
            });
            steps.push_back(
                [](KivaApplication& app) { return isWindowTypeOpen(app.runtime, KivaUiWindowType::restore_player); });
            steps.push_back([&](KivaApplication& app) {
                // Gives back the hit points noted before. The step after this waits until the
                // death window is gone, so that it can't take the keys being tested.
                app.world.walk.hp = hp;
                return true;
            });
            steps.push_back(
                [](KivaApplication& app) { return !isWindowTypeOpen(app.runtime, KivaUiWindowType::restore_player); });
            break;
    }
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   // Lets three frames go by, so the client has dealt with the end
                                   // of the page before its state is read.
                                   if (++frames < 3) return false;
                                   pageGone = pageZone(app).width <= 0.f;
                                   storedAfterGoing = box.stored(app);
                                   // A value field has no picker and so counts as closed.
                                   pickerClosed =
                                       box.picker == nullptr || !(app.game.spellHud.settingsPage.*box.picker).open;
                                   const KivaLocalWalkState& w = app.world.walk;
                                   pressKey(app, sf::Keyboard::Right);
                                   // The step asked for is the target tile minus the present one.
                                   // It stays empty if the key moved nothing, so a lost key
                                   // differs from a wrong direction.
                                   if (w.walkToX != w.tileX || w.walkToY != w.tileY)
                                       arrowStep = sf::Vector2i(w.walkToX - w.tileX, w.walkToY - w.tileY);
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   pressKey(app, sf::Keyboard::I, false, true);
                                   // The letter comes as text along with Alt+I. Had it gone to the
                                   // chat, the line checked below would read "ihello".
                                   typeText(app, "i");
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   bagOpen = isWindowOpen(app.runtime, "bag");
                                   pressIntoChatInput(app);
                                   typeText(app, "hello");
                                   chatWhileTyping = chatInputTexts(app);
                                   pressKey(app, sf::Keyboard::Enter);
                                   typeText(app, "\r");
                                   // The counter is used again, now for the wait for the peer.
                                   frames = 0;
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   helloSent = linesSaying(peer, "AC", "hello");
                                   // Waits up to 60 frames for the line and then goes on
                                   // regardless, so a missing line fails its own check and not the
                                   // whole script.
                                   if (helloSent == 0 && ++frames < 60) return false;
                                   // Read after the chat's Enter, which must not confirm the "42"
                                   // that was dropped with the page.
                                   storedAtEnd = box.stored(app);
                                   return true;
                               }});
    runAppScript(steps, 2000, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(caretShown);
    // After a new entry this is not demanded, so such a case says nothing about whether the page
    // is open again.
    if (goes != PageGoes::ByAccountAndANewEntry) {
        EXPECT_TRUE(pageGone);
    }
    EXPECT_TRUE(pickerClosed);
    EXPECT_EQ(storedAfterGoing, storedBefore);
    if (goes == PageGoes::ByAccountAndANewEntry) {
        EXPECT_EQ(storedOnTheList, storedBefore);
    }
    // The right arrow must ask for one tile in x and none in y.
    EXPECT_EQ(arrowStep, std::optional<sf::Vector2i>(sf::Vector2i(1, 0)));
    EXPECT_TRUE(bagOpen);
    EXPECT_EQ(chatWhileTyping, "hello");
    // Once and not twice, although Enter arrives both as a key and as text.
    EXPECT_EQ(helloSent, 1u);
    EXPECT_EQ(storedAtEnd, storedAfterGoing);
}

// Three value fields with four ways each and two dialogs with one way each, 14 cases in all.
std::vector<LeftInEdit> leftInEditRows() {
    std::vector<LeftInEdit> rows;
    for (const CaretBox& box : {kPanelOpacityBox, kBuffPanelOpacityBox, kBuffIconOpacityBox})
        for (const PageGoes goes :
             {PageGoes::ByItsX, PageGoes::ByItsToggle, PageGoes::ByAccountAndANewEntry, PageGoes::ByDeath})
            rows.push_back({box, goes});
    // A colour dialog takes every press while it is open: only the death
    // window takes its page away.
    for (const CaretBox& box : {kBackgroundDialogBox, kHotkeyDialogBox}) rows.push_back({box, PageGoes::ByDeath});
    return rows;
}

std::string leftInEditName(const LeftInEdit& row) {
    // Indexed by the value of the enum, so the order here has to follow the order in PageGoes. The
    // joined name must be unique, as GoogleTest demands.
    static const char* const kGoes[] = {"ByItsX", "ByItsToggle", "ByAccountAndANewEntry", "ByDeath"};
    return std::string(row.box.name) + kGoes[static_cast<int>(row.goes)];
}
void PrintTo(const LeftInEdit& row, std::ostream* os) { *os << leftInEditName(row); }

INSTANTIATE_TEST_SUITE_P(Fields, SpellSettingsLeftInEditApp, ::testing::ValuesIn(leftInEditRows()),
                         [](const ::testing::TestParamInfo<LeftInEdit>& info) { return leftInEditName(info.param); });

// Where a press off the page lands while a value field has the caret.
enum class PressOff { ChatInput, Playfield, AnotherWindow };

// One test case: the box in edit and the place that is pressed while it still has unconfirmed
// digits.
struct PressedOff {
    CaretBox box;
    PressOff where;
};

std::string pressedOffName(const PressedOff& row) {
    // Indexed by the value of PressOff, so both orders must change together.
    static const char* const kWhere[] = {"ChatInput", "Playfield", "AnotherWindow"};
    return std::string(row.box.name) + "PressIn" + kWhere[static_cast<int>(row.where)];
}
void PrintTo(const PressedOff& row, std::ostream* os) { *os << pressedOffName(row); }

class SpellSettingsPressOffApp : public SpellSettingsApp, public ::testing::WithParamInterface<PressedOff> {};

// The text field a value row's box shows.
const KivaTextField& boxField(const KivaApplication& app, KivaSettingsValueRow KivaSpellSettingsLayout::*row) {
    // The row pointer serves as the key to the matching text field. The third field is returned
    // without a comparison, so a new value row needs a line of its own here.
    const KivaSpellSettingsPageState& page = app.game.spellHud.settingsPage;
    if (row == &KivaSpellSettingsLayout::panelOpacity) return page.panelOpacityField;
    if (row == &KivaSpellSettingsLayout::buffOpacity) return page.buffOpacityField;
    return page.buffIconOpacityField;
}

// A point of the ground a few cells from the figure that no window or
// spell panel covers.
std::optional<sf::Vector2i> bareGround(const KivaApplication& app) {
    // Tries points 16 pixels apart over a view of 1600 by 900, row by row from the top left, and
    // returns the first that fits. The caller has to deal with an empty result.
    const KivaLocalWalkState& w = app.world.walk;
    for (int py = 8; py < 900; py += 16)
        for (int px = 8; px < 1600; px += 16) {
            const sf::Vector2f at(static_cast<float>(px), static_cast<float>(py));
            int cx = 0, cy = 0;
            // The distance is counted in steps along the axes. Less than 2 would be the figure's
            // own cell or one of its four neighbours; a cell one over and one down counts 2 and is
            // taken.
            if (!pointerCell(app, at, cx, cy) || std::abs(cx - w.tileX) + std::abs(cy - w.tileY) < 2) continue;
            // Both checks are needed, as the windows and the spell HUD are asked separately
            // whether they cover a point.
            if (!isPointBlockedByUi(app.runtime, at.x, at.y) && !isPointOnSpellHud(app.game, at.x, at.y))
                return sf::Vector2i(px, py);
        }
    return std::nullopt;
}

// With "42" typed into a value field and not confirmed, a press off the
// page (the chat's input, the ground, the spellbook's frame) ends the
// field's edit: Alt+B then closes the spellbook, the chat's input takes a
// typed line, whose Return sends it to the server and stores nothing, and
// the field keeps its stored value.
TEST_P(SpellSettingsPressOffApp, TheKeysGoWhereThePressPutTheCaretAndTheBoxKeepsItsValue) {
    // The steps read box.row without checking it, so this test takes value fields alone; the list
    // of its cases leaves the colour dialogs out.
    const CaretBox& box = GetParam().box;
    const PressOff where = GetParam().where;
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    bool caretShown = false, editEnded = false, spellbookOpen = true;
    int storedBefore = -1, storedAtEnd = -1, frames = 0;
    std::string chatWhileTyping = "?", fieldAtEnd = "?";
    std::size_t helloSent = 0;
    bool finished = false;
    std::vector<AppStep> steps = enterAndOpenPage(peer);
    steps.insert(steps.end(),
                 {[&](KivaApplication& app) {
                      if (pageZone(app).width <= 0.f) return false;
                      // The value that the box must still have at the end, read before anything is
                      // typed.
                      storedBefore = box.stored(app);
                      const sf::Vector2i at = centre((pageLayout(app).*box.row).field);
                      pressAt(app, at.x, at.y);
                      caretShown = app.game.spellHud.settingsPage.editedValueField != 0;
                      typeDigits(app, "42");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      if (where == PressOff::ChatInput) {
                          pressIntoChatInput(app);
                      } else if (where == PressOff::Playfield) {
                          const std::optional<sf::Vector2i> at = bareGround(app);
                          // Reports a view without free ground as a failure, while the check below
                          // it keeps the empty result from being read.
                          EXPECT_TRUE(at.has_value());
                          if (at) pressAt(app, at->x, at->y);
                      } else {
                          // The index is used unchecked, which relies on the spellbook having been
                          // opened on the way to the page.
                          const KivaUiRuntimeWindow& book =
                              app.runtime.windows[static_cast<std::size_t>(findWindowIndex(app.runtime, "spellbook"))];
                          // Three pixels in from the corner lies on the window's frame, so the
                          // press hits the window without setting off one of its buttons.
                          pressAt(app, static_cast<int>(book.rect.left + 3.f), static_cast<int>(book.rect.top + 3.f));
                      }
                      // Read in the same step as the press, so the edit has to end with the press
                      // and not in some later frame.
                      editEnded = app.game.spellHud.settingsPage.editedValueField == 0;
                      // Pressed with the caret wherever the press has put it, in one case in the
                      // chat. The shortcut must work there too, and its letter must not show up in
                      // front of "hello".
                      pressKey(app, sf::Keyboard::B, false, true);
                      typeText(app, "b");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      spellbookOpen = isWindowOpen(app.runtime, "spellbook");
                      // After a press into the chat there is no second one, so the caret has to
                      // have stayed there through Alt+B.
                      if (where != PressOff::ChatInput) pressIntoChatInput(app);
                      typeText(app, "hello");
                      chatWhileTyping = chatInputTexts(app);
                      pressKey(app, sf::Keyboard::Enter);
                      typeText(app, "\r");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      helloSent = linesSaying(peer, "AC", "hello");
                      if (helloSent == 0 && ++frames < 60) return false;
                      storedAtEnd = box.stored(app);
                      // The text is read besides the stored value, as the box could keep showing
                      // "42" while the value itself was left alone.
                      fieldAtEnd = boxField(app, box.row).text;
                      return true;
                  }});
    runAppScript(steps, 2000, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(caretShown);
    EXPECT_TRUE(editEnded);
    EXPECT_EQ(chatWhileTyping, "hello");
    EXPECT_EQ(helloSent, 1u);
    EXPECT_EQ(storedAtEnd, storedBefore);
    // The typed digits must have given way to the stored percent, so a stored 80 has to be shown
    // as "80" again.
    EXPECT_EQ(fieldAtEnd, std::to_string(storedBefore));
    // The spellbook was open before, so a closed one shows that Alt+B reached the game and not the
    // field.
    EXPECT_FALSE(spellbookOpen);
}

// Three value fields with three places to press, nine cases in all.
std::vector<PressedOff> pressedOffRows() {
    std::vector<PressedOff> rows;
    for (const CaretBox& box : {kPanelOpacityBox, kBuffPanelOpacityBox, kBuffIconOpacityBox})
        for (const PressOff where : {PressOff::ChatInput, PressOff::Playfield, PressOff::AnotherWindow})
            rows.push_back({box, where});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Fields, SpellSettingsPressOffApp, ::testing::ValuesIn(pressedOffRows()),
                         [](const ::testing::TestParamInfo<PressedOff>& info) { return pressedOffName(info.param); });

}  // namespace
