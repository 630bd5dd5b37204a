// The game's table zones under bad input: junk stored and profile widths,
// a resize whose divider is gone or whose pointer is not a number, a resize
// ended without a runtime, zones of no size, and the comma join of column
// lists.
#include "base/settings_hooks.hpp"
#include "game/commands/table_content_hooks.hpp"
#include "game/commands/table_content_zone.hpp"
#include "game/controls/install_controls.hpp"
#include "game/game.hpp"
#include "game/spells/install_spells.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Puts empty settings hooks back when a test's scope ends, an early return from a failed assertion
// included. The tests declare it first, so it is destroyed last, after the game and the runtime
// are gone.
struct HooksReset {
    ~HooksReset() { setSettingsHooks({}); }
};

// The tests pair this zone with a window named "w", so its state is found under "w/tbl", the
// window's name and the zone's name joined by a slash. A test that needs other rows changes the
// source number afterwards.
KivaUiZoneDefinition hotkeyTable() {
    KivaUiZoneDefinition z;
    z.system_name = "tbl";
    z.kind = KivaUiZoneKind::table_content;
    z.table_content_source = 2;
    z.table_content_col_resize = true;
    return z;
}

// The isfinite check is needed beside the sign check, because a NaN compares false with everything
// and would pass "w < 0". A width of 0 and an empty list both count as sane, so zones of no size
// can pass.
bool saneWidths(const std::vector<float>& widths) {
    for (float w : widths)
        if (!std::isfinite(w) || w < 0.f) return false;
    return true;
}

}  // namespace

TEST(GameTableContent, JunkWidthsNeverGiveNegativeOrEndlessColumns) {
    HooksReset reset;
    auto game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    KivaUiGameDrawHooks drawHooks;
    installControls(*game, runtime, drawHooks);
    installSpells(*game, runtime, {});
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.runtime = &runtime;
    KivaUiWindowDefinition window;
    window.system_name = "w";
    // Stored widths of columns the table does not have, and of one it has.
    KivaUiTableViewState& stored = runtime.tableStates["w/tbl"];
    stored.present = true;
    stored.has_widths = true;
    // The list mixes a plain width, a negative one and one that is finite but so large that
    // further arithmetic on it could overflow a float.
    stored.widths = {{"nope", 50.f}, {"gone", -3.f}, {"key", 1e30f}};
    // 1e40 is above the float range of about 3.4e38, while the twenty nines overflow a 64-bit
    // integer but still fit a float. The other strings cover words, negative numbers, empty
    // entries, a list of one and a list of seven.
    for (const char* widths :
         {"abc,def", "-5,-10,-1,0", "1e40,nan,inf,-inf", "10", "99999999999999999999", ",,,", "120,80,junk,100,7,8,9"})
        for (bool scroll : {false, true})
            for (const sf::FloatRect rect :
                 {sf::FloatRect(0, 0, 600, 240), sf::FloatRect(0, 0, 0, 0), sf::FloatRect(5, 5, 6, 400)}) {
                KivaUiZoneDefinition zone = hotkeyTable();
                zone.table_content_col_widths = widths;
                zone.horizontal_scroll = scroll;
                // Each combination starts with a fresh state, so no scroll offset or drag carries
                // over from the one before. Within a combination the same state serves the whole
                // sweep across the header.
                KivaUiListZoneScrollState state;
                KivaUiTableLayout layout;
                buildTableContentLayout(layout, ctx, window, zone, rect, &state);
                EXPECT_TRUE(saneWidths(layout.view.widths)) << widths << " " << rect.width;
                // The hit tests and a resize begun anywhere on the header stay sane too.
                for (float x = rect.left; x < std::min(rect.left + rect.width, 700.f); x += 3.f) {
                    (void)hitTestTableContent(ctx, window, zone, rect, x, rect.top + 10.f, &state);
                    // The drag checks run only where a resize really began. A rectangle of width 0
                    // never enters the sweep, so for it the layout check above is the whole test.
                    if (beginTableColumnResize(ctx, window, zone, rect, x, rect.top + 10.f, state)) {
                        EXPECT_TRUE(saneWidths(state.resizeStartWidths)) << widths;
                        // The targets lie far beyond both ends, moderately to each side, and
                        // nowhere at all. Even the NaN has to be answered with true: the drag goes
                        // on and its widths stay usable.
                        for (float to : {-1e9f, x - 100.f, x + 100.f, 1e9f, std::nanf("")}) {
                            EXPECT_TRUE(dragTableColumnResize(zone, state, to));
                            EXPECT_TRUE(saneWidths(state.dragWidths)) << widths << " to " << to;
                        }
                        // Ends the drag so that the next x starts without one. Passing no runtime
                        // keeps the dragged widths out of the stored state, so each combination
                        // meets the same junk set up above.
                        endTableColumnResize(state, nullptr, &window, &zone);
                    }
                }
            }
}

