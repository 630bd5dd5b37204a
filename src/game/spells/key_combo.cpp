/*
 * Translates between key codes and names, and reads combination texts into modifiers plus one key.
 * The parser relies on the name lookup, and both the key press match and the chat test go through
 * the parser, so a text it refuses matches nothing. Names are case-sensitive: "Q" is a key, "q" is
 * not.
 */
#include "game/spells/key_combo.hpp"

#include "platform/ascii_text.hpp"
#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <utility>

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

// Searched in both directions, so each name and each code may stand here once; with a duplicate
// the first entry would win.
constexpr std::array<NamedKey, 15> kNamedKeys{{
    {"Space", sf::Keyboard::Space},
    {"Enter", sf::Keyboard::Enter},
    {"Esc", sf::Keyboard::Escape},
    {"Tab", sf::Keyboard::Tab},
    {"Up", sf::Keyboard::Up},
    {"Down", sf::Keyboard::Down},
    {"Left", sf::Keyboard::Left},
    {"Right", sf::Keyboard::Right},
    {"Home", sf::Keyboard::Home},
    {"End", sf::Keyboard::End},
    {"PageUp", sf::Keyboard::PageUp},
    {"PageDown", sf::Keyboard::PageDown},
    {"Backspace", sf::Keyboard::Backspace},
    {"Delete", sf::Keyboard::Delete},
    {"Insert", sf::Keyboard::Insert},
}};

}  // namespace

std::string keyCodeName(int code) {
    // SFML numbers A as 0 and the letters in order, so code 2 gives "C". The digits and function
    // keys subtract the first code of their own range.
    if (code >= sf::Keyboard::A && code <= sf::Keyboard::Z) return std::string(1, static_cast<char>('A' + code));
    if (code >= sf::Keyboard::Num0 && code <= sf::Keyboard::Num9)
        return std::string(1, static_cast<char>('0' + code - sf::Keyboard::Num0));
    if (code >= sf::Keyboard::F1 && code <= sf::Keyboard::F12) return "F" + std::to_string(code - sf::Keyboard::F1 + 1);
    for (const NamedKey& k : kNamedKeys)
        if (k.code == code) return std::string(k.name);
    return {};
}

int keyNameToCode(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return sf::Keyboard::A + (name[0] - 'A');
    if (name.size() == 1 && isAsciiDigit(name[0])) return sf::Keyboard::Num0 + (name[0] - '0');
    // A lone "F" was already taken as the letter. Here "F12" gives 12, while "F13" is out of range
    // and "F05" is refused for its leading zero, so a function key has one spelling.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (!isAsciiDigit(c)) return -1;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12 && name[1] != '0') return sf::Keyboard::F1 + n - 1;
        return -1;
    }
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name) return k.code;
    return -1;
}

bool parseKeyCombo(std::string_view text, bool& ctrl, bool& alt, bool& shift, int& key) {
    ctrl = alt = shift = false;
    key = -1;
    if (text.empty()) return false;
    // Strips modifiers from the front in any order, with the plus sign after each optional.
    // "Ctrl+Shift+F5" sets two flags and leaves "F5"; "Alt+" leaves nothing and fails below, with
    // the alt flag already set.
    while (!text.empty()) {
        bool* flag = nullptr;
        std::size_t length = 0;
        if (text.starts_with("Ctrl")) {
            flag = &ctrl;
            length = 4;
        } else if (text.starts_with("Alt")) {
            flag = &alt;
            length = 3;
        } else if (text.starts_with("Shift")) {
            flag = &shift;
            length = 5;
        } else {
            break;
        }
        *flag = true;
        text.remove_prefix(length);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    }
    if (text.empty()) return false;
    const std::size_t plus = text.find('+');
    key = keyNameToCode(plus == std::string_view::npos ? text : text.substr(0, plus));
    return key != -1;
}

bool comboMatchesKeyPress(std::string_view text, const KivaInputEvent& event) {
    bool ctrl = false, alt = false, shift = false;
    int key = -1;
    // Refusing here also keeps an unknown name, code -1, from equalling SFML's Unknown key, which
    // is -1 too.
    if (!parseKeyCombo(text, ctrl, alt, shift, key)) return false;
    return key == event.key && ctrl == event.control && alt == event.alt && shift == event.shift;
}

bool isChatKeyCombo(std::string_view text) {
    bool ctrl = false, alt = false, shift = false;
    int key = -1;
    if (!parseKeyCombo(text, ctrl, alt, shift, key)) return false;
    if (alt) return false;
    // With Ctrl, the input line takes just A, C, X and V, and not when Shift is held as well.
    if (ctrl)
        return !shift &&
               (key == sf::Keyboard::A || key == sf::Keyboard::C || key == sf::Keyboard::X || key == sf::Keyboard::V);
    if (shift && (key == sf::Keyboard::Up || key == sf::Keyboard::Down)) return true;
    // SFML places the digits straight after the letters, so one range covers both.
    return (key >= sf::Keyboard::A && key <= sf::Keyboard::Num9) || key == sf::Keyboard::Space ||
           key == sf::Keyboard::Enter || key == sf::Keyboard::Backspace || key == sf::Keyboard::Delete;
}
