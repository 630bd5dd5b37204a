// The zones tab's click binding cards in the running client: the cards on the
// zones tab follow the edited state, a client_cmd chosen on a two-state button
// opens the click-sync dialog over the editor, and the saved window reads back.
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"

#include "app/window_settings_script.hpp"

#include "click_card_looks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using Kind = KivaUiZoneKind;

// Where the click rows start on screen, walked through the sections above them.
struct ClickSection {
    // The y of the first click row after scrolling, the left edge and width of the value column,
    // and the inspector's top edge, which the scroll step needs to work out its offset.
    float top = 0.f, fieldX = 0.f, fieldWidth = 0.f, panelTop = 0.f;
};

// Runs the walk over the identity, geometry and kind sections without drawing, then takes the y it
// has reached as the start of the click rows. The result includes the current scroll offset, so it
// is out of date once the offset changes. A zone must be selected, because the selected definition
// is dereferenced unchecked.
ClickSection clickSection(KivaApplication& app) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialogOf(app)));
    const sf::FloatRect panel = inspectorColumnRect(c);
    const sf::FloatRect values = inspectorValueColumn(e, c);
    KivaInspectorWalk w(e, *selectedZoneDef(e));
    w.mode = KivaInspectorMode::Press;
    // A Press walk acts on the row under the pointer, so the pointer is put far outside the panel
    // and measuring changes nothing.
    w.pointer = w.mouse = {-1000.f, -1000.f};
    w.view = panel;
    w.contentBottom = panel.top + values.height;
    w.labelX = panel.left;
    w.fieldX = values.left;
    w.fieldWidth = values.width;
    w.y = panel.top + 8.f - e.inspectorScrollBar.offset;
    walkIdentityRows(w);
    walkGeometryRows(w);
    walkKindBlocks(w);
    return {w.y, values.left, values.width, panel.top};
}

using InspectorCardsAppTest = DemoRootAppTest;

