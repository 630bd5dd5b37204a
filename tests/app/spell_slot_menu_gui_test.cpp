// The spell slot menu in the running client: a right press on a cell opens
// it, its Hotkey item opens the prompt, keys typed there and OK give the
// combination to the spell (and take it from everyone else), and its Replace
// item opens the picker whose pick keeps the cell's hotkey. What reaches
// the loopback server afterwards shows where each key went.
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/logical_screen.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "widgets/ref_picker.hpp"

#include "spell_hud_app.hpp"

#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// The prompt and picker layouts are worked out in this rectangle, which is in logical units and
// starts at the origin. A screenshot is in window pixels, so a place taken from here needs a scale
// before it is looked up in an image.
sf::FloatRect logicalView() {
    const sf::Vector2u size = getLogicalSize();
    return {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

// Fractions are cut off, not rounded: left 10 and width 25 give x 22.
sf::Vector2i centreOf(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// A second panel of 10 x 1 under the first, its fifth cell holding `words`
// on `hotkey`.
void placeSecondPanel(KivaApplication& app, const std::string& words, const std::string& hotkey) {
    KivaSpellHud& hud = app.game.spellPanels;
    // Copies the first panel, so one must already be placed. The reference to the new panel is
    // taken after the push, since the push may move the panels.
    hud.panels.push_back(hud.panels[0]);
    KivaSpellPanel& second = hud.panels[1];
    second.y = 480.f;
    // The copy brought the first panel's spells along; left in place, they would add slots that
    // hold ignis.
    for (KivaSpellCell& cell : second.cells) cell = {};
    second.cells[4] = {words, 0, -1, hotkey};
    EXPECT_FALSE(isPointCoveredByWindow(app.runtime, 446.f, 520.f));
}

// Right press on cell 0 of the first panel, then a press on the menu's row.
std::vector<AppStep> chooseFromCellMenu(int row) {
    // Opening and choosing are two steps, so the second finds the menu already open and can ask it
    // where its row lies. The row is captured by value because the steps run long after this
    // function has returned.
    return {[](KivaApplication& app) {
                const sf::Vector2i c = cellCentre(app, 0);
                rightClickAt(app, c.x, c.y);
                EXPECT_TRUE(app.game.spellHud.slotMenu.open);
                return true;
            },
            [row](KivaApplication& app) {
                const sf::Vector2i r = popupMenuRowCentre(app.game.spellHud.slotMenu, row);
                pressAt(app, r.x, r.y);
                return true;
            }};
}

// The prompt takes the combination and is accepted with its OK button.
AppStep acceptPromptWith(sf::Keyboard::Key key, bool control, bool alt) {
    return [=](KivaApplication& app) {
        // Needs an open prompt, so chooseFromCellMenu has to run first. The key goes in before OK,
        // because OK accepts the combination the prompt holds at that moment.
        EXPECT_TRUE(app.game.spellHud.hotkeyModal.open);
        pressKey(app, key, control, alt);
        const sf::Vector2i ok = centreOf(hotkeyPromptLayout(logicalView()).ok);
        pressAt(app, ok.x, ok.y);
        EXPECT_FALSE(app.game.spellHud.hotkeyModal.open);
        return true;
    };
}

// Walks the line in logical units and multiplies by the scale to find the pixel: at scale 2 the
// point 10, 5 reads pixel 20, 10. One hit is enough.
bool hasWarningPixel(const sf::Image& image, const sf::FloatRect& line, float scale) {
    for (float y = line.top; y < line.top + line.height; y += 1.f)
        for (float x = line.left; x < line.left + line.width; x += 1.f) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x * scale), static_cast<unsigned>(y * scale));
            // High red with green and blue both between 81 and 159; white or grey text fails the
            // upper limits and a dark background fails the red one.
            if (c.r > 200 && c.g > 80 && c.g < 160 && c.b > 80 && c.b < 160) return true;
        }
    return false;
}

using SpellSlotMenuApp = SpellPointerApp;

