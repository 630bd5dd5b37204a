// Enum buttons: stepping and storing the three enumerated settings, the
// action a click asks for, the looks kept in line with the options, and the
// drop-down and picker that choose a value.
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/zone_styles.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/values/enum_button_choice.hpp"
#include "runtime_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

namespace {

// Keeps the enum settings independent between tests by resetting them before and after each one.
// The target scheme is no setting but an int in the fixture, and owners stays without callbacks
// until ownScheme is called, which lets a test check the refusal first. The callbacks capture the
// fixture, so owners must not be used beyond its life.
struct EnumFixture : ::testing::Test {
    int scheme = 1;
    KivaUiButtonEnumOwners owners;
    void SetUp() override { resetSettingsToDefaults(); }
    void TearDown() override { resetSettingsToDefaults(); }
    void ownScheme() {
        owners.getTargetScheme = [this] { return scheme; };
        owners.setTargetScheme = [this](int v) { scheme = v; };
    }
};

// Builds a bound enum button. The kind and key are set before the defaults are filled in, because
// the default looks follow the option list of that key.
KivaUiZoneDefinition enumZone(const std::string& key, int display = 0) {
    KivaUiZoneDefinition z;
    z.system_name = "scale";
    z.kind = KivaUiZoneKind::button_enum;
    z.entity_id = key;
    z.enum_display = display;
    z.x = 10;
    z.y = 10;
    z.w = 120;
    z.h = 24;
    ensureButtonEnumDefaults(z);
    return z;
}

KivaInputEvent keyEvent(int code) {
    KivaInputEvent e;
    e.kind = KivaInputKind::KeyPressed;
    e.key = code;
    return e;
}

KivaInputEvent pressEvent(float x, float y, int button = sf::Mouse::Left) {
    KivaInputEvent e;
    e.kind = KivaInputKind::MouseButtonPressed;
    e.button = button;
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    return e;
}

// A point on row `row` of the open list.
sf::Vector2f rowPoint(KivaListBox& list, int row) {
    const sf::FloatRect r = listBoxRect(list);
    // Walks down the list a pixel at a time, 5 pixels in from the left, until the hit test reports
    // code 4 for the wanted row. The point returned lies 2 pixels lower, so that a press does not
    // land right on the row's edge.
    for (float y = r.top; y < r.top + r.height; y += 1.f) {
        const KivaListBoxHit hit = hitTestListBox(list, r.left + 5.f, y);
        if (hit.code == 4 && hit.row == row) return {r.left + 5.f, y + 2.f};
    }
    // The failure is recorded but does not stop the test; the caller then goes on with the point
    // (0, 0).
    ADD_FAILURE() << "row " << row << " not found";
    return {};
}

// A file that can't be opened gives an empty string, so a search in it fails the expectation
// instead of throwing.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(EnumFixture, UiScaleStepsThroughItsOptions) {
    // The options are 80, 100, 125, 150, 175 and 200, and a step moves the index modulo 6. From
    // 150 a step of 6 comes back to 150; from 80, at index 0, a step of -13 lands on index 5,
    // which is 200.
    const struct {
        int from, delta, to;
    } steps[] = {{200, 1, 80}, {80, -1, 200}, {100, 1, 125}, {125, -1, 100}, {150, 6, 150}, {80, -13, 200}};
    for (auto s : steps) {
        setUiScale(s.from);
        ASSERT_TRUE(stepButtonEnumValue(owners, "ui_scale", s.delta)) << s.from;
        EXPECT_EQ(getUiScale(), s.to) << s.from << " by " << s.delta;
    }
    // Extreme steps stay inside the list instead of overflowing.
    setUiScale(100);
    ASSERT_TRUE(stepButtonEnumValue(owners, "ui_scale", INT_MIN));  // 1 + INT_MIN is 5 modulo 6
    EXPECT_EQ(buttonEnumValue(owners, "ui_scale"), 200);
    // A step of zero is refused rather than reported as a change, and so is a key that holds a
    // plain number.
    EXPECT_FALSE(stepButtonEnumValue(owners, "ui_scale", 0));
    EXPECT_FALSE(stepButtonEnumValue(owners, "Client.VisSizeX", 1));
    EXPECT_FALSE(buttonEnumValue(owners, "ui_scale_x").has_value());

    // The setter keeps only the listed scales.
    ASSERT_TRUE(setButtonEnumValue(owners, "ui_scale", 130));
    EXPECT_EQ(getUiScale(), 100);
    EXPECT_EQ(buttonEnumEffect("ui_scale"), 3);
}

