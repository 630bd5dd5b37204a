/*
 * Drives the interface layout panel without drawing it. Presses, keys, wheel steps and frame
 * updates go straight to the handlers, and the tests then look at the panel state, the overrides
 * in the runtime and the saved file. Most clicks aim at the centre of a box taken from freshly
 * computed geometry, so layout and hit testing are checked against each other. Changes reach the
 * runtime before they reach the disk: a held stepper or a typed edit is saved when it ends, while
 * the toggle and the side, alignment and pad mode choices are saved at once.
 */
#include "layout_zone_fixture.hpp"

#include "ui/model/band_layout.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

// Holds one zone and one runtime. The tests act on the zone member itself, as the panel state is
// looked up through it.
class LayoutZone : public ::testing::Test {
protected:
    void SetUp() override {
        zone.kind = KivaUiZoneKind::interface_layout;
        zone.font_px = 12;
        zone.list_row_height = 0;
        zone.answer_item_gap = 0;
        // Synthesized events leave the real mouse alone.
        rt.runtime.input.isButtonDown = [this](int) { return buttonDown; };
    }

    // Computed anew on each call, because the rows depend on the window given and their places on
    // the scroll offset and on rect, which some tests replace.
    KivaUiLayoutPanelGeometry geometry(const KivaUiWindowDefinition* w) {
        return layoutInterfaceLayoutPanel(layoutPanelOf(rt.runtime.layoutPanels, zone), &rt.runtime, w, rect);
    }
    // Only the press is sent, so a stepper stays held until a release event or an update that
    // finds the button up. Kind 0 is a plain press and kind 2 a right press.
    void click(const sf::FloatRect& box, int kind = 0) {
        const sf::Vector2f c = centre(box);
        handleInterfaceLayoutZoneClick(rt.runtime, zone, rect, c.x, c.y, kind);
    }
    KivaUiLayoutPanel& panel() { return layoutPanelOf(rt.runtime.layoutPanels, zone); }

    FakeTime time;  // widget clock and key state under the test's control
    TestRuntime rt;
    KivaUiZoneDefinition zone;
    sf::FloatRect rect{100, 100, 420, 300};
    // True from the start, since click() sends a press; with false, the next update would end a
    // hold at once.
    bool buttonDown = true;
};

TEST_F(LayoutZone, MetricsFollowTheZone) {
    struct Case {
        int fontPx, rowHeightKey;
        unsigned size;
        float row, control, button;
    };
    // In these rows a font of 40 is cut to 28, 3 is raised to 8 and 0 gives 12. A row key of 0
    // gives the font size plus 14, as in 28 + 14 = 42, and a key of 10 gives 18. The control is 6
    // lower than a row of 42, 26 or 30, but 16 high in the row of 18. The button is 2 wider than
    // the control is high.
    const Case cases[] = {
        {40, 0, 28, 42, 36, 38}, {12, 10, 12, 18, 16, 18}, {0, 0, 12, 26, 20, 22}, {3, 30, 8, 30, 24, 26}};
    for (const auto& c : cases) {
        zone.font_px = c.fontPx;
        zone.list_row_height = c.rowHeightKey;
        const KivaUiLayoutPanelMetrics m = layoutPanelMetrics(zone, nullptr);
        EXPECT_EQ(m.fontSize, c.size);
        EXPECT_FLOAT_EQ(m.rowHeight, c.row);
        EXPECT_FLOAT_EQ(m.controlHeight, c.control);
        EXPECT_FLOAT_EQ(m.buttonWidth, c.button);
        // The value column has a lower limit of its own, so that even the smallest font leaves
        // room for a number.
        EXPECT_GE(m.valueWidth, 44.f);
    }
}

TEST_F(LayoutZone, RowsOfNoWindowDockedWindowAndGameArea) {
    EXPECT_EQ(layoutPanelWindow(panel(), rt.runtime), nullptr);
    auto g = geometry(nullptr);
    // The window selector row stays even when there is nothing to select, with "-" as its sole
    // entry.
    ASSERT_EQ(g.rows.size(), 1u);
    EXPECT_EQ(layoutDropdownOptions(layout_dropdown_window, &rt.runtime, nullptr), std::vector<std::string>{"-"});

    rt.addGame();
    rt.addDocked("chat", 14);
    // The first docked candidate is chosen, not the game area listed before it.
    const KivaUiWindowDefinition* w = layoutPanelWindow(panel(), rt.runtime);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(panel().selectedWindow, "chat");
    // The six rows are window, side, gap, stretch and the two alignments; later tests address them
    // by index from 0.
    EXPECT_EQ(geometry(w).rows.size(), 6u);
    // The selection is kept as a name and resolved to a window on each call, so setting the name
    // is enough to switch.
    panel().selectedWindow = "game";
    w = layoutPanelWindow(panel(), rt.runtime);
    EXPECT_EQ(w->system_name, "game");
    // The game area has other rows: later tests use 3 for the top pad, 4 for the right pad and 6
    // for the pad mode.
    EXPECT_EQ(geometry(w).rows.size(), 7u);
}

