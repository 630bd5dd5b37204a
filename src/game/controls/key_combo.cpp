/*
 * Translates between key codes, key names and stored combination texts, and answers questions
 * about such texts. A key press becomes text through keyPressToComboText and keyCodeName; the
 * yes-or-no checks go the other way, through parseKeyCombo and keyNameToCode, and answer false for
 * a text that does not parse. Mouse combinations have a parser of their own, with a button number
 * in place of a key code. The parsers know only the stored names, so the translated text from the
 * display functions must not be fed back to them.
 */
#include "game/controls/key_combo.hpp"

#include "base/localisation.hpp"
#include "platform/ascii_text.hpp"
#include "platform/input_event.hpp"
#include "widgets/modal_prompt.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <utility>

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

// Both directions of the name lookup read this table, so a key added here can be named and parsed
// at once. A name must not begin with Ctrl, Alt or Shift, which parseKeyCombo would strip, nor be
// F with one or two more characters, which keyNameToCode takes for a function key.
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

// Letters, digits and function keys are computed from their offset in the SFML enum, where A is 0
// and each of the three ranges is contiguous. F5 lies 4 after F1, so 4 + 1 gives "F5".
std::string keyCodeName(int code) {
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
    // A lone "F" was already taken as a letter above. "F12" makes n 1, then 12, and so gives F1 +
    // 11; "F0", "F05" and "F13" give -1.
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

// Strips leading modifiers, then reads the key name up to the next plus: "Ctrl+Shift+F5" sets two
// flags and leaves "F5". On failure the flags may already be set, as "Ctrl+" does, so they mean
// something only after true.
bool parseKeyCombo(std::string_view text, bool& ctrl, bool& alt, bool& shift, int& key) {
    ctrl = alt = shift = false;
    key = -1;
    if (text.empty()) return false;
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
        // If the plus stayed, "+Shift+A" would end the loop and the key lookup would get an empty
        // name.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    }
    if (text.empty()) return false;
    const std::size_t plus = text.find('+');
    key = keyNameToCode(plus == std::string_view::npos ? text : text.substr(0, plus));
    return key != -1;
}

bool keyEventMatchesCombo(std::string_view text, const KivaInputEvent& event) {
    bool ctrl = false, alt = false, shift = false;
    int key = -1;
    if (!parseKeyCombo(text, ctrl, alt, shift, key)) return false;
    return key == event.key && ctrl == event.control && alt == event.alt && shift == event.shift;
}

// Alt rules a combination out, and Ctrl leaves only A, C, X and V without Shift. Up and Down count
// only with Shift, while letters, digits and the editing keys at the end count with or without it.
bool isChatKeyCombo(std::string_view text) {
    bool ctrl = false, alt = false, shift = false;
    int key = -1;
    if (!parseKeyCombo(text, ctrl, alt, shift, key)) return false;
    if (alt) return false;
    if (ctrl)
        return !shift &&
               (key == sf::Keyboard::A || key == sf::Keyboard::C || key == sf::Keyboard::X || key == sf::Keyboard::V);
    if (shift && (key == sf::Keyboard::Up || key == sf::Keyboard::Down)) return true;
    // The digits directly follow the letters in the SFML enum, so one range covers both.
    return (key >= sf::Keyboard::A && key <= sf::Keyboard::Num9) || key == sf::Keyboard::Space ||
           key == sf::Keyboard::Enter || key == sf::Keyboard::Backspace || key == sf::Keyboard::Delete;
}

bool isModifierKey(int code) {
    switch (code) {
        case sf::Keyboard::LControl:
        case sf::Keyboard::RControl:
        case sf::Keyboard::LShift:
        case sf::Keyboard::RShift:
        case sf::Keyboard::LAlt:
        case sf::Keyboard::RAlt:
        case sf::Keyboard::LSystem:
        case sf::Keyboard::RSystem:
        case sf::Keyboard::Menu:
            return true;
        default:
            return false;
    }
}

// The modifiers are written in one fixed order, so the same press gives the same text however it
// was held: Shift and Ctrl with Q make "Ctrl+Shift+Q".
std::string keyPressToComboText(const KivaInputEvent& key) {
    if (isModifierKey(key.key)) return {};
    const std::string name = keyCodeName(key.key);
    if (name.empty()) return {};
    std::string text;
    if (key.control) text += "Ctrl+";
    if (key.alt) text += "Alt+";
    if (key.shift) text += "Shift+";
    return text + name;
}

// Shift with a function key is reserved whatever Ctrl and Alt are, so "Ctrl+Shift+F5" counts too.
// Esc, Enter and Tab are reserved only bare: "Ctrl+Enter" is not.
bool isReservedKeyCombo(std::string_view text) {
    bool ctrl = false, alt = false, shift = false;
    int key = -1;
    if (!parseKeyCombo(text, ctrl, alt, shift, key)) return false;
    if (shift && key >= sf::Keyboard::F1 && key <= sf::Keyboard::F12) return true;
    return !ctrl && !alt && !shift &&
           (key == sf::Keyboard::Escape || key == sf::Keyboard::Enter || key == sf::Keyboard::Tab);
}

int functionKeyIndexOfCombo(std::string_view text) {
    bool ctrl = false, alt = false, shift = false;
    int key = -1;
    if (!parseKeyCombo(text, ctrl, alt, shift, key) || ctrl || alt || shift) return -1;
    if (key < sf::Keyboard::F1 || key > sf::Keyboard::F12) return -1;
    return key - sf::Keyboard::F1;
}

// A combat request of the controls kind with pointerMode 0 is answered before the text is even
// parsed; other requests fall through to isChatKeyCombo.
bool isChatKeyForPrompt(const KivaModalPromptRequest& request, std::string_view text) {
    constexpr int kControlsRequest = 3;
    if (request.kind == kControlsRequest && request.group == "combat" && request.pointerMode == 0) return false;
    return isChatKeyCombo(text);
}

// Modifiers may come in any order, but each needs its plus, unlike in parseKeyCombo.
// "Ctrl+Shift+RMB" gives button 2 with ctrl and shift set; an empty or unknown remainder leaves
// button at 0.
KivaMouseCombo parseMouseCombo(std::string_view text) {
    KivaMouseCombo combo;
    for (;;) {
        if (text.starts_with("Ctrl+")) {
            combo.ctrl = true;
            text.remove_prefix(5);
        } else if (text.starts_with("Alt+")) {
            combo.alt = true;
            text.remove_prefix(4);
        } else if (text.starts_with("Shift+")) {
            combo.shift = true;
            text.remove_prefix(6);
        } else {
            break;
        }
    }
    // The position fixes the number in KivaMouseCombo, index plus one, so reordering these words
    // would change which button a stored text stands for.
    constexpr std::array<std::string_view, 5> kButtons{"LMB", "RMB", "MMB", "WheelUp", "WheelDown"};
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (text == kButtons[i]) combo.button = static_cast<int>(i) + 1;
    return combo;
}

std::string pointerButtonLabel(std::string_view word) {
    if (word == "LMB") return tr("game.controls.button.lmb", "ЛКМ");
    if (word == "RMB") return tr("game.controls.button.rmb", "ПКМ");
    if (word == "MMB") return tr("game.controls.button.mmb", "СКМ");
    if (word == "WheelUp") return tr("game.controls.button.wheel_up", "Колесо вверх");
    if (word == "WheelDown") return tr("game.controls.button.wheel_down", "Колесо вниз");
    return std::string(word);
}

namespace {

// The keys whose printed name a player reads in the interface language; the
// others keep the name their key cap shows on either layout (Enter, Esc,
// PageUp, Ctrl).
std::string keyDisplayName(std::string_view name) {
    if (name == "Up") return tr("game.controls.key.up", "Вверх");
    if (name == "Down") return tr("game.controls.key.down", "Вниз");
    if (name == "Left") return tr("game.controls.key.left", "Влево");
    if (name == "Right") return tr("game.controls.key.right", "Вправо");
    if (name == "Space") return tr("game.controls.key.space", "Пробел");
    return std::string(name);
}

}  // namespace

// Only the last word is translated and the modifiers before it stay as stored: in "Alt+Up" the key
// starts at 4, so "Alt+" is kept. A text without a plus is treated as a key name from its start.
std::string comboDisplayText(std::string_view text) {
    for (std::string_view suffix : {"WheelDown", "WheelUp", "LMB", "RMB", "MMB"})
        if (text.ends_with(suffix))
            return std::string(text.substr(0, text.size() - suffix.size())) + pointerButtonLabel(suffix);
    const std::size_t plus = text.rfind('+');
    const std::size_t keyStart = plus == std::string_view::npos ? 0 : plus + 1;
    return std::string(text.substr(0, keyStart)) + keyDisplayName(text.substr(keyStart));
}
