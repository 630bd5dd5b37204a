#pragma once
// The one editable text widget: model, line layout and editing operations.
// Positions are byte offsets into the UTF-8 text, kept on character
// boundaries.

#include "widgets/popup_menu.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using KivaCharFilter = std::function<bool(std::uint32_t)>;

struct KivaTextLine {
    std::size_t start = 0;
    std::size_t end = 0;
};

struct KivaSelectionRect {
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    float x0 = 0.f;
    float x1 = 0.f;
};

struct KivaTextField {
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    bool multiline = false;
    bool wrap = false;
    sf::Color textColor{240, 235, 220, 255};
    // Longest text in bytes the field accepts; 0 means no limit. Typing and
    // pasting are cut at a character boundary to stay within it.
    std::size_t maxBytes = 0;
    // A secret such as a password: cut and copy leave the clipboard and the
    // text alone, so the secret never reaches other programs.
    bool secret = false;

    // Line layout cache.
    std::string layoutText;
    float layoutWidth = -1.f;
    unsigned layoutSize = 0;
    const sf::Font* layoutFont = nullptr;
    std::vector<KivaTextLine> lines;

    // Caret position cache.
    long long caretCacheIndex = -1;
    long long caretCacheLength = -1;
    std::size_t caretCacheLines = 0;
    float caretCacheWidth = -1.f;
    unsigned caretCacheSize = 0;
    const sf::Font* caretCacheFont = nullptr;
    float caretX = 0.f;
    float caretY = 0.f;
    bool caretMoved = false;

    float scrollY = 0.f;
    float viewHeight = -1.f;
    float textWidth = -1.f;
    unsigned fontSize = 0;
    const sf::Font* font = nullptr;
    KivaScrollBar scrollBar;
    bool dragSelecting = false;

    bool repeatArmed = false;
    bool repeatFirstDelay = false;
    bool repeatDispatching = false;
    int repeatKey = -1;
    KivaWidgetClock repeatClock;

    std::string pendingText;
    KivaPopupMenu contextMenu;
    std::array<std::string, 4> menuLabels;

    // Selection rectangles of wrapping fields, with the key they were made for.
    std::vector<KivaSelectionRect> selectionRects;
    std::string selectionKeyText;
    float selectionKeyWidth = -1.f;
    unsigned selectionKeySize = 0;
    std::size_t selectionKeyStart = 0;
    std::size_t selectionKeyEnd = 0;
};

KivaTextField initTextField();
void setTextFieldText(KivaTextField& field, std::string text);
bool textFieldHasSelection(const KivaTextField& field);
void collapseTextFieldSelection(KivaTextField& field);
// Returns the number of bytes inserted (less than given at the byte limit).
std::size_t insertTextAtCaret(KivaTextField& field, const std::string& bytes);
bool insertCodepointIntoTextField(KivaTextField& field, std::uint32_t codePoint);
void deleteTextFieldSelection(KivaTextField& field);
void copyTextFieldSelection(const KivaTextField& field);
void cutTextFieldSelection(KivaTextField& field);
void pasteIntoTextField(KivaTextField& field, const KivaCharFilter& filter, float textWidth, unsigned size,
                        const sf::Font* font);
bool handleTextFieldKey(KivaTextField& field, const KivaInputEvent& key, bool multilineAllowed,
                        const KivaCharFilter& filter, float textWidth, unsigned size, const sf::Font* font);
bool typeIntoTextField(KivaTextField& field, std::uint32_t codePoint, const KivaCharFilter& filter, float textWidth,
                       unsigned size, const sf::Font* font);
bool repeatHeldTextFieldKey(KivaTextField& field, bool multilineAllowed, const KivaCharFilter& filter, float textWidth,
                            unsigned size, const sf::Font* font);
void cancelTextFieldKeyRepeat(KivaTextField& field);
void runTextFieldMenuAction(KivaTextField& field, int id, const KivaCharFilter& filter, float textWidth, unsigned size,
                            const sf::Font* font);
bool textFieldMenuActionEnabled(const KivaTextField& field, int id);
void layoutTextFieldLines(KivaTextField& field, float textWidth, unsigned size, const sf::Font* font);
std::size_t lineIndexOfPosition(const std::vector<KivaTextLine>& lines, std::size_t position, std::size_t length);
void scrollTextFieldToCaret(KivaTextField& field);
void clampTextFieldScroll(KivaTextField& field, float viewHeight, float textWidth, unsigned size, const sf::Font* font);
float textFieldMaxScroll(KivaTextField& field, float viewHeight, float textWidth, unsigned size, const sf::Font* font);
void invalidateTextFieldLayout(KivaTextField& field);
float textFieldTextWidth(const KivaTextField& field, float outerWidth);

// Helpers shared with the drawing side.
bool textFieldIsWrapping(const KivaTextField& field);
float textFieldLineSpacing(unsigned size, const sf::Font* font);
std::size_t utf8NextBoundary(const std::string& text, std::size_t p);
std::size_t utf8PrevBoundary(const std::string& text, std::size_t p);
std::size_t utf8BoundaryAtOrBefore(const std::string& text, std::size_t p);
bool encodeUtf8Codepoint(std::uint32_t codePoint, std::string& out);