TEST_F(LayoutZone, NarrowZoneGetsScrollBars) {
    rt.addDocked("chat", 14);
    const KivaUiWindowDefinition* w = layoutPanelWindow(panel(), rt.runtime);
    rect = {0, 0, 120, 400};
    auto g = geometry(w);
    EXPECT_TRUE(g.horizontalBar);
    EXPECT_FALSE(g.verticalBar);
    EXPECT_FLOAT_EQ(g.horizontalTrack.height, 10.f);
    // The bar is 10 high and sits at the bottom of the zone: 400 - 10 = 390.
    EXPECT_FLOAT_EQ(g.horizontalTrack.top, 390.f);
    rect = {0, 0, 120, g.contentHeight + 2};  // fits alone, but not beside the horizontal bar
    g = geometry(w);
    EXPECT_TRUE(g.horizontalBar);
    // The rows alone have 2 to spare, but the horizontal bar takes 10 of the height and leaves
    // them 8 short, so a vertical bar is needed as well.
    EXPECT_TRUE(g.verticalBar);
    // The vertical bar takes 10 of the width of 120.
    EXPECT_FLOAT_EQ(g.view.width, 110.f);
}

TEST_F(LayoutZone, SideChoicesFollowBandAllow) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 11);
    w.band_allow_set = true;
    w.band_allow_top = true;
    // The window is placed at 11, but the top is the one side it allows, so the panel shows 12
    // instead of its placement.
    EXPECT_EQ(layoutPanelSide(rt.runtime, w), 12);
    EXPECT_EQ(layoutDropdownOptions(layout_dropdown_side, &rt.runtime, &w), std::vector<std::string>{"Top of game"});
    const auto g = geometry(&w);
    // The side control is as wide as its longest choice plus 24, and at least 88.
    const float expected = std::max(88.f, measureTextWidth("Top of game", 12, nullptr) + 24.f);
    EXPECT_FLOAT_EQ(g.rows[1].controlWidth, expected);
}

TEST_F(LayoutZone, SteppersClampToTheirRangeAndSaveOnRelease) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    auto g = geometry(&w);
    click(layoutStepperMinusBox(g, 2));
    // The gap starts at 0, its lower limit, so minus leaves it there.
    EXPECT_EQ(layoutPanelFieldValue(rt.runtime, w, layout_field_gap), 0.f);
    EXPECT_EQ(rt.saves(), 0);
    // The release lies far from the button and still ends the hold. It saves although the value
    // could not go lower.
    handleInterfaceLayoutPanelEvent(rt.runtime, mouseRelease(0, 0), 0, 0);
    EXPECT_EQ(rt.saves(), 1);

    w.band_gap = 500;
    // Clearing the overrides lets the profile's 500 show; an override left by the first press
    // would hide it.
    rt.runtime.layoutOverrides.clear();
    click(layoutStepperPlusBox(g, 2));
    // The upper limit is 500, so plus does not reach 501.
    EXPECT_EQ(layoutPanelFieldValue(rt.runtime, w, layout_field_gap), 500.f);
}

