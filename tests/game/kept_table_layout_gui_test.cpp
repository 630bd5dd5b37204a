// The spellbook table kept between draws: after any change of what it is
// built from, the next draw shows what a table built afresh shows, and the
// hit tests of the same frame answer as a fresh table would.
#include "base/localisation.hpp"
#include "base/settings_hooks.hpp"
#include "game/commands/table_content_hooks.hpp"
#include "game/commands/table_content_zone.hpp"
#include "game/game.hpp"
#include "game/spells/install_spells.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "ui/runtime/tables/ui_table_draw.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "widgets/scroll_bar.hpp"
#include "world/item_catalog.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Puts empty settings hooks and language 0 back when a book goes away, also when a failed ASSERT
// leaves the test early. Both outlive a single book: the case that calls setUiLanguage(1) would
// otherwise leak its language into the cases after it.
struct HooksReset {
    ~HooksReset() {
        setSettingsHooks({});
        setUiLanguage(0);
    }
};

// A know_spells table drawn without fonts, so every text reaches drawText.
struct SpellBook {
    // Declared first, so it is destroyed last: the hooks and language are reset once the game,
    // runtime and context below are gone.
    HooksReset reset;
    std::unique_ptr<KivaGame> game = std::make_unique<KivaGame>();
    std::unique_ptr<KivaItemCatalog> items = std::make_unique<KivaItemCatalog>();
    KivaUiRuntime runtime;
    KivaUiListScrollStateMap states;
    KivaUiGameDrawContext ctx;
    KivaUiWindowDefinition window;
    KivaUiZoneDefinition zone;
    // Fits the 640 by 440 target the tests create, also after the case that moves it 30 to the
    // right (630 of 640).
    sf::FloatRect rect{0.f, 0.f, 600.f, 400.f};
    sf::RenderTexture target;
    std::ostringstream drawn;

    // Leaves the target uncreated: each test calls target.create itself, where a failure can be
    // asserted, and must do so before the first frame().
    SpellBook() {
        installSpells(*game, runtime, {});
        items->loaded = true;
        items->entries[12].rName = "Посох";
        items->entries[12].eName = "Staff";
        game->knownSpells.loaded = true;
        // The third field runs 10, 17, 24, 31, 38 and starts again at 10, so spells 0, 5 and 10
        // share a value. Only spell 3 carries 12, the key of the one catalog entry, which gives
        // the item name case a row to show up in.
        for (int i = 0; i < 12; ++i)
            game->knownSpells.spells.push_back(
                {"spell " + std::to_string(i), "w" + std::to_string(i), 10 + 7 * (i % 5), 0, i, i == 3 ? 12 : 0, 0});
        initGameDrawContext(ctx);
        ctx.runtime = &runtime;
        ctx.itemCatalog = items.get();
        ctx.renderTargetOverride = &target;
        // Captures this, as drawText does, so a book has to stay at the address where it was
        // built.
        ctx.listScrollStateFor = [this](std::string_view key) -> KivaUiListZoneScrollState& {
            return listScrollStateFor(states, std::string(key));
        };
        // Writes text and position into the stream in place of glyphs. Size, colour and the last
        // argument are dropped, so a change in those alone would not show in the string.
        ctx.drawText = [this](std::string_view text, float x, float y, unsigned, sf::Color, const char*) {
            drawn << '[' << text << '@' << x << ',' << y << ']';
        };
        // The two names form the key "book/spells", which state() and the cases using
        // tableLayoutState spell out; rename one and those edits reach a state the drawn zone does
        // not read.
        window.system_name = "book";
        zone.system_name = "spells";
        zone.kind = KivaUiZoneKind::table_content;
        zone.table_content_source = 0;
        zone.table_content_col_resize = true;
        zone.table_content_filter = true;
    }

    KivaUiListZoneScrollState& state() { return ctx.listScrollStateFor("book/spells"); }

    // The texts one draw shows, with the answers of the frame's hit tests.
    std::string frame() {
        // Starts the string anew, so two frames compare as whole strings and nothing of the former
        // draw is left in front.
        drawn.str({});
        target.clear();
        drawTableContentZone(ctx, window, zone, rect);
        // SFML brings the render texture's contents up to date in display(), so it has to come
        // before the copy to an image.
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        const auto* pixels = reinterpret_cast<const char*>(image.getPixelsPtr());
        // Covers what does not pass through drawText, such as fills and lines. The view spans four
        // bytes for each pixel, 4 * 640 * 440 = 1126400 here, and the hash keeps a failure message
        // short.
        drawn << "<pixels " << std::hash<std::string_view>{}({pixels, 4u * image.getSize().x * image.getSize().y})
              << '>';
        // Nine fixed points in target coordinates. They do not follow the rect, so when the zone
        // moves the same points fall on other parts of the table.
        for (const float x : {60.f, 200.f, 330.f})
            for (const float y : {12.f, 30.f, 120.f}) {
                // Asked after the draw and with the zone's own scroll state, so the answers belong
                // to the frame just drawn.
                const KivaUiTableHit hit = hitTestTableContent(ctx, window, zone, rect, x, y, &state());
                drawn << '{' << static_cast<int>(hit.kind) << ',' << hit.column << ',' << hit.divider << ','
                      << isOverTableColumnDivider(ctx, window, zone, rect, x, y) << ','
                      << isInTableBody(ctx, window, zone, rect, x, y) << '}';
            }
        return drawn.str();
    }