TEST_F(EnumFixture, GreenFringeAndTargetSchemeClampAndWrap) {
    // Storing clamps, so 9 becomes the last option, 2. Stepping wraps, so one step on from 2 gives
    // 0.
    ASSERT_TRUE(setButtonEnumValue(owners, "Client.ItemGreenSpillMode", 9));
    EXPECT_EQ(getItemGreenSpill(), 2);
    ASSERT_TRUE(stepButtonEnumValue(owners, "Client.ItemGreenSpillMode", 1));
    EXPECT_EQ(getItemGreenSpill(), 0);
    EXPECT_EQ(buttonEnumEffect("Client.ItemGreenSpillMode"), 2);

    // Without the controls' owner the scheme reads nothing and refuses.
    EXPECT_FALSE(buttonEnumValue(owners, "target_scheme").has_value());
    EXPECT_FALSE(setButtonEnumValue(owners, "target_scheme", 1));
    EXPECT_FALSE(stepButtonEnumValue(owners, "target_scheme", 1));

    ownScheme();
    scheme = 0;
    // The same difference shows at the lower end: a step of -1 from 0 wraps to 2, while storing -4
    // clamps to 0.
    ASSERT_TRUE(stepButtonEnumValue(owners, "target_scheme", -1));
    EXPECT_EQ(scheme, 2);
    ASSERT_TRUE(setButtonEnumValue(owners, "target_scheme", -4));
    EXPECT_EQ(scheme, 0);
    // A value outside the list counts as the first option.
    scheme = 7;
    ASSERT_TRUE(stepButtonEnumValue(owners, "target_scheme", 1));
    EXPECT_EQ(scheme, 1);
    EXPECT_EQ(buttonEnumEffect("target_scheme"), 1);
    // Keys are case-sensitive, and an unknown key has effect 0.
    EXPECT_EQ(buttonEnumEffect("Target_Scheme"), 0);
}

TEST_F(EnumFixture, ClickActionsByDisplayMode) {
    // The fields are ctrl, alt and shift, in that order.
    const KivaUiModifiers none{}, ctrl{true, false, false}, shift{false, false, true};
    // Display 0 cycles with left and right and opens with Ctrl. Display 1 opens with left and
    // gives right no action. Display 2 opens with left but still steps back with right.
    const struct {
        int display;
        KivaUiMouseButton button;
        KivaUiModifiers mods;
        int action;
    } cases[] = {
        {0, KivaUiMouseButton::left, none, enum_action_next},  {0, KivaUiMouseButton::right, none, enum_action_prev},
        {0, KivaUiMouseButton::left, ctrl, enum_action_open},  {0, KivaUiMouseButton::middle, none, enum_action_none},
        {0, KivaUiMouseButton::left, shift, enum_action_none}, {1, KivaUiMouseButton::left, none, enum_action_open},
        {1, KivaUiMouseButton::right, none, enum_action_none}, {1, KivaUiMouseButton::left, ctrl, enum_action_open},
        {2, KivaUiMouseButton::left, none, enum_action_open},  {2, KivaUiMouseButton::right, none, enum_action_prev},
    };
    for (auto c : cases) {
        const KivaUiZoneDefinition z = enumZone("ui_scale", c.display);
        EXPECT_EQ(buttonEnumActionFor(z, c.button, c.mods), c.action)
            << "display " << c.display << " button " << static_cast<int>(c.button);
    }
    // The kind alone is not enough: a key without enum options gives no action, even on an enum
    // button.
    KivaUiZoneDefinition unbound = enumZone("Client.VisSizeX");
    EXPECT_EQ(buttonEnumActionFor(unbound, KivaUiMouseButton::left, none), enum_action_none);
    // The reverse also holds: a key with options does nothing on a zone of another kind.
    KivaUiZoneDefinition button = enumZone("ui_scale");
    button.kind = KivaUiZoneKind::button;
    EXPECT_EQ(buttonEnumActionFor(button, KivaUiMouseButton::left, none), enum_action_none);
}

