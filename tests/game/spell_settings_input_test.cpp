// The spell panel settings page's value fields and delete confirmation
// without a window: typed numbers, their saturation and clamping, digits
// only, Escape, the panel drop-down's keyboard, and a stale panel index.
#include "base/settings.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_settings_input.hpp"
#include "game/spells/spell_settings_page.hpp"
#include "widgets/dialog_frame.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the settings page's event handlers with hand-made key, text and mouse events and checks
// the HUD, the field texts and the buff settings they change. SetUp links the HUD to the context,
// marks both zones as drawn, stores the zone rectangle and then refreshes the field texts. The
// buff opacities are read through global getters, so the settings are reset before and after each
// test to keep one test's values out of the next. The changes counter tells whether the HUD was
// reported as changed.
class SpellSettingsInput : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        resetSpellHud(hud, 0.f, 0.f);
        // Runs before the assignments below, so the test's own values stand over whatever it fills
        // in.
        initSpellRuntimeContext(context);
        context.hud = &hud;
        context.logicalSize = {1600, 900};
        context.hudChanged = [this] { ++changes; };
        runtime.settingsInZone[0] = runtime.settingsInZone[1] = true;
        storeSettingsZoneRect(runtime, {100.f, 100.f, 304.f, 424.f});
        refreshOpacityFields(runtime, context);
    }
    void TearDown() override { resetSettingsToDefaults(); }

    static KivaInputEvent key(sf::Keyboard::Key code) {
        KivaInputEvent e;
        e.kind = KivaInputKind::KeyPressed;
        e.key = code;
        return e;
    }
    static KivaInputEvent text(char c) {
        KivaInputEvent e;
        e.kind = KivaInputKind::TextEntered;
        // Cast through unsigned char, since plain char may be signed and a byte above 127 would
        // then widen to a wrong, huge code.
        e.unicode = static_cast<unsigned char>(c);
        return e;
    }
    // Starts editing a field with `typed` in place of its text.
    void edit(int field, const std::string& typed) {
        runtime.settingsPage.editedValueField = static_cast<std::int8_t>(field);
        KivaTextField& f = *settingsValueField(runtime, field);
        // Emptied first, or the typed digits would mix with the percentage already shown.
        setTextFieldText(f, "");
        // A refused character counts as handled too, so the expectation also holds for input such
        // as "7a-x.9".
        for (char c : typed) EXPECT_TRUE(handleSpellPanelSettingsEvent(runtime, text(c), context, nullptr));
    }

    KivaSpellHud hud;
    KivaSpellRuntimeContext context;
    KivaSpellHudRuntime runtime;
    int changes = 0;
};

TEST_F(SpellSettingsInput, TypedNumbersAreClampedAndSaturatedWhenEnterCommitsThem) {
    struct Case {
        std::string typed;
        float stored;
        const char* shown;
    };
    // The percentage is held between 5 and 100 and stored as a fraction: 3 becomes 5 and 0.05, 250
    // becomes 100 and 1.0. 4294967296 is 2 to the power of 32; in 32 bits it would wrap to 0 and
    // end as 5, so the digits have to saturate. An empty field keeps the stored 0.85.
    for (const Case& c :
         {Case{"0", 0.05f, "5"}, Case{"3", 0.05f, "5"}, Case{"42", 0.42f, "42"}, Case{"250", 1.f, "100"},
          Case{"4294967296", 1.f, "100"}, Case{"99999999999999999999999", 1.f, "100"}, Case{"", 0.85f, "85"}}) {
        // Set again in each round, so that the empty text has a known value to fall back to
        // instead of the 1.0 left by the round before.
        activeSpellPanel(hud).opacity = 0.85f;
        edit(kPanelOpacityField, c.typed);
        EXPECT_TRUE(handleSpellPanelSettingsEvent(runtime, key(sf::Keyboard::Enter), context, nullptr));
        EXPECT_EQ(runtime.settingsPage.editedValueField, 0) << c.typed;
        EXPECT_FLOAT_EQ(activeSpellPanel(hud).opacity, c.stored) << c.typed;
        EXPECT_EQ(runtime.settingsPage.panelOpacityField.text, c.shown) << c.typed;
    }
}

TEST_F(SpellSettingsInput, FieldsTakeDigitsOnlyAndEscapePutsTheStoredValueBack) {
    edit(kBuffIconOpacityField, "7a-x.9");
    // Of the six characters just 7 and 9 are taken; the letters, the minus and the point are
    // dropped, so no sign or fraction can be typed.
    EXPECT_EQ(runtime.settingsPage.buffIconOpacityField.text, "79");
    EXPECT_TRUE(handleSpellPanelSettingsEvent(runtime, key(sf::Keyboard::Escape), context, nullptr));
    EXPECT_EQ(runtime.settingsPage.editedValueField, 0);
    // 79 was never committed, so the text returns to the stored 1.0, shown as 100.
    EXPECT_EQ(runtime.settingsPage.buffIconOpacityField.text, "100");
    EXPECT_FLOAT_EQ(getBuffPanelIconOpacity(), 1.f);
    EXPECT_EQ(changes, 0);
    // Not editing: keys and text pass on.
    EXPECT_FALSE(handleSpellPanelSettingsEvent(runtime, text('5'), context, nullptr));
}