TEST_F(LayoutZone, HoldingPlusRepeatsOnScheduleAndSavesOnce) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    const sf::FloatRect plus = layoutStepperPlusBox(geometry(&w), 2);
    const sf::Vector2f on = centre(plus);
    auto gap = [&] { return layoutPanelFieldValue(rt.runtime, w, layout_field_gap); };
    // One frame: time moves on, the panels are updated with the pointer at the given place, and
    // look() clears the dirty mark so that the next relayout is counted separately.
    auto tick = [&](double seconds, sf::Vector2f at) {
        advanceSeconds(time, seconds);
        updateInterfaceLayoutPanels(rt.runtime, at.x, at.y);
        rt.look();  // every step asks its own relayout
    };
    click(plus);
    EXPECT_EQ(gap(), 1.f);  // one step at the press
    tick(0.39, on);
    EXPECT_EQ(gap(), 1.f);
    tick(0.011, on);
    EXPECT_EQ(gap(), 2.f);  // the first repeat after 0.4 s
    // The wait runs from the step before. That one came 0.401 s after the press, so 0.450 s is too
    // early and 0.4511 s is late enough.
    tick(0.049, on);
    EXPECT_EQ(gap(), 2.f);
    tick(0.0011, on);
    EXPECT_EQ(gap(), 3.f);  // then every 0.05 s
    tick(0.0505, on);
    EXPECT_EQ(gap(), 4.f);
    tick(0.3, {0, 0});  // sliding off pauses
    EXPECT_EQ(gap(), 4.f);
    // The time spent off the button is not made up for. The wait starts again from the last frame
    // away: 0.049 s is too short, 0.0501 s gives one step.
    tick(0.049, on);
    EXPECT_EQ(gap(), 4.f);
    tick(0.0011, on);
    EXPECT_EQ(gap(), 5.f);
    EXPECT_EQ(rt.saves(), 0);
    // One step at the press and four repeats make five relayouts; more would be accepted.
    EXPECT_GE(rt.relayouts(), 5);

    buttonDown = false;
    handleInterfaceLayoutPanelEvent(rt.runtime, mouseRelease(on.x, on.y), on.x, on.y);
    // Half a second over the button would be time enough to repeat, so an unchanged gap shows that
    // the hold has ended.
    tick(0.5, on);
    EXPECT_EQ(gap(), 5.f);
    // Five steps give one save, written at the release.
    EXPECT_EQ(rt.saves(), 1);
    const auto back = rt.readBack();
    ASSERT_EQ(back.windows.count("bar"), 1u);
    EXPECT_TRUE(back.windows.at("bar").has_band_gap);
    EXPECT_FLOAT_EQ(back.windows.at("bar").band_gap, 5.f);
}

TEST_F(LayoutZone, ButtonUpWithoutReleaseEventEndsTheHoldInTheFrame) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    const sf::FloatRect plus = layoutStepperPlusBox(geometry(&w), 2);
    click(plus);
    buttonDown = false;
    // A full second is long past the first repeat. The button state has to be checked before
    // repeating, or the gap would go above 1.
    advanceSeconds(time, 1.0);
    updateInterfaceLayoutPanels(rt.runtime, centre(plus).x, centre(plus).y);
    // Zero means that no stepper is held.
    EXPECT_EQ(panel().heldStepper, 0);
    EXPECT_EQ(rt.saves(), 1);
    EXPECT_EQ(layoutPanelFieldValue(rt.runtime, w, layout_field_gap), 1.f);
}

TEST_F(LayoutZone, TypingAppliesAtOnceClampsAndSavesWhenTheEditEnds) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    const sf::FloatRect value = layoutStepperValueBox(geometry(&w), 2);
    click(value);
    ASSERT_EQ(panel().editField, layout_field_gap);
    EXPECT_TRUE(isLayoutFieldEditing(rt.runtime));
    EXPECT_TRUE(isInterfaceLayoutBusy(rt.runtime));
    // Moves the caret behind the text already in the field, so the digits typed next come last.
    handleInterfaceLayoutPanelEvent(rt.runtime, keyPress(sf::Keyboard::End), 0, 0);
    // The minus sign and the letter must be refused, which leaves 7, 5 and 0 to be added.
    for (char c : std::string("-x750")) handleInterfaceLayoutPanelEvent(rt.runtime, textEntered(c), 0, 0);
    // Only digits get in.
    EXPECT_EQ(panel().editor.text.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_NE(panel().editor.text.find("750"), std::string::npos);
    updateInterfaceLayoutPanels(rt.runtime, 0, 0);
    // Typed values have the same upper limit as the stepper, so 750 becomes 500.
    EXPECT_EQ(layoutPanelFieldValue(rt.runtime, w, layout_field_gap), 500.f);
    // The value is in force by now, but nothing is written while the field is being edited.
    EXPECT_EQ(rt.saves(), 0);
    // The true result tells the caller that the panel used the key.
    EXPECT_TRUE(handleInterfaceLayoutPanelEvent(rt.runtime, keyPress(sf::Keyboard::Enter), 0, 0));
    EXPECT_EQ(panel().editField, layout_field_none);
    EXPECT_EQ(rt.saves(), 1);
    EXPECT_FLOAT_EQ(rt.readBack().windows.at("bar").band_gap, 500.f);
}

