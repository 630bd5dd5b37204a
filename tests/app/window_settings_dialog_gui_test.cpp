// The window settings dialog in the running client: its frame on screen, the
// main tab driven by presses and keys and saved to the profile file, the
// drags, and the events it leaves to the rest of the interface editor.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "tools/ui_editor/dialogs/default_hotkey_capture.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/inspector/picker_results.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "tools/ui_editor/zone_list_ops.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"
#include "tools/ui_editor/depend_strip.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/editor_preview_states.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/graphic_line.hpp"
#include "widgets/list_box.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

#include "app_script.hpp"
#include "window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using WindowSettingsDialogTest = DemoRootAppTest;

// The main tab's row geometry as drawn (rows from the top, not scrolled).
struct MainRows {
    // The column's corner is left and top, its full width is width, and field is the x where the
    // value boxes begin after the labels. Rows are 26 px apart and start 4 px below top; the
    // points aim 11 px down, the middle of a 22 px box. Row 5 is thus hit at top + 4 + 130 + 11 =
    // top + 145.
    float left, field, top, width;
    sf::Vector2f box(int row, float dx = 30.f) const { return {field + dx, top + 4.f + 26.f * row + 11.f}; }
    sf::Vector2f toggle(int row) const { return {field + 30.f, top + 4.f + 26.f * row + 11.f}; }
};

// Asks the dialog's own layout functions, so the current splitter widths are taken into account; a
// result kept across a splitter drag would be stale. The scroll offset is not included, and
// callers that scroll have to subtract it themselves.
MainRows mainRows(KivaApplication& app) {
    const KivaSettingsColumns c = layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
    const sf::FloatRect col = leftColumnsRect(c);
    return {col.left, col.left + mainTabLabelWidth(), col.top, col.width};
}

