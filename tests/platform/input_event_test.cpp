/*
 * Checks the conversions between what SFML and the user supply and what the program works with:
 * events, cursor numbers, UTF-8 and pasted text. The inputs are built by hand and no window is
 * opened, so nothing here depends on a display. translateSfmlEvent reports through its return
 * value whether an event has a counterpart and fills the KivaInputEvent passed to it. The text
 * checks all turn on byte limits: a cut may shorten the text but must not split a character.
 */
#include "platform/input_event.hpp"
#include "platform/system_cursor.hpp"
#include "platform/utf8.hpp"
#include "platform/clipboard.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

namespace {

TEST(InputEvent, KeyWithModifiers) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    // The braces fill SFML's key event in the order code, alt, control, shift, system, so this is
    // Alt+Shift+Return.
    e.key = {sf::Keyboard::Return, true, false, true, false};
    KivaInputEvent r;
    ASSERT_TRUE(translateSfmlEvent(e, r));
    EXPECT_EQ(r.kind, KivaInputKind::KeyPressed);
    EXPECT_EQ(r.key, static_cast<int>(sf::Keyboard::Return));
    EXPECT_TRUE(r.alt);
    EXPECT_FALSE(r.control);
    EXPECT_TRUE(r.shift);
    // Codes as SFML 2.5 numbers them.
    EXPECT_EQ(static_cast<int>(sf::Keyboard::A), 0);
    // KivaInputEvent carries the key as a plain int cast from SFML's enum, so a renumbered enum
    // would silently change what stored or compared numbers mean.
    EXPECT_EQ(static_cast<int>(sf::Keyboard::F1), 85);
    EXPECT_EQ(static_cast<int>(sf::Keyboard::LControl), 37);
}

TEST(InputEvent, OneWheelStepIsOneEvent) {
    // SFML 2.5 sends both events for one step of the wheel.
    sf::Event moved;
    moved.type = sf::Event::MouseWheelMoved;
    moved.mouseWheel = {1, 10, 20};
    sf::Event scrolled;
    scrolled.type = sf::Event::MouseWheelScrolled;
    scrolled.mouseWheelScroll = {sf::Mouse::VerticalWheel, 1.f, 10, 20};
    sf::Event horizontal;
    horizontal.type = sf::Event::MouseWheelScrolled;
    horizontal.mouseWheelScroll = {sf::Mouse::HorizontalWheel, 1.f, 10, 20};
    int steps = 0;
    // All three events carry the same delta and position, so the loop accepts whichever one is
    // translated, as long as it is exactly one. Counting two would make a single step scroll
    // twice.
    for (const sf::Event& e : {moved, scrolled, horizontal}) {
        KivaInputEvent r;
        if (translateSfmlEvent(e, r) && r.kind == KivaInputKind::MouseWheel) {
            ++steps;
            EXPECT_FLOAT_EQ(r.wheelDelta, 1.f);
            EXPECT_EQ(r.x, 10);
            EXPECT_EQ(r.y, 20);
        }
    }
    EXPECT_EQ(steps, 1);
}

TEST(InputEvent, MouseTextAndWindowEvents) {
    sf::Event e;
    e.type = sf::Event::MouseButtonReleased;
    e.mouseButton = {sf::Mouse::Right, 5, 6};
    KivaInputEvent r;
    ASSERT_TRUE(translateSfmlEvent(e, r));
    EXPECT_EQ(r.kind, KivaInputKind::MouseButtonReleased);
    EXPECT_EQ(r.button, static_cast<int>(sf::Mouse::Right));
    EXPECT_EQ(r.x, 5);
    // The same event and result are reused from here on, so after each translation only the fields
    // belonging to that kind of event are checked.
    e.type = sf::Event::TextEntered;
    e.text.unicode = 0x0416;
    ASSERT_TRUE(translateSfmlEvent(e, r));
    EXPECT_EQ(r.unicode, 0x0416u);
    e.type = sf::Event::Resized;
    e.size = {800, 600};
    ASSERT_TRUE(translateSfmlEvent(e, r));
    EXPECT_EQ(r.width, 800u);
    EXPECT_EQ(r.height, 600u);
    // An event kind with no counterpart is refused through the return value, which is why callers
    // must test it before reading the result.
    e.type = sf::Event::JoystickMoved;
    EXPECT_FALSE(translateSfmlEvent(e, r));
}

