/*
 * Edits UTF-8 text held in a KivaTextField: typing, pasting, deleting, selecting, wrapping and
 * scrolling. caret and anchor are byte offsets, and the selection is the span between them. An
 * edit changes f.text and calls invalidateTextFieldLayout; layoutTextFieldLines then rebuilds
 * f.lines, which caret movement and scrolling read. Pressed keys enter through handleTextFieldKey,
 * which arms a repeat, and repeatHeldTextFieldKey feeds the held key back into it, so it has to be
 * called regularly. The key armed last is also kept in a global that all fields share.
 */
#include "widgets/text_field.hpp"

#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "platform/clipboard.hpp"
#include "widgets/resting_screen_signals.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>

namespace {

constexpr std::size_t kClipboardMaxBytes = 65536;

// UTF-8 continuation bytes have the form 10xxxxxx. Stepping over them keeps the caret on the first
// byte of a character.
bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t selStart(const KivaTextField& f) { return std::min(f.caret, f.anchor); }
std::size_t selEnd(const KivaTextField& f) { return std::max(f.caret, f.anchor); }

// erase and insert throw when they start past the end of the string, so offsets left from a longer
// text are cut to its size first. The cut does not look for a character boundary.
void clampPositions(KivaTextField& f) {
    f.caret = std::min(f.caret, f.text.size());
    f.anchor = std::min(f.anchor, f.text.size());
}

struct Params {
    float width;
    unsigned size;
    const sf::Font* font;
};

// A width of 0 or less, a size of 0 or a null font stands for the field's own value.
Params resolve(const KivaTextField& f, float width, unsigned size, const sf::Font* font) {
    return {width > 0.f ? width : f.textWidth, size ? size : f.fontSize, font ? font : f.font};
}

bool wrapUsable(const KivaTextField& f, const Params& p) { return textFieldIsWrapping(f) && p.width > 0.f; }

// Scrolling lays the lines out again with the field's own textWidth, fontSize and font. Once the
// view height and text width are set, f.lines therefore ends up following those and not p.
void relayoutAndScroll(KivaTextField& f, const Params& p) {
    if (textFieldIsWrapping(f) && p.width > 0.f) layoutTextFieldLines(f, p.width, p.size, p.font);
    scrollTextFieldToCaret(f);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Whether line i flows on into the next without a break.
bool softWrapped(const std::vector<KivaTextLine>& lines, std::size_t i) {
    // A line break keeps its own byte between two lines: "a\nb" gives {0,1} and {2,3}, which do
    // not meet.
    return i + 1 < lines.size() && lines[i + 1].start == lines[i].end;
}

std::size_t lineEndForCaret(const KivaTextField& f, std::size_t i) {
    const KivaTextLine& l = f.lines[i];
    if (softWrapped(f.lines, i) && l.end > l.start) return utf8PrevBoundary(f.text, l.end);
    return l.end;
}

std::size_t charCount(const std::string& t, std::size_t a, std::size_t b) {
    std::size_t n = 0;
    for (std::size_t p = a; p < b; p = utf8NextBoundary(t, p)) ++n;
    return n;
}

// The key whose repeat a field armed last: while it is held, a screen that
// rests between inputs keeps drawing so the repeat, run as the field is
// drawn, keeps its pace.
int gArmedRepeatKey = -1;

bool isRepeatKey(int code) {
    return code == sf::Keyboard::BackSpace || code == sf::Keyboard::Delete || code == sf::Keyboard::Left ||
           code == sf::Keyboard::Right || code == sf::Keyboard::Up || code == sf::Keyboard::Down;
}

// Control characters never enter a field: C0 (tab aside), DEL, which X11
// sends as a typed character for the Delete key, and C1.
bool isControlCodepoint(std::uint32_t cp) { return (cp < 32 && cp != 9) || (cp >= 0x7F && cp <= 0x9F); }

// Tells whether the field took the key, not whether anything changed: Backspace at the very start
// still gives true.
bool handleKeyInner(KivaTextField& f, const KivaInputEvent& key, bool multilineAllowed, const KivaCharFilter& filter,
                    const Params& p) {
    clampPositions(f);
    const bool shift = key.shift;
    const bool ctrl = key.control;
    const bool hasSel = textFieldHasSelection(f);
    const std::size_t len = f.text.size();
    auto moveTo = [&](std::size_t pos, bool scroll) {
        f.caret = pos;
        // With Shift the anchor stays behind, so the selection stretches to the new caret.
        if (!shift) f.anchor = pos;
        f.caretMoved = true;
        if (scroll) scrollTextFieldToCaret(f);
    };
    switch (key.key) {
        case sf::Keyboard::A:
            if (!ctrl) return false;
            f.anchor = 0;
            f.caret = len;
            return true;
        case sf::Keyboard::C:
            if (!ctrl) return false;
            // The key counts as taken even if nothing is copied, as with a secret field.
            copyTextFieldSelection(f);
            return true;
        case sf::Keyboard::X:
            if (!ctrl) return false;
            cutTextFieldSelection(f);
            return true;
        case sf::Keyboard::V:
            if (!ctrl) return false;
            pasteIntoTextField(f, filter, p.width, p.size, p.font);
            return true;
        case sf::Keyboard::BackSpace:
            if (hasSel) {
                deleteTextFieldSelection(f);
            } else if (f.caret > 0) {
                // Removes a whole character: after a two-byte letter at offset 1 the caret is at
                // 3, and bytes 1 and 2 go.
                const std::size_t start = utf8PrevBoundary(f.text, f.caret);
                f.text.erase(start, f.caret - start);
                f.caret = f.anchor = start;
                invalidateTextFieldLayout(f);
            }
            return true;
        case sf::Keyboard::Delete:
            if (hasSel) {
                deleteTextFieldSelection(f);
            } else if (f.caret < len) {
                const std::size_t next = utf8NextBoundary(f.text, f.caret);
                f.text.erase(f.caret, next - f.caret);
                f.anchor = f.caret;
                invalidateTextFieldLayout(f);
            }
            return true;
        case sf::Keyboard::Left:
        case sf::Keyboard::Right: {
            const bool left = key.key == sf::Keyboard::Left;
            // Without Shift an arrow first closes the selection at its near edge and moves no
            // further.
            if (!shift && hasSel) {
                f.caret = f.anchor = left ? selStart(f) : selEnd(f);
                return true;
            }
            moveTo(left ? utf8PrevBoundary(f.text, f.caret) : utf8NextBoundary(f.text, f.caret), true);
            return true;
        }
        case sf::Keyboard::Up:
        case sf::Keyboard::Down: {
            // A field without wrapped lines leaves Up and Down to the caller.
            if (!wrapUsable(f, p)) return false;
            layoutTextFieldLines(f, p.width, p.size, p.font);
            const std::size_t line = lineIndexOfPosition(f.lines, f.caret, len);
            const bool up = key.key == sf::Keyboard::Up;
            // Already on the first or last line: the caret stays, yet the key is taken.
            if ((up && line == 0) || (!up && line + 1 >= f.lines.size())) return true;
            // The column counts characters, not pixels, and is taken anew from the caret at each
            // press. Moving from column 8 through a line of 3 characters goes on at column 3.
            const std::size_t column = charCount(f.text, f.lines[line].start, f.caret);
            const std::size_t target = up ? line - 1 : line + 1;
            const KivaTextLine& t = f.lines[target];
            const std::size_t targetEnd = lineEndForCaret(f, target);
            std::size_t pos = t.start;
            std::size_t n = 0;
            while (n < column && pos < targetEnd) {
                pos = utf8NextBoundary(f.text, pos);
                ++n;
            }
            if (n < column) pos = targetEnd;
            moveTo(std::min(pos, targetEnd), true);
            return true;
        }
        case sf::Keyboard::Home:
        case sf::Keyboard::End: {
            const bool home = key.key == sf::Keyboard::Home;
            if (!shift && hasSel) {
                f.caret = f.anchor = home ? selStart(f) : selEnd(f);
                return true;
            }
            std::size_t pos = home ? 0 : len;
            // In a wrapping field Home and End go to the ends of the shown line, otherwise to the
            // ends of the whole text.
            if (wrapUsable(f, p)) {
                layoutTextFieldLines(f, p.width, p.size, p.font);
                const std::size_t line = lineIndexOfPosition(f.lines, f.caret, len);
                pos = home ? f.lines[line].start : lineEndForCaret(f, line);
            }
            // With the caret already in place the view does not scroll.
            const bool moved = pos != f.caret;
            moveTo(pos, moved);
            return true;
        }
        case sf::Keyboard::Enter:
            if (!f.multiline || !multilineAllowed) return false;
            insertTextAtCaret(f, "\n");
            relayoutAndScroll(f, p);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool textFieldIsWrapping(const KivaTextField& f) { return f.multiline && f.wrap; }

// Without a font a line is taken as size + 4 high, so 18 for size 14.
float textFieldLineSpacing(unsigned size, const sf::Font* font) {
    if (font) return font->getLineSpacing(size);
    return static_cast<float>(size) + 4.f;
}

// Moves at least one byte unless already at the end, so loops that step with it finish even on
// malformed UTF-8.
std::size_t utf8NextBoundary(const std::string& t, std::size_t p) {
    if (p >= t.size()) return t.size();
    ++p;
    while (p < t.size() && isCont(static_cast<unsigned char>(t[p]))) ++p;
    return p;
}

std::size_t utf8PrevBoundary(const std::string& t, std::size_t p) {
    if (p == 0) return 0;
    p = std::min(p, t.size());
    --p;
    while (p > 0 && isCont(static_cast<unsigned char>(t[p]))) --p;
    return p;
}

// Leaves a boundary where it is, unlike utf8PrevBoundary: in a single two-byte letter 1 becomes 0,
// while 2, the end, stays 2.
std::size_t utf8BoundaryAtOrBefore(const std::string& t, std::size_t p) {
    p = std::min(p, t.size());
    while (p > 0 && p < t.size() && isCont(static_cast<unsigned char>(t[p]))) --p;
    return p;
}

// Appends the one- to three-byte form and leaves out untouched on refusal. Surrogates are no
// characters by themselves, and code points above 0xFFFF are not taken. 0x438 gives D0 B8.
bool encodeUtf8Codepoint(std::uint32_t cp, std::string& out) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    if (cp > 0xFFFF) return false;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
}

KivaTextField initTextField() { return KivaTextField{}; }

// Resets the keys of the line, caret and selection caches so that the next use rebuilds them.
// f.lines keeps its old ranges until then, so call layoutTextFieldLines before reading it after an
// edit.
void invalidateTextFieldLayout(KivaTextField& f) {
    f.layoutText.clear();
    f.layoutWidth = -1.f;
    f.caretCacheIndex = -1;
    f.caretCacheLength = -1;
    f.selectionRects.clear();
    f.selectionKeyText.clear();
    f.selectionKeyWidth = -1.f;
}

// The caret keeps its byte offset as far as the new text allows, then steps back to a character's
// start. Selection, scroll, pending text and key repeat are dropped, since they belonged to the
// old text.
void setTextFieldText(KivaTextField& f, std::string text) {
    f.text = std::move(text);
    f.caret = std::min(f.caret, f.text.size());
    f.caret = utf8BoundaryAtOrBefore(f.text, f.caret);
    f.anchor = f.caret;
    f.dragSelecting = false;
    f.scrollY = 0.f;
    f.pendingText.clear();
    f.repeatKey = -1;
    f.repeatArmed = false;
    invalidateTextFieldLayout(f);
}

bool textFieldHasSelection(const KivaTextField& f) { return f.caret != f.anchor; }
void collapseTextFieldSelection(KivaTextField& f) { f.anchor = f.caret; }

float textFieldTextWidth(const KivaTextField& f, float w) {
    // A wrapping field gives up 20 in all and any other 8, so a width of 200 leaves 180 or 192.
    // The result never falls below 8.
    return std::max(textFieldIsWrapping(f) ? w - 8.f - 10.f - 2.f : w - 8.f, 8.f);
}

// Replaces the selection, whose bytes thereby count as free room, and returns how many bytes went
// in, which can be fewer than given.
std::size_t insertTextAtCaret(KivaTextField& f, const std::string& bytes) {
    clampPositions(f);
    if (textFieldHasSelection(f)) {
        const std::size_t s = selStart(f);
        f.text.erase(s, selEnd(f) - s);
        f.caret = f.anchor = s;
    }
    std::size_t count = bytes.size();
    if (f.maxBytes > 0) {
        // maxBytes counts bytes, not characters, and 0 means no limit. The comparison comes first
        // because the unsigned subtraction would wrap if the text were already longer.
        const std::size_t room = f.text.size() < f.maxBytes ? f.maxBytes - f.text.size() : 0;
        count = utf8SafePrefixLength(bytes, room);
    }
    f.text.insert(f.caret, bytes, 0, count);
    f.caret += count;
    f.anchor = f.caret;
    invalidateTextFieldLayout(f);
    // Uses the field's own width and font; scrolling to the caret is left to the caller.
    if (textFieldIsWrapping(f) && f.textWidth > 0.f) layoutTextFieldLines(f, f.textWidth, f.fontSize, f.font);
    return count;
}

bool insertCodepointIntoTextField(KivaTextField& f, std::uint32_t cp) {
    std::string bytes;
    if (!encodeUtf8Codepoint(cp, bytes)) return false;
    return insertTextAtCaret(f, bytes) > 0;
}

void deleteTextFieldSelection(KivaTextField& f) {
    clampPositions(f);
    const std::size_t s = selStart(f);
    f.text.erase(s, selEnd(f) - s);
    f.caret = f.anchor = s;
    invalidateTextFieldLayout(f);
    scrollTextFieldToCaret(f);
}

void copyTextFieldSelection(const KivaTextField& f) {
    // Text of a secret field does not go to the clipboard. Cutting makes the same test, so it does
    // not delete what it could not copy.
    if (f.secret || !textFieldHasSelection(f)) return;
    // The field is const here, so the offsets are limited in local copies instead of by
    // clampPositions.
    const std::size_t s = std::min(selStart(f), f.text.size());
    const std::size_t e = std::min(selEnd(f), f.text.size());
    setClipboardText(f.text.data() + s, e - s);
}

void cutTextFieldSelection(KivaTextField& f) {
    if (f.secret || !textFieldHasSelection(f)) return;
    // Copying comes first, because deleting closes the selection.
    copyTextFieldSelection(f);
    deleteTextFieldSelection(f);
    f.caretMoved = true;
}

void pasteIntoTextField(KivaTextField& f, const KivaCharFilter& filter, float width, unsigned size,
                        const sf::Font* font) {
    std::string clip;
    if (!getClipboardText(clip, kClipboardMaxBytes)) return;
    for (char& c : clip)
        if (c == '\r') c = '\n';
    // Gathers the characters that pass, one by one, so that the insertion below is a single edit
    // with one length test.
    std::string kept;
    kept.reserve(clip.size());
    std::size_t pos = 0;
    while (pos < clip.size()) {
        const std::size_t next = utf8NextBoundary(clip, pos);
        sf::String s = decodeUtf8RangeToSfString(clip, pos, next);
        bool keep = !s.isEmpty();
        if (keep) {
            const std::uint32_t cp = s[0];
            // A line break is judged by multiline alone and never reaches the filter.
            if (cp == '\n')
                keep = f.multiline;
            else if (isControlCodepoint(cp))
                keep = false;
            else if (filter && !filter(cp))
                keep = false;
        }
        if (keep) kept.append(clip, pos, next - pos);
        pos = next;
    }
    // If nothing passes, the field stays as it was, selection included.
    if (kept.empty()) return;
    insertTextAtCaret(f, kept);
    relayoutAndScroll(f, resolve(f, width, size, font));
}

bool handleTextFieldKey(KivaTextField& f, const KivaInputEvent& key, bool multilineAllowed,
                        const KivaCharFilter& filter, float width, unsigned size, const sf::Font* font) {
    const int code = key.key;
    // The system's own auto-repeat of a key we are repeating ourselves.
    if (!f.repeatDispatching && f.repeatArmed && code == f.repeatKey && widgetKeyHeld(code)) return true;
    const bool handled = handleKeyInner(f, key, multilineAllowed, filter, resolve(f, width, size, font));
    // A key sent by the repeat itself must not arm it again, or each repeat would wait for the
    // long first delay.
    if (handled && !f.repeatDispatching) {
        if (isRepeatKey(code)) {
            f.repeatArmed = true;
            f.repeatFirstDelay = true;
            f.repeatKey = code;
            f.repeatClock.restart();
            gArmedRepeatKey = code;
        } else {
            // Any other key the field takes ends the repeat; one it does not take leaves it
            // running.
            cancelTextFieldKeyRepeat(f);
        }
    }
    return handled;
}

bool typeIntoTextField(KivaTextField& f, std::uint32_t cp, const KivaCharFilter& filter, float width, unsigned size,
                       const sf::Font* font) {
    if (isControlCodepoint(cp)) return false;
    if (filter && !filter(cp)) return false;
    clampPositions(f);
    const bool digit = isAsciiDigit(cp);
    // In a filtered field a digit replaces a lone zero: typing 5 after "0" gives "5", not "05".
    if (filter && digit && !textFieldHasSelection(f) && f.text == "0" && cp != '0') {
        f.text.clear();
        f.caret = f.anchor = 0;
        invalidateTextFieldLayout(f);
    }
    if (!insertCodepointIntoTextField(f, cp)) return false;
    // Catches the zeros that the test above lets through. Typing 0 after "0" makes "00", of which
    // one zero is removed; a 0 typed in front of "10" goes away again. At least one digit remains.
    if (filter && digit && f.text.size() > 1 && f.text[0] == '0' && allAsciiDigits(f.text)) {
        std::size_t removed = 0;
        while (removed + 1 < f.text.size() && f.text[removed] == '0') ++removed;
        f.text.erase(0, removed);
        // A caret among the removed zeros goes to 0; the comparison keeps the subtraction from
        // wrapping.
        f.caret = f.caret > removed ? f.caret - removed : 0;
        f.anchor = f.caret;
        invalidateTextFieldLayout(f);
    }
    relayoutAndScroll(f, resolve(f, width, size, font));
    return true;
}

void cancelTextFieldKeyRepeat(KivaTextField& f) {
    // Releases the global only if it names this field's key, so that a different key armed by
    // another field stays.
    if (f.repeatKey == gArmedRepeatKey) gArmedRepeatKey = -1;
    f.repeatArmed = false;
    f.repeatFirstDelay = false;
    f.repeatDispatching = false;
    f.repeatKey = -1;
}

bool textFieldRepeatKeyHeld() {
    if (gArmedRepeatKey < 0) return false;
    if (widgetKeyHeld(gArmedRepeatKey)) return true;
    // Forgets a released key, so later calls answer without asking for the key's state.
    gArmedRepeatKey = -1;
    return false;
}

// Sends at most one repeat per call. The clock restarts at the moment of sending, so time lost
// between two slow calls is not made up by a burst.
bool repeatHeldTextFieldKey(KivaTextField& f, bool multilineAllowed, const KivaCharFilter& filter, float width,
                            unsigned size, const sf::Font* font) {
    if (!f.repeatArmed) return false;
    if (f.repeatKey < 0 || !widgetKeyHeld(f.repeatKey)) {
        cancelTextFieldKeyRepeat(f);
        return false;
    }
    const std::int64_t elapsed = f.repeatClock.elapsedNs();
    if (f.repeatFirstDelay) {
        // Nanoseconds: 400 ms before the first repeat, then 40 ms between repeats, so at most 25 a
        // second.
        if (elapsed < 400000000LL) return false;
        f.repeatFirstDelay = false;
    } else if (elapsed < 40000000LL) {
        return false;
    }
    f.repeatClock.restart();
    KivaInputEvent key;
    key.kind = KivaInputKind::KeyPressed;
    key.key = f.repeatKey;
    // The modifiers are read as they are now, so pressing Shift during a repeat starts selecting.
    key.alt = widgetKeyHeld(sf::Keyboard::LAlt) || widgetKeyHeld(sf::Keyboard::RAlt);
    key.control = widgetKeyHeld(sf::Keyboard::LControl) || widgetKeyHeld(sf::Keyboard::RControl);
    key.shift = widgetKeyHeld(sf::Keyboard::LShift) || widgetKeyHeld(sf::Keyboard::RShift);
    key.system = widgetKeyHeld(sf::Keyboard::LSystem) || widgetKeyHeld(sf::Keyboard::RSystem);
    // Takes the key past the check in handleTextFieldKey that swallows the system's auto-repeat,
    // and keeps it from arming the repeat anew.
    f.repeatDispatching = true;
    const bool handled = handleTextFieldKey(f, key, multilineAllowed, filter, width, size, font);
    f.repeatDispatching = false;
    return handled;
}

// The ids are those of runTextFieldMenuAction: 0 cut, 1 copy, 2 paste, 3 select all. Paste counts
// as enabled without a look at the clipboard.
bool textFieldMenuActionEnabled(const KivaTextField& f, int id) {
    switch (id) {
        case 0:
        case 1:
            return !f.secret && textFieldHasSelection(f);
        case 2:
            return true;
        case 3:
            return !f.text.empty();
        default:
            return false;
    }
}

void runTextFieldMenuAction(KivaTextField& f, int id, const KivaCharFilter& filter, float width, unsigned size,
                            const sf::Font* font) {
    // Tested again here, as the selection may have changed since the menu was shown.
    if (!textFieldMenuActionEnabled(f, id)) return;
    switch (id) {
        case 0:
            cutTextFieldSelection(f);
            break;
        case 1:
            copyTextFieldSelection(f);
            break;
        case 2:
            pasteIntoTextField(f, filter, width, size, font);
            break;
        case 3:
            f.anchor = 0;
            f.caret = f.text.size();
            f.caretMoved = true;
            break;
        default:
            break;
    }
}

// Splits the text into byte ranges at line breaks and, where a paragraph is too wide, after
// blanks. Ranges leave out the line break, while the parts of a wrapped paragraph meet end to
// start; softWrapped and lineIndexOfPosition rely on that.
void layoutTextFieldLines(KivaTextField& f, float width, unsigned size, const sf::Font* font) {
    // Called freely by the other functions, as it returns at once while text, width, size and font
    // are unchanged.
    if (f.text == f.layoutText && width == f.layoutWidth && size == f.layoutSize && font == f.layoutFont &&
        !f.lines.empty())
        return;
    f.layoutText = f.text;
    f.layoutWidth = width;
    f.layoutSize = size;
    f.layoutFont = font;
    f.lines.clear();
    const std::string& t = f.text;
    const float maxW = std::max(width - 1.f, 12.f);
    auto widthOf = [&](std::size_t a, std::size_t b) { return measureTextWidth(t.data() + a, b - a, size, font); };
    std::size_t ps = 0;
    for (;;) {
        std::size_t pe = t.find('\n', ps);
        const bool last = pe == std::string::npos;
        if (last) pe = t.size();
        // An empty paragraph gets a line too, so the caret can stand on it: "a\n" gives {0,1} and
        // {2,2}.
        if (ps == pe || widthOf(ps, pe) <= maxW) {
            f.lines.push_back({ps, pe});
        } else {
            std::size_t lineStart = ps;
            while (lineStart < pe) {
                std::size_t accepted = lineStart;
                std::size_t cand = lineStart;
                // Adds one word with its blanks at a time while the line still fits. In "aa bb cc"
                // the candidates end at 3, 6 and 8; if 8 is too wide, the lines are {0,6} and
                // {6,8}.
                for (;;) {
                    std::size_t c = cand;
                    while (c < pe && isBlank(t[c])) ++c;
                    while (c < pe && !isBlank(t[c])) ++c;
                    while (c < pe && isBlank(t[c])) ++c;
                    if (c == cand) break;
                    if (widthOf(lineStart, c) > maxW) break;
                    accepted = cand = c;
                    if (cand >= pe) break;
                }
                std::size_t end = accepted;
                // If not even the first word fits, one character is taken, or the loop would never
                // move on.
                if (end == lineStart) end = std::min(utf8NextBoundary(t, lineStart), pe);
                f.lines.push_back({lineStart, end});
                lineStart = end;
            }
        }
        if (last) break;
        ps = pe + 1;
    }
    if (f.lines.empty()) f.lines.push_back({0, 0});
}

std::size_t lineIndexOfPosition(const std::vector<KivaTextLine>& lines, std::size_t pos, std::size_t length) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const KivaTextLine& l = lines[i];
        if (l.start <= pos && (pos < l.end || (pos == l.end && (i + 1 == lines.size() || lines[i + 1].start != l.end))))
            return i;
    }
    if (lines.empty()) return 0;
    return pos < length ? 0 : lines.size() - 1;
}

float textFieldMaxScroll(KivaTextField& f, float viewHeight, float width, unsigned size, const sf::Font* font) {
    std::size_t count = 1;
    if (textFieldIsWrapping(f)) {
        layoutTextFieldLines(f, width, size, font);
        count = std::max<std::size_t>(1, f.lines.size());
    }
    // Five lines of 18 make 96 with the margin of 6, so a view of 60 can scroll by 36.
    const float content = static_cast<float>(count) * textFieldLineSpacing(size, font) + 6.f;
    return std::max(content - viewHeight, 0.f);
}

void clampTextFieldScroll(KivaTextField& f, float viewHeight, float width, unsigned size, const sf::Font* font) {
    const float mx = textFieldMaxScroll(f, viewHeight, width, size, font);
    f.scrollY = std::clamp(f.scrollY, 0.f, mx);
}

void scrollTextFieldToCaret(KivaTextField& f) {
    // Without wrapping, or before the view height and text width are known, there is nothing to
    // scroll by.
    if (!textFieldIsWrapping(f) || f.viewHeight <= 0.f || f.textWidth <= 0.f) return;
    layoutTextFieldLines(f, f.textWidth, f.fontSize, f.font);
    const float spacing = textFieldLineSpacing(f.fontSize, f.font);
    const float top = static_cast<float>(lineIndexOfPosition(f.lines, f.caret, f.text.size())) * spacing + 3.f;
    if (f.scrollY > top)
        f.scrollY = top;
    else if (top + spacing > f.scrollY + f.viewHeight)
        f.scrollY = top + spacing - f.viewHeight;
    // Also pulls the view back when the text has grown shorter and the old scroll lies past its
    // end.
    clampTextFieldScroll(f, f.viewHeight, f.textWidth, f.fontSize, f.font);
}