// Joins the entries in their order, as in "ignis=F3;", so one comparison also catches a leftover
// or doubled entry. No entries give an empty string.
std::string spellbookText(const KivaSpellHud& hud) {
    std::string text;
    for (const KivaSpellbookHotkey& entry : hud.spellbookHotkeys) text += entry.words + "=" + entry.hotkey + ";";
    return text;
}

void append(std::vector<AppStep>& script, std::vector<AppStep> more) {
    for (AppStep& step : more) script.push_back(std::move(step));
}

// Waits a few frames, then notes what the server has got by then.
std::vector<AppStep> settleThen(std::function<void()> note) {
    // The count is shared because the step is copied into the script and outlives this call; every
    // copy has to go on with the same number.
    auto frames = std::make_shared<int>(0);
    return {[frames, note](KivaApplication&) {
        // False means the step is called again, so the note is made on the fifth call.
        if (++*frames < 5) return false;
        note();
        return true;
    }};
}

TEST_F(SpellSlotMenuApp, F3GoesToEverySlotOfTheWordsTheSpellbookAndTheF3MacroAndCtrlF3SetsNoMacro) {
    std::vector<std::string> conflicts;
    bool conflictLineDrawn = false;
    std::size_t castsAfterF3 = 0;
    std::string afterF3, afterCtrlF3;
    std::vector<AppStep> script = {[&](KivaApplication& app) {
        KivaSpellPanel& panel = placeOnePanel(app, false);
        // Filled before placeSecondPanel, whose push may move the panels and leave this reference
        // pointing at nothing.
        panel.cells[3] = {"ignis", 0, -1, "Alt+1"};
        placeSecondPanel(app, "aqua", "F3");
        app.game.spellPanels.floatIcons = {{"ignis", 0, -1, "", 700.f, 300.f}};
        // At the start aqua owns F3 both in a cell and in the spellbook, while ignis has no
        // spellbook entry; the later "ignis=F3;" therefore shows one entry gone and another added.
        app.game.spellPanels.spellbookHotkeys = {{"aqua", "F3"}};
        return true;
    }};
    append(script, chooseFromCellMenu(kSpellMenuHotkey));
    script.push_back([&](KivaApplication& app) {
        // The key is typed but not yet accepted. The clashes are copied out here because the
        // prompt is closed two steps later, and the next step can photograph a frame that shows
        // them.
        pressKey(app, sf::Keyboard::F3);
        conflicts = app.game.spellHud.hotkeyModal.conflicts;
        return true;
    });
    script.push_back([&](KivaApplication& app) {
        // The clashes are listed in the prompt's warning colour.
        const sf::FloatRect panel = hotkeyPromptLayout(logicalView()).panel;
        // Window pixels for one logical unit: a window 800 wide over a view 1600 wide gives 0.5.
        // The same factor serves both axes.
        const float scale = static_cast<float>(app.window->getSize().x) / logicalView().width;
        conflictLineDrawn = hasWarningPixel(screenshot(app, "spell_prompt_conflicts.png"),
                                            {panel.left + 12.f, panel.top + 94.f, 160.f, 14.f}, scale);
        return true;
    });
    script.push_back(acceptPromptWith(sf::Keyboard::F3, false, false));
    script.push_back([&](KivaApplication& app) {
        const KivaSpellHud& hud = app.game.spellPanels;
        EXPECT_EQ(hud.panels[0].cells[0].hotkey, "F3");
        EXPECT_EQ(hud.panels[0].cells[3].hotkey, "F3");
        EXPECT_EQ(hud.floatIcons[0].hotkey, "F3");
        // The former owner loses its key but keeps its words.
        EXPECT_EQ(hud.panels[1].cells[4].hotkey, "");
        EXPECT_EQ(hud.panels[1].cells[4].words, "aqua");
        EXPECT_EQ(spellbookText(hud), "ignis=F3;");
        // Taken before the second round, so that the F3 macro can be looked for both before and
        // after the change to Ctrl+F3.
        afterF3 = settingsText();
        pressKey(app, sf::Keyboard::F3);
        return true;
    });
    script.push_back([&](KivaApplication&) { return casts("ignis") >= 1; });
    // Three slots, the spellbook and the macro now all answer to F3. The extra frames give a
    // second cast time to arrive, so a count of one means that the press was handled once.
    append(script, settleThen([&] { castsAfterF3 = casts("ignis"); }));

    append(script, chooseFromCellMenu(kSpellMenuHotkey));
    script.push_back(acceptPromptWith(sf::Keyboard::F3, true, false));
    script.push_back([&](KivaApplication& app) {
        const KivaSpellHud& hud = app.game.spellPanels;
        EXPECT_EQ(hud.panels[0].cells[0].hotkey, "Ctrl+F3");
        EXPECT_EQ(hud.floatIcons[0].hotkey, "Ctrl+F3");
        EXPECT_EQ(spellbookText(hud), "ignis=Ctrl+F3;");
        afterCtrlF3 = settingsText();
        pressKey(app, sf::Keyboard::F3, true);
        return true;
    });
    script.push_back([&](KivaApplication&) { return casts("ignis") >= 2; });
    append(script, settleThen([] {}));
    ASSERT_TRUE(runSteps(peer, script));

    // Panel and cell are counted from one in the prompt, so panels[1].cells[4] reads 2.5. The
    // label goes through tr to match the language the client runs in.
    const std::string panelCell = tr("game.spellbook.conflict.panel", "Panel cell") + " 2.5";
    EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), panelCell), conflicts.end());
    EXPECT_TRUE(conflictLineDrawn);
    EXPECT_NE(afterF3.find("chat_macro_f3=ignis~"), std::string::npos);
    // F3 cast once; Ctrl+F3 moved the spell's key and set no macro.
    EXPECT_EQ(castsAfterF3, 1u);
    // The total for the run: one cast from F3 and one from Ctrl+F3.
    EXPECT_EQ(casts("ignis"), 2u);
    EXPECT_EQ(casts("aqua"), 0u);
    EXPECT_NE(afterCtrlF3.find("chat_macro_f3=ignis~"), std::string::npos);
}

