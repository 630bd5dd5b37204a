/*
 * Checks text editing from single keys up to whole mouse and keyboard events on a bound field.
 * Caret and anchor are byte offsets into UTF-8 text; the selection lies between them and is empty
 * when they are equal. Keys, typed characters and pasted text change the text and caret, line
 * layout turns the text into byte ranges for a width, and pointer and vertical moves work on those
 * ranges. FakeTime supplies the clock and the set of held keys, so repeat timing can be stepped by
 * the millisecond. With a null font at size 12 an ASCII letter is 6.6 px wide, and most widths
 * below follow from that.
 */
#include "event_builders.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_field_view.hpp"

#include <gtest/gtest.h>

namespace {

using tavri::test::keyPress;

KivaInputEvent key(sf::Keyboard::Key code, bool shift = false, bool ctrl = false) {
    return keyPress(code, shift, ctrl);
}

// Places the caret after the text is set, so the offset given here is the one that counts. It is
// in bytes and has to fall on a character boundary: in "aжb" the valid offsets are 0, 1, 3 and 4.
KivaTextField fieldWith(const std::string& text, std::size_t caret) {
    KivaTextField f = initTextField();
    setTextFieldText(f, text);
    f.caret = f.anchor = caret;
    return f;
}

KivaTextField wrapping(const std::string& text) {
    KivaTextField f = initTextField();
    f.multiline = f.wrap = true;
    setTextFieldText(f, text);
    return f;
}

TEST(TextField, ShiftLeftThenRightCollapses) {
    tavri::test::FakeTime time;
    KivaTextField f = fieldWith("ab", 1);
    EXPECT_TRUE(handleTextFieldKey(f, key(sf::Keyboard::Left, true), false, {}, 0, 12, nullptr));
    EXPECT_EQ(f.caret, 0u);
    EXPECT_EQ(f.anchor, 1u);
    // A plain arrow with a selection goes to the selection's end on that side and does not step
    // further: the range 0..1 collapses to 1, not 2.
    EXPECT_TRUE(handleTextFieldKey(f, key(sf::Keyboard::Right), false, {}, 0, 12, nullptr));
    EXPECT_EQ(f.caret, 1u);
    EXPECT_EQ(f.anchor, 1u);
}

TEST(TextField, EraseWholeCharacters) {
    tavri::test::FakeTime time;
    // The letter ж fills bytes 1 and 2, so BackSpace from 3 has to remove both and land on 1.
    // Delete from 1 removes the same two bytes.
    KivaTextField f = fieldWith("aжb", 3);
    handleTextFieldKey(f, key(sf::Keyboard::BackSpace), false, {}, 0, 12, nullptr);
    EXPECT_EQ(f.text, "ab");
    EXPECT_EQ(f.caret, 1u);
    KivaTextField g = fieldWith("aжb", 1);
    handleTextFieldKey(g, key(sf::Keyboard::Delete), false, {}, 0, 12, nullptr);
    EXPECT_EQ(g.text, "ab");
    EXPECT_TRUE(handleTextFieldKey(g, key(sf::Keyboard::BackSpace), false, {}, 0, 12, nullptr));
    KivaTextField h = fieldWith("", 0);
    // BackSpace counts as used even when there is nothing to erase. Enter in a single-line field
    // and function keys are reported as unused, so the owner can act on them.
    EXPECT_TRUE(handleTextFieldKey(h, key(sf::Keyboard::BackSpace), false, {}, 0, 12, nullptr));
    EXPECT_FALSE(handleTextFieldKey(h, key(sf::Keyboard::Enter), true, {}, 0, 12, nullptr));
    EXPECT_FALSE(handleTextFieldKey(h, key(sf::Keyboard::F5), true, {}, 0, 12, nullptr));
}

// Home with a selection goes to the selection's start, here 3, and not to the start of the line.
TEST(TextField, HomeWithSelectionCollapsesToStart) {
    tavri::test::FakeTime time;
    KivaTextField f = fieldWith("hello world", 8);
    f.anchor = 3;
    handleTextFieldKey(f, key(sf::Keyboard::Home), false, {}, 0, 12, nullptr);
    EXPECT_EQ(f.caret, 3u);
    EXPECT_EQ(f.anchor, 3u);
}

TEST(TextField, TypingRulesWithDigitFilter) {
    tavri::test::FakeTime time;
    auto digits = [](std::uint32_t c) { return c >= '0' && c <= '9'; };
    struct Case {
        std::string start;
        std::uint32_t typed;
        std::string result;
        bool withFilter;
    };
    // With a filter that accepts digits, leading zeros are dropped before the new digit is added:
    // "007" and 5 give "75", while a lone 0 survives a typed 0. Without a filter the text is taken
    // as typed, so "07" stays.
    const Case cases[] = {
        {"0", '7', "7", true},
        {"0", '0', "0", true},
        {"007", '5', "75", true},
        {"0", '7', "07", false},
    };
    for (const Case& c : cases) {
        KivaTextField f = fieldWith(c.start, c.start.size());
        typeIntoTextField(f, c.typed, c.withFilter ? KivaCharFilter(digits) : KivaCharFilter(), 0, 12, nullptr);
        EXPECT_EQ(f.text, c.result) << c.start;
        EXPECT_EQ(f.caret, f.text.size());
    }
    KivaTextField f = fieldWith("", 0);
    EXPECT_FALSE(typeIntoTextField(f, 'x', digits, 0, 12, nullptr));
    // This code point needs four UTF-8 bytes and is refused even without a filter. Tab is the
    // control character that does get in.
    EXPECT_FALSE(typeIntoTextField(f, 0x1F600, {}, 0, 12, nullptr));
    EXPECT_TRUE(typeIntoTextField(f, '\t', {}, 0, 12, nullptr));
    EXPECT_EQ(f.text, "\t");
}

TEST(TextField, ControlCharactersNeverEnter) {
    tavri::test::FakeTime time;
    // X11 sends Delete as the typed character 127; C0 and C1 controls too.
    for (std::uint32_t cp : {1u, 8u, 10u, 13u, 27u, 127u, 0x85u, 0x9Fu}) {
        KivaTextField f = fieldWith("ab", 1);
        EXPECT_FALSE(typeIntoTextField(f, cp, {}, 0, 12, nullptr)) << cp;
        EXPECT_EQ(f.text, "ab");
    }
}

TEST(TextField, ByteLimitCutsAtCharacterBoundary) {
    tavri::test::FakeTime time;
    KivaTextField f = fieldWith("abc", 3);
    f.maxBytes = 4;
    EXPECT_FALSE(typeIntoTextField(f, 0x0436, {}, 0, 12, nullptr));  // ж needs two bytes, one is left
    EXPECT_EQ(f.text, "abc");
    EXPECT_TRUE(typeIntoTextField(f, 'd', {}, 0, 12, nullptr));
    EXPECT_FALSE(typeIntoTextField(f, 'e', {}, 0, 12, nullptr));
    KivaTextField g = fieldWith("", 0);
    g.maxBytes = 5;
    // The return value is the number of bytes inserted. Three letters need 6 bytes, and filling
    // all 5 allowed would split the third, so 4 go in.
    EXPECT_EQ(insertTextAtCaret(g, "жжж"), 4u);
    EXPECT_EQ(g.text, "жж");
}

TEST(TextField, LineLayoutTable) {
    tavri::test::FakeTime time;
    KivaTextField empty = wrapping("");
    layoutTextFieldLines(empty, 80, 12, nullptr);
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_EQ(empty.lines[0].end, 0u);

    KivaTextField oneBreak = wrapping("a\n");
    layoutTextFieldLines(oneBreak, 80, 12, nullptr);
    ASSERT_EQ(oneBreak.lines.size(), 2u);
    EXPECT_EQ(oneBreak.lines[0].start, 0u);
    EXPECT_EQ(oneBreak.lines[0].end, 1u);
    EXPECT_EQ(oneBreak.lines[1].start, 2u);
    EXPECT_EQ(oneBreak.lines[1].end, 2u);

    // Outer width 100 gives text width 80; a 40-letter word at size 12.
    KivaTextField word = wrapping(std::string(40, 'w'));
    EXPECT_FLOAT_EQ(textFieldTextWidth(word, 100), 80);
    layoutTextFieldLines(word, textFieldTextWidth(word, 100), 12, nullptr);
    // The usable width is 1 px less than the text width, 79 here. Eleven letters take 72.6 px and
    // fit, while twelve take 79.2 and do not. Single letters are therefore split off the front
    // until 11 remain: 29 + 11 = 40.
    ASSERT_EQ(word.lines.size(), 30u);
    for (int i = 0; i < 29; ++i) EXPECT_EQ(word.lines[i].end - word.lines[i].start, 1u);
    EXPECT_EQ(word.lines[29].end - word.lines[29].start, 11u);

    // Words wrap after their trailing blanks.
    KivaTextField words = wrapping("aaaa bbbb cccc");
    // "aaaa bbbb " is 10 bytes and 66 px, which fits in 69; with "cccc" it would be 92.4. The
    // blank stays on the first line, so no byte falls between the two ranges.
    layoutTextFieldLines(words, 70, 12, nullptr);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_EQ(words.lines[0].end, 10u);
    EXPECT_EQ(words.lines[1].start, 10u);

    // A soft-wrapped line end belongs to the next line; a hard one to its own.
    EXPECT_EQ(lineIndexOfPosition(words.lines, 10, 14), 1u);
    EXPECT_EQ(lineIndexOfPosition(oneBreak.lines, 1, 2), 0u);
}

// Vertical moves lay the lines out at the width passed in, so that width has to match the one on
// screen. Up on the first line is used but leaves the caret in place, while a single-line field
// reports Up as unused.
TEST(TextField, UpDownKeepColumn) {
    tavri::test::FakeTime time;
    KivaTextField f = wrapping("aaaa bbbb cccc");
    // Lines at width 70: "aaaa bbbb " and "cccc".
    f.caret = f.anchor = 12;  // column 2 of line 1
    EXPECT_TRUE(handleTextFieldKey(f, key(sf::Keyboard::Up), false, {}, 70, 12, nullptr));
    EXPECT_EQ(f.caret, 2u);
    EXPECT_TRUE(handleTextFieldKey(f, key(sf::Keyboard::Up), false, {}, 70, 12, nullptr));
    EXPECT_EQ(f.caret, 2u);
    KivaTextField single = fieldWith("abc", 1);
    EXPECT_FALSE(handleTextFieldKey(single, key(sf::Keyboard::Up), false, {}, 60, 12, nullptr));

    // Down from column 5 onto a soft-wrapped 3-character line stops before its last character.
    KivaTextField g = wrapping("aaaaa\nxx yyyy");
    layoutTextFieldLines(g, 40, 12, nullptr);  // max line width 39: "aaaaa", "xx ", "yyyy"
    ASSERT_GE(g.lines.size(), 3u);
    ASSERT_EQ(g.lines[1].end - g.lines[1].start, 3u);
    g.caret = g.anchor = 5;
    handleTextFieldKey(g, key(sf::Keyboard::Down), false, {}, 40, 12, nullptr);
    EXPECT_EQ(g.caret, g.lines[1].end - 1);
    // End on that line stays on it too.
    g.caret = g.anchor = g.lines[1].start;
    handleTextFieldKey(g, key(sf::Keyboard::End), false, {}, 40, 12, nullptr);
    EXPECT_EQ(g.caret, g.lines[1].end - 1);
}

TEST(TextField, KeyRepeatTiming) {
    tavri::test::FakeTime time;
    KivaTextField f = fieldWith("abcdefghijklmnop", 16);
    // Marks Left as physically held. The repeat looks at this set as well as the clock, so without
    // the entry it would stop instead of moving the caret.
    time.held.insert(sf::Keyboard::Left);
    EXPECT_TRUE(handleTextFieldKey(f, key(sf::Keyboard::Left), false, {}, 0, 12, nullptr));
    EXPECT_EQ(f.caret, 15u);
    // The system's own repeat of a held armed key is swallowed.
    EXPECT_TRUE(handleTextFieldKey(f, key(sf::Keyboard::Left), false, {}, 0, 12, nullptr));
    EXPECT_EQ(f.caret, 15u);
    // The first repeat comes 400 ms after the press and later ones 40 ms apart. Testing 399 and 39
    // first pins both limits to the millisecond.
    time.advanceMs(399);
    EXPECT_FALSE(repeatHeldTextFieldKey(f, false, {}, 0, 12, nullptr));
    time.advanceMs(1);
    EXPECT_TRUE(repeatHeldTextFieldKey(f, false, {}, 0, 12, nullptr));
    EXPECT_EQ(f.caret, 14u);
    time.advanceMs(39);
    EXPECT_FALSE(repeatHeldTextFieldKey(f, false, {}, 0, 12, nullptr));
    time.advanceMs(1);
    EXPECT_TRUE(repeatHeldTextFieldKey(f, false, {}, 0, 12, nullptr));
    EXPECT_EQ(f.caret, 13u);
    // Home disarms the repeat.
    handleTextFieldKey(f, key(sf::Keyboard::Home), false, {}, 0, 12, nullptr);
    // Home has nothing to repeat once the caret is at the start. Were Left still armed, the 500 ms
    // below would be enough for another step.
    EXPECT_FALSE(f.repeatArmed);
    time.advanceMs(500);
    EXPECT_FALSE(repeatHeldTextFieldKey(f, false, {}, 0, 12, nullptr));
    EXPECT_EQ(f.caret, 0u);
    // Releasing the key disarms too.
    handleTextFieldKey(f, key(sf::Keyboard::Right), false, {}, 0, 12, nullptr);
    time.held.clear();
    time.advanceMs(500);
    // The poll itself finds that the key is up and disarms, so no key release event has to reach
    // the field.
    EXPECT_FALSE(repeatHeldTextFieldKey(f, false, {}, 0, 12, nullptr));
    EXPECT_FALSE(f.repeatArmed);
}

TEST(TextFieldPointer, PressPositions) {
    tavri::test::FakeTime time;
    KivaTextField f = fieldWith("abcd", 0);
    // Text starts 4 px inside the field. A press left of it gives offset 0, and one beyond the
    // last letter gives the end of the text.
    EXPECT_EQ(textIndexAtPoint(f, 2, 5, 200, 20, 20, nullptr), 0u);
    EXPECT_EQ(textIndexAtPoint(f, 500, 5, 200, 20, 20, nullptr), 4u);
    // 'a' is 11 px wide at size 20: halfway (5.5 -> widths 0 and 11) ties to the earlier boundary.
    EXPECT_EQ(textIndexAtPoint(f, 4 + 5.5f, 5, 200, 20, 20, nullptr), 0u);
    EXPECT_EQ(textIndexAtPoint(f, 4 + 6.f, 5, 200, 20, 20, nullptr), 1u);
}

TEST(TextFieldPointer, WrappedPressUsesScroll) {
    tavri::test::FakeTime time;
    std::string text;
    for (int i = 0; i < 20; ++i) text += "line\n";
    KivaTextField f = wrapping(text);
    f.scrollY = 40;
    // Line spacing 16 at size 12; y 10 + 40 = 50 lies in line 2 (35..51).
    const std::size_t p = textIndexAtPoint(f, 4, 10, 120, 100, 12, nullptr);
    EXPECT_EQ(lineIndexOfPosition(f.lines, p, f.text.size()), 2u);
}

TEST(TextFieldBinding, EscapeAndRightPress) {
    tavri::test::FakeTime time;
    KivaTextField f = fieldWith("hello world", 0);
    f.caret = 8;
    f.anchor = 2;
    // The binding points at the field and does not own it, so f has to outlive it. Its font is
    // left unset, which keeps the 6.6 px estimate valid for the press positions below.
    KivaTextFieldBinding b;
    b.field = &f;
    b.x = 10;
    b.y = 10;
    b.w = 300;
    b.h = 24;
    b.fontSize = 12;
    // Focus belongs to the caller and is changed through the pointer passed with each event.
    bool focus = true;
    int changes = 0;
    auto onChange = [&] { ++changes; };
    // A right press inside the selection keeps it and opens the menu.
    const float inside = 10 + 4 + 5 * 6.6f;
    EXPECT_TRUE(handleTextFieldBindingEvent(b, &focus, tavri::test::mousePress(inside, 15, sf::Mouse::Right), inside,
                                            15, 800, 600, onChange, true, true, true, true));
    EXPECT_TRUE(f.contextMenu.open);
    EXPECT_EQ(f.anchor, 2u);
    EXPECT_EQ(f.caret, 8u);
    EXPECT_TRUE(textFieldMenuBounds(f).has_value());
    // Escape goes to the open menu first.
    EXPECT_TRUE(handleTextFieldBindingEvent(b, &focus, keyPress(sf::Keyboard::Escape), 0, 0, 800, 600, onChange, true,
                                            true, true, true));
    EXPECT_FALSE(f.contextMenu.open);
    EXPECT_TRUE(focus);
    // The right press and the Escape that closed the menu add up to one change call.
    EXPECT_EQ(changes, 1);
    // With the menu closed Escape clears focus and does not count as a change.
    EXPECT_TRUE(handleTextFieldBindingEvent(b, &focus, keyPress(sf::Keyboard::Escape), 0, 0, 800, 600, onChange, true,
                                            true, true, true));
    EXPECT_FALSE(focus);
    EXPECT_EQ(changes, 1);
    // A press outside the rect is not used and leaves focus alone.
    EXPECT_FALSE(handleTextFieldBindingEvent(b, &focus, tavri::test::mousePress(500, 500), 500, 500, 800, 600, onChange,
                                             true, true, true, true));
    // A right press outside the selection moves the caret first.
    const float outside = 10 + 4 + 10 * 6.6f;
    handleTextFieldBindingEvent(b, &focus, tavri::test::mousePress(outside, 15, sf::Mouse::Right), outside, 15, 800,
                                600, onChange, true, true, true, true);
    // The press lands at 14 + 66 = 80 px, which is offset 10 and past the selection's end at 8, so
    // caret and anchor both move there.
    EXPECT_EQ(f.caret, 10u);
    EXPECT_EQ(f.anchor, 10u);
}

// A false result tells the caller that the wheel was not used, so an outer view may scroll
// instead. That is the answer for a single-line field and for content that fits. One notch moves
// 32 px, two lines of 16.
TEST(TextFieldWheel, CannotScrollReportsFalse) {
    tavri::test::FakeTime time;
    KivaTextField f = wrapping("short");
    EXPECT_FALSE(scrollTextFieldByWheel(f, -1, {0, 0, 200, 100}, 12, nullptr));
    KivaTextField single = fieldWith("x", 0);
    EXPECT_FALSE(scrollTextFieldByWheel(single, -1, {0, 0, 200, 100}, 12, nullptr));
    std::string text;
    for (int i = 0; i < 30; ++i) text += "row\n";
    KivaTextField tall = wrapping(text);
    EXPECT_TRUE(scrollTextFieldByWheel(tall, -1, {0, 0, 200, 100}, 12, nullptr));
    EXPECT_FLOAT_EQ(tall.scrollY, 32);
}

}  // namespace