TEST_F(LayoutZone, PressOnNoFieldEndsTypingAndSaves) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    const auto g = geometry(&w);
    click(layoutStepperValueBox(g, 2));
    // The digit goes to the field opened by the click above; events are sent to the panels without
    // naming one.
    handleInterfaceLayoutPanelEvent(rt.runtime, textEntered('7'), 0, 0);
    updateInterfaceLayoutPanels(rt.runtime, 0, 0);
    EXPECT_EQ(rt.saves(), 0);
    // The label column of the gap row: inside the view, on no control.
    const float y = layoutRowTop(g, 2) + 5;
    // The press changes no value itself; the one save comes from the edit it closes.
    handleInterfaceLayoutZoneClick(rt.runtime, zone, rect, rect.left + 10, y, 0);
    EXPECT_EQ(panel().editField, layout_field_none);
    EXPECT_EQ(rt.saves(), 1);
}

TEST_F(LayoutZone, TypingEndsWhenTheZoneIsNoLongerDrawn) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    click(layoutStepperValueBox(geometry(&w), 2));
    handleInterfaceLayoutPanelEvent(rt.runtime, textEntered('4'), 0, 0);
    // Nothing is drawn between these updates. Seven in a row are enough for the panel to count as
    // gone and for its edit to be closed.
    for (int frame = 0; frame < 7; ++frame) updateInterfaceLayoutPanels(rt.runtime, 0, 0);
    EXPECT_EQ(panel().editField, layout_field_none);
    EXPECT_FALSE(isLayoutFieldEditing(rt.runtime));
    EXPECT_EQ(rt.saves(), 1);
    // What was typed is kept and not thrown away. The field showed 0, so "4" gives 4 whether it
    // replaces that digit or follows it.
    EXPECT_FLOAT_EQ(rt.readBack().windows.at("bar").band_gap, 4.f);
}

TEST_F(LayoutZone, RightPressOnGamePadStartsTypingWithContextMenu) {
    rt.addGame();
    rt.addDocked("chat", 14);
    panel().selectedWindow = "game";
    const KivaUiWindowDefinition* game = layoutPanelWindow(panel(), rt.runtime);
    // Kind 2 on the value box both opens the editor and shows its context menu.
    click(layoutStepperValueBox(geometry(game), 3), 2);
    EXPECT_EQ(panel().editField, layout_field_pad_top);
    EXPECT_TRUE(textFieldMenuBounds(panel().editor).has_value());
    int added = 0;
    KivaUiLayoutOverlaySink sink;
    sink.addTextField = [&](KivaTextField&, const std::string& id, const std::string& owner, const std::string&,
                            KivaUiLayoutOverlaySink::CloseFn close, KivaUiLayoutOverlaySink::InputFn) {
        EXPECT_EQ(id, "interface_layout.edit_menu");
        EXPECT_EQ(owner, "interface_layout");
        ++added;
        // Calling this is what closes the menu: the editor has no menu bounds afterwards.
        close();
    };
    collectInterfaceLayoutOverlays(rt.runtime, sink);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(textFieldMenuBounds(panel().editor).has_value());
}

TEST_F(LayoutZone, PadStepperCopiesTheWindowsPadsFirst) {
    KivaUiWindowDefinition& game = rt.addGame();
    // The four pads differ, so a mix-up between sides would show in the checks below.
    game.game_pad = {5, 6, 7, 8};
    panel().selectedWindow = "game";
    click(layoutStepperPlusBox(geometry(&game), 4));  // pad right
    const auto& o = rt.runtime.layoutOverrides.at("game");
    // One flag covers all four pads. The first step must therefore take over the profile's 5, 6
    // and 8 beside the changed right pad, which goes from 7 to 8; otherwise the override would
    // replace them as well.
    EXPECT_TRUE(o.has_game_pad);
    EXPECT_FLOAT_EQ(o.game_pad.left, 5);
    EXPECT_FLOAT_EQ(o.game_pad.top, 6);
    EXPECT_FLOAT_EQ(o.game_pad.right, 8);
    EXPECT_FLOAT_EQ(o.game_pad.bottom, 8);
}