TEST_F(EnumFixture, LooksFollowTheOptionList) {
    const KivaUiZoneDefinition fresh = enumZone("target_scheme");
    EXPECT_TRUE(fresh.interactive);
    ASSERT_EQ(fresh.enum_states.size(), 3u);
    EXPECT_EQ(fresh.enum_states[0].style.label, "Классическое");
    EXPECT_EQ(fresh.enum_states[0].style.label_texts.ru, "Классическое");
    EXPECT_EQ(fresh.enum_states[0].style.bg_color.r, 45);
    EXPECT_EQ(fresh.enum_states[1].style.bg_color.g, 100);
    EXPECT_EQ(fresh.enum_states[2].style.bg_color.r, 72);
    // These are the default click bindings behind the actions of the cycling display: a plain
    // click for next, Ctrl for open and the right button for previous.
    ASSERT_EQ(fresh.enum_next.size(), 1u);
    EXPECT_TRUE(fresh.enum_next[0].click_sound);
    EXPECT_TRUE(fresh.enum_open[0].ctrl);
    EXPECT_EQ(fresh.enum_prev[0].mouse, KivaUiMouseButton::right);

    // ui_scale is synchronised on every load: a hand-made look of a listed
    // scale survives, a state of an unlisted value goes.
    KivaUiProfile profile;
    // The text holds one state for 90, which is not a listed scale, and one for 125, which is.
    // After loading there must be six states: 90 is dropped, 125 keeps its label and colour, and
    // the rest are filled in.
    readInterfaceProfileText(
        "[window]\nsystem_name=w\n[zone]\nsystem_name=s\nkind=button_enum\nentity_id=ui_scale\n"
        "enum_display=DropDown\n"
        "[enum_state]\nvalue=90\nlabel=ninety\n"
        "[enum_state]\nvalue=125\nlabel=Big\nbg_color=1,2,3\n",
        profile);
    // The window is looked up by name, so the check does not depend on where the reader puts it in
    // the profile.
    const auto w = std::find_if(profile.windows.begin(), profile.windows.end(),
                                [](const KivaUiWindowDefinition& d) { return d.system_name == "w"; });
    ASSERT_NE(w, profile.windows.end());
    ASSERT_EQ(w->zones.size(), 1u);
    const KivaUiZoneDefinition& z = w->zones[0];
    EXPECT_EQ(z.enum_display, 1);
    ASSERT_EQ(z.enum_states.size(), 6u);
    EXPECT_EQ(findEnumState(z, 90), nullptr);
    const KivaUiEnumState* big = findEnumState(z, 125);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->style.label, "Big");
    EXPECT_EQ(big->style.bg_color.b, 3);
    // The filled-in states follow the order of the options, so 80 comes first although the text
    // never mentions it.
    EXPECT_EQ(z.enum_states[0].value, 80);
    EXPECT_EQ(z.enum_states[0].style.label, "80%");

    // Another key keeps its hand-made states as they were.
    KivaUiZoneDefinition styled = enumZone("Client.ItemGreenSpillMode");
    styled.enum_states[1].style.label = "mine";
    syncButtonEnumOptions(styled);
    EXPECT_EQ(styled.enum_states[1].style.label, "mine");
    EXPECT_EQ(styled.enum_states[2].style.label, "Green fringe: from item  (click)");
}

TEST(EnumDisplayNames, ReadAndWritten) {
    // Case does not matter, but the whole word does: "drop" is not taken for "dropdown". Text that
    // matches no name reads as 0, the cycling display.
    const struct {
        const char* text;
        int display;
    } reads[] = {{"dropdown", 1}, {"DROPDOWN", 1}, {"Ref", 2}, {"reference", 2}, {"cycle", 0}, {"drop", 0}, {"", 0}};
    for (auto r : reads) EXPECT_EQ(parseEnumDisplayName(r.text), r.display) << r.text;
    EXPECT_STREQ(enumUiKindName(1), "dropdown");
    EXPECT_STREQ(enumUiKindName(2), "reference");
    // Writing has the same fallback as reading, so an unknown display number such as 7 is written
    // as "cycle".
    EXPECT_STREQ(enumUiKindName(7), "cycle");
    EXPECT_TRUE(equalsIgnoreCaseAscii("Hero", "hERO"));
    EXPECT_FALSE(equalsIgnoreCaseAscii("Hero", "Heroes"));
    EXPECT_FALSE(equalsIgnoreCaseAscii("Ёж", "ёж"));  // only ASCII letters fold
}