    // The same frame from tables built afresh.
    std::string freshFrame() {
        // Drops only the kept tables. The scroll states, with filter text, selection and dragged
        // widths, stay, so a difference from frame() can come only from keeping the table.
        runtime.keptTables.clear();
        return frame();
    }
};

}  // namespace

// For each change: draw, draw again, apply the change, draw, then draw from a cleared store. The
// third frame must differ from the first and equal the last.
TEST(KeptTableLayout, EveryChangeOfWhatTheTableIsBuiltFromShowsAtTheNextDraw) {
    // The label goes into the failure messages; apply edits the book in place, between two draws.
    struct Change {
        const char* what;
        std::function<void(SpellBook&)> apply;
    };
    const std::vector<Change> changes = {
        {"a new spell",
         [](SpellBook& b) {
             b.game->knownSpells.spells.push_back({"late one", "wz", 5, 1, 2, 0, 0});
         }},
        {"a spell's text edited in place", [](SpellBook& b) { b.game->knownSpells.spells[0].description = "edited"; }},
        {"a spell's mana", [](SpellBook& b) { b.game->knownSpells.spells[1].mana = 99; }},
        {"the list unloaded", [](SpellBook& b) { b.game->knownSpells.loaded = false; }},
        {"a hotkey given", [](SpellBook& b) { setSpellbookHotkey(b.game->spellPanels, "w2", "Ctrl+F5"); }},
        {"the language", [](SpellBook&) { setUiLanguage(1); }},
        {"the item's name", [](SpellBook& b) { b.items->entries[12].rName = "Жезл"; }},
        {"the sort",
         [](SpellBook& b) {
             // Writes the stored view state directly, without a click on a header.
             KivaUiTableViewState& s = tableLayoutState(b.runtime, "book/spells");
             s.present = true;
             s.sort_set = true;
             s.sort = "mana";
             s.sort_dir = 1;
         }},
        {"the filter text",
         [](SpellBook& b) {
             KivaUiTableViewState& s = tableLayoutState(b.runtime, "book/spells");
             s.present = true;
             // The filter lives in two places: whether it is open in the table's view state, its
             // text in the zone's scroll state. The case sets both.
             s.has_filter_open = s.filter_open = true;
             b.state().filterField.text = "w1";
         }},
        {"a width dragged",
         [](SpellBook& b) {
             KivaUiListZoneScrollState& s = b.state();
             s.resizing = true;
             // Seven widths summing to 598, just inside the zone's 600, set as they stand in the
             // middle of a drag.
             s.dragWidths = {36.f, 250.f, 60.f, 60.f, 52.f, 44.f, 96.f};
             s.dragWidthsValid = true;
         }},
        {"a column hidden in the zone", [](SpellBook& b) { b.zone.table_content_hidden = "words"; }},
        {"the zone's rows taller", [](SpellBook& b) { b.zone.list_row_height = 60; }},
        {"the zone moved", [](SpellBook& b) { b.rect.left += 30.f; }},
        {"the selection", [](SpellBook& b) { b.state().selectedRowKey = "w4"; }},
    };
    for (const Change& c : changes) {
        // A new book for each change, so no change can hide or add to the one before it.
        SpellBook b;
        ASSERT_TRUE(b.target.create(640, 440));
        const std::string before = b.frame();
        // Guards the comparisons below: frames without rows would also equal each other.
        ASSERT_NE(before.find("spell 0"), std::string::npos);
        EXPECT_EQ(b.frame(), before) << c.what << ": a second draw of the same table";
        c.apply(b);
        const std::string after = b.frame();
        // Without this, a change with no visible effect would pass the next check even if the kept
        // table ignored it.
        EXPECT_NE(after, before) << c.what << " changed nothing drawn";
        EXPECT_EQ(after, b.freshFrame()) << c.what;
    }
}