TEST_F(LayoutZone, AlignmentChoiceMovesTheWholeBand) {
    rt.addGame();
    rt.addDocked("a", 14, 200, 80);
    rt.addDocked("b", 14, 200, 80);
    const KivaUiWindowDefinition* a = layoutPanelWindow(panel(), rt.runtime);
    ASSERT_EQ(a->system_name, "a");
    // Row 4 is the horizontal alignment. The click opens the list, and the choice is applied by
    // index in a separate call.
    click(layoutControlBox(geometry(a), 4));
    EXPECT_EQ(panel().dropdownKind, layout_dropdown_align_h);
    EXPECT_TRUE(panel().dropdown.open);
    EXPECT_EQ(panel().dropdownItems.size(), 4u);
    EXPECT_TRUE(applyLayoutDropdownChoice(panel(), rt.runtime, 1));
    EXPECT_EQ(rt.saves(), 1);
    // Alignment is stored for the band and not for window "a", which is why "b" moves too.
    EXPECT_TRUE(rt.runtime.bandAlignments[band_bottom].has_align_h);
    EXPECT_EQ(rt.runtime.bandAlignments[band_bottom].align_h, KivaUiBandAlign::center);
    EXPECT_EQ(layoutPanelAlign(rt.runtime, band_bottom, false), 1);
    const auto back = rt.readBack();
    EXPECT_TRUE(back.bands[band_bottom].has_align_h);
    EXPECT_EQ(back.bands[band_bottom].align_h, KivaUiBandAlign::center);

    KivaUiLayoutRequest r;
    r.profile = &rt.profile;
    r.screenWidth = 1600;
    r.screenHeight = 900;
    // The request holds only a pointer, so the overrides read back must live until the layout is
    // solved.
    r.bandAlignments = &back.bands;
    const auto out = solveInterfaceLayout(r);
    // The two windows are 400 wide together: (1600 - 400) / 2 puts "a" at 600, and "b" follows 200
    // further on at 800.
    EXPECT_FLOAT_EQ(out.windowRects.at("a").left, 600);
    EXPECT_FLOAT_EQ(out.windowRects.at("b").left, 800);
    // An index out of range changes nothing.
    EXPECT_FALSE(applyLayoutDropdownChoice(panel(), rt.runtime, 4));
    // The refused choice must not write the file either.
    EXPECT_EQ(rt.saves(), 1);
}

TEST_F(LayoutZone, SideAndPadModeChoicesAreSavedAndReadBack) {
    rt.addGame();
    KivaUiWindowDefinition& bar = rt.addDocked("bar", 14);
    const auto g = geometry(&bar);
    click(layoutControlBox(g, 1));
    ASSERT_EQ(panel().dropdownKind, layout_dropdown_side);
    // The list entries are texts, and this parallel list gives the placement behind each: index 2
    // stands for 13.
    ASSERT_EQ(panel().sideChoices, (std::vector<int>{11, 12, 13, 14}));
    EXPECT_TRUE(applyLayoutDropdownChoice(panel(), rt.runtime, 2));
    EXPECT_EQ(layoutPanelSide(rt.runtime, bar), 13);
    EXPECT_EQ(rt.saves(), 1);
    // The saves() call before has already read the file and deleted it; this returns the copy the
    // fixture kept.
    EXPECT_TRUE(rt.readBack().windows.at("bar").has_band);

    panel().selectedWindow = "game";
    const KivaUiWindowDefinition* game = layoutPanelWindow(panel(), rt.runtime);
    click(layoutControlBox(geometry(game), 6));
    ASSERT_EQ(panel().dropdownKind, layout_dropdown_pad_mode);
    EXPECT_TRUE(applyLayoutDropdownChoice(panel(), rt.runtime, 1));
    // There are fewer than four pad modes, so index 3 is refused, which the count of two saves at
    // the end confirms.
    EXPECT_FALSE(applyLayoutDropdownChoice(panel(), rt.runtime, 3));
    const auto back = rt.readBack();
    // The earlier change to "bar" is still in the file after the change to "game", since a save
    // writes all overrides and not just the latest.
    EXPECT_TRUE(back.windows.at("bar").has_band);
    EXPECT_EQ(back.windows.at("bar").band, 13);
    EXPECT_TRUE(back.windows.at("game").has_game_pad_mode);
    EXPECT_EQ(back.windows.at("game").game_pad_mode, KivaUiGamePadMode::edge);
    EXPECT_EQ(rt.saves(), 2);
}