// Wires one pending choice to a list, a picker and the enum owners. The choice holds plain
// pointers to these members, so they have to stay in place for as long as it is used. Settings are
// saved below a temporary directory, which keeps the test away from real settings files.
struct ChoiceFixture : EnumFixture {
    tavri::test::TempDir dir;
    KivaListBox list;
    KivaRefPicker picker;
    KivaUiPendingValueChoice choice;
    KivaUiWindowDefinition window;
    int scaleChanges = 0;
    void SetUp() override {
        // This override replaces the base one, so the settings reset has to be called by hand.
        EnumFixture::SetUp();
        window.system_name = "options";
        choice.list = &list;
        choice.picker = &picker;
        choice.settingsRoot = dir.path();
        choice.screenWidth = 1280;
        choice.screenHeight = 720;
        choice.buttonEnumOwners = &owners;
    }
};

TEST_F(ChoiceFixture, DropDownChoosesWithPressUpDownAndEscape) {
    setUiScale(100);
    const KivaUiZoneDefinition z = enumZone("ui_scale", 1);
    ASSERT_TRUE(openButtonEnumChoice(choice, window, z, {10.f, 10.f, 120.f, 24.f}));
    EXPECT_TRUE(isValueChoicePopupOpen(choice));
    EXPECT_EQ(choice.key, "ui_scale");
    EXPECT_EQ(list.selected, 1);  // the current value
    ASSERT_EQ(choice.values.size(), 6u);

    // A left press on a row stores it, saves the settings and ends the choice.
    const sf::Vector2f p = rowPoint(list, 3);
    // The result 1 means that the event was taken. Row 3 counts from zero, so it is 150 in the
    // list 80, 100, 125, 150, 175, 200.
    EXPECT_EQ(handlePendingChoiceListEvent(pressEvent(p.x, p.y), choice), 1);
    EXPECT_EQ(getUiScale(), 150);
    EXPECT_FALSE(list.open);
    EXPECT_TRUE(choice.key.empty());
    // The choice also reaches the disk: the file in the temporary root must hold the new value
    // once the press is handled.
    EXPECT_NE(fileText(dir.path() / "client_settings.cfg").find("ui_scale=150"), std::string::npos);

    // Up and Down on the closed list that keeps the focus step the value.
    ASSERT_TRUE(openButtonEnumChoice(choice, window, z, {10.f, 10.f, 120.f, 24.f}));
    // The point (20, 20) lies in the button's own rectangle, not on a row. The list closes without
    // a choice, but the key stays pending, and the arrow keys below depend on that.
    EXPECT_EQ(handlePendingChoiceListEvent(pressEvent(20.f, 20.f), choice), 1);  // the field closes the list
    EXPECT_FALSE(list.open);
    ASSERT_EQ(choice.key, "ui_scale");
    // The callback is set only now, so it counts just the three key steps: 150 to 175, back to
    // 150, then 125.
    choice.onUiScaleChanged = [this] { ++scaleChanges; };
    EXPECT_TRUE(handleEnumListKeys(keyEvent(sf::Keyboard::Down), choice));
    EXPECT_EQ(getUiScale(), 175);
    EXPECT_TRUE(handleEnumListKeys(keyEvent(sf::Keyboard::Up), choice));
    EXPECT_TRUE(handleEnumListKeys(keyEvent(sf::Keyboard::Up), choice));
    EXPECT_EQ(getUiScale(), 125);
    EXPECT_EQ(scaleChanges, 3);
    // Only a key that steps the value is taken here; Left is passed on.
    EXPECT_FALSE(handleEnumListKeys(keyEvent(sf::Keyboard::Left), choice));

    // Escape leaves the open list without a change.
    ASSERT_TRUE(openButtonEnumChoice(choice, window, z, {10.f, 10.f, 120.f, 24.f}));
    // With the list open, Down moves just the selection and stores nothing, which is why Escape
    // can drop it and leave the scale at 125.
    EXPECT_EQ(handlePendingChoiceListEvent(keyEvent(sf::Keyboard::Down), choice), 1);
    EXPECT_EQ(handlePendingChoiceListEvent(keyEvent(sf::Keyboard::Escape), choice), 1);
    EXPECT_FALSE(list.open);
    EXPECT_TRUE(choice.key.empty());
    EXPECT_EQ(getUiScale(), 125);
    EXPECT_FALSE(handleEnumListKeys(keyEvent(sf::Keyboard::Down), choice));  // nothing pending
}