// The steps share state through locals captured by reference: one step measures the section, later
// ones aim with it, and the command picked halfway is compared with the saved window at the end.
TEST_F(InspectorCardsAppTest, CardsFollowTheEditedStateAndAChosenCommandOffersTheSync) {
    KivaUiWindowDefinition window = probeWindow("probe_cards", KivaUiWindowType::user_window);
    KivaUiZoneDefinition toggle = probeZone("probe_toggle", 40, Kind::button_on_off);
    // One ON binding against two OFF bindings makes the two states tell apart by their arrows: a
    // single card has neither arrow enabled, while each of two cards has one.
    toggle.on.clicks = {command("game:a")};
    toggle.off.clicks = {command("game:b"), command("game:c")};
    window.zones = {toggle};
    bool done = false;
    ClickSection s;
    std::string chosen;
    // Three rows of 26 px stand above the first card, and each card takes nine rows plus a 6 px
    // gap, 240 px in all. With the section at y 100, card 0 starts at 178 and card 1 at 418. It
    // reads the captured section, so it is valid only after the step that measures it.
    const auto cardTop = [&](int card) { return s.top + 26.f * 3.f + static_cast<float>(card) * (26.f * 9.f + 6.f); };
    const auto pixel = [](const sf::Image& shot, float x, float y) {
        return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    };
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            press(app, {settingsTabRect(dialogOf(app), KivaSettingsTab::zones).left + 6.f,
                        settingsTabRect(dialogOf(app), KivaSettingsTab::zones).top + 6.f});
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            EXPECT_EQ(e.activeTab, KivaSettingsTab::zones);
            selectSingleZone(e, 0);
            e.editingOnState = true;
            e.editedClickIndex = 0;
            return true;
        },
        [&](KivaApplication& app) {
            // Scrolled so that the click rows start at the inspector's top.
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const ClickSection first = clickSection(app);
            // Moves the section's start to 8 px below the panel's top. With the rows at 508 and
            // the panel at 100, the offset grows by 400 and the next walk gives 108.
            e.inspectorScrollBar.offset += first.top - (first.panelTop + 8.f);
            return true;
        },
        [&](KivaApplication& app) {
            // Measured again because the offset has changed. The OFF steps reuse this value, so
            // the sections above the cards must keep their height when the state flips.
            s = clickSection(app);
            const sf::Image shot = screenshot(app, "inspector_cards_on.png");
            // The card frame starts 4 px left of the value column and its 1 px outline lies
            // outside, hence 5 px.
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 5.f, cardTop(0) + 100.f), kEditedOutline, 6));
            // Half of the card's 234 px. The up arrow is sampled 17 px above this line and the
            // down arrow 3 px below it.
            const float mid = cardTop(0) + 117.f;
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 22.f, mid - 17.f), kArrowOff, 6));
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 22.f, mid + 3.f), kArrowOff, 6));
            // Changed after the screenshot, so the OFF cards are first looked at in the next step.
            app.uiEditor.settingsEditor.editingOnState = false;
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "inspector_cards_off.png");
            const float mid0 = cardTop(0) + 117.f, mid1 = cardTop(1) + 117.f;
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 22.f, mid0 - 17.f), kArrowOff, 6));
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 22.f, mid0 + 3.f), kArrow, 6));
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 22.f, mid1 - 17.f), kArrow, 6));
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 22.f, mid1 + 3.f), kArrowOff, 6));
            // The edited index is still 0 here, so the second card has the plain outline until the
            // press below.
            EXPECT_TRUE(near(pixel(shot, s.fieldX - 5.f, cardTop(1) + 100.f), kCardOutline, 6));
            // The second card's client_cmd row opens the command picker.
            press(app, {s.fieldX + 30.f, cardTop(1) + 26.f * 3.f + 11.f});
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            EXPECT_TRUE(e.refPickerOpen);
            EXPECT_EQ(e.refPickerType, 5);
            // The press landed on the fourth row of card 1, and it also made that card the edited
            // one.
            EXPECT_EQ(e.editedClickIndex, 1);
            return true;
        },
        [&](KivaApplication& app) {
            pressKey(app, sf::Keyboard::Down);
            pressKey(app, sf::Keyboard::Enter);
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The picker's neighbouring entry is not fixed by the test, so the name is kept for
            // comparison with the saved file; it only has to differ from the old command.
            chosen = e.workingWindow.zones[0].off.clicks[1].act.client_cmd;
            EXPECT_NE(chosen, "game:c");
            EXPECT_TRUE(e.clickSyncOpen);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // Laid out from the same dialog rectangle and candidate count as the open dialog, so
            // the sampled pixel and the button centre fall on what is drawn.
            const KivaClickSyncLayout l =
                layoutClickSyncDialog(dialogOf(app), true, true, static_cast<int>(e.clickSyncCandidates.size()));
            const sf::Image shot = screenshot(app, "inspector_cards_sync.png");
            EXPECT_TRUE(
                near(pixel(shot, l.dialog.left + 3.f, l.dialog.top + l.dialog.height - 4.f), sf::Color(35, 40, 52), 6))
                << "the sync dialog over the editor";
            // Declining the sync must leave the ON list alone, which the check for game:a in the
            // saved window confirms.
            press(app,
                  {l.withoutSync.left + l.withoutSync.width / 2.f, l.withoutSync.top + l.withoutSync.height / 2.f});
            EXPECT_FALSE(e.clickSyncOpen);
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_cards", profile);
            // The step returns bool, and the ASSERT macros of GoogleTest work only in void
            // functions. The conditions below therefore guard the pointer and the indexing.
            EXPECT_NE(saved, nullptr);
            if (saved && saved->zones.size() == 1u && saved->zones[0].off.clicks.size() == 2u) {
                EXPECT_EQ(saved->zones[0].off.clicks[1].act.client_cmd, chosen);
                EXPECT_EQ(saved->zones[0].off.clicks[0].act.client_cmd, "game:b");
                EXPECT_EQ(saved->zones[0].on.clicks.size(), 1u);
                if (!saved->zones[0].on.clicks.empty()) {
                    EXPECT_EQ(saved->zones[0].on.clicks[0].act.client_cmd, "game:a");
                }
            } else {
                ADD_FAILURE() << "the toggle and its two OFF bindings were not saved";
            }
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    // Only the last step sets the flag, so a script that ends early fails here instead of passing
    // with its checks unrun.
    EXPECT_TRUE(done);
}

}  // namespace