// What a step reads from the screenshot was set up by the step before it: the selection first,
// then the clean frame, then the dirty one. Colours are compared with a tolerance, at points near
// the edges of a control where its caption does not reach.
TEST_F(WindowSettingsDialogTest, FrameTabsBottomBarAndSelectionShowOnScreen) {
    // Set by the last step and checked after the run. A script that ends before its last step, or
    // leaves that step early, therefore fails instead of passing with its checks skipped.
    bool done = false;
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_frame", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            selectSingleZone(app.uiEditor.settingsEditor, 0);
            return true;
        },
        [&](KivaApplication& app) {
            const sf::FloatRect d = dialogOf(app);
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "window_settings_frame.png");
            // getPixel takes unsigned coordinates and does not check them against the image size,
            // so the points have to lie on the screen; the casts cut off the fraction.
            const auto at = [&](float x, float y) {
                return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            };
            // The title's light text somewhere in its line.
            bool title = false;
            // Where a glyph's strokes fall depends on the font, so no fixed pixel can be tested.
            // One light pixel within this area of 108 by 18 px is enough, and both loops stop at
            // it.
            for (float x = d.left + 12.f; x < d.left + 120.f && !title; ++x)
                for (float y = d.top + 10.f; y < d.top + 28.f && !title; ++y)
                    title = near(at(x, y), {230, 225, 210}, 30);
            EXPECT_TRUE(title);
            EXPECT_TRUE(near(at(d.left + 12.f + 117.f, d.top + 34.f + 22.f), {80, 100, 130})) << "active tab";
            // The zones tab starts 136 px into the dialog. Its outline is read at 168 px from
            // there and its fill three pixels further in, at 165, so the two checks tell the
            // border from the background of the same edge.
            EXPECT_TRUE(near(at(d.left + 136.f + 165.f, d.top + 34.f + 22.f), {48, 54, 68})) << "zones tab";
            EXPECT_TRUE(near(at(d.left + 136.f + 168.f, d.top + 34.f + 13.f), {150, 160, 180})) << "tab outline";
            // Buttons are taken by position in the layout: 4 is Save, 5 is Revert and 6 closes the
            // dialog. A change in the order of the bar breaks the tests that press by these
            // numbers.
            const KivaBottomBarLayout bar = layoutBottomBar(d, app.defaultFont);
            for (const sf::FloatRect& r : bar.rects) {
                EXPECT_EQ(r.top, d.top + d.height - 40.f);
                EXPECT_EQ(r.height, 30.f);
            }
            const sf::FloatRect save = bar.rects[4], revert = bar.rects[5];
            EXPECT_TRUE(near(at(save.left + save.width - 3.f, save.top + 26.f), {42, 48, 52})) << "clean Save";
            EXPECT_TRUE(near(at(revert.left + revert.width - 3.f, revert.top + 26.f), {48, 42, 42})) << "clean Revert";
            // The selected zone's outline, one pixel outside its rectangle.
            const sf::Vector2f o = settingsPreviewArea(e, d).origin;
            const KivaUiZoneDefinition& z = e.workingWindow.zones[0];
            EXPECT_TRUE(near(at(o.x + z.x - 1.f, o.y + z.y + z.h / 2.f), {130, 170, 220})) << "selection outline";
            // The widths of the bar come from the Russian texts in either language.
            const int language = getUiLanguage();
            // The language is a global setting, so it is switched for one layout call and put back
            // at once; the frames drawn later and the other tests keep the language they started
            // with.
            setUiLanguage(1);
            const KivaBottomBarLayout english = layoutBottomBar(d, app.defaultFont);
            setUiLanguage(language);
            for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(english.rects[i], bar.rects[i]) << i;
            // Any difference between the working window and the stored one makes the editor dirty.
            // Flipping a flag that is not visible in the frame leaves the button colours as the
            // thing to look for in the next step.
            e.workingWindow.chat_access = !e.workingWindow.chat_access;
            return true;
        },
        [&](KivaApplication& app) {
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            const sf::Image shot = screenshot(app, "window_settings_dirty.png");
            const sf::FloatRect save = bar.rects[4], revert = bar.rects[5];
            EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(save.left + save.width - 3.f),
                                           static_cast<unsigned>(save.top + 26.f)),
                             {60, 100, 70}));
            EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(revert.left + revert.width - 3.f),
                                           static_cast<unsigned>(revert.top + 26.f)),
                             {90, 60, 60}));
            // Revert copies the stored state back, so the flipped flag is gone and the editor is
            // clean again without anything having been saved.
            press(app, {revert.left + 4.f, revert.top + 4.f});
            EXPECT_FALSE(isDirty(app.uiEditor.settingsEditor));
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, MainTabPressesAndKeysAreSavedToTheProfile) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_main", KivaUiWindowType::user_window);
    // No colour together with full opacity is the state in which switching transparency on has to
    // supply both values.
    window.bg_color = {};
    window.opacity = 255;
    // The row numbers used below count the band rows in. Without that block the rows after it
    // would move up, and the presses would land on other controls.
    window.interface_default = true;
    // Sides are restricted and top is the one side allowed, which is the state where switching top
    // off would leave no side at all.
    window.band_allow_set = true;
    window.band_allow_top = true;
    // The spec is turned into text by the formatter, so the test does not depend on the written
    // form. Its crop of 64 px at 200 % is where the fitted width of 128 at the end comes from.
    KivaGraphicSpec spec;
    spec.path = "probe.png";
    spec.cropW = 64;
    spec.cropH = 32;
    spec.scale = 200;
    window.graphic = formatGraphicSpec(spec);
    std::vector<AppStep> steps = {
        openOn(window), [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const MainRows rows = mainRows(app);
            // Thirty-seven rows of 26 px make 962 px. If a row is added or removed this fails
            // first and points to the row numbers below, which then have to move as well.
            EXPECT_EQ(mainTabContentHeight(e.workingWindow), 26.f * 37);
            // Transparency on a window without colour: the colour and 170.
            press(app, {rows.field + 28.f + 11.f, rows.top + 4.f + 26.f * 5 + 11.f});
            EXPECT_TRUE(e.workingWindow.transparent);
            EXPECT_TRUE(colorEquals(e.workingWindow.bg_color, makeUiColor(32, 36, 48)));
            EXPECT_EQ(e.workingWindow.opacity, 170);
            // Only the top side is allowed: pressing it changes nothing, left turns on.
            press(app, rows.toggle(23));
            EXPECT_TRUE(e.workingWindow.band_allow_top);
            // Once left is on, top is no longer the last side. Both are expected in the saved
            // file, while right and bottom stay off.
            press(app, rows.toggle(22));
            EXPECT_TRUE(e.workingWindow.band_allow_left);
            // hotkey_policy cycles on presses (row 32 with the band block).
            const float policyRow = 32;
            // Ten rows are scrolled away, so row 32 is drawn where row 22 was: 4 + 832 - 260 + 11
            // = 587 px below the top of the column. The MainRows points know nothing of the
            // offset, hence the 260 subtracted by hand.
            e.mainRowsScroll.offset = 26.f * 10;
            const sf::Vector2f policy{rows.field + 30.f, rows.top + 4.f + 26.f * policyRow - 260.f + 11.f};
            std::vector<KivaUiHotkeyPolicy> seen;
            // Three presses go once round the cycle and end on none, which is also the value
            // looked for in the saved file.
            for (int i = 0; i < 3; ++i) {
                press(app, policy);
                seen.push_back(e.workingWindow.hotkey_policy);
            }
            EXPECT_EQ(seen,
                      (std::vector<KivaUiHotkeyPolicy>{KivaUiHotkeyPolicy::forbidden, KivaUiHotkeyPolicy::default_key,
                                                       KivaUiHotkeyPolicy::none}));
            // default_hotkey opens the capture; F7 and OK store it. Another window on F7 is listed.
            KivaUiWindowDefinition* other = nullptr;
            // Takes the first window that is neither archived nor the probe itself. The pointer
            // refers into the profile's vector, so it may be used only as long as no window is
            // added or removed.
            for (auto& w : app.runtime.profile.windows)
                if (!other && !w.archived && w.system_name != "probe_main") other = &w;
            EXPECT_NE(other, nullptr);
            // An EXPECT does not stop the step, and ASSERT cannot be used in a lambda that returns
            // bool. This return keeps the null pointer from being used, and done stays false, so
            // the test still fails.
            if (!other) return true;
            other->default_hotkey = "F7";
            // One row below hotkey_policy under the same scroll offset, so the point is that of
            // the previous presses moved down by 26 px.
            press(app, {policy.x, policy.y + 26.f});
            EXPECT_TRUE(e.hotkeyCaptureOpen);
            pressKey(app, sf::Keyboard::F7);
            EXPECT_EQ(e.hotkeyCapture.conflicts.size(), 1u);
            const sf::FloatRect d = dialogOf(app);
            // The prompt is laid out in the dialog without the 48 px of its bottom bar, but in at
            // least 120 px of height. The same rectangle has to be passed here, or the OK button
            // would be looked for in the wrong place.
            const KivaHotkeyPromptLayout prompt =
                hotkeyPromptLayout({d.left, d.top, d.width, std::max(d.height - 48.f, 120.f)});
            press(app, {prompt.ok.left + 4.f, prompt.ok.top + 4.f});
            EXPECT_FALSE(e.hotkeyCaptureOpen);
            EXPECT_EQ(e.workingWindow.default_hotkey, "F7");
            // Still one, although the edited window now holds F7 too: a window is not listed as a
            // conflict with itself.
            EXPECT_EQ(windowHotkeyConflicts(e, "F7").size(), 1u);
            // A key the game's controls hold is listed as well (Alt+N shows player names).
            EXPECT_FALSE(windowHotkeyConflicts(e, "Alt+N").empty());
            // Takes F7 off the other window again, so that the probe alone holds the key when the
            // profile is saved.
            other->default_hotkey.clear();
            // Back to the top, because rows.box() gives the points of unscrolled rows.
            e.mainRowsScroll.offset = 0.f;
            // Tab commits fixed_x; a right press elsewhere commits fixed_y.
            press(app, rows.box(17));
            EXPECT_EQ(e.activeFieldId, 5);
            // The press may put the caret anywhere in the number, so End comes first. Four
            // BackSpaces then clear up to four characters, and those left over on an empty field
            // change nothing. Without this, 37 would be mixed with the old digits.
            pressKey(app, sf::Keyboard::End);
            for (int i = 0; i < 4; ++i) pressKey(app, sf::Keyboard::BackSpace);
            typeText(app, "37");
            pressKey(app, sf::Keyboard::Tab);
            // Zero means that no field is being edited. Tab has to end the edit as well as store
            // the number, or the next press would still find fixed_x open.
            EXPECT_EQ(e.activeFieldId, 0);
            EXPECT_EQ(e.workingWindow.fixed_x, 37.f);
            press(app, rows.box(18));
            pressKey(app, sf::Keyboard::End);
            for (int i = 0; i < 4; ++i) pressKey(app, sf::Keyboard::BackSpace);
            typeText(app, "12");
            press(app, {rows.left + 20.f, rows.top + 4.f + 26.f * 19 + 11.f}, true, sf::Mouse::Right);
            EXPECT_EQ(e.activeFieldId, 0);
            EXPECT_EQ(e.workingWindow.fixed_y, 12.f);
            // Fit width: a 64 x 32 crop at 200 % gives 128.
            const float widthRow = rows.top + previewPanelRect(dialogOf(app)).height - 56.f;
            // The fit control is placed from the height of the panel and not by rows of 26 px, so
            // the scroll offset plays no part in this point.
            press(app, {rows.field + 11.f, widthRow + 11.f});
            EXPECT_EQ(e.workingWindow.width, 128.f);
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            // A refused save leaves the editor dirty, and the status message printed on failure
            // gives the reason.
            EXPECT_FALSE(isDirty(e)) << app.uiEditor.statusMessage;
            // Read afresh from disk, so the checks below see what was written and not the state in
            // memory. It is declared here so that the window found in it stays alive as long as
            // the pointer is used.
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_main", profile);
            EXPECT_NE(saved, nullptr);
            if (saved) {
                EXPECT_TRUE(saved->transparent);
                EXPECT_EQ(saved->opacity, 170);
                EXPECT_TRUE(colorEquals(saved->bg_color, makeUiColor(32, 36, 48)));
                EXPECT_TRUE(saved->band_allow_left && saved->band_allow_top);
                // The sides that were never pressed have to come back as off, so the file does not
                // widen the set that was chosen.
                EXPECT_FALSE(saved->band_allow_right || saved->band_allow_bottom);
                EXPECT_EQ(saved->hotkey_policy, KivaUiHotkeyPolicy::none);
                EXPECT_EQ(saved->fixed_x, 37.f);
                EXPECT_EQ(saved->fixed_y, 12.f);
                EXPECT_EQ(saved->width, 128.f);
                EXPECT_EQ(saved->default_hotkey, "F7");
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, LockedAndOpaqueRowsTakeNoEditing) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_locked", KivaUiWindowType::user_window);
    // The lock is set in the definition and, after opening, in the editor's own flag too, so the
    // refusal is tested whether or not opening carries the one over to the other.
    window.system_locked = true;
    std::vector<AppStep> steps = {
        openOn(window), [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            e.isSystemLocked = true;
            const MainRows rows = mainRows(app);
            press(app, rows.box(0));  // system_name
            EXPECT_EQ(e.activeFieldId, 0);
            press(app, {rows.field + 92.f + 10.f, rows.top + 4.f + 26.f * 5 + 11.f});  // opacity, transparent off
            EXPECT_EQ(e.activeFieldId, 0);
            // A press that goes through, on the same geometry. Without it the two refusals above
            // would also pass if the points missed the rows altogether.
            press(app, rows.box(1));  // display_name still edits
            EXPECT_EQ(e.activeFieldId, 2);
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// Drags are made of separate presses, moves and releases, with the editor's state looked at in
// between. The order matters: the arrow keys are first tried on the window tab, where they must do
// nothing, and then on the zones tab.
TEST_F(WindowSettingsDialogTest, SplitterFrameResizeAndArrowKeys) {
    bool done = false;
    std::vector<AppStep> steps = {openOn(probeWindow("probe_drag", KivaUiWindowType::user_window)),
                                  [&](KivaApplication& app) {
                                      KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                                      const sf::FloatRect d = dialogOf(app);
                                      const sf::FloatRect page = previewPanelRect(d);
                                      // Escape restores a splitter's width.
                                      const float line = page.left + layoutSettingsColumns(e, page).mainColumnWidth;
                                      // The false leaves the button down, so the drag is still
                                      // going on when the pointer moves. The point is two pixels
                                      // right of the line and the move goes to 42, which gives a
                                      // distance of 40.
                                      press(app, {line + 2.f, page.top + 300.f}, false);
                                      EXPECT_EQ(e.splitterDrag, 1);
                                      // Read after the press, so the 40 px are measured from the
                                      // width the drag itself started with and not from the
                                      // laid-out one.
                                      const float start = e.mainColumnWidth;
                                      moveTo(app, line + 42.f, page.top + 300.f);
                                      EXPECT_EQ(e.mainColumnWidth, start + 40.f);
                                      // While a splitter is held, Escape belongs to the drag: it
                                      // puts the width back and goes no further, which is why the
                                      // dialog has to be still open afterwards.
                                      pressKey(app, sf::Keyboard::Escape);
                                      EXPECT_EQ(e.splitterDrag, 0);
                                      EXPECT_EQ(e.mainColumnWidth, start);
                                      EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
                                      // The frame's right handle widens the window, rounded at release.
                                      const sf::Vector2f o = settingsPreviewArea(e, d).origin;
                                      // The probe is 300 px wide, so its right edge lies 300 px
                                      // from the origin of the preview. Moving 30 px further out
                                      // has to give a width of exactly 330.
                                      press(app, {o.x + 300.f, o.y + 100.f}, false);
                                      EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::window);
                                      moveTo(app, o.x + 330.f, o.y + 100.f);
                                      releaseAt(app, static_cast<int>(o.x + 330.f), static_cast<int>(o.y + 100.f));
                                      EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::none);
                                      EXPECT_EQ(e.workingWindow.width, 330.f);
                                      // The arrow keys nudge only on the zones tab without an active field.
                                      selectSingleZone(e, 0);
                                      // Remembered before any key is pressed. The first Right
                                      // comes on the window tab and must leave x as it is, even
                                      // though a zone is selected.
                                      const float x = e.workingWindow.zones[0].x;
                                      pressKey(app, sf::Keyboard::Right);
                                      EXPECT_EQ(e.workingWindow.zones[0].x, x);
                                      // The arrow keys act on the selected zone only after this
                                      // change of tab; the selection made before it has to survive
                                      // the change.
                                      press(app, {d.left + 136.f + 80.f, d.top + 34.f + 13.f});
                                      EXPECT_EQ(e.activeTab, KivaSettingsTab::zones);
                                      pressKey(app, sf::Keyboard::Right);
                                      pressKey(app, sf::Keyboard::Down);
                                      EXPECT_EQ(e.workingWindow.zones[0].x, x + 1.f);
                                      // The first zone begins at y 40, so a single Down gives 41;
                                      // one key press is one pixel.
                                      EXPECT_EQ(e.workingWindow.zones[0].y, 41.f);
                                      done = true;
                                      return true;
                                  }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The drag handlers are called directly with events made by hand, so positions far outside the
// screen and an index that fits no zone can be tried without a real pointer.
TEST_F(WindowSettingsDialogTest, BadDragsAndEventsOutsideTheDialog) {
    bool done = false;
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_bad", KivaUiWindowType::user_window)), [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::FloatRect d = dialogOf(app);
            // A copy of the zones before the bad drags, to show afterwards that neither their
            // number nor the first position has changed.
            const std::vector<KivaUiZoneDefinition> before = e.workingWindow.zones;
            KivaInputEvent move;
            move.kind = KivaInputKind::MouseMoved;
            move.x = 900;
            move.y = 500;
            // A frame resize and a zone move whose zone went away act on no zone.
            e.previewResizeMode = KivaPreviewResize::zone;
            e.resizeHandle = 2;
            // The probe has two zones, so index 7 lies past the end. The handlers have to compare
            // it with the current list before using it, because a zone can disappear while its
            // drag is still recorded.
            e.dragZoneIndex = 7;
            EXPECT_FALSE(handleFrameResizeDrag(e, move, {900, 500}, d));
            e.previewResizeMode = KivaPreviewResize::none;
            e.activeTab = KivaSettingsTab::zones;
            // The stale index 7 is still in place, so the move drag meets the same condition as
            // the resize did, this time on the zones tab.
            e.zoneMoveActive = true;
            EXPECT_FALSE(handleZoneMoveDrag(e, move, {900, 500}, d));
            // Leaves no half-finished drag behind; the ones that follow start from a clean state.
            e.zoneMoveActive = false;
            EXPECT_EQ(e.workingWindow.zones.size(), before.size());
            EXPECT_EQ(e.workingWindow.zones[0].x, before[0].x);
            // A zone resized far out stays inside the window and at least 4 x 4.
            const sf::Vector2f o = settingsPreviewArea(e, d).origin;
            // The last two arguments are the zone's index and the handle. The window drag further
            // down passes -1 as the index, since it concerns no zone.
            beginPreviewDrag(e, KivaPreviewResize::zone, {o.x + 180.f, o.y + 50.f}, o, 0, 2);
            move.x = 5000;
            // The pointer first goes far out on one side and then far out on the other within the
            // same drag, so the zone is pushed against its upper limit and then against its lower
            // one before the button is released.
            handleFrameResizeDrag(e, move, {5000, 500}, d);
            move.x = -5000;
            handleFrameResizeDrag(e, move, {-5000, 500}, d);
            KivaInputEvent release;
            release.kind = KivaInputKind::MouseButtonReleased;
            release.button = 0;
            // The limits are checked after the release, so they also cover what the end of the
            // drag does to the size.
            handleFrameResizeDrag(e, release, {-5000, 500}, d);
            const KivaUiZoneDefinition& z = e.workingWindow.zones[0];
            EXPECT_GE(z.w, 4.f);
            EXPECT_LE(z.x + z.w, e.workingWindow.width);
            // The window never below 20 x 20.
            beginPreviewDrag(e, KivaPreviewResize::window, {o.x + 300.f, o.y + 200.f}, o, -1, 8);
            move.x = -5000;
            move.y = -5000;
            handleFrameResizeDrag(e, move, {-5000, -5000}, d);
            handleFrameResizeDrag(e, release, {-5000, -5000}, d);
            // Exactly 20 and not just at least 20: a pointer 5000 px off on both axes has to end
            // on the limit itself, in width and in height alike.
            EXPECT_EQ(e.workingWindow.width, 20.f);
            EXPECT_EQ(e.workingWindow.height, 20.f);
            e.activeTab = KivaSettingsTab::window;
            // Presses and moves outside the dialog are left to the editor.
            KivaInputEvent outside;
            outside.kind = KivaInputKind::MouseButtonPressed;
            outside.button = 0;
            // Twenty pixels right of the dialog's edge. False from the handler means that the
            // event was not taken and goes on to the rest of the editor.
            outside.x = static_cast<int>(d.left + d.width + 20.f);
            outside.y = 300;
            EXPECT_FALSE(handleWindowSettingsEvent(e, outside, d, app.defaultFont, kScreen, app.window.get()));
            outside.kind = KivaInputKind::MouseMoved;
            EXPECT_FALSE(handleWindowSettingsEvent(e, outside, d, app.defaultFont, kScreen, app.window.get()));
            // Copied after the kind was changed to MouseMoved, so this is a move inside the
            // dialog. The handler takes it even though no drag is going on, which keeps it from
            // the windows behind.
            KivaInputEvent inside = outside;
            inside.x = static_cast<int>(d.left + 40.f);
            EXPECT_TRUE(handleWindowSettingsEvent(e, inside, d, app.defaultFont, kScreen, app.window.get()));
            // Escape with nothing open reaches the editor, which closes the dialog.
            moveTo(app, d.left + 40.f, 300.f);
            // Throws away the 20 x 20 size left by the drags, so that Escape meets an editor
            // without unsaved changes.
            revertEditedWindow(e);
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The widget clock is replaced by a number that the steps move forward, so the delay is tested
// without waiting and does not depend on how fast the machine draws.
TEST_F(WindowSettingsDialogTest, HoverHintShowsAfterItsDelayOnTheWidgetClock) {
    bool done = false;
    std::int64_t now = 1'000'000'000;
    // The source refers to the local variable now, so it has to be taken out again before this
    // test returns; a clock read after that would touch a variable that no longer exists.
    setWidgetClockSource([&] { return now; });
    sf::Vector2i pointer;
    sf::Image before;
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_hint", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            const sf::FloatRect close = layoutBottomBar(dialogOf(app), app.defaultFont).rects[6];
            pointer = {static_cast<int>(close.left + 10.f), static_cast<int>(close.top + 10.f)};
            // Moves the real pointer, relative to the window. The dialog sees the hover when it
            // handles the next frame, and so the result is looked at in the following step.
            sf::Mouse::setPosition(pointer, *app.window);
            return true;
        },
        [&](KivaApplication& app) {
            // The text is already known as soon as the pointer rests on the button; the delay
            // holds back the drawing of the box, which is why the picture taken here can serve as
            // the one without it.
            EXPECT_FALSE(app.uiEditor.settingsEditor.hoverHintText.empty());
            before = screenshot(app, "window_settings_hint_before.png");
            // The clock counts nanoseconds, so this adds 299 ms, just short of the delay. The next
            // step adds 2 ms more, which makes 301 and is past 300.
            now += 299'000'000;
            return true;
        },
        [&](KivaApplication& app) {
            now += 2'000'000;
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image after = screenshot(app, "window_settings_hint_after.png");
            int changed = 0;
            // The area around the pointer is cut to the screen of 1600 x 900, because getPixel
            // does not check its coordinates and the close button lies near the lower edge.
            for (int y = std::max(pointer.y - 120, 0); y < std::min(pointer.y + 120, 900); ++y)
                for (int x = std::max(pointer.x - 400, 0); x < std::min(pointer.x + 400, 1600); ++x)
                    if (!near(before.getPixel(x, y), after.getPixel(x, y), 10)) ++changed;
            // Counts changed pixels instead of looking for the box in one place, since its
            // position and size follow from its text. The margin of 200 keeps small differences
            // between two frames from passing for a tooltip.
            EXPECT_GT(changed, 200) << "the tooltip box after 300 ms";
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    // An empty source gives the widgets their usual clock back.
    setWidgetClockSource({});
    EXPECT_TRUE(done);
}

// The light text pixels inside a rectangle of a screenshot.
int textPixels(const sf::Image& shot, const sf::FloatRect& r) {
    int count = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            // All three channels have to be above 100. Dark fills such as (36, 40, 52) and
            // strongly coloured ones such as (30, 40, 210) are left out, and light grey or cream
            // letters are counted.
            if (c.r > 100 && c.g > 100 && c.b > 100) ++count;
        }
    return count;
}

// A main-tab row's value box as drawn at the current scroll offset.
sf::FloatRect rowBox(KivaApplication& app, int row) {
    const MainRows rows = mainRows(app);
    const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    // The box takes what the labels leave of the column, less 8 px, and never gets narrower than
    // 72 px.
    const float fieldW = std::max(rows.width - mainTabLabelWidth() - 8.f, 72.f);
    // Unlike the MainRows points this one subtracts the scroll offset, so it fits at any scroll
    // position as long as it is asked for after the offset was set.
    return {rows.field, rows.top + 4.f + 26.f * static_cast<float>(row) - e.mainRowsScroll.offset, fieldW, 22.f};
}

TEST_F(WindowSettingsDialogTest, PreviewTableFiltersTakeTheKeysUntilAFieldIsTyped) {
    bool done = false;
    std::vector<AppStep> steps = {openOn(probeWindow("probe_filters", KivaUiWindowType::user_window)),
                                  [&](KivaApplication& app) {
                                      KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                                      KivaUiListScrollStateMap& states = editorPreviewTableStates(app.runtime);
                                      // The key is made of "editor", the window and the zone.
                                      // b_single is entered first although a_columns sorts before
                                      // it, so the checks below tell the order of the keys from
                                      // the order of insertion.
                                      KivaUiListZoneScrollState& single = states["editor:probe_filters:b_single"];
                                      KivaUiListZoneScrollState& column = states["editor:probe_filters:a_columns"];
                                      single.previewFilterOpen = column.previewFilterOpen = true;
                                      // Two column fields with column 1 active: the typed text has
                                      // to reach the second column's field and leave the table's
                                      // common filter field empty.
                                      column.columnFilterFields.assign(2, initTextField());
                                      column.activeFilterColumn = 1;
                                      // The first open filter in key order owns text and keys, taken even when unused.
                                      typeText(app, "ab");
                                      // Left puts the caret between a and b, so the x typed next
                                      // gives "axb". That shows the caret keys reaching the filter
                                      // along with the text.
                                      pressKey(app, sf::Keyboard::Left);
                                      typeText(app, "x");
                                      EXPECT_EQ(column.columnFilterFields[1].text, "axb");
                                      EXPECT_EQ(column.filterField.text, "");
                                      EXPECT_EQ(single.filterField.text, "");
                                      // The first zone is still at y 40, so a key for which the
                                      // filter has no use was not passed on to move it.
                                      pressKey(app, sf::Keyboard::Up);
                                      EXPECT_EQ(e.workingWindow.zones[0].y, 40.f);
                                      // Escape closes that filter only; the dialog stays.
                                      pressKey(app, sf::Keyboard::Escape);
                                      EXPECT_FALSE(column.previewFilterOpen);
                                      EXPECT_TRUE(single.previewFilterOpen);
                                      EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
                                      // With the first filter closed, the remaining open one
                                      // becomes the owner of the keys without being pressed.
                                      typeText(app, "q");
                                      EXPECT_EQ(single.filterField.text, "q");
                                      // Typing into an editor field closes every filter.
                                      const MainRows rows = mainRows(app);
                                      press(app, rows.box(1));
                                      EXPECT_EQ(e.activeFieldId, 2);
                                      typeText(app, "Z");
                                      EXPECT_FALSE(single.previewFilterOpen);
                                      // Closing a filter hides it but keeps its text, and the Z
                                      // went to the editor field alone.
                                      EXPECT_EQ(single.filterField.text, "q");
                                      EXPECT_NE(e.fieldEditor.text.find('Z'), std::string::npos);
                                      done = true;
                                      return true;
                                  }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, AnEditedTabPageShowsTheOwnersGraphicBehindIt) {
    bool done = false;
    // The owner's graphic: red on its left half, blue on its right half.
    sf::Image art;
    // The picture is 300 x 200, the size of the probe window, so a position in the window is the
    // same position in the picture. The colours change at x 150.
    art.create(300, 200, sf::Color(200, 30, 30));
    for (unsigned y = 0; y < 200; ++y)
        for (unsigned x = 150; x < 300; ++x) art.setPixel(x, y, sf::Color(30, 40, 210));
    KivaUiWindowDefinition owner = probeWindow("probe_owner", KivaUiWindowType::user_window);
    owner.bg_color = {};
    owner.graphic = "probe_owner_art.png";
    KivaUiZoneDefinition host = probeZone("probe_tabs", 40, KivaUiZoneKind::tabs);
    // The tab host starts at 160, past the change of colour at 150, and ends at 290. A page drawn
    // inside it therefore has blue behind it, while the window's own corner has red.
    host.x = 160;
    host.w = 130;
    host.h = 150;
    KivaUiTabPage page;
    page.inline_page = true;
    page.title.ru = page.title.en = "A";
    host.tab_pages.push_back(page);
    // The host replaces the probe's zones and so has index 0, the number the page editing state
    // refers to below.
    owner.zones = {host};
    std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            // The picture has to be in the data directory before the window that names it is
            // opened, so it is written in a step of its own.
            std::filesystem::create_directories(app.dataRoot / "tga" / "menuimg");
            EXPECT_TRUE(art.saveToFile((app.dataRoot / "tga" / "menuimg" / "probe_owner_art.png").string()));
            return true;
        },
        openOn(owner),
        [&](KivaApplication& app) {
            // The page is open in place of the window, as the zones tab leaves it.
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The whole window is kept first and the working one emptied afterwards. The other way
            // round the saved copy would have lost the tab host, and with it the place where the
            // page lies on the owner.
            e.tabPageSavedWindow = e.workingWindow;
            e.tabPageEditing = true;
            e.tabPageHostZone = 0;
            e.tabPagePage = 0;
            e.workingWindow.zones.clear();
            // A page of 120 x 100: points up to 110 and 90 lie on it, and a point at x 130 is
            // already outside.
            e.workingWindow.width = 120;
            e.workingWindow.height = 100;
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "window_settings_tab_page_owner.png");
            const sf::Vector2f o = settingsPreviewArea(e, dialogOf(app)).origin;
            const auto at = [&](float x, float y) {
                return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            };
            // The page lies over the owner's right half: blue, not the red at the owner's origin.
            EXPECT_TRUE(near(at(o.x + 6.f, o.y + 50.f), {30, 40, 210}, 12));
            EXPECT_TRUE(near(at(o.x + 110.f, o.y + 90.f), {30, 40, 210}, 12));
            // Past the page the graphic is cut.
            EXPECT_FALSE(near(at(o.x + 130.f, o.y + 50.f), {30, 40, 210}, 40));
            // Changes the host in the saved owner while the page stays open, so the next picture
            // shows what happens when the recorded index leads to a zone without pages.
            e.tabPageSavedWindow.zones[0].kind = KivaUiZoneKind::label;
            return true;
        },
        [&](KivaApplication& app) {
            // With a host that is no longer a tab host the page's own (the owner's copied) graphic shows.
            const sf::Image shot = screenshot(app, "window_settings_tab_page_own.png");
            const sf::Vector2f o = settingsPreviewArea(app.uiEditor.settingsEditor, dialogOf(app)).origin;
            // The same point as before, now red: without a host there is no offset of 160, the
            // graphic starts at the page's own corner, and the page's 120 px stay within the red
            // half that ends at 150.
            EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(o.x + 6.f), static_cast<unsigned>(o.y + 50.f)),
                             {200, 30, 30}, 12));
            // The page state was set by hand and is ended by hand before the revert, so that the
            // revert deals with the window and not with a page.
            app.uiEditor.settingsEditor.tabPageEditing = false;
            revertEditedWindow(app.uiEditor.settingsEditor);
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, ItemViewerShowsItsItemNameAndItsItemKeyZones) {
    bool done = false;
    int itemId = 0;
    KivaUiWindowDefinition window = probeWindow("probe_viewer", KivaUiWindowType::item_viewer);
    KivaUiZoneDefinition keyed = probeZone("probe_keyed", 120, KivaUiZoneKind::text_line);
    keyed.x = 200;
    keyed.w = 60;
    keyed.h = 40;
    // The zone shows the player's hit points but depends on a key of the item. Whether any digits
    // appear therefore tells whether the item was found to hold that key.
    keyed.entity_id = "PlayerStats.Hp";
    keyed.depend_of_entity = "ItemInstance.StdIdx";
    KivaUiZoneDefinition focus = probeZone("probe_focus", 170, KivaUiZoneKind::text_line);
    focus.editable = true;
    focus.entity_id = "PlayerStats.Hp";
    focus.display_name_texts.ru = focus.display_name_texts.en = "Поле ввода";
    window.zones.push_back(keyed);
    window.zones.push_back(focus);
    window.focus_zone = "probe_label";  // not a zone the window can focus
    // Pixel counts of the first pictures. The later ones are compared with them, because how many
    // pixels a text lights depends on the font and cannot be given as a fixed number.
    int bareId = 0, noneFocus = 0;
    const KivaItemCatalog* catalog = nullptr;
    // The keyed zone shows its value's light digits.
    const auto keyedShown = [](KivaApplication& app, const sf::Image& shot) {
        const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        const sf::Vector2f o = settingsPreviewArea(e, dialogOf(app)).origin;
        // The keyed zone lies at 200, 120 and is 60 x 40. Two pixels are left off on each side,
        // giving 202, 122 and 56 x 36, so that a frame around the zone is not counted as text.
        return textPixels(shot, {o.x + 202.f, o.y + 122.f, 56.f, 36.f}) > 10;
    };
    std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            const KivaItemCatalog* catalog = app.itemCatalog.get();
            // Returning false keeps the script at this step until the map images are ready and the
            // item catalogue exists; the steps after it rely on both.
            if (!app.mapImagesReady || !catalog) return false;
            EXPECT_TRUE(catalog->loaded);
            // Takes the lowest id that has an entry. Zero stands for none found, so the search
            // begins at 1 and ends as soon as itemId is set.
            for (int i = 1; i < kItemCatalogSize && itemId == 0; ++i)
                if (itemCatalogEntryExists(itemCatalogEntry(*catalog, i))) itemId = i;
            EXPECT_GT(itemId, 0);
            // The id is known only now. That is why the next step calls openOn(window) inside its
            // own lambda: written directly in the list, it would have been evaluated before this
            // line ran.
            window.preview_std_id = itemId;
            return true;
        },
        [&](KivaApplication& app) { return openOn(window)(app); },
        [&](KivaApplication& app) {
            // The pointer is put aside and given back later. The catalogue itself is untouched, so
            // the steps in between show the editor without it while the game still has one.
            catalog = app.uiEditor.itemCatalog;
            app.uiEditor.itemCatalog = nullptr;
            return true;
        },
        [&](KivaApplication& app) {
            // Without the game's catalogue: the bare id, and the keyed zone hidden.
            const sf::Image shot = screenshot(app, "window_settings_viewer_bare.png");
            // Counted in row 4, where the item is shown, with the tab unscrolled. The named
            // picture is taken under the same conditions, or the two numbers could not be
            // compared.
            bareId = textPixels(shot, rowBox(app, 4));
            EXPECT_GT(bareId, 0);
            EXPECT_FALSE(keyedShown(app, shot));
            // Five rows up, to bring row 25 with the focus zone into view for the next picture.
            app.uiEditor.settingsEditor.mainRowsScroll.offset = 26.f * 5;
            return true;
        },
        [&](KivaApplication& app) {
            noneFocus = textPixels(screenshot(app, "window_settings_viewer_none.png"), rowBox(app, 25));
            EXPECT_GT(noneFocus, 0);
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The settings editor has a pointer of its own, and this shows that it follows the
            // outer editor's; so giving the catalogue back to the outer one is enough.
            EXPECT_EQ(e.itemCatalog, nullptr);
            app.uiEditor.itemCatalog = catalog;
            // This zone is editable and bound to a value, unlike the label named before, so it is
            // a valid choice and its name can be shown in the row.
            e.workingWindow.focus_zone = "probe_focus";
            return true;
        },
        [&](KivaApplication& app) {
            // Twenty pixels above the count for the row without a choice, a margin that a slightly
            // different drawing of the same short text would not reach.
            EXPECT_GT(textPixels(screenshot(app, "window_settings_viewer_focus.png"), rowBox(app, 25)), noneFocus + 20)
                << "the focus zone's choice text";
            app.uiEditor.settingsEditor.mainRowsScroll.offset = 0.f;
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "window_settings_viewer_named.png");
            EXPECT_GT(textPixels(shot, rowBox(app, 4)), bareId + 20) << "the item's name after the id";
            EXPECT_TRUE(keyedShown(app, shot)) << "the item holds the key";
            // The keyed zone was added after the probe's own two and so has index 2. The item does
            // hold the key, so turning the condition round has to hide the zone.
            app.uiEditor.settingsEditor.workingWindow.zones[2].depend_of_entity_invert = true;
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_FALSE(keyedShown(app, screenshot(app, "window_settings_viewer_inverted.png")));
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The centre of a row of the open drop-down list.
sf::Vector2f dropdownRow(const KivaUiWindowSettingsEditor& e, int row) {
    const sf::FloatRect list = listBoxRect(e.dropdown);
    // List rows are 22 px high, unlike the tab's 26, and begin 2 px below the list's edge. Row 11
    // of an unscrolled list is thus hit at 2 + 242 + 10 = 254 px. The scroll offset is subtracted
    // because a long list may open scrolled to its selected entry.
    return {list.left + 20.f, list.top + 2.f + 22.f * static_cast<float>(row) - e.dropdown.scroll.offset + 10.f};
}

TEST_F(WindowSettingsDialogTest, DropDownsOpenChooseAndStepByKeysAndAreSaved) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_choices", KivaUiWindowType::user_window);
    // Both start values are the opposite of what the choices should leave behind: resizable has to
    // be switched off by the type, and the 0 copies have to be raised by the reopen policy.
    window.resizable = true;
    window.max_copies = 0;
    std::vector<AppStep> steps = {openOn(window), [&](KivaApplication& app) {
                                      KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                                      const MainRows rows = mainRows(app);
                                      // "3. type" opens its list on the stored type; restore_player turns modal on and resizable off.
                                      press(app, rows.box(2));
                                      EXPECT_TRUE(e.dropdown.open);
                                      EXPECT_EQ(e.dropdownOpenType, 1);
                                      // The position of user_window in the list. The list opens on
                                      // the stored value and not on its first entry, so that a
                                      // stray Enter does not change the type.
                                      EXPECT_EQ(e.dropdown.selected, 3);
                                      press(app, dropdownRow(e, 11));
                                      EXPECT_FALSE(e.dropdown.open);
                                      EXPECT_EQ(e.workingWindow.type, KivaUiWindowType::restore_player);
                                      EXPECT_TRUE(e.workingWindow.modal);
                                      EXPECT_FALSE(e.workingWindow.resizable);
                                      // Escape keeps the list's field focused: Down steps the type.
                                      press(app, rows.box(2));
                                      pressKey(app, sf::Keyboard::Escape);
                                      EXPECT_FALSE(e.dropdown.open);
                                      EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
                                      pressKey(app, sf::Keyboard::Down);
                                      // Stepping works without opening the list and goes from
                                      // restore_player to the entry after it. This is the type
                                      // that the saved file has to hold.
                                      EXPECT_EQ(e.workingWindow.type, KivaUiWindowType::steal_bag);
                                      // Reopen: Up from the first choice wraps to copy, which keeps max_copies 0; Down back to toggle raises it.
                                      press(app, rows.box(3));
                                      EXPECT_EQ(e.dropdown.selected, 0);
                                      pressKey(app, sf::Keyboard::Escape);
                                      pressKey(app, sf::Keyboard::Up);
                                      EXPECT_EQ(e.workingWindow.reopen, KivaUiReopenPolicy::copy);
                                      // Zero is kept under copy, since it has a meaning there;
                                      // under toggle the same number is raised to 1.
                                      EXPECT_EQ(e.workingWindow.max_copies, 0);
                                      pressKey(app, sf::Keyboard::Down);
                                      EXPECT_EQ(e.workingWindow.reopen, KivaUiReopenPolicy::toggle);
                                      EXPECT_EQ(e.workingWindow.max_copies, 1);
                                      // A font size of 0 preselects 14, the hint font's 11.
                                      selectSingleZone(e, 1);
                                      // Zero is not in the list of sizes, so the editor has to
                                      // pick an entry to stand on. For a zone that is 14 and not
                                      // simply the first one.
                                      e.workingWindow.zones[1].font_px = 0;
                                      // Opens a list directly by its number, with a made-up
                                      // rectangle as the box it hangs from. The zones tab is not
                                      // showing, so there is no box to press.
                                      editorEnumChoices(e, 10, {rows.field, rows.top + 40.f, 60.f, 22.f});
                                      EXPECT_EQ(e.dropdown.items[static_cast<std::size_t>(e.dropdown.selected)], "14");
                                      pressKey(app, sf::Keyboard::Escape);
                                      // The hint dialog is marked open just for this query. Choice
                                      // 52 then reads the hint being edited and not the selected
                                      // zone, and the flag is taken back before anything else is
                                      // pressed.
                                      e.hintDialogOpen = true;
                                      e.hintWorking.font_px = 0;
                                      int count = 0, index = 0;
                                      EXPECT_TRUE(editorEnumChoiceState(e, 52, count, index));
                                      EXPECT_EQ(index, 1);
                                      e.hintDialogOpen = false;
                                      // A trapezoid strip resets a bottom tab placement to top.
                                      e.workingWindow.zones[1].tab_placement = KivaUiTabPlacement::bottom;
                                      // Style and placement depend on each other. The placement
                                      // was set to bottom first, so the choice of the trapezoid
                                      // has something to correct.
                                      editorEnumChoices(e, 72, {rows.field, rows.top + 40.f, 160.f, 22.f});
                                      press(app, dropdownRow(e, 5));
                                      EXPECT_EQ(e.workingWindow.zones[1].tab_style, KivaUiTabStyle::trapezoid);
                                      EXPECT_EQ(e.workingWindow.zones[1].tab_placement, KivaUiTabPlacement::top);
                                      // Choosing the zone itself as the anchor reference leaves it; the other selected zone takes it.
                                      e.selectedZones = {0, 1};
                                      // The first zone is the leading one of the two selected. An
                                      // anchor choice is applied to the whole selection and not to
                                      // the leading zone alone.
                                      e.selectedZone = 0;
                                      editorEnumChoices(e, 58, {rows.field, rows.top + 40.f, 160.f, 22.f});
                                      EXPECT_EQ(e.dropdown.items.size(), 4u);
                                      // Row 3 is probe_label, which is the second selected zone.
                                      // It would refer to itself and so keeps no anchor, while the
                                      // first zone takes it.
                                      press(app, dropdownRow(e, 3));
                                      EXPECT_EQ(e.workingWindow.zones[0].anchor_l.kind, KivaUiAnchorKind::zone);
                                      EXPECT_EQ(e.workingWindow.zones[0].anchor_l.zone, "probe_label");
                                      EXPECT_EQ(e.workingWindow.zones[1].anchor_l.kind, KivaUiAnchorKind::none);
                                      const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
                                      press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
                                      EXPECT_FALSE(isDirty(e)) << app.uiEditor.statusMessage;
                                      KivaUiProfile profile;
                                      const KivaUiWindowDefinition* saved =
                                          savedWindow(root->path(), "probe_choices", profile);
                                      EXPECT_NE(saved, nullptr);
                                      if (saved) {
                                          EXPECT_EQ(saved->type, KivaUiWindowType::steal_bag);
                                          // Modal and resizable were changed by passing through
                                          // restore_player. The type has since moved on, and the
                                          // file holds the flags as they were left.
                                          EXPECT_TRUE(saved->modal);
                                          EXPECT_FALSE(saved->resizable);
                                          EXPECT_EQ(saved->reopen, KivaUiReopenPolicy::toggle);
                                          EXPECT_EQ(saved->zones[1].tab_placement, KivaUiTabPlacement::top);
                                          EXPECT_EQ(saved->zones[0].anchor_l.zone, "probe_label");
                                      }
                                      done = true;
                                      return true;
                                  }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, BandFollowOfAnArchivedWindowShowsADash) {
    bool done = false;
    KivaUiWindowDefinition gone = probeWindow("probe_gone", KivaUiWindowType::user_window);
    // It could be offered in every other respect, so being archived is the one reason for its
    // absence from the list.
    gone.archived = true;
    gone.interface_default = true;
    KivaUiWindowDefinition window = probeWindow("probe_band", KivaUiWindowType::user_window);
    window.interface_default = true;
    window.band_follow = "probe_gone";
    std::vector<AppStep> steps = {openOn(window), [&](KivaApplication& app) {
                                      KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                                      // Added straight to the running profile after the dialog has
                                      // opened. push_back may move the windows in memory, so a
                                      // pointer to one of them must not be kept across it; the
                                      // editor state is stored elsewhere.
                                      app.runtime.profile.windows.push_back(gone);
                                      // band_follow is row 27 with the band block, scrolled into the rows area.
                                      e.mainRowsScroll.offset = 26.f * 10;
                                      // Asked for after the offset was set, because rowBox() reads
                                      // it: row 27 lies at 4 + 702 - 260 = 446 px below the top of
                                      // the column.
                                      const sf::FloatRect box = rowBox(app, 27);
                                      press(app, {box.left + 20.f, box.top + 11.f});
                                      EXPECT_EQ(e.dropdownOpenType, 69);
                                      // A name that is not among the choices falls back to the
                                      // first entry, which stands for following no window. The
                                      // archived name itself must not be listed.
                                      EXPECT_EQ(e.dropdown.selected, 0);
                                      EXPECT_FALSE(e.dropdown.items.empty());
                                      if (!e.dropdown.items.empty()) {
                                          EXPECT_EQ(e.dropdown.items[0], "—");
                                      }
                                      for (const std::string& item : e.dropdown.items) EXPECT_NE(item, "probe_gone");
                                      done = true;
                                      return true;
                                  }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, ThePreviewItemPickerStoresTheKeysLeadingNumber) {
    bool done = false;
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_pick", KivaUiWindowType::item_viewer)), [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::FloatRect d = dialogOf(app);
            // The picker as the preview_item row opens it, with one row.
            const auto open = [&] {
                KivaRefPickerRequest request;
                // The key begins with digits and goes on with letters, which shows how it is
                // turned into a number.
                request.rows = {{"250xy", {"250xy", "a key with letters"}}};
                openRefPicker(e.refPicker, {d.left, d.top, d.width, d.height - 48.f}, request);
                e.refPickerOpen = true;
                // Tells the editor which value the picked key is meant for; it goes back to 0 when
                // the picker ends.
                e.refPickerType = 1;
            };
            open();
            // The picker opens without a row chosen, so Down goes to the single row and Enter
            // takes it.
            pressKey(app, sf::Keyboard::Down);
            pressKey(app, sf::Keyboard::Enter);
            EXPECT_FALSE(e.refPickerOpen);
            EXPECT_EQ(e.refPickerType, 0);
            // The leading digits of "250xy" give 250, and the letters after them are dropped
            // instead of making the pick fail.
            EXPECT_EQ(e.workingWindow.preview_std_id, 250);
            // Escape ends the picker without a change, and the dialog stays.
            open();
            // Here the picker is left without moving to a row. The 250 from before has to stay,
            // and Escape is used up by the picker, so the dialog behind it remains open.
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(e.refPickerOpen);
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            EXPECT_EQ(e.workingWindow.preview_std_id, 250);
            const KivaBottomBarLayout bar = layoutBottomBar(d, app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_pick", profile);
            EXPECT_NE(saved, nullptr);
            if (saved) {
                EXPECT_EQ(saved->preview_std_id, 250);
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, TheNamesTranslationsFromTheTrButtonAreStoredOnEnterAndSaved) {
    bool done = false;
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_names", KivaUiWindowType::user_window)), [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const MainRows rows = mainRows(app);
            // The TR button at the right end of "2. display_name".
            const float fieldWidth = std::max(rows.width - (rows.field - rows.left) - 8.f, 72.f);
            // The button's middle is 14 px inside the right end of the box. The rows count from 0,
            // so "2. display_name" is row 1 and lies 4 + 26 + 11 = 41 px below the top.
            const sf::Vector2f tr{rows.field + fieldWidth - 14.f, rows.top + 4.f + 26.f + 11.f};
            // Finds the fields by language code, because their order follows the list of languages
            // and is not fixed here. The text is put into the fields directly instead of being
            // typed, and other languages keep what they have.
            const auto typeRows = [&](const std::string& en, const std::string& ru) {
                for (std::size_t i = 0; i < e.interfaceLanguages.size() && i < e.translationOnFields.size(); ++i) {
                    const std::string& code = e.interfaceLanguages[i].code;
                    if (code == "en" || code == "ru")
                        setTextFieldText(e.translationOnFields[i], code == "en" ? en : ru);
                }
            };
            press(app, tr);
            EXPECT_TRUE(e.translationOpen);
            EXPECT_EQ(e.translationField, 1);
            EXPECT_FALSE(e.translationOnOff);
            // One field per interface language, in the same order. The test relies on this when it
            // uses one index for both lists.
            EXPECT_EQ(e.translationOnFields.size(), e.interfaceLanguages.size());
            typeRows("Probe bag", "Пробная сумка");
            pressKey(app, sf::Keyboard::Enter);
            EXPECT_FALSE(e.translationOpen);
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            EXPECT_EQ(e.workingWindow.display_name_texts.en, "Probe bag");
            EXPECT_EQ(e.workingWindow.display_name_texts.ru, "Пробная сумка");
            // The plain name is kept in step with the translations: it is the text for the
            // language the content is being edited in, so a list that shows the plain name is not
            // left with the old one.
            EXPECT_EQ(e.workingWindow.display_name,
                      localizedTextFor(e.workingWindow.display_name_texts, e.contentLanguage));
            // Escape ends the dialog without storing; the settings dialog stays.
            press(app, tr);
            EXPECT_TRUE(e.translationOpen);
            // New text is filled in before Escape, so the check below shows that it was thrown
            // away and not merely that nothing had been entered.
            typeRows("Dropped", "Отброшено");
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(e.translationOpen);
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            EXPECT_EQ(e.workingWindow.display_name_texts.en, "Probe bag");
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_names", profile);
            EXPECT_NE(saved, nullptr);
            if (saved) {
                EXPECT_EQ(saved->display_name_texts.en, "Probe bag");
                EXPECT_EQ(saved->display_name_texts.ru, "Пробная сумка");
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The zones tab's geometry as drawn for the editor's current state.
KivaSettingsColumns zonesColumns(KivaApplication& app) {
    // Worked out anew at each call. The columns depend on the editor's state, so a result kept
    // while a tab or a splitter changes would point to the wrong places.
    return layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
}

// The grip's fill somewhere around the window's bottom right corner.
bool showsGrip(const sf::Image& shot, sf::Vector2f corner) {
    // Looks through 25 x 25 px around the point and compares the colour exactly, without the usual
    // tolerance, so that similar shades nearby are not taken for the grip. The point has to be at
    // least 12 px inside the screen, since getPixel does not check.
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -12; dy <= 12; ++dy)
            if (shot.getPixel(static_cast<unsigned>(corner.x + dx), static_cast<unsigned>(corner.y + dy)) ==
                sf::Color(120, 140, 170))
                return true;
    return false;
}

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// Rows and zones have the same numbers in these tests: pressing row 2 selects zone 2. Ask for the
// point again after the list has changed.
sf::Vector2f listRow(KivaApplication& app, int row) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    return centre(zoneListRowRect(e, zoneListRect(e, zonesColumns(app)), row));
}

TEST_F(WindowSettingsDialogTest, ZonesTabListButtonsAddCopyAndSelectAndTheListIsSaved) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_zones", KivaUiWindowType::user_window);
    // Starts from an empty window, so that the copy and delete buttons are disabled and the
    // default names begin at zone_0.
    window.zones.clear();
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            EXPECT_EQ(app.uiEditor.settingsEditor.activeTab, KivaSettingsTab::zones);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "zones_tab_empty.png");
            const KivaZoneListButtons b = zoneListButtons(e, zonesColumns(app));
            // Reads the fill near the right end of a button, 21 px down, beside its caption.
            const auto at = [&](const sf::FloatRect& r) {
                return shot.getPixel(static_cast<unsigned>(r.left + r.width - 3.f),
                                     static_cast<unsigned>(r.top + 21.f));
            };
            EXPECT_TRUE(near(at(b.add), {55, 85, 60})) << "+ Add";
            EXPECT_TRUE(near(at(b.copy), {45, 48, 56})) << "+Copy disabled";
            EXPECT_TRUE(near(at(b.remove), {45, 48, 56})) << "Delete disabled";
            EXPECT_TRUE(near(at(b.close), {58, 72, 92})) << "create btn_close";
            press(app, centre(b.add));
            EXPECT_EQ(e.workingWindow.zones.size(), 1u);
            // The next lines use the first zone, so the step ends here if the press added none.
            // done is then never set, and the test fails as a whole.
            if (!(e.workingWindow.zones.size() == 1u)) return true;
            // Refers into the vector of zones. Adding another zone may move them all, so this
            // reference must not be used after the next press on the add button.
            const KivaUiZoneDefinition& z = e.workingWindow.zones[0];
            EXPECT_EQ(z.system_name, "zone_0");
            EXPECT_EQ(z.w, 50.f);
            EXPECT_EQ(z.h, 50.f);
            EXPECT_EQ(z.font_id, "default");
            EXPECT_EQ(z.font_px, 14);
            press(app, centre(b.add));
            press(app, centre(b.add));
            KivaUiZoneDefinition& third = e.workingWindow.zones.at(2);
            // The third zone gets a position and a width of its own. The zone added after it shows
            // what is taken over from the last one: the width of 60 is, the position is not.
            third.x = 30;
            third.y = 40;
            third.w = 60;
            press(app, centre(b.add));
            EXPECT_EQ(e.workingWindow.zones.size(), 4u);
            if (!(e.workingWindow.zones.size() == 4u)) return true;
            const KivaUiZoneDefinition& fourth = e.workingWindow.zones[3];
            EXPECT_EQ(fourth.system_name, "zone_3");
            EXPECT_EQ(fourth.x, 0.f);
            EXPECT_EQ(fourth.y, 0.f);
            EXPECT_EQ(fourth.w, 60.f);
            press(app, centre(b.add));
            press(app, listRow(app, 2));
            EXPECT_EQ(e.selectedZones, std::vector<int>{2});
            // The copy goes right behind its original, at index 3, and becomes the selection; the
            // zones that were after it move up by one. The buttons are laid out again because the
            // selection has changed since they were last asked for.
            press(app, centre(zoneListButtons(e, zonesColumns(app)).copy));
            EXPECT_EQ(e.workingWindow.zones.size(), 6u);
            EXPECT_EQ(e.workingWindow.zones[3].system_name, "zone_2_copy");
            EXPECT_EQ(e.selectedZones, std::vector<int>{3});
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "zones_tab_list.png");
            const sf::FloatRect list = zoneListRect(e, zonesColumns(app));
            // Four pixels from the right end of the row, past the zone's name, so that the row's
            // background is what gets compared.
            const auto rowPixel = [&](int row) {
                const sf::FloatRect r = zoneListRowRect(e, list, row);
                return shot.getPixel(static_cast<unsigned>(r.left + r.width - 4.f),
                                     static_cast<unsigned>(r.top + 10.f));
            };
            EXPECT_TRUE(near(rowPixel(3), {52, 66, 94}, 8)) << "selected row";
            EXPECT_TRUE(near(rowPixel(2), {39, 43, 55}, 8)) << "row not selected";
            // Control on the only selected zone empties the selection.
            setWidgetKeyStateSource([](int key) { return key == sf::Keyboard::LControl; });
            press(app, listRow(app, 3));
            // The key source has to be taken out before Save is pressed, or that press would count
            // as one with Control held.
            setWidgetKeyStateSource({});
            EXPECT_TRUE(e.selectedZones.empty());
            // The leading zone goes with the selection; -1 is its value for none, so it no longer
            // points to a zone that is not selected.
            EXPECT_EQ(e.selectedZone, -1);
            press(app, centre(layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]));
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_zones", profile);
            EXPECT_NE(saved, nullptr);
            if (saved) {
                std::vector<std::string> names;
                for (const auto& z : saved->zones) names.push_back(z.system_name);
                // The order in the file is the order of the list, with the copy between its
                // original and the zones added later, and not the order in which they were made.
                EXPECT_EQ(names,
                          (std::vector<std::string>{"zone_0", "zone_1", "zone_2", "zone_2_copy", "zone_3", "zone_4"}));
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, ZonesTabContextMenuDependChipsPreviewPressAndGrip) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_menu", KivaUiWindowType::user_window);
    // The name appears in the label of the paste entry, so the zone gets one that can be told from
    // the rest.
    window.zones[0].system_name = "btn_ok";
    // A zone that depends on a key which nothing provides is hidden in the preview, and its key
    // gets a chip that can switch it on.
    window.zones[1].depend_of_entity = "probe_key";
    window.zones.push_back(probeZone("probe_third", 140, KivaUiZoneKind::label));
    sf::Vector2f gripPixel;
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            press(app, listRow(app, 0), true, sf::Mouse::Right);
            EXPECT_TRUE(e.contextMenu.open);
            EXPECT_EQ(e.selectedZones, std::vector<int>{0}) << "a right press selects nothing new";
            EXPECT_EQ(e.contextMenu.items.at(2).label, "Вставить");
            // The paste entry is there even with an empty clipboard but cannot be chosen, so the
            // rows after it keep their places.
            EXPECT_FALSE(e.contextMenu.items.at(2).enabled);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "zones_tab_menu.png");
            const sf::FloatRect panel = e.contextMenu.panelRect;
            EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(panel.left + panel.width - 4.f),
                                           static_cast<unsigned>(panel.top + panel.height - 4.f)),
                             {36, 40, 52}));
            // Copy, the first row, puts btn_ok into the clipboard.
            press(app, {panel.left + 20.f, panel.top + 11.f});
            EXPECT_FALSE(e.contextMenu.open);
            EXPECT_EQ(e.zoneClipboard.size(), 1u);
            if (!(e.zoneClipboard.size() == 1u)) return true;
            press(app, listRow(app, 1), true, sf::Mouse::Right);
            EXPECT_EQ(e.contextMenu.items.at(2).label, "Вставить btn_ok");
            EXPECT_TRUE(e.contextMenu.items.at(2).enabled);
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(e.contextMenu.open);
            // Only the number matters here: one zone is named in the label, several are counted.
            // The two zones added by resize() have default values and are not pasted.
            e.zoneClipboard.resize(3);
            press(app, listRow(app, 1), true, sf::Mouse::Right);
            EXPECT_EQ(e.contextMenu.items.at(2).label, "Вставить зон: 3");
            pressKey(app, sf::Keyboard::Escape);
            // The chip of probe_key shows the hidden zone in the preview.
            const KivaDependKeyStrip strip =
                buildDependPreviewStrip(zonesColumns(app), e.workingWindow, app.defaultFont);
            // The strip is built from the window in the same way as for drawing. One key means one
            // chip, so the point pressed next can only be that of probe_key.
            EXPECT_EQ(strip.keys, std::vector<std::string>{"probe_key"});
            if (!(strip.keys == std::vector<std::string>{"probe_key"})) return true;
            press(app, {strip.chips.left + 5.f, strip.chips.top + 12.f});
            EXPECT_TRUE(e.dependPreviewKeys["probe_key"]);
            // A press on a zone in the preview selects it; one on empty space starts a marquee.
            const KivaPreviewScrollArea a = settingsPreviewArea(e, dialogOf(app));
            const KivaUiZoneDefinition& third = e.workingWindow.zones[2];
            // The middle of the zone, turned from window into screen coordinates by adding the
            // preview's origin.
            press(app, {a.origin.x + third.x + third.w / 2.f, a.origin.y + third.y + third.h / 2.f});
            EXPECT_EQ(e.selectedZones, std::vector<int>{2});
            // Three pixels inside the lower right corner, where no zone lies. The button stays
            // down, since the marquee lasts only as long as it is held and has to be looked at
            // before the release.
            press(app, {a.origin.x + e.workingWindow.width - 3.f, a.origin.y + e.workingWindow.height - 3.f}, false);
            EXPECT_TRUE(e.marqueeActive);
            EXPECT_TRUE(e.selectedZones.empty());
            // Ends the marquee at the point where it began, so that it selects nothing and the
            // next step does not start in the middle of a drag.
            releaseAt(app, static_cast<int>(a.origin.x + e.workingWindow.width - 3.f),
                      static_cast<int>(a.origin.y + e.workingWindow.height - 3.f));
            // Six pixels outside the window's corner, kept for the next step, where the picture is
            // taken.
            gripPixel = {a.origin.x + e.workingWindow.width + 6.f, a.origin.y + e.workingWindow.height + 6.f};
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "zones_tab_grip.png");
            EXPECT_TRUE(showsGrip(shot, gripPixel)) << "the grip on the zones tab";
            press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::window)));
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaPreviewScrollArea a = settingsPreviewArea(e, dialogOf(app));
            // Worked out again after the change of tab, because the preview may lie elsewhere on
            // the window tab. With the old point, missing the grip would prove nothing.
            gripPixel = {a.origin.x + e.workingWindow.width + 6.f, a.origin.y + e.workingWindow.height + 6.f};
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "main_tab_no_grip.png");
            EXPECT_FALSE(showsGrip(shot, gripPixel)) << "no grip on the main tab";
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The rows of a screen column whose pixel is near `colour`, top to bottom.
std::vector<int> rowsNear(const sf::Image& shot, int x, int top, int bottom, sf::Color colour) {
    std::vector<int> rows;
    // Top and bottom are cut to the picture, because getPixel checks nothing; x is used as it is
    // given and has to lie on the screen.
    for (int y = std::max(top, 0); y < std::min(bottom, static_cast<int>(shot.getSize().y)); ++y)
        if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 10)) rows.push_back(y);
    return rows;
}