TEST(GameTableContent, DragRulesAndAGoneDivider) {
    struct Case {
        bool scroll, clamp;
        std::vector<float> start;
        int divider;
        float dx;
        bool answer;
        std::vector<float> widths;
    };
    const float nan = std::nanf("");
    // The floor is 32. With the clamp, the pair keeps its sum: 120 - 100 = 20 is raised to 32 and
    // the neighbour gets 200 - 32 = 168. Without it the neighbour stays at 80 and the left column
    // may grow to 120 + 300 = 420. For 40 and 40 moved by 30, the right would be 10, so it is
    // raised to 32 and the left ends at 80 - 32 = 48.
    const std::vector<Case> cases = {
        {false, true, {120, 80}, 0, -100, true, {32, 168}},
        {false, true, {120, 80}, 0, 100, true, {168, 32}},
        {true, true, {120, 80}, 0, -100, true, {32, 168}},
        {true, false, {120, 80}, 0, -100, true, {32, 80}},
        {true, false, {120, 80}, 0, 300, true, {420, 80}},
        {false, true, {40, 40}, 0, 30, true, {48, 32}},  // both at the floor: the left gives back
        {false, true, {120, 80}, 1, 10, false, {}},      // the divider is gone
        {false, true, {120}, 0, 10, false, {}},          // too few widths
        {false, true, {120, 80}, -1, 10, false, {}},
        {false, true, {120, 80}, 0, nan, true, {120, 80}},
    };
    for (const Case& c : cases) {
        KivaUiZoneDefinition zone = hotkeyTable();
        zone.horizontal_scroll = c.scroll;
        zone.column_width_clamp = c.clamp;
        KivaUiListZoneScrollState state;
        state.resizing = true;
        // Divider i lies between widths i and i + 1, so divider 1 needs three widths and divider 0
        // needs two. The state is filled by hand because a real press could not begin on a divider
        // that is missing.
        state.resizeDivider = c.divider;
        state.resizeStartX = 500.f;
        state.resizeStartWidths = c.start;
        // Only the distance from resizeStartX counts, and it is applied to the start widths, so
        // 500 is an arbitrary origin.
        EXPECT_EQ(dragTableColumnResize(zone, state, 500.f + c.dx), c.answer) << c.dx;
        // A refused drag promises no widths, so they are compared only when the answer is true.
        if (c.answer) {
            EXPECT_EQ(state.dragWidths, c.widths) << c.dx << " scroll " << c.scroll;
        }
    }
}

TEST(GameTableContent, AResizeEndedWithoutARuntimeStoresNothing) {
    KivaUiZoneDefinition zone = hotkeyTable();
    KivaUiWindowDefinition window;
    KivaUiListZoneScrollState state;
    state.resizing = true;
    state.resizeDivider = 0;
    // The state looks like a drag in progress, with valid widths and a key for each, so there is
    // something to store. Without a runtime there is nowhere to put it, yet the drag must still be
    // cleared.
    state.dragWidths = {32.f, 168.f};
    state.dragWidthsValid = true;
    state.visibleColumnKeys = {"action", "key"};
    endTableColumnResize(state, nullptr, &window, &zone);
    EXPECT_FALSE(state.resizing);
    // -1 stands for no divider, the same value a drag refuses in the cases above.
    EXPECT_EQ(state.resizeDivider, -1);
    EXPECT_FALSE(state.dragWidthsValid);
}

TEST(GameTableContent, ColumnListsJoinWithoutALeadingComma) {
    struct Case {
        std::vector<std::string> items;
        const char* joined;
    };
    // Empty items at the front vanish together with their commas, but one further on keeps its
    // place: "a", "", "c" gives "a,,c". That fits a join which writes a comma only once the text
    // is no longer empty.
    for (const Case& c : {Case{{}, ""}, Case{{"", "name"}, "name"}, Case{{"a", "", "c"}, "a,,c"},
                          Case{{"", "", "x", "y"}, "x,y"}, Case{{"icon", "name"}, "icon,name"}})
        EXPECT_EQ(joinComma(c.items), c.joined);
}

TEST(GameTableContent, DigestFollowsTheRowsAndTheViewState) {
    HooksReset reset;
    auto game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    installSpells(*game, runtime, {});
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.runtime = &runtime;
    KivaUiListScrollStateMap states;
    // The digest and the test must share one state per key. The lookup creates a missing entry,
    // and the test later edits the same one through states["w/tbl"].
    ctx.listScrollStateFor = [&states](std::string_view key) -> KivaUiListZoneScrollState& {
        return states[std::string(key)];
    };
    KivaUiWindowDefinition window;
    window.system_name = "w";
    KivaUiZoneDefinition zone = hotkeyTable();
    // Source 0 lists the known spells, so edits to game->knownSpells below must move the digest.
    zone.table_content_source = 0;
    const auto digest = [&] { return tableContentDigest(runtime, ctx, window, zone); };
    const std::uint64_t notLoaded = digest();
    game->knownSpells.spells = {{"Light", "lux", 5, 5, 1, 0, 0}};
    game->knownSpells.loaded = true;
    std::uint64_t last = digest();
    EXPECT_NE(last, notLoaded);
    EXPECT_EQ(digest(), last);  // nothing changed, the image stays
    KivaUiListZoneScrollState& state = states["w/tbl"];
    // The changes add up and their order matters: each is compared with the digest left by the one
    // before, and the description step needs the second spell, which exists only after the push.
    const std::function<void()> changes[] = {
        [&] { game->knownSpells.spells[0].mana = 6; },
        [&] {
            game->knownSpells.spells.push_back({"Heal", "vita", 8, 8, 0, 0, 0});
        },
        [&] { game->knownSpells.spells[1].description = "Mend"; },
        [&] { state.verticalRange.offset = 20.f; },
        [&] { state.horizontalRange.offset = 12.f; },
        [&] { state.filterField.text = "li"; },
        [&] { state.selectedRowKey = "lux"; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        const std::uint64_t now = digest();
        EXPECT_NE(now, last) << i;
        last = now;
    }
}
