// The one spell panel of the demo profile, signed in to a loopback game
// server: no bar of empty slots below the playfield, and the panel with its
// menu clear of the diagnostic boxes in the top right corner.
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "widgets/popup_menu.hpp"

#include "items_fixture.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

bool anyOpenSpellSlotZone(const KivaApplication& app) {
    for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
        if (!w.archived && isWindowOpen(app.runtime, w.system_name))
            for (const KivaUiZoneDefinition& z : w.zones)
                if (!z.archived && z.kind == KivaUiZoneKind::spell_slot) return true;
    return false;
}

using SpellPanelPlaceApp = ItemsApp;

TEST_F(SpellPanelPlaceApp, TheOnePanelAndItsMenuStandClearOfTheTopRightBoxesAndOfEveryWindow) {
    sf::FloatRect panel, menu, corner;
    bool slotZones = true, covered = true, menuOpen = false;
    inGame([&](KivaApplication& app) {
        slotZones = anyOpenSpellSlotZone(app);
        const KivaSpellHud& hud = app.game.spellPanels;
        ASSERT_EQ(hud.panels.size(), 1u);
        panel = spellPanelRect(hud.panels[0]);
        // The boxes stand at most 226 pixels from the right edge, above y 110.
        const float W = static_cast<float>(getLogicalSize().x);
        corner = {W - 226.f, 0.f, 226.f, 110.f};
        const sf::FloatRect first = spellCellRect(hud.panels[0], 0);
        const float cx = first.left + first.width / 2.f, cy = first.top + first.height / 2.f;
        covered = isPointCoveredByWindow(app.runtime, cx, cy);
        rightClickAt(app, static_cast<int>(cx), static_cast<int>(cy));
        menuOpen = app.game.spellHud.slotMenu.open;
        if (menuOpen) menu = popupMenuBounds(app.game.spellHud.slotMenu);
    });
    EXPECT_FALSE(slotZones);
    EXPECT_FALSE(covered);
    EXPECT_GT(panel.width, 0.f);
    EXPECT_FALSE(panel.intersects(corner));
    EXPECT_TRUE(menuOpen);
    EXPECT_FALSE(menu.intersects(corner));
}

}  // namespace