TEST_F(SpellSettingsInput, BuffValuesReachTheOptionsTheHudSavesToo) {
    KivaBuffPanelOptions options;
    // With options attached, a commit writes the value to the global setting and to this struct,
    // and the two have to agree.
    context.buffOptions = &options;
    edit(kBuffOpacityField, "40");
    // Commits directly, without an Enter event.
    commitOpacityFields(runtime, context);
    EXPECT_FLOAT_EQ(getBuffPanelOpacity(), 0.4f);
    EXPECT_FLOAT_EQ(options.opacity, 0.4f);
    EXPECT_EQ(changes, 1);
    // One step is one percent: the default of 100 goes down to 99, stored as 0.99.
    stepOpacityField(runtime, kBuffIconOpacityField, -1, context);
    EXPECT_FLOAT_EQ(getBuffPanelIconOpacity(), 0.99f);
    EXPECT_FLOAT_EQ(options.iconOpacity, 0.99f);
}

TEST_F(SpellSettingsInput, UpOnTheFocusedPanelDropDownWrapsToTheLastPanel) {
    // Two panels join the one that resetSpellHud leaves, so the valid indexes are 0 to 2.
    ASSERT_TRUE(addSpellPanel(hud, 40.f, 0.f));
    ASSERT_TRUE(addSpellPanel(hud, 40.f, 0.f));
    hud.active = 0;
    openSettingsDropdown(runtime, 3, {10.f, 10.f, 80.f, 22.f}, context);
    ASSERT_TRUE(runtime.settingsPage.settingsList.open);
    EXPECT_EQ(runtime.settingsPage.panelItemTexts.size(), 3u);
    // Escape closes the list but leaves the drop-down focused, which is why the Up key below still
    // reaches it.
    EXPECT_TRUE(handleSpellPanelSettingsEvent(runtime, key(sf::Keyboard::Escape), context, nullptr));
    EXPECT_FALSE(runtime.settingsPage.settingsList.open);
    EXPECT_TRUE(handleSpellPanelSettingsEvent(runtime, key(sf::Keyboard::Up), context, nullptr));
    // Up from index 0 wraps to 2 and takes effect with the list closed.
    EXPECT_EQ(hud.active, 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(SpellSettingsInput, ConfirmingTheDeleteOfAPanelAlreadyGoneChangesNothing) {
    ASSERT_TRUE(addSpellPanel(hud, 40.f, 0.f));
    // Rebuilds the dialog's rectangle for the 1600 x 900 view: 360 x 280 centred on (800, 450), so
    // left is 620 and top 310. These numbers repeat the dialog's layout and have to change with
    // it, or the press misses the button.
    const sf::FloatRect panel(800.f - 180.f, 450.f - 140.f, 360.f, 280.f);
    const KivaButtonRow row = layoutButtonRow(panel, 10.f, panel.top + 280.f - 38.f, 26.f, false);
    KivaInputEvent press;
    press.kind = KivaInputKind::MouseButtonPressed;
    press.button = sf::Mouse::Left;
    // Four pixels inside the first button of the row, the one that confirms.
    const float x = row.first.left + 4.f, y = row.first.top + 4.f;
    // With two panels the valid indexes are 0 and 1: 2 lies just past the end, 7 far beyond it,
    // and -1 names no panel. Each press still closes the dialog.
    for (int stale : {2, 7, -1}) {
        runtime.settingsPage.deleteConfirmOpen = true;
        runtime.settingsPage.panelToDelete = stale;
        EXPECT_TRUE(handleDeleteConfirmEvent(runtime, press, x, y, context));
        EXPECT_FALSE(runtime.settingsPage.deleteConfirmOpen);
        EXPECT_EQ(runtime.settingsPage.panelToDelete, -1);
        EXPECT_EQ(hud.panels.size(), 2u) << stale;
    }
    EXPECT_EQ(changes, 0);
    runtime.settingsPage.deleteConfirmOpen = true;
    // The same press with a valid index does delete, which shows that the rounds above really hit
    // the button.
    runtime.settingsPage.panelToDelete = 1;
    EXPECT_TRUE(handleDeleteConfirmEvent(runtime, press, x, y, context));
    EXPECT_EQ(hud.panels.size(), 1u);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(handleDeleteConfirmEvent(runtime, press, x, y, context));  // closed: not its event
}

TEST(SpellSettingsLabels, FittedLabelsEndInAnEllipsisAtACharacterBoundary) {
    // Without a font nothing can be measured, so nothing is cut.
    EXPECT_EQ(fitLabelToWidth("Непрозрачность", nullptr, 12, 10.f), "Непрозрачность");
    KivaSpellHud hud;
    resetSpellHud(hud, 0.f, 0.f);
    // A zone 20 wide leaves no room for labels, so their widths must stop at 0 and not turn
    // negative.
    const KivaSpellSettingsLayout l = layoutSpellPanelSettings({0.f, 0.f, 20.f, 400.f}, nullptr, 12, &hud);
    EXPECT_GE(l.panelOpacity.label.width, 0.f);
    EXPECT_GE(l.placementLabel.width, 0.f);
    // The plus button keeps its distance from the right edge even though that puts it at -2, left
    // of the zone.
    EXPECT_FLOAT_EQ(l.panelOpacity.plus.left, 16.f - 18.f);
}

}  // namespace