TEST_F(SpellSlotMenuApp, AKeyboardActionsCombinationIsTakenFromItAndCastsTheSpell) {
    // Alt+N is pressed three times in this run, twice in the prompt and once after it. A toggle
    // reached by all three presses, or by the last alone, would end up changed, so an equal value
    // at the end shows that the action stayed out of it.
    const bool namesBefore = getShowPlayerNames();
    std::vector<std::string> conflicts;
    std::vector<AppStep> script = {[&](KivaApplication& app) {
        placeOnePanel(app, false);
        return true;
    }};
    append(script, chooseFromCellMenu(kSpellMenuHotkey));
    script.push_back([&](KivaApplication& app) {
        pressKey(app, sf::Keyboard::N, false, true);
        conflicts = app.game.spellHud.hotkeyModal.conflicts;
        return true;
    });
    script.push_back(acceptPromptWith(sf::Keyboard::N, false, true));
    script.push_back([&](KivaApplication& app) {
        EXPECT_EQ(app.game.spellPanels.panels[0].cells[0].hotkey, "Alt+N");
        pressKey(app, sf::Keyboard::N, false, true);
        return true;
    });
    script.push_back([&](KivaApplication&) { return casts("ignis") >= 1; });
    append(script, settleThen([] {}));
    ASSERT_TRUE(runSteps(peer, script));
    // The prompt named the action that held the key; now the spell has it.
    EXPECT_FALSE(conflicts.empty());
    EXPECT_EQ(casts("ignis"), 1u);
    EXPECT_EQ(getShowPlayerNames(), namesBefore);
}

