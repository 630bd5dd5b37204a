/*
 * Checks widget logic without drawing anything: tooltip timing and wrapping, tab strip and list
 * box geometry, rect resizing and the state of a modal prompt. The widgets are plain structs
 * changed by free functions, so a test fills a struct, calls the functions and reads back fields,
 * rects or hit codes. Where text is measured, a null font selects a width estimate, which lets
 * expected pixels be written as arithmetic. Steps inside a test build on one another, so moving
 * one changes what the later expectations see.
 */
#include "event_builders.hpp"
#include "widgets/list_box.hpp"
#include "widgets/modal_prompt.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/tab_strip.hpp"
#include "widgets/tooltip.hpp"

#include <gtest/gtest.h>

namespace {

// The delay runs from the first hover of a given text and the limit is inclusive: 200 ms plus 100
// ms is due at exactly 300. A different text restarts the count. A delay of 0 is due at once, but
// only while something is hovered.
TEST(Tooltip, HoverDelay) {
    tavri::test::FakeTime time;
    KivaTooltipHover h;
    EXPECT_FALSE(isTooltipDue(h, 300));
    hoverTooltipText(h, "hint");
    time.advanceMs(200);
    hoverTooltipText(h, "hint");  // the same text keeps its start
    EXPECT_FALSE(isTooltipDue(h, 300));
    time.advanceMs(100);
    EXPECT_TRUE(isTooltipDue(h, 300));
    hoverTooltipText(h, "other");
    EXPECT_FALSE(isTooltipDue(h, 300));
    EXPECT_TRUE(isTooltipDue(h, 0));
    clearTooltipHover(h);
    EXPECT_FALSE(isTooltipDue(h, 0));
}

TEST(Tooltip, WrappingTable) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A trailing break yields a final empty line, a double break keeps the empty line between,
    // CRLF counts as one break, and text of blanks alone yields no lines at all.
    const Case cases[] = {
        {"one\ntwo", {"one", "two"}}, {"word\n", {"word", ""}}, {"a\n\nb", {"a", "", "b"}}, {"   ", {}},
        {"x\r\ny", {"x", "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapTextLines(c.text, 360, 11, nullptr), c.lines) << c.text;
    // One long word wider than 360 px breaks into pieces that each fit, between characters.
    std::string word;
    for (int i = 0; i < 80; ++i) word += "ж";
    auto lines = wrapTextLines(word, 360, 11, nullptr);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    // Each letter here takes two UTF-8 bytes, so an odd piece length would mean a letter was
    // split. Joining the pieces must give the word back, which rules out added hyphens and dropped
    // characters.
    for (const auto& l : lines) {
        EXPECT_LE(measureTextWidth(l, 11, nullptr), 360.5f);
        EXPECT_EQ(l.size() % 2, 0u);
        joined += l;
    }
    EXPECT_EQ(joined, word);
    // Words join with one blank while they fit.
    EXPECT_EQ(wrapParagraphWords("aa  bb\tcc", 1000, 11, nullptr), std::vector<std::string>{"aa bb cc"});
}

// Stands in for a real hint: tooltipStyleFromHint takes this local type, so it depends on member
// names and not on one class. The values sit at the edges: a font size of 0, an opacity above 255
// and a text colour left at its default.
struct FakeHint {
    int font_px = 0;
    bool text_bold = true, text_italic = false, text_underline = true;
    std::string font_id = "spectral";
    KivaUiColor bg_color{1, 2, 3, true, 255};
    int bg_opacity = 300;
    KivaUiColor text_color;
};

TEST(Tooltip, StyleFromHint) {
    FakeHint hint;
    KivaHintStyle s = tooltipStyleFromHint("text", hint, nullptr);
    EXPECT_EQ(s.fontPx, 11u);
    // The opacity of 300 is clamped to 255 and becomes the alpha of the box.
    EXPECT_EQ(s.boxColor, sf::Color(1, 2, 3, 255));
    EXPECT_EQ(s.textColor, sf::Color(230, 235, 245, 255));
    EXPECT_TRUE(s.underline);
    hint.bg_opacity = -5;
    // With set cleared, the stored 1, 2, 3 are ignored and the default box colour is used. The
    // opacity still applies on top of it, with -5 clamped to 0.
    hint.bg_color.set = false;
    s = tooltipStyleFromHint("text", hint, nullptr);
    EXPECT_EQ(s.boxColor, sf::Color(20, 24, 34, 0));
}

TEST(TabStrip, WidthAndHits) {
    KivaTabStrip s;
    for (int i = 0; i < 14; ++i) {
        KivaTabStripTab t;
        t.id = 100 + i;
        t.hintKey = "k" + std::to_string(i);
        t.separatorAfter = i == 3 || i == 7;
        s.tabs.push_back(t);
    }
    // The numbers fit tabs 28 px wide with 4 px gaps, 2 px margins and 8 px more per separator: 2
    // + 14 * 28 + 13 * 4 + 2 * 8 + 2 = 464. Tab 4 starts after four steps of 32 and one separator,
    // at 138.
    EXPECT_FLOAT_EQ(tabStripWidth(s), 464);
    EXPECT_FLOAT_EQ(tabStripTabRect(s, 4).left, 2 + 4 * 32 + 8);
    // A separator after the last tab has nothing to divide and adds no width.
    s.tabs.back().separatorAfter = true;
    EXPECT_FLOAT_EQ(tabStripWidth(s), 464);
    const sf::FloatRect r0 = tabStripTabRect(s, 0);
    EXPECT_EQ(tabStripIndexAt(s, r0.left + r0.width + 1, 10), -1);  // the gap
    std::string key, text;
    EXPECT_FALSE(tabStripTextAt(s, r0.left + r0.width + 1, 10, key, text));
    // Disabling a tab does not hide it from hit tests: its id and hint key are still returned.
    s.tabs[1].enabled = false;
    const sf::FloatRect r1 = tabStripTabRect(s, 1);
    EXPECT_EQ(tabStripIdAt(s, r1.left + 1, r1.top + 1), 101);
    EXPECT_TRUE(tabStripTextAt(s, r1.left + 1, r1.top + 1, key, text));
    EXPECT_EQ(key, "k1");
    // An index past the end gives an empty rect, so it can't be hit by accident.
    EXPECT_EQ(tabStripTabRect(s, 99).width, 0.f);
    KivaTabStrip empty;
    EXPECT_FLOAT_EQ(tabStripWidth(empty), 4);
}

TEST(ListBox, Geometry) {
    KivaListBox b;
    std::vector<std::string> three = {"a", "b", "c"};
    // Rows take 22 px and the list has 2 px of padding at both ends: 3 * 22 + 4 = 70. It starts 2
    // px below the field, at 100 + 22 + 2 = 124.
    ASSERT_TRUE(openListBox(b, {10, 100, 120, 22}, three, 0, 100 + 22 + 2 + 500, 8));
    EXPECT_FALSE(b.opensUpward);
    EXPECT_FLOAT_EQ(listBoxHeight(b), 70);
    EXPECT_FLOAT_EQ(listBoxRect(b).top, 124);
    EXPECT_GE(listBoxRect(b).width, 120);

    std::vector<std::string> twenty(20, "item");
    KivaListBox up;
    // Ten of the twenty rows need 10 * 22 + 4 = 224 px, but only 76 px remain between 824 and the
    // limit of 900, so the list opens above the field.
    openListBox(up, {10, 800, 120, 22}, twenty, 0, 900, 10);
    EXPECT_TRUE(up.opensUpward);
    EXPECT_FLOAT_EQ(listBoxHeight(up), 224);
    EXPECT_FLOAT_EQ(listBoxRect(up).top, 800 - 2 - 224);

    KivaListBox tight;
    // Neither side has room for a row. The list still shows one, 22 + 4 = 26 px, and its top may
    // go negative: 12 - 2 - 26 = -16.
    openListBox(tight, {10, 12, 120, 22}, three, 0, 34, 5);
    EXPECT_TRUE(tight.opensUpward);
    EXPECT_FLOAT_EQ(listBoxHeight(tight), 26);
    EXPECT_FLOAT_EQ(listBoxRect(tight).top, -16);

    KivaListBox wide;
    openListBox(wide, {0, 0, 10, 22}, std::vector<std::string>{"a long item text"}, 0, 500, 5);
    // The width grows past the 10 px field to hold the longest item: 16 characters at 0.55 of size
    // 12, plus 20 px, is 125.6.
    EXPECT_FLOAT_EQ(listBoxRect(wide).width, 16 * 12 * 0.55f + 20);

    KivaListBox none;
    EXPECT_FALSE(openListBox(none, {0, 0, 10, 22}, std::vector<std::string>{}, 0, 500, 5));
    EXPECT_FALSE(none.open);
}

// Codes seen here: 1 is a point outside, 2 the field itself, 3 an event or point used without
// choosing a row, and 4 a chosen row, given in row.
TEST(ListBox, KeysWrapAndPresses) {
    KivaListBox b;
    openListBox(b, {10, 100, 120, 22}, std::vector<std::string>{"a", "b", "c"}, 2, 900, 8);
    KivaListBoxHit h = handleListBoxEvent(b, tavri::test::keyPress(sf::Keyboard::Down), 0, 0);
    EXPECT_EQ(h.code, 3);
    EXPECT_EQ(b.selected, 0);
    handleListBoxEvent(b, tavri::test::keyPress(sf::Keyboard::Up), 0, 0);
    EXPECT_EQ(b.selected, 2);
    // With no row hovered, Enter takes the selected row, wherever the pointer is.
    b.hover = -1;
    h = handleListBoxEvent(b, tavri::test::keyPress(sf::Keyboard::Enter), 500, 500);
    EXPECT_EQ(h.code, 4);
    EXPECT_EQ(h.row, 2);
    const sf::FloatRect list = listBoxRect(b);
    h = hitTestListBox(b, list.left + 5, list.top + 2 + 22 + 21);  // the 2 px gap below row 1
    EXPECT_EQ(h.code, 3);
    h = hitTestListBox(b, list.left + 5, list.top + 2 + 22 + 5);
    EXPECT_EQ(h.code, 4);
    EXPECT_EQ(h.row, 1);
    EXPECT_EQ(hitTestListBox(b, 15, 105).code, 2);
    EXPECT_EQ(hitTestListBox(b, 600, 600).code, 1);
    int index = 0;
    EXPECT_FALSE(stepListBoxSelection(b, 3, 1, index));  // open: the closed-field keys do nothing
    closeListBox(b);
    EXPECT_TRUE(stepListBoxSelection(b, 3, -1, index));
    EXPECT_EQ(index, 2);
    int out = 0;
    // Stepping refuses an empty list, which has no index to wrap to, and a step of 0.
    EXPECT_FALSE(stepIndexWrapped(0, 0, 1, out));
    EXPECT_FALSE(stepIndexWrapped(3, 0, 0, out));
}

TEST(Resize, HandlesAndLimits) {
    // Handle 1 is the left edge, 5 the top left corner, 8 the bottom right corner and 0 none. The
    // band reaches 5 px to either side of an edge, so x = 97 and x = 103 hit while x = 90 misses.
    const sf::FloatRect r(100, 100, 200, 100);
    EXPECT_EQ(resizeHandleAt(r, 97, 97, 5), 5);
    EXPECT_EQ(resizeHandleAt(r, 103, 150, 5), 1);
    EXPECT_EQ(resizeHandleAt(r, 200, 150, 5), 0);
    EXPECT_EQ(resizeHandleAt(r, 90, 150, 5), 0);
    EXPECT_EQ(resizeHandleAt(r, 300, 200, 5), 8);
    EXPECT_EQ(resizeHandleAt({0, 0, 6, 6}, 3, 3, 5), 5);  // narrow: left and top win

    KivaResizeLimits lim;
    lim.minWidth = lim.minHeight = 10;
    lim.maxWidth = lim.maxHeight = 1000;
    lim.boundsWidth = 800;
    lim.boundsHeight = 600;
    lim.keepInside = true;
    // The left edge already lies on the bound, so dragging it outwards changes neither left nor
    // width.
    sf::FloatRect moved = applyRectResize({0, 0, 200, 100}, 1, -20, 0, lim);
    EXPECT_FLOAT_EQ(moved.left, 0);
    EXPECT_FLOAT_EQ(moved.width, 200);
    sf::FloatRect out(-20, 10, 100, 50);
    // Clamping trims the part outside and does not shift the rect: 20 of its 100 px are cut,
    // leaving 80.
    clampRectToBounds(out, lim);
    EXPECT_FLOAT_EQ(out.left, 0);
    EXPECT_FLOAT_EQ(out.width, 80);

    KivaResizeLimits a;
    a.minWidth = a.minHeight = 10;
    a.maxWidth = a.maxHeight = 500;
    // The larger change leads: width goes to 130, height only to 105, so the ratio of 1 makes both
    // 130. The corner opposite the handle stays put.
    sf::FloatRect grown = applyRectResizeKeepingAspect({50, 60, 100, 100}, 8, 30, 5, 1.f, a);
    EXPECT_FLOAT_EQ(grown.width, 130);
    EXPECT_FLOAT_EQ(grown.height, 130);
    EXPECT_FLOAT_EQ(grown.left, 50);
    EXPECT_FLOAT_EQ(grown.top, 60);
    // Only the width is dragged, to 120, and the ratio of 2 gives a height of 60. Left moves to
    // 30, which keeps the right edge at 150.
    sf::FloatRect fromLeft = applyRectResizeKeepingAspect({50, 60, 100, 50}, 1, -20, 0, 2.f, a);
    EXPECT_FLOAT_EQ(fromLeft.width, 120);
    EXPECT_FLOAT_EQ(fromLeft.height, 60);
    EXPECT_FLOAT_EQ(fromLeft.left, 30);

    // Default limits do not mean unlimited: the width comes out as 0 and not 60, so callers must
    // fill them in.
    KivaResizeLimits zero;
    sf::FloatRect collapsed = applyRectResize({0, 0, 50, 50}, 8, 10, 10, zero);
    EXPECT_FLOAT_EQ(collapsed.width, 0);
}

TEST(ModalPrompt, OpenRefreshAndClose) {
    int calls = 0;
    KivaModalPromptRequest req;
    req.initialText = "";
    req.conflictsFor = [&](std::string_view) {
        ++calls;
        return std::vector<std::string>{"used by X"};
    };
    KivaModalPrompt p;
    // An empty text is not looked up for conflicts, so the callback is never run for it.
    openModalPrompt(p, req);
    EXPECT_TRUE(p.open);
    EXPECT_TRUE(p.input.empty());
    EXPECT_FALSE(p.clearEnabled);
    EXPECT_TRUE(p.conflicts.empty());
    EXPECT_EQ(calls, 0);
    req.initialText = "Ctrl+Q";
    openModalPrompt(p, req);
    EXPECT_TRUE(p.clearEnabled);
    ASSERT_EQ(p.conflicts.size(), 1u);
    // This request has no conflict callback. Opening with it must also clear the conflicts left by
    // the previous request.
    KivaModalPromptRequest bare;
    bare.initialText = "F2";
    openModalPrompt(p, bare);
    EXPECT_TRUE(p.conflicts.empty());
    // Closing twice is allowed. Closing also drops the callback, which matters because such a
    // lambda may hold references to its creator's locals, as this one does with calls.
    closeModalPrompt(p);
    closeModalPrompt(p);
    EXPECT_FALSE(p.open);
    EXPECT_EQ(p.request.slot, -1);
    EXPECT_FALSE(p.request.conflictsFor);
    EXPECT_TRUE(p.input.empty());
    // A prompt's own refresh takes over; another prompt keeps the built-in one.
    setModalPromptRefresh(p, [](KivaModalPrompt& q) { q.okEnabled = q.input != "Escape"; });
    bare.initialText = "Escape";
    openModalPrompt(p, bare);
    EXPECT_FALSE(p.okEnabled);
    KivaModalPrompt other;
    openModalPrompt(other, bare);
    EXPECT_TRUE(other.okEnabled);
    // An empty function brings the built-in refresh back. Until then the custom one stays across
    // openings.
    setModalPromptRefresh(p, {});
    openModalPrompt(p, bare);
    EXPECT_TRUE(p.okEnabled);
}

}  // namespace