TEST_F(ChoiceFixture, PressOutsideLeavesTheListAndGoesOn) {
    ownScheme();
    const KivaUiZoneDefinition z = enumZone("target_scheme", 1);
    ASSERT_TRUE(openButtonEnumChoice(choice, window, z, {10.f, 10.f, 120.f, 24.f}));
    // A right press outside is taken but does not close the list.
    EXPECT_EQ(handlePendingChoiceListEvent(pressEvent(900.f, 600.f, sf::Mouse::Right), choice), 1);
    EXPECT_TRUE(list.open);
    // The result 2 differs from 1: the press ends the choice but is not used up, so whatever lies
    // under the pointer can still get it.
    EXPECT_EQ(handlePendingChoiceListEvent(pressEvent(900.f, 600.f), choice), 2);
    EXPECT_FALSE(handleEnumListPress(pressEvent(900.f, 600.f), choice));
    EXPECT_FALSE(list.open);
    EXPECT_FALSE(list.focused);
    EXPECT_TRUE(choice.key.empty());
    EXPECT_EQ(scheme, 1);
    // With no choice pending the handler returns 0, and the event is free for others.
    EXPECT_EQ(handlePendingChoiceListEvent(keyEvent(sf::Keyboard::Down), choice), 0);
}

TEST_F(ChoiceFixture, PickerAppliesTheChosenKey) {
    ownScheme();
    scheme = 0;
    // Display 2 opens the picker, while display 1 in the tests above opens the list; only one of
    // the two is open at a time.
    const KivaUiZoneDefinition z = enumZone("target_scheme", 2);
    ASSERT_TRUE(openButtonEnumChoice(choice, window, z, {10.f, 10.f, 120.f, 24.f}));
    ASSERT_TRUE(picker.open);
    EXPECT_FALSE(list.open);
    EXPECT_EQ(picker.title, "Select value");
    ASSERT_EQ(picker.rows.size(), 3u);
    // A picker row carries the option's value as decimal text, which is parsed back when the row
    // is chosen.
    EXPECT_EQ(picker.rows[2].key, "2");
    // The picker starts on the current value, 0, so one Down and Enter choose 1.
    EXPECT_TRUE(handleRefPickerField(keyEvent(sf::Keyboard::Down), choice));
    EXPECT_TRUE(handleRefPickerField(keyEvent(sf::Keyboard::Enter), choice));
    EXPECT_FALSE(picker.open);
    EXPECT_EQ(scheme, 1);
    EXPECT_TRUE(choice.key.empty());
    // Once the picker is closed, a second Enter must not be taken or applied again.
    EXPECT_FALSE(handleRefPickerField(keyEvent(sf::Keyboard::Enter), choice));

    // Escape cancels.
    ASSERT_TRUE(openButtonEnumChoice(choice, window, z, {10.f, 10.f, 120.f, 24.f}));
    EXPECT_TRUE(handlePendingChoicePickerEvent(keyEvent(sf::Keyboard::Down), choice));
    EXPECT_TRUE(handlePendingChoicePickerEvent(keyEvent(sf::Keyboard::Escape), choice));
    EXPECT_EQ(scheme, 1);
    EXPECT_TRUE(choice.key.empty());

    // A chosen key that is not a whole decimal number applies nothing.
    for (const char* bad : {"2x", "", "99999999999"}) {
        KivaRefPickerRequest request;
        request.rows = {{bad, {"?"}}};
        openRefPicker(picker, {0.f, 0.f, 1280.f, 720.f}, request);
        // The picker was opened directly with made-up rows, so the pending key has to be set by
        // hand for the choice to have a target.
        choice.key = "target_scheme";
        // Parsing here is stricter than for typed numbers: "2x" is not read as 2, and 99999999999
        // is not saturated. Enter is still taken and the choice still ends; only the store is
        // skipped.
        EXPECT_TRUE(handlePendingChoicePickerEvent(keyEvent(sf::Keyboard::Enter), choice)) << bad;
        EXPECT_EQ(scheme, 1) << bad;
        EXPECT_TRUE(choice.key.empty());
    }
}