TEST_F(SpellSlotMenuApp, ClearHotkeyTakesTheKeyFromTheSpellEverywhereAtOnceAndClosesThePrompt) {
    // Starts as true so that a step which did not run cannot pass for a closed prompt.
    bool promptOpenAfterClear = true;
    std::string panelKeys, spellbook;
    std::vector<AppStep> script = {[&](KivaApplication& app) {
        KivaSpellPanel& panel = placeOnePanel(app, false);
        // Four places hold Alt+1 for the same words: two cells, a floating icon and the spellbook.
        // Clearing from the first cell has to reach them all.
        panel.cells[0].hotkey = "Alt+1";
        panel.cells[3] = {"ignis", 0, -1, "Alt+1"};
        app.game.spellPanels.floatIcons = {{"ignis", 0, -1, "Alt+1", 700.f, 300.f}};
        app.game.spellPanels.spellbookHotkeys = {{"ignis", "Alt+1"}};
        return true;
    }};
    append(script, chooseFromCellMenu(kSpellMenuHotkey));
    script.push_back([&](KivaApplication& app) {
        EXPECT_TRUE(app.game.spellHud.hotkeyModal.open);
        const sf::Vector2i clear = centreOf(hotkeyPromptLayout(logicalView()).clear);
        pressAt(app, clear.x, clear.y);
        // Read in the same step as the press, with no OK and no frame between, which is what shows
        // that clearing takes effect at once.
        promptOpenAfterClear = app.game.spellHud.hotkeyModal.open;
        const KivaSpellHud& hud = app.game.spellPanels;
        panelKeys =
            hud.panels[0].cells[0].hotkey + "|" + hud.panels[0].cells[3].hotkey + "|" + hud.floatIcons[0].hotkey;
        spellbook = spellbookText(hud);
        // The key no longer casts the spell.
        pressKey(app, sf::Keyboard::Num1, false, true);
        return true;
    });
    // There is no cast to wait for here, so the script just lets some frames pass before the count
    // is checked for zero.
    append(script, settleThen([] {}));
    ASSERT_TRUE(runSteps(peer, script));
    EXPECT_FALSE(promptOpenAfterClear);
    // Three empty hotkeys joined by two bars.
    EXPECT_EQ(panelKeys, "||");
    // The spellbook entry is removed, not blanked; a blank one would read "ignis=;".
    EXPECT_EQ(spellbook, "");
    EXPECT_EQ(casts("ignis"), 0u);
}

TEST_F(SpellSlotMenuApp, ReplacePicksAKnownSpellByPointerAndKeepsAlt2) {
    std::vector<AppStep> script = {[&](KivaApplication& app) {
        KivaSpellPanel& panel = placeOnePanel(app, false);
        panel.cells[0].hotkey = "Alt+2";
        app.game.knownSpells.spells = {{"Огненный шар", "ignis", 5, 0, 3, 0, 0}, {"Лёд", "glacies", 7, 0, 1, 0, 0}};
        app.game.knownSpells.loaded = true;
        return true;
    }};
    append(script, chooseFromCellMenu(kSpellMenuReplace));
    script.push_back([&](KivaApplication& app) {
        // A reference, so the check after OK sees the picker's state at that time.
        const KivaRefPicker& picker = app.game.spellHud.replacePicker;
        EXPECT_TRUE(picker.open);
        const KivaRefPickerLayout l = layoutRefPicker(picker, logicalView());
        // The second row, then OK.
        pressAt(app, static_cast<int>(l.rowsArea.left + 30.f), static_cast<int>(l.rowsArea.top + 22.f + 11.f));
        const sf::Vector2i ok = centreOf(l.buttons.first);
        pressAt(app, ok.x, ok.y);
        EXPECT_FALSE(picker.open);
        const KivaSpellCell& cell = app.game.spellPanels.panels[0].cells[0];
        EXPECT_EQ(cell.words, "glacies");
        // The pick changes the words and leaves the key, so Alt+2 must now cast the new spell and
        // not the old one.
        EXPECT_EQ(cell.hotkey, "Alt+2");
        pressKey(app, sf::Keyboard::Num2, false, true);
        return true;
    });
    script.push_back([&](KivaApplication&) { return casts("glacies") >= 1; });
    append(script, settleThen([] {}));
    ASSERT_TRUE(runSteps(peer, script));
    EXPECT_EQ(casts("glacies"), 1u);
    EXPECT_EQ(casts("ignis"), 0u);
}

}  // namespace