TEST(InputEvent, TextEditingKeys) {
    // The flags come in the order alt, ctrl, shift, so key(C, false, true) is Ctrl+C.
    auto key = [](sf::Keyboard::Key code, bool alt = false, bool ctrl = false, bool shift = false) {
        KivaInputEvent k;
        k.kind = KivaInputKind::KeyPressed;
        k.key = code;
        k.alt = alt;
        k.control = ctrl;
        k.shift = shift;
        return k;
    };
    struct Case {
        const char* what;
        KivaInputEvent k;
        bool text;
    };
    // Modifiers do not decide the answer alone: Ctrl+C and Ctrl+Home belong to text editing while
    // Ctrl+F does not, and Alt turns a plain letter from true to false.
    const Case cases[] = {
        {"Ctrl+C", key(sf::Keyboard::C, false, true), true},
        {"Ctrl+F", key(sf::Keyboard::F, false, true), false},
        {"Alt+Enter", key(sf::Keyboard::Enter, true, false, true), false},
        {"Shift+F5", key(sf::Keyboard::F5, false, false, true), true},
        {"Backspace", key(sf::Keyboard::BackSpace), true},
        {"Left arrow", key(sf::Keyboard::Left), true},
        {"Tab", key(sf::Keyboard::Tab), false},
        {"PageUp", key(sf::Keyboard::PageUp), false},
        {"Ctrl+Home", key(sf::Keyboard::Home, false, true), true},
        {"letter", key(sf::Keyboard::Q), true},
        {"Alt+letter", key(sf::Keyboard::Q, true), false},
        {"keypad plus", key(sf::Keyboard::Add), true},
        {"keypad 7", key(sf::Keyboard::Numpad7), true},
        {"space", key(sf::Keyboard::Space), true},
        {"F1", key(sf::Keyboard::F1), false},
        {"Escape", key(sf::Keyboard::Escape), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isTextEditingKey(c.k), c.text) << c.what;
}

TEST(SystemCursor, ResizeTypesMapOntoWhatSfmlOffers) {
    EXPECT_EQ(systemCursorTypeFor(0), sf::Cursor::Arrow);
    EXPECT_EQ(systemCursorTypeFor(1), sf::Cursor::SizeHorizontal);
    // Left and right edges share one SFML cursor, as do top and bottom, so 1 and 2 give the same
    // answer and so do 3 and 4. A number outside the known range falls back to the arrow.
    EXPECT_EQ(systemCursorTypeFor(2), sf::Cursor::SizeHorizontal);
    EXPECT_EQ(systemCursorTypeFor(3), sf::Cursor::SizeVertical);
    EXPECT_EQ(systemCursorTypeFor(4), sf::Cursor::SizeVertical);
    EXPECT_EQ(systemCursorTypeFor(5), sf::Cursor::SizeTopLeftBottomRight);
    EXPECT_EQ(systemCursorTypeFor(6), sf::Cursor::SizeBottomLeftTopRight);
    EXPECT_EQ(systemCursorTypeFor(99), sf::Cursor::Arrow);
}

TEST(Utf8, EncodeAndCutAtBoundaries) {
    std::string s;
    appendUtf8(s, U'Ж');
    appendUtf8(s, U'\U0001F600');
    appendUtf8(s, 0xD800);  // a surrogate is not a character
    // Two bytes for U+0416 and four for U+1F600, six in all; the surrogate adds none.
    EXPECT_EQ(s, "\xD0\x96\xF0\x9F\x98\x80");
    EXPECT_EQ(decodeUtf8(s), U"Ж\U0001F600");
    // Byte 4 falls inside the emoji, which fills bytes 2 to 5, so the prefix backs up to the 2
    // bytes before it.
    EXPECT_EQ(utf8SafePrefixLength(s, 4), 2u);
}

TEST(Clipboard, PastedTextIsFlattenedTrimmedAndCutAtACharacter) {
    std::string out = "x";
    // The ends are trimmed, the inner tab becomes one space, and the result goes after the
    // existing "x".
    EXPECT_TRUE(appendPastedText(U"  a\tb\r\n", out, 100));
    EXPECT_EQ(out, "xa b");
    std::string blank = "keep";
    // Text that is blank after trimming returns false and must leave the target as it was.
    EXPECT_FALSE(appendPastedText(U" \t\r\n ", blank, 100));
    EXPECT_EQ(blank, "keep");
    std::string big(65530, 'q');
    // The limit covers the whole string, not the pasted part: 65530 + 6 = 65536, so only "012345"
    // goes in.
    EXPECT_TRUE(appendPastedText(U"0123456789", big, 65536));
    EXPECT_EQ(big.size(), 65536u);
    std::string cyr(9, 'q');
    // The first letter brings 9 bytes to 11; the second would need 13, so the twelfth byte stays
    // unused.
    EXPECT_TRUE(appendPastedText(U"ЖЖ", cyr, 12));
    EXPECT_EQ(cyr, std::string(9, 'q') + "\xD0\x96") << "never half a character";
}

}  // namespace