TEST_F(LayoutZone, WindowChoiceSelectsWithoutSaving) {
    rt.addGame();
    rt.addDocked("chat", 14);
    // This call also makes the first selection, which is "chat", so choosing "game" below is a
    // real change.
    const auto g = geometry(layoutPanelWindow(panel(), rt.runtime));
    click(layoutControlBox(g, 0));
    ASSERT_EQ(panel().dropdownKind, layout_dropdown_window);
    EXPECT_EQ(panel().windowChoices, (std::vector<std::string>{"game", "chat"}));
    // A window without a display name is listed by its system name, as "chat" is.
    EXPECT_EQ(panel().dropdownItems, (std::vector<std::string>{"Game area", "chat"}));
    EXPECT_TRUE(applyLayoutDropdownChoice(panel(), rt.runtime, 0));
    EXPECT_EQ(panel().selectedWindow, "game");
    // The selection belongs to the panel and is no override, so there is nothing to save.
    EXPECT_EQ(rt.saves(), 0);
    KivaUiWindowDefinition holder;
    // This adds a copy, a separate zone object although its contents are equal.
    holder.zones.push_back(zone);
    // The panel belongs to `zone`, not to the copy in `holder`.
    EXPECT_EQ(selectedLayoutWindowName(rt.runtime, holder), "");
}

TEST_F(LayoutZone, StaleOverrideShowsProfileValuesUntilTheFirstChangeReplacesIt) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    w.band_gap = 7;
    KivaUiWindowLayoutOverride stale;
    // This hash does not match the window's present design, so neither the gap of 40 nor the side
    // 11 may be used.
    stale.design_hash = "0123456789abcdef";
    stale.has_band_gap = true;
    stale.band_gap = 40;
    stale.has_band = true;
    stale.band = 11;
    rt.runtime.layoutOverrides["bar"] = stale;
    EXPECT_EQ(layoutPanelFieldValue(rt.runtime, w, layout_field_gap), 7.f);
    EXPECT_EQ(layoutPanelSide(rt.runtime, w), 14);
    click(layoutStepperPlusBox(geometry(&w), 2));
    const auto& o = rt.runtime.layoutOverrides.at("bar");
    EXPECT_EQ(o.design_hash, windowDesignHash(w));
    // The step starts from the profile's 7 that the panel showed, not from the stale 40.
    EXPECT_FLOAT_EQ(o.band_gap, 8.f);
    // The old entry is replaced as a whole; if it were merely updated, its side 11 would come into
    // force with the new hash.
    EXPECT_FALSE(o.has_band);
}

TEST_F(LayoutZone, ToggleFlipsStretchAndSaves) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    w.autoresize = true;
    const auto g = geometry(&w);
    // The toggle has a width of its own, so the click aims at the centre of that part of the
    // control box.
    click(
        sf::FloatRect(layoutControlBox(g, 3).left, layoutControlBox(g, 3).top, g.toggleWidth, g.metrics.controlHeight));
    EXPECT_FALSE(layoutPanelStretch(rt.runtime, w));
    EXPECT_EQ(rt.saves(), 1);
    // The flag is needed because the new value is false, which alone would look the same as not
    // set.
    EXPECT_TRUE(rt.readBack().windows.at("bar").has_autoresize);
}

TEST_F(LayoutZone, WheelScrollsTheRows) {
    KivaUiWindowDefinition& w = rt.addDocked("bar", 14);
    // Six rows of 26 need 156, so a height of 100 leaves something to scroll.
    rect = {0, 0, 400, 100};
    EXPECT_TRUE(scrollInterfaceLayoutZone(rt.runtime, zone, rect, -1));
    // One notch down moves by one row, 26.
    EXPECT_FLOAT_EQ(panel().verticalScroll.offset, 26.f);
    // The first row normally starts 8 below the top of the zone.
    EXPECT_FLOAT_EQ(layoutRowTop(geometry(&w), 0), 8.f - 26.f);
    // Five notches up go far beyond the start and stop at 0, yet this counts as handled because
    // the rows moved. The next one finds them at the top and returns false.
    EXPECT_TRUE(scrollInterfaceLayoutZone(rt.runtime, zone, rect, 5));
    EXPECT_FALSE(scrollInterfaceLayoutZone(rt.runtime, zone, rect, 1));
}

TEST(LayoutFieldText, ValuesOfTypedText) {
    // A half is rounded up here; rounding to the even neighbour would give 12.
    EXPECT_EQ(wholeNumberText(12.5f), "13");
    // NaN has no whole number, and converting it to an integer is undefined in C++, so it needs a
    // fixed text.
    EXPECT_EQ(wholeNumberText(std::numeric_limits<float>::quiet_NaN()), "0");
}

}  // namespace