namespace {

// Syncing writes into the given state, so the caller passes a copy it can spare.
void drawBarsAsBefore(SpellBook& b, KivaUiListZoneScrollState& state) {
    // The zone's frame, the table with the view's own bars, then the state's
    // bars over them: the drawing before the view left its bars to the zone.
    drawZoneFrame(b.ctx, b.rect, b.zone, b.window, sf::Color(90, 70, 110, 255));
    KivaUiTableLayout layout;
    buildTableContentLayout(layout, b.ctx, b.window, b.zone, b.rect, &state);
    drawTableView(layout.view, b.target, layout.tableRect, b.ctx.drawText, nullptr, -1, {}, false, false, nullptr);
    // Has to precede the two draws, because it fits the state's bars to this layout's table rect.
    syncTableScrollBars(layout.view, layout.tableRect, &state);
    if (scrollBarCanScroll(state.verticalBar)) drawScrollBar(state.verticalBar, b.target);
    if (scrollBarCanScroll(state.horizontalBar)) drawScrollBar(state.horizontalBar, b.target);
}

// Both ways of drawing start from the same plain background, so a pixel painted by only one of
// them shows as a difference. The image is a copy, which the next draw into the target leaves
// alone.
sf::Image drawnImage(SpellBook& b, const std::function<void()>& draw) {
    b.target.clear(sf::Color(10, 60, 20));
    draw();
    b.target.display();
    return b.target.getTexture().copyToImage();
}

}  // namespace

TEST(KeptTableLayout, TheScrollBarsDrawnOnceLeaveThePixelsAsBefore) {
    struct Case {
        const char* what;
        float offset;         // the rows' scroll
        float heldBarOffset;  // a held bar's own offset; negative: not held
        bool sideways;
    };
    // A heldBarOffset of -1 means the bar is not held. In the third case the rows stand at 0 while
    // the bar is held at 300, so bar and rows disagree on purpose.
    const std::vector<Case> cases = {
        {"at the top", 0.f, -1.f, false},
        {"scrolled", 140.f, -1.f, false},
        {"a bar held elsewhere than the rows", 0.f, 300.f, false},
        {"both bars", 60.f, -1.f, true},
        {"both bars, one held", 60.f, 20.f, true},
    };
    for (const Case& c : cases) {
        SpellBook b;
        ASSERT_TRUE(b.target.create(640, 440));
        b.ctx.drawText = [](std::string_view, float, float, unsigned, sf::Color, const char*) {};
        // Brings the list to 12 + 40 = 52 rows, enough to make the vertical bar scroll, as
        // asserted below.
        for (int i = 0; i < 40; ++i)
            b.game->knownSpells.spells.push_back({"more", "m" + std::to_string(i), 1, 1, 1, 0, 0});
        if (c.sideways) {
            b.zone.horizontal_scroll = true;
            b.zone.column_width_clamp = false;
            // The widths add up to 1136 against a zone of 600, and with the clamp off they stay
            // that wide, which gives the horizontal bar something to scroll.
            b.zone.table_content_col_widths = "36,300,300,200,100,100,100";
        }
        KivaUiListZoneScrollState start;
        start.verticalRange.offset = c.offset;
        if (c.heldBarOffset >= 0.f) {
            start.verticalBarDragged = true;
            start.verticalBar.dragging = true;
            start.verticalBar.offset = c.heldBarOffset;
        }
        // The bars learn their tracks from one draw first.
        b.state() = start;
        drawnImage(b, [&] { drawTableContentZone(b.ctx, b.window, b.zone, b.rect); });
        start.verticalBar = b.state().verticalBar;
        start.horizontalBar = b.state().horizontalBar;
        // The bar copied from the warm-up draw replaced the one prepared above, so the hold and
        // its offset are set again.
        if (c.heldBarOffset >= 0.f) {
            start.verticalBar.dragging = true;
            start.verticalBar.offset = c.heldBarOffset;
        }
        start.verticalRange.offset = c.offset;
        // The old drawing gets its own copy, so both drawings begin from the same start.
        KivaUiListZoneScrollState before = start;
        const sf::Image old = drawnImage(b, [&] { drawBarsAsBefore(b, before); });
        b.state() = start;
        const sf::Image now = drawnImage(b, [&] { drawTableContentZone(b.ctx, b.window, b.zone, b.rect); });
        // Equal pixels would prove nothing if no bar were drawn, so the bars must be present
        // first, the horizontal one only in the sideways cases.
        ASSERT_TRUE(scrollBarCanScroll(b.state().verticalBar)) << c.what;
        EXPECT_EQ(scrollBarCanScroll(b.state().horizontalBar), c.sideways) << c.what;
        // One count for the whole image, in place of up to 281600 separate failures.
        int differing = 0;
        for (unsigned y = 0; y < old.getSize().y; ++y)
            for (unsigned x = 0; x < old.getSize().x; ++x) differing += old.getPixel(x, y) != now.getPixel(x, y);
        EXPECT_EQ(differing, 0) << c.what;
    }
}