TEST_F(WindowSettingsDialogTest, TheTranslationsDialogFromTheTrButtonIsTwoRowsHighOnScreen) {
    bool done = false;
    sf::FloatRect dialog;
    sf::Vector2f trButton;
    // Ten pixels left of the button's middle and eight below it, which is its fill beside the
    // letters. The button's place is held by reference and set in the first step, so this may be
    // called only after that.
    const auto trPixel = [&](const sf::Image& shot) {
        return shot.getPixel(static_cast<unsigned>(trButton.x - 10.f), static_cast<unsigned>(trButton.y + 8.f));
    };
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_tr_size", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            const MainRows rows = mainRows(app);
            const float fieldWidth = std::max(rows.width - (rows.field - rows.left) - 8.f, 72.f);
            trButton = {rows.field + fieldWidth - 14.f, rows.top + 4.f + 26.f + 11.f};
            // One language is left without a name, which is the condition the button shows by its
            // colour.
            app.uiEditor.settingsEditor.workingWindow.display_name_texts.en.clear();
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            EXPECT_TRUE(near(trPixel(screenshot(app, "translation_button_missing.png")), sf::Color(120, 70, 55)))
                << "a missing English name colours the button";
            press(app, trButton);
            EXPECT_TRUE(e.translationOpen);
            EXPECT_EQ(e.interfaceLanguages.size(), 2u);
            // The height depends on the number of languages, so the layout is asked for with the
            // editor's own count. The result is kept for the next step, when the dialog has been
            // drawn.
            dialog =
                layoutTranslationsDialog(dialogOf(app), static_cast<int>(e.interfaceLanguages.size()), false, false)
                    .dialog;
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "translations_dialog.png");
            // The dialog's outline, measured down a column left of its texts.
            const int x = static_cast<int>(dialog.left + 8.f);
            // The column crosses the outline at the top and at the bottom. The search begins 4 px
            // above the expected place and ends 6 px below it, so an outline that is slightly off
            // is still found and measured.
            const std::vector<int> outline =
                rowsNear(shot, x, static_cast<int>(dialog.top) - 4, static_cast<int>(dialog.top + dialog.height) + 6,
                         sf::Color(120, 140, 180));
            EXPECT_FALSE(outline.empty());
            if (!outline.empty()) {
                // The distance between the first and the last outline row is the height as drawn,
                // and not as computed. One pixel either way is allowed for rounding.
                EXPECT_NEAR(outline.back() - outline.front(), 190, 1);
            }
            EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(dialog.top + 100.f)),
                             sf::Color(36, 40, 52), 8));
            // Typed into every row, stored by the dialog's Save button.
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaTranslationsLayout l = layoutTranslationsDialog(dialogOf(app), 2, false, false);
            for (const sf::FloatRect& row : l.rows) {
                // A press at the right end of the field puts the caret behind the text, so the X
                // is added to it and does not replace it.
                press(app, {row.left + row.width - 4.f, row.top + 12.f});
                typeText(app, "X");
            }
            // Copied before the Save button is pressed, because closing the dialog may change its
            // fields.
            const std::string typed = e.translationOnFields[0].text;
            press(app, {l.save.left + 10.f, l.save.top + 10.f});
            EXPECT_FALSE(e.translationOpen);
            EXPECT_EQ(localizedTextForCode(e.workingWindow.display_name_texts, e.interfaceLanguages[0].code), typed);
            EXPECT_EQ(typed.back(), 'X');
            return true;
        },
        [&](KivaApplication& app) {
            // The missing language got its X, so no name is missing any more and the button goes
            // back to its normal colour.
            EXPECT_TRUE(near(trPixel(screenshot(app, "translation_button_complete.png")), sf::Color(55, 75, 110)));
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, TheHintDialogTakesTypedOpacityAndLineBreaksThatSurviveSaving) {
    bool done = false;
    // The zone is found again in the saved file by this name and not by its position.
    std::string zoneName;
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_hint", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            selectSingleZone(e, 0);
            zoneName = selectedZoneDef(e)->system_name;
            openZoneHintDialog(e);
            EXPECT_TRUE(e.hintDialogOpen);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaHintDialogLayout l = layoutZoneHintDialog(dialogOf(app));
            const sf::Image shot = screenshot(app, "zone_hint_dialog.png");
            EXPECT_TRUE(near(
                shot.getPixel(static_cast<unsigned>(l.dialog.left + 8.f), static_cast<unsigned>(l.dialog.top + 100.f)),
                sf::Color(36, 40, 52), 8));
            EXPECT_TRUE(
                near(shot.getPixel(static_cast<unsigned>(l.save.left + 50.f), static_cast<unsigned>(l.save.top + 2.f)),
                     sf::Color(60, 100, 70), 8));
            // The bottom bar is hidden while the dialog is open.
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            // Presses the place where Save would be. If the press went through to the bar, the
            // hint dialog could be closed or the window saved with the hint unfinished.
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            EXPECT_TRUE(e.hintDialogOpen);

            // Opens the dialog anew for each value, because its Save button closes it. Each call
            // thus starts from the opacity stored by the one before, which is what the case with
            // letters needs.
            const auto typeOpacity = [&](const std::string& text) {
                openZoneHintDialog(e);
                press(app, {l.opacity.left + l.opacity.width - 3.f, l.opacity.top + 11.f});
                EXPECT_EQ(e.hintFocus, 3);
                // The press at the right end puts the caret behind the number. An opacity has at
                // most three digits, so four BackSpaces are enough to empty the field.
                for (int i = 0; i < 4; ++i) pressKey(app, sf::Keyboard::BackSpace);
                typeText(app, text);
                press(app, {l.save.left + 10.f, l.save.top + 10.f});
                EXPECT_FALSE(e.hintDialogOpen);
                return selectedZoneDef(e)->hint.bg_opacity;
            };
            // Out of range values are brought to the nearest limit: 300 becomes 255 and -5 becomes
            // 0. Neither leaves the dialog open or the old value in place.
            EXPECT_EQ(typeOpacity("300"), 255);
            EXPECT_EQ(typeOpacity("abc"), 255) << "letters keep the old value";
            EXPECT_EQ(typeOpacity("-5"), 0);

            openZoneHintDialog(e);
            press(app, {l.ru.left + 10.f, l.ru.top + 10.f});
            EXPECT_EQ(e.hintFocus, 1);
            typeText(app, "ab");
            // In these fields Enter adds a line break. In the translations dialog the same key
            // stores and closes, so the difference has to be kept when key handling is shared.
            pressKey(app, sf::Keyboard::Enter);
            typeText(app, "cd");
            // Going to the other language by a press has to keep the text typed so far; both are
            // stored by the one Save at the end.
            press(app, {l.en.left + 10.f, l.en.top + 10.f});
            typeText(app, "two");
            pressKey(app, sf::Keyboard::Enter);
            typeText(app, "lines");
            press(app, {l.save.left + 10.f, l.save.top + 10.f});
            EXPECT_EQ(selectedZoneDef(e)->hint.text.ru, "ab\ncd");
            EXPECT_EQ(selectedZoneDef(e)->hint.text.en, "two\nlines");
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            EXPECT_FALSE(isDirty(e));
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_hint", profile);
            EXPECT_NE(saved, nullptr);
            const auto& windows = app.runtime.profile.windows;
            // Looks up the window in the running profile too, so the save has to have kept it
            // there as well as written it to the file.
            const auto inMemory = std::find_if(windows.begin(), windows.end(),
                                               [](const auto& w) { return w.system_name == "probe_hint"; });
            EXPECT_NE(inMemory, windows.end());
            if (saved && inMemory != windows.end()) {
                const auto z = std::find_if(saved->zones.begin(), saved->zones.end(),
                                            [&](const auto& zone) { return zone.system_name == zoneName; });
                EXPECT_NE(z, saved->zones.end());
                if (z != saved->zones.end()) {
                    const KivaUiZoneHint& h = z->hint;
                    EXPECT_EQ(h.text.ru, "ab\ncd");
                    EXPECT_EQ(h.text.en, "two\nlines");
                    // The 0 that came from -5. It has to be written out like any other number, and
                    // not left out and read back as some default.
                    EXPECT_EQ(h.bg_opacity, 0);
                }
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(WindowSettingsDialogTest, SavingIsRefusedWithTheColourPickerOpenOrABadName) {
    bool done = false;
    std::vector<AppStep> steps = {
        openOn(probeWindow("probe_refuse", KivaUiWindowType::user_window)), [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The names in their order before any attempt. Comparing whole lists at the end shows
            // that a refused save neither adds, renames nor moves a window.
            const std::vector<std::string> before = [&] {
                std::vector<std::string> names;
                for (const auto& w : app.runtime.profile.windows) names.push_back(w.system_name);
                return names;
            }();
            // Gives the editor a change to save, so that the refusals below are not just the
            // answer to having nothing to do.
            e.workingWindow.width = 321;
            openColorTarget(e, 1);
            EXPECT_TRUE(e.colorPickerOpen);
            EXPECT_FALSE(saveEditedWindow(app.uiEditor));
            EXPECT_EQ(app.uiEditor.statusMessage, "close open dialogs before saving");
            // The picker is closed before the next case. Otherwise its message would come again
            // and hide the check of the name.
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(e.colorPickerOpen);
            e.workingWindow.system_name = "bad-name";
            EXPECT_FALSE(saveEditedWindow(app.uiEditor));
            EXPECT_EQ(app.uiEditor.statusMessage, "system_name: only a-z, 0-9, _");
            // Needs a name that belongs to another window. The first is taken, unless that is the
            // probe itself, and then the last; with the probe first and alone there would be no
            // clash.
            e.workingWindow.system_name = before.front() == "probe_refuse" ? before.back() : before.front();
            EXPECT_FALSE(saveEditedWindow(app.uiEditor));
            EXPECT_EQ(app.uiEditor.statusMessage, "system_name already used");
            std::vector<std::string> after;
            for (const auto& w : app.runtime.profile.windows) after.push_back(w.system_name);
            // Three refusals later the profile still has the same windows under the same names.
            EXPECT_EQ(after, before);
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

}  // namespace
