// The settings drop-down's transient entry: the list box measures with a
// font, so this runs with a display.
#include "game/spells/spell_hud_popups.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "widgets/list_box.hpp"

#include <SFML/Graphics/Font.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how an open settings drop-down becomes a transient entry and what closing that entry
// resets. The test opens the list box directly in the page state, lets addSpellHudTransients build
// the entry, then calls the entry's close callback and reads the same page state back.
std::vector<std::string> idsOf(const KivaUiTransientList& list) {
    std::vector<std::string> ids;
    for (const KivaUiTransientEntry& e : list) ids.push_back(e.id);
    return ids;
}

TEST(SpellHudPopups, TheSettingsListTakesTheListFontAndItsCloseClearsTheKind) {
    auto runtime = std::make_unique<KivaSpellHudRuntime>();
    KivaSpellSettingsPageState& page = runtime->settingsPage;
    const sf::Font font;
    // Given to the page and not to the list, so the check on settingsList.font shows that building
    // the entry hands it over.
    page.listFont = &font;
    ASSERT_TRUE(openListBox(page.settingsList, sf::FloatRect(10.f, 10.f, 100.f, 20.f),
                            std::vector<std::string>{"a", "b"}, 0, 800.f, 8));
    page.settingsList.focused = true;
    page.dropdownKind = 4;
    KivaUiTransientList list;
    addSpellHudTransients(*runtime, list, 1600.f, 900.f);
    ASSERT_EQ(idsOf(list), std::vector<std::string>{"spell_panel_settings.dropdown"});
    EXPECT_EQ(page.settingsList.font, &font);
    // An open drop-down has an entry but does not make the HUD busy, unlike the colour pickers and
    // dialogs.
    EXPECT_FALSE(isSpellHudBusy(*runtime));
    list[0].close();
    EXPECT_FALSE(page.settingsList.open);
    EXPECT_FALSE(page.settingsList.focused);
    EXPECT_EQ(page.dropdownKind, 0);
}

}  // namespace
