/*
 * Draws widgets into the fixture's render target and checks single pixels, then runs the clipboard
 * rules and typed Cyrillic input through text fields. A pixel test sets up a widget, draws it to
 * rt, calls capture, and only then reads colours with at or count; a second picture in the same
 * test needs rt cleared first. Sample points are picked away from glyphs and edges where exact
 * colours are expected, and near is used where blending may round. The clipboard is shared state,
 * so its contents carry from one step and one field to the next.
 */
#include "event_builders.hpp"
#include "gui_fixture.hpp"
#include "platform/clipboard.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field_view.hpp"

namespace {

using tavri::test::GuiTest;

// Passes the length explicitly, so the bytes reach the clipboard as they are, control characters
// included.
bool setClip(const std::string& s) { return setClipboardText(s.data(), s.size()); }

TEST_F(GuiTest, TextFieldFocusedFillAndCaret) {
    tavri::test::FakeTime time;
    KivaTextField f = initTextField();
    // The 0.1 is the blink time at which the caret is shown; the later blink test uses 0.75, when
    // it is hidden. The field is 24 px high, so the caret runs from y 23 for 18 px, and the
    // samples at 24 and 40 lie near its two ends.
    drawTextField(f, rt, {20, 20, 200, 24}, true, 14, &font, drawText, 0.1f, true, "hint", sf::Color(120, 120, 120));
    KivaTextField idle = initTextField();
    drawTextField(idle, rt, {20, 60, 200, 24}, false, 14, &font, drawText, 0.1f, true, "hint", sf::Color(200, 0, 0));
    capture("text_field_focus");
    EXPECT_EQ(at(150, 30), sf::Color(55, 65, 90));    // focused fill
    EXPECT_EQ(at(150, 70), sf::Color(38, 42, 52));    // idle fill
    EXPECT_EQ(at(19, 30), sf::Color(120, 130, 160));  // outline outside the shape
    // Caret 1 px wide at textX = 24 from y + 3, h - 6 tall.
    EXPECT_EQ(at(24, 24), sf::Color(255, 255, 200));
    EXPECT_EQ(at(24, 40), sf::Color(255, 255, 200));
    EXPECT_EQ(at(25, 30), sf::Color(55, 65, 90));
    // The unfocused empty field shows its placeholder in the given colour.
    EXPECT_GT(count(sf::Color(200, 0, 0), 22, 62, 60, 82), 0);
}

TEST_F(GuiTest, CaretBlinksAndShowsAfterMove) {
    KivaTextField f = initTextField();
    setTextFieldText(f, "abc");
    f.caret = f.anchor = 3;
    drawTextField(f, rt, {20, 20, 200, 24}, true, 14, &font, drawText, 0.75f, true, "", sf::Color::White);
    capture("caret_hidden");
    EXPECT_EQ(count(sf::Color(255, 255, 200), 20, 20, 220, 44), 0);
    // A moved caret is shown even in the hidden part of the blink, so it does not vanish while the
    // user navigates. Drawing uses up the flag, so the widget is changed by being drawn.
    f.caretMoved = true;
    rt.clear();
    drawTextField(f, rt, {20, 20, 200, 24}, true, 14, &font, drawText, 0.75f, true, "", sf::Color::White);
    capture("caret_after_move");
    EXPECT_GT(count(sf::Color(255, 255, 200), 20, 20, 220, 44), 10);
    EXPECT_FALSE(f.caretMoved);
}

TEST_F(GuiTest, SelectionUnderSingleLineText) {
    KivaTextField f = initTextField();
    setTextFieldText(f, "selected text");
    f.anchor = 0;
    // Selects the first eight bytes, "selected", which puts the selection's left edge at the start
    // of the text, where the sample is taken.
    f.caret = 8;
    drawTextField(f, rt, {20, 20, 300, 24}, true, 14, &font, drawText, 0.f, true, "", sf::Color::White);
    capture("selection");
    // Selection colour blended over the focused fill near the field's start.
    const sf::Color c = at(25, 40);
    EXPECT_TRUE(tavri::test::near(c, sf::Color(62, 81, 123), 2)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST_F(GuiTest, WrappingFieldScrollBarThumb) {
    KivaTextField f = initTextField();
    f.multiline = f.wrap = true;
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
    setTextFieldText(f, text);
    drawTextField(f, rt, {20, 20, 200, 120}, true, 12, &font, drawText, 0.f, true, "", sf::Color::White);
    capture("wrapping_field");
    // Bar track at x + w - 11, thumb 1 px inside it at the top.
    EXPECT_EQ(at(215, 30), sf::Color(105, 118, 150));
    EXPECT_EQ(at(208, 130), sf::Color(72, 80, 105));  // track outline left of the track
    // Scrolling down moves the thumb away from the top, so the pixel that showed it before must
    // now differ. The wheel call needs the same rect, size and font as the draw, because the line
    // layout depends on them.
    EXPECT_TRUE(scrollTextFieldByWheel(f, -10, {20, 20, 200, 120}, 12, &font));
    rt.clear();
    drawTextField(f, rt, {20, 20, 200, 120}, true, 12, &font, drawText, 0.f, true, "", sf::Color::White);
    capture("wrapping_field_scrolled");
    EXPECT_NE(at(215, 30), sf::Color(105, 118, 150));
}

TEST_F(GuiTest, ScrollBarGeometry) {
    KivaScrollBar bar;
    // The thumb takes the visible share of the track: 200 * 100 / 1000 = 20 px. Offset 450 is half
    // of the largest offset, 900, so the thumb sits halfway along its 180 px of travel, at
    // 90..110.
    configureScrollBar(bar, false, {100, 50, 12, 200}, 1000, 100);
    bar.offset = 450;
    drawScrollBar(bar, rt);
    KivaScrollBar none;
    // Content only 0.4 px longer than the view counts as fitting, so rounding in a layout does not
    // make a bar appear.
    configureScrollBar(none, false, {300, 50, 12, 200}, 100.4f, 100);
    drawScrollBar(none, rt);
    capture("scroll_bar");
    EXPECT_EQ(at(105, 60), sf::Color(38, 42, 54));              // track
    EXPECT_EQ(at(105, 50 + 90 + 5), sf::Color(105, 118, 150));  // thumb at 90..110
    EXPECT_EQ(at(105, 50 + 89), sf::Color(140, 150, 180));      // thumb outline just above
    EXPECT_EQ(at(305, 60), sf::Color::Black);                   // cannot scroll: nothing
}

TEST_F(GuiTest, PopupMenuPanelAndHover) {
    KivaPopupMenu m;
    KivaPopupMenu r;
    // The request gives the area the menu may use as well as its corner. Rows are 22 px high, so
    // row 1 covers y 62..84 and the separator above item 2 falls on 40 + 44 = 84.
    r.x = 50;
    r.y = 40;
    r.areaWidth = 640;
    r.areaHeight = 480;
    for (int i = 0; i < 3; ++i) {
        KivaPopupMenuItem it;
        it.label = "Пункт " + std::to_string(i);
        it.id = i;
        it.separatorAbove = i == 2;
        r.items.push_back(it);
    }
    openPopupMenu(m, r);
    // The hover index comes from the mouse event and not from drawing, so this must run before the
    // menu is drawn. The samples are taken 3 px from the right edge, clear of the labels.
    handlePopupMenuEvent(m, tavri::test::mouseMove(60, 40 + 22 + 5), 60, 40 + 22 + 5);
    drawPopupMenu(m, rt, drawText, &font);
    capture("popup_menu");
    EXPECT_EQ(m.hoverIndex, 1);
    EXPECT_TRUE(tavri::test::near(at(m.panelRect.left + m.panelRect.width - 3, 45), sf::Color(36, 40, 52)));
    EXPECT_TRUE(tavri::test::near(at(m.panelRect.left + m.panelRect.width - 3, 70), sf::Color(62, 79, 113), 3));
    EXPECT_EQ(at(m.panelRect.left + m.panelRect.width - 3, 40 + 44), sf::Color(55, 60, 75));  // separator
    EXPECT_EQ(at(49, 60), sf::Color(100, 120, 160));                                          // outline
}

TEST_F(GuiTest, DialogFrameAndButtons) {
    KivaDialogStyle style;
    style.okMode = true;
    const sf::FloatRect panel(100, 100, 300, 160);
    KivaButtonRow row = layoutButtonRow(panel, 12, panel.top + panel.height - 40, 26, true);
    // Enabling is a matter of style only: the row is laid out already, and the disabled button
    // keeps its place.
    style.deleteEnabled = false;
    drawModalDialog(rt, drawText, {0, 0, 640, 480}, panel, "Заголовок", row, style);
    capture("dialog_frame");
    // The backdrop is drawn over a black target and stays black, so this sample shows only that
    // nothing bright is painted outside the panel.
    EXPECT_TRUE(tavri::test::near(at(50, 50), sf::Color(0, 0, 0)));
    EXPECT_TRUE(tavri::test::near(at(390, 150), sf::Color(28, 32, 44), 3));
    EXPECT_EQ(at(row.first.left + row.first.width - 3, row.first.top + 20), sf::Color(45, 90, 55));
    EXPECT_EQ(at(row.second.left + row.second.width - 3, row.second.top + 20), sf::Color(55, 60, 70));
    // Disabled Delete: channels times 0.45 at alpha 160 over the panel.
    const sf::Color d = at(row.third.left + row.third.width - 3, row.third.top + 20);
    // Alpha 160 of 255 is about 0.63, so over a third of the panel's fill shows through, and
    // rounding at each step calls for the wider tolerance.
    EXPECT_TRUE(tavri::test::near(d, sf::Color(39, 30, 27), 4)) << int(d.r) << "," << int(d.g) << "," << int(d.b);
}

TEST_F(GuiTest, SmallColorSwatchUnsetShowsCross) {
    KivaUiColor unset;
    // Red is stored but the colour is not marked as set. The swatch must go by the mark, so no
    // pure red pixel may appear.
    unset.r = 255;
    drawSmallColorSwatch(rt, {20, 20, 40, 20}, unset, false);
    drawSmallColorSwatch(rt, {80, 20, 40, 20}, KivaUiColor{10, 200, 30, true, 255}, true);
    capture("color_button");
    EXPECT_EQ(at(21, 35), sf::Color(32, 36, 48));
    EXPECT_EQ(count(sf::Color(255, 0, 0), 20, 20, 60, 40), 0);
    EXPECT_EQ(at(100, 30), sf::Color(10, 200, 30));
    EXPECT_EQ(at(79, 30), sf::Color(140, 170, 220));
}

// Clipboard through the X server: copy and paste, Cyrillic, line breaks,
// control characters and the 64 KiB cap.
TEST_F(GuiTest, ClipboardPasteRules) {
    tavri::test::FakeTime time;
    KivaTextField src = initTextField();
    setTextFieldText(src, "Привет мир");
    src.anchor = 0;
    src.caret = 12;  // "Привет"
    // Only the selected bytes go to the clipboard, and the paste below reads them back into
    // another field.
    copyTextFieldSelection(src);
    KivaTextField dst = initTextField();
    pasteIntoTextField(dst, {}, 0, 12, nullptr);
    EXPECT_EQ(dst.text, "Привет");

    ASSERT_TRUE(setClip("one\ntwo\r\nthree\x01\x7f"));
    KivaTextField single = initTextField();
    pasteIntoTextField(single, {}, 0, 12, nullptr);
    EXPECT_EQ(single.text.find('\n'), std::string::npos);
    // In a single-line field each break byte becomes a blank, so CRLF leaves two, while the
    // control bytes 1 and 127 are dropped.
    EXPECT_EQ(single.text, "one two  three");

    auto digits = [](std::uint32_t c) { return c >= '0' && c <= '9'; };
    ASSERT_TRUE(setClip("abc"));
    KivaTextField numeric = initTextField();
    setTextFieldText(numeric, "5");
    pasteIntoTextField(numeric, digits, 0, 12, nullptr);
    // The filter rejects every pasted character, and the text already in the field stays as it
    // was.
    EXPECT_EQ(numeric.text, "5");
    // The filter sees whole code points, not the bytes of a Cyrillic letter.
    auto cyrillic = [](std::uint32_t c) { return c >= 0x400 && c <= 0x4FF; };
    ASSERT_TRUE(setClip("aж1ёz"));
    KivaTextField letters = initTextField();
    pasteIntoTextField(letters, cyrillic, 0, 12, nullptr);
    EXPECT_EQ(letters.text, "жё");

    // Grows by 4 bytes at a time to 70000, past the cap of 65536. The even size checked afterwards
    // shows that the cut did not split a letter.
    std::string huge;
    while (huge.size() < 70000) huge += "жж";
    ASSERT_TRUE(setClip(huge));
    KivaTextField big = initTextField();
    pasteIntoTextField(big, {}, 0, 12, nullptr);
    EXPECT_LE(big.text.size(), 65536u);
    EXPECT_EQ(big.text.size() % 2, 0u);

    KivaTextField limited = initTextField();
    limited.maxBytes = 7;
    ASSERT_TRUE(setClip("ёёёё"));
    pasteIntoTextField(limited, {}, 0, 12, nullptr);
    // Four letters need 8 bytes and the limit is 7, so three go in and the last allowed byte stays
    // unused.
    EXPECT_EQ(limited.text, "ёёё");

    // Cut through the context menu.
    KivaTextField cut = initTextField();
    setTextFieldText(cut, "abcdef");
    cut.anchor = 1;
    cut.caret = 3;
    // Action 0 cuts the selected "bc" to the clipboard, and action 2 pastes it into a different
    // field.
    runTextFieldMenuAction(cut, 0, {}, 0, 12, nullptr);
    EXPECT_EQ(cut.text, "adef");
    KivaTextField target = initTextField();
    runTextFieldMenuAction(target, 2, {}, 0, 12, nullptr);
    EXPECT_EQ(target.text, "bc");
}

TEST_F(GuiTest, CyrillicTypedThroughBinding) {
    tavri::test::FakeTime time;
    KivaTextField f = initTextField();
    KivaTextFieldBinding b;
    b.field = &f;
    b.x = 20;
    b.y = 20;
    b.w = 200;
    b.h = 24;
    b.fontSize = 14;
    b.font = &font;
    bool focus = false;
    // The press inside the rect gives the field focus, which the characters below depend on: they
    // are sent with the pointer at 0, 0, outside the field. The change callback may be empty.
    handleTextFieldBindingEvent(b, &focus, tavri::test::mousePress(30, 30), 30, 30, 640, 480, {}, true, true, true,
                                true);
    EXPECT_TRUE(focus);
    for (std::uint32_t cp : {0x0401u, 0x043Bu, 0x043Au, 0x0430u, 127u})
        handleTextFieldBindingEvent(b, &focus, tavri::test::textEntered(cp), 0, 0, 640, 480, {}, true, true, true,
                                    true);
    // The trailing 127 was sent through the binding too and must not show up in the text.
    EXPECT_EQ(f.text, "Ёлка");
    drawTextField(f, rt, {20, 20, 200, 24}, focus, 14, &font, drawText, 0.f, true, "", sf::Color::White);
    capture("cyrillic_field");
    EXPECT_GT(count(sf::Color(240, 235, 220), 22, 22, 120, 42), 5);
}

}  // namespace
