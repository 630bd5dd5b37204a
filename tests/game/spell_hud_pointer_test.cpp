// The spell HUD's pointer input without a window: the drag threshold, the
// double click in edit mode, the float icon kept in the view and the
// pending click that only its own release may cast.
#include "base/settings.hpp"
#include "game/spells/spell_drop.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_pointer.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

namespace {

KivaInputEvent pointerEvent(KivaInputKind kind, int x, int y, int button = sf::Mouse::Left) {
    KivaInputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = kind == KivaInputKind::MouseMoved ? -1 : button;
    return e;
}

// A 10 x 1 panel at (100, 420) holding "ignis" in cell 0, in a 1600 x 900
// view with an empty interface; the test's clock only moves when told.
struct PointerFixture {
    PointerFixture() {
        resetSettingsToDefaults();
        setWidgetClockSource([this] { return nowNs; });
        ensureActiveSpellPanel(hud);
        KivaSpellPanel& p = hud.panels[0];
        p.rows = 1;
        p.cols = 10;
        p.x = 100.f;
        p.y = 420.f;
        growAllPanelCells(hud);
        p.cells[0].words = "ignis";
        context.hud = &hud;
        context.runtime = &ui;
        context.logicalSize = {1600, 900};
        context.hudChanged = [this] { ++changes; };
    }
    ~PointerFixture() {
        setWidgetClockSource({});
        resetSettingsToDefaults();
    }
    bool send(KivaInputKind kind, int x, int y, int button = sf::Mouse::Left) {
        const KivaInputEvent e = pointerEvent(kind, x, y, button);
        return handleSpellHudEvent(rt, &e, context, nullptr, nullptr);
    }
    std::int64_t nowNs = 1'000'000'000;
    KivaUiRuntime ui;
    KivaSpellHud hud;
    KivaSpellHudRuntime rt;
    KivaSpellRuntimeContext context;
    int changes = 0;
};

constexpr int kCellX = 120, kCellY = 440;  // the middle of cell 0

TEST(SpellHudPointer, ADragStartsAtFivePixelsNotFour) {
    PointerFixture f;
    f.hud.floatEdit = true;
    EXPECT_TRUE(f.send(KivaInputKind::MouseButtonPressed, kCellX, kCellY));
    EXPECT_TRUE(f.rt.drag.pressed);
    EXPECT_EQ(f.rt.drag.source, 2);
    EXPECT_FALSE(f.send(KivaInputKind::MouseMoved, kCellX + 4, kCellY));
    EXPECT_FALSE(f.rt.drag.dragging);
    EXPECT_TRUE(f.send(KivaInputKind::MouseMoved, kCellX + 3, kCellY + 4));
    EXPECT_TRUE(f.rt.drag.dragging);
    // Dropped on cell 3 of the same panel: the spell moves there.
    EXPECT_TRUE(f.send(KivaInputKind::MouseButtonReleased, 100 + 4 + 3 * 34 + 16, kCellY));
    EXPECT_TRUE(f.hud.panels[0].cells[0].words.empty());
    EXPECT_EQ(f.hud.panels[0].cells[3].words, "ignis");
    EXPECT_FALSE(f.rt.drag.pressed || f.rt.drag.dragging);
}

TEST(SpellHudPointer, TwoPressesInEditModeEndItOnlyWhenQuickAndClose) {
    struct Case {
        std::int64_t apartMs;
        int dx, dy;
        bool ends;
    };
    for (const Case c : {Case{300, 3, 4, true}, Case{500, 3, 4, false}, Case{300, 6, 0, false}}) {
        PointerFixture f;
        f.hud.floatEdit = true;
        f.send(KivaInputKind::MouseButtonPressed, kCellX, kCellY);
        f.send(KivaInputKind::MouseButtonReleased, kCellX, kCellY);
        f.nowNs += c.apartMs * 1'000'000;
        EXPECT_TRUE(f.send(KivaInputKind::MouseButtonPressed, kCellX + c.dx, kCellY + c.dy));
        EXPECT_EQ(f.hud.floatEdit, !c.ends) << c.apartMs << " " << c.dx;
        EXPECT_EQ(f.rt.drag.pressed, !c.ends) << c.apartMs << " " << c.dx;
    }
}

TEST(SpellHudPointer, AFloatIconDraggedPastTheRightEdgeStopsAt1568) {
    PointerFixture f;
    f.hud.floatEdit = true;
    f.hud.floatIcons.push_back({"lux", 0, -1, "", 1300.f, 600.f});
    EXPECT_TRUE(f.send(KivaInputKind::MouseButtonPressed, 1310, 610));
    EXPECT_TRUE(f.send(KivaInputKind::MouseMoved, 1700, 610));
    EXPECT_FLOAT_EQ(f.hud.floatIcons[0].x, 1568.f);
    EXPECT_FLOAT_EQ(f.hud.floatIcons[0].y, 600.f);
    f.send(KivaInputKind::MouseButtonReleased, 1700, 610);
    EXPECT_EQ(f.rt.floatDrag, -1);
    EXPECT_EQ(f.changes, 1);
}

TEST(SpellHudPointer, ThePanelsLeftEdgeResizesItFromThePress) {
    PointerFixture f;
    f.hud.floatEdit = true;
    EXPECT_TRUE(f.send(KivaInputKind::MouseButtonPressed, 102, 440));
    EXPECT_TRUE(f.rt.panelResize);
    f.send(KivaInputKind::MouseMoved, 68, 440);
    EXPECT_EQ(f.hud.panels[0].cols, 11);
    EXPECT_FLOAT_EQ(f.hud.panels[0].x, 66.f);
    f.send(KivaInputKind::MouseMoved, 136, 440);
    EXPECT_EQ(f.hud.panels[0].cols, 9);
    EXPECT_FLOAT_EQ(f.hud.panels[0].x, 134.f);
    f.send(KivaInputKind::MouseButtonReleased, 136, 440);
    EXPECT_FALSE(f.rt.panelResize);
    EXPECT_EQ(f.hud.panels[0].cells.size(), 9u);
}

TEST(SpellHudPointer, APendingClickIsForgottenByAnyOtherLeftPressOrRelease) {
    PointerFixture f;
    // Outside edit mode a press on a filled cell waits for its release.
    EXPECT_TRUE(f.send(KivaInputKind::MouseButtonPressed, kCellX, kCellY));
    EXPECT_EQ(f.rt.clickPanel, 0);
    EXPECT_EQ(f.rt.clickCell, 0);
    // The release ends on the game area: the HUD turns it away and forgets.
    EXPECT_FALSE(f.send(KivaInputKind::MouseButtonReleased, 800, 250));
    EXPECT_EQ(f.rt.clickCell, -1);
    // A press another handler took is reported the same way.
    f.send(KivaInputKind::MouseButtonPressed, kCellX, kCellY);
    forgetSpellHudClick(f.rt);
    EXPECT_EQ(f.rt.clickPanel, -1);
    // A right press keeps it; a left press on an empty cell makes none.
    f.send(KivaInputKind::MouseButtonPressed, kCellX, kCellY);
    f.send(KivaInputKind::MouseButtonPressed, kCellX, kCellY, sf::Mouse::Right);
    f.rt.slotMenu.open = false;
    EXPECT_EQ(f.rt.clickCell, 0);
    f.send(KivaInputKind::MouseButtonPressed, kCellX + 34, kCellY);
    EXPECT_EQ(f.rt.clickCell, -1);
}

TEST(SpellHudPointer, StaleIndexesInTheRuntimeDoNothing) {
    PointerFixture f;
    f.hud.floatEdit = true;
    f.rt.floatDrag = 7;
    f.rt.panelMove = true;
    f.rt.movePanel = 5;
    EXPECT_FALSE(f.send(KivaInputKind::MouseMoved, 500, 500));
    f.rt.clickPanel = 3;
    f.rt.clickCell = 40;
    EXPECT_FALSE(f.send(KivaInputKind::MouseButtonReleased, kCellX, kCellY));
    EXPECT_EQ(f.rt.floatDrag, -1);
    EXPECT_FALSE(f.rt.panelMove);
}

}  // namespace