TEST_F(ChoiceFixture, NumberKeysReportTheirCommit) {
    setVisSizeX(20);
    std::vector<std::string> calls;
    // Both callbacks write into one list, so the checks cover their order as well as their
    // arguments.
    choice.onNumberCommitted = [&](std::string_view key, int old) {
        calls.push_back(std::string(key) + ":" + std::to_string(old));
    };
    choice.onValueChosen = [&](std::string_view w, std::string_view z, std::string_view key) {
        calls.push_back(std::string(w) + "/" + std::string(z) + "/" + std::string(key));
    };
    // The pending choice is filled in by hand, because this key holds a plain number and has no
    // enum options to open.
    choice.key = "Client.VisSizeX";
    choice.isNumberKey = true;
    choice.windowName = "options";
    choice.zoneName = "vis";
    // 99 is clamped to 30. The commit callback gets the value before the change, 20, and runs
    // before the one that names the window and zone.
    applyPendingValueChoice(choice, 99, true);
    EXPECT_EQ(getVisSizeX(), 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"Client.VisSizeX:20", "options/vis/Client.VisSizeX"}));
    calls.clear();
    // With false as the last argument only the commit is reported. The old value is now 30, the
    // clamped result of the previous call, not the 99 that was asked for.
    applyPendingValueChoice(choice, 12, false);
    EXPECT_EQ(getVisSizeX(), 12);
    EXPECT_EQ(calls, (std::vector<std::string>{"Client.VisSizeX:30"}));

    clearPendingValueChoice(choice);
    EXPECT_FALSE(choice.isNumberKey);
    applyPendingValueChoice(choice, 15, true);  // nothing pending: nothing happens
    EXPECT_EQ(getVisSizeX(), 12);
}

// The runtime turns a press on the zone into the intrinsic command; the
// command's handler finds the action from the command source, as the game's
// intrinsic handler does.
TEST_F(ChoiceFixture, PressesOnTheZoneStepAndOpen) {
    tavri::test::Fixture ui;
    KivaUiProfile profile;
    KivaUiWindowDefinition w = tavri::test::window("options", 300, 200);
    KivaUiZoneDefinition scale = tavri::test::zone("scale", 20, 20, 120, 24, KivaUiZoneKind::button_enum);
    scale.entity_id = "ui_scale";
    // The defaults go in before the zone is copied into the window; looks added to the local zone
    // afterwards would not reach the profile.
    ensureButtonEnumDefaults(scale);
    w.zones.push_back(scale);
    profile.windows.push_back(w);
    ui.load(std::move(profile));
    ASSERT_TRUE(ui.open("options"));
    ui.put("options", 100, 100, 300, 200);
    KivaUiModifiers held;
    // Modifier keys come from a local variable instead of the keyboard, so the test can hold Ctrl
    // just by setting a flag.
    ui.rt->input.modifierKeys = [&held] { return held; };
    int opened = 0;
    ui.dispatcher.onCommand = [&](const std::string& command) {
        // The source describes the click that is being dispatched. It and its zone and window are
        // checked for null first, and any other command is reported as not handled.
        const KivaUiCommandSource* source = currentCommandSource(*ui.rt);
        if (command != "game:ui_intrinsic" || !source || !source->zone || !source->window) return false;
        const KivaUiModifiers mods{source->ctrl, source->alt, source->shift};
        // The click kind stands for the mouse button, so the same function that the table test
        // covers decides between next, previous and open.
        switch (buttonEnumActionFor(*source->zone, static_cast<KivaUiMouseButton>(source->clickKind), mods)) {
            case enum_action_next:
                return stepButtonEnumValue(owners, source->zone->entity_id, 1);
            case enum_action_prev:
                return stepButtonEnumValue(owners, source->zone->entity_id, -1);
            case enum_action_open:
                ++opened;
                return openButtonEnumChoice(choice, *source->window, *source->zone, source->zoneRect);
            default:
                return false;
        }
    };
    setUiScale(175);
    // The window is at (100, 100) and the zone starts 20 pixels inside it, so (130, 130) lies
    // within the button.
    const float x = 100.f + 30.f, y = 100.f + 30.f;
    ui.press(x, y);
    ui.release(x, y);
    EXPECT_EQ(getUiScale(), 200);
    ui.now += sf::seconds(1.f);  // not a double click
    ui.press(x, y);
    ui.release(x, y);
    // 200 is the last scale, so the second click wraps to 80, and the right click after it wraps
    // back to 200.
    EXPECT_EQ(getUiScale(), 80);
    ui.press(x, y, sf::Mouse::Right);
    ui.release(x, y, sf::Mouse::Right);
    EXPECT_EQ(getUiScale(), 200);
    ui.now += sf::seconds(1.f);
    held.ctrl = true;
    ui.press(x, y);
    ui.release(x, y);
    // A click with Ctrl opens the choice once and leaves the value alone until something is
    // chosen.
    EXPECT_EQ(getUiScale(), 200);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(picker.open);  // cycle mode opens the picker
    EXPECT_EQ(choice.key, "ui_scale");
}
