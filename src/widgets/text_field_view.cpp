/*
 * Maps pointer positions to text offsets, draws the field with its caret, selection and context
 * menu, and routes input events to the editing operations. The field struct is the shared state:
 * input moves the caret, anchor and scroll position and raises caretMoved, and the next draw reads
 * that flag and clears it. A draw also stores the text size, font and widths it used, which later
 * menu and scroll bar calls read back. Single-line fields slide sideways to follow the caret,
 * while wrapping fields are laid out in lines and scroll vertically, with the scroll bar offset
 * and scrollY copied back and forth.
 */
#include "widgets/text_field_view.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/resting_screen_signals.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/widget_clip.hpp"
#include "widgets/widget_text.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Shared by every field: once a draw sets it, it stays set until forgetBlinkingCaretDrawn clears
// it.
bool gBlinkingCaretDrawn = false;

// Width of the bytes [a, b) rounded to whole pixels, or 0 for an empty or reversed range. Hit
// testing, the single-line shift and the single-line selection all measure through here, so they
// agree on where a character edge lies.
float prefixWidth(const std::string& t, std::size_t a, std::size_t b, unsigned size, const sf::Font* font) {
    if (b <= a) return 0.f;
    return std::round(measureTextWidth(t.data() + a, b - a, size, font));
}

// The boundary of [a, b) whose prefix width is nearest to px; earlier wins ties.
std::size_t nearestBoundary(const std::string& t, std::size_t a, std::size_t b, float px, unsigned size,
                            const sf::Font* font) {
    // The start of the range is the first candidate, at width 0, so its distance is simply |px|.
    std::size_t best = a;
    float bestDist = std::fabs(px);
    // The p > a test ends the loop at once if there is no further boundary to step to, which would
    // otherwise repeat the same offset.
    for (std::size_t p = utf8NextBoundary(t, a); p <= b && p > a;) {
        const float d = std::fabs(prefixWidth(t, a, p, size, font) - px);
        // The 0.01 margin keeps float noise from breaking a tie. With edges at 0, 10 and 20, px 14
        // picks the edge at 10 (distance 4 against 6), and px 15 also stays at 10 because 20 is no
        // nearer.
        if (d < bestDist - 0.01f) {
            best = p;
            bestDist = d;
        }
        if (p >= b) break;
        p = utf8NextBoundary(t, p);
    }
    return std::min(best, b);
}

// How far a single-line text is moved left so that the caret stays inside a
// box `textWidth` wide: a long text scrolls instead of running out of its box.
float singleLineShift(const KivaTextField& f, float textWidth, unsigned size, const sf::Font* font) {
    if (f.text.empty()) return 0.f;
    const std::size_t c = utf8BoundaryAtOrBefore(f.text, std::min(f.caret, f.text.size()));
    // Keeps 2 px free at the right so that the 1 px caret still fits. With a box 100 wide and the
    // caret at 130, the shift is 130 - 98 = 32 and the caret lands at 98; up to 98 nothing moves.
    return std::max(prefixWidth(f.text, 0, c, size, font) - (textWidth - 2.f), 0.f);
}

// Must run before anything that relies on the stored metrics: the context menu takes its text size
// from fontSize, and a scroll bar press clamps with fontSize and font.
void rememberMetrics(KivaTextField& f, float viewHeight, float textWidth, unsigned size, const sf::Font* font) {
    f.viewHeight = viewHeight;
    f.textWidth = textWidth;
    f.fontSize = size;
    f.font = font;
}

}  // namespace

// Takes x and y relative to the field's top-left corner, not the screen, and returns a byte offset
// into the text. A wrapping field picks the nearest line first and then the nearest boundary
// inside it, so a point outside the text still yields a valid offset.
std::size_t textIndexAtPoint(KivaTextField& f, float x, float y, float width, float height, unsigned size,
                             const sf::Font* font) {
    if (!textFieldIsWrapping(f)) {
        // Takes off the 4 px left margin and adds the sideways shift back: x 54 with a shift of 32
        // looks for the boundary nearest to width 82. Points left of the text clamp to 0 and give
        // offset 0.
        const float shifted = x - 4.f + singleLineShift(f, textFieldTextWidth(f, width), size, font);
        return nearestBoundary(f.text, 0, f.text.size(), std::max(shifted, 0.f), size, font);
    }
    const float px = std::max(x - 4.f, 0.f);
    layoutTextFieldLines(f, std::max(width - 20.f, 8.f), size, font);
    if (f.lines.empty()) return 0;
    const float spacing = textFieldLineSpacing(size, font);
    // Hit testing happens in content coordinates, so the scrolled-away height is added before
    // lines are compared.
    const float yy = y + f.scrollY;
    std::size_t bestLine = 0;
    // Negative means no line has been measured yet, so the first line is taken whatever its
    // distance.
    float bestDist = -1.f;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const float top = static_cast<float>(i) * spacing + 3.f;
        const float bottom = top + spacing;
        const float d = yy < top ? top - yy : (yy >= bottom ? yy - bottom : 0.f);
        if (bestDist < 0.f || d < bestDist) {
            bestDist = d;
            bestLine = i;
        }
    }
    const KivaTextLine& l = f.lines[bestLine];
    return std::min(nearestBoundary(f.text, l.start, l.end, px, size, font), f.text.size());
}

// Puts caret and anchor on the same offset, which drops any selection, and arms dragging. Later
// drags move the caret alone, so the anchor set here becomes the fixed end of the new selection.
void pressTextFieldAt(KivaTextField& f, float x, float y, float w, float h, unsigned size, const sf::Font* font) {
    f.caret = f.anchor = textIndexAtPoint(f, x, y, w, h, size, font);
    f.dragSelecting = true;
    f.caretMoved = true;
    scrollTextFieldToCaret(f);
}

// Like pressTextFieldAt, but it ends any selection drag instead of starting one and leaves the
// scroll position alone.
void placeCaretAtPoint(KivaTextField& f, float x, float y, float w, float h, unsigned size, const sf::Font* font) {
    f.caret = f.anchor = textIndexAtPoint(f, x, y, w, h, size, font);
    f.dragSelecting = false;
    f.caretMoved = true;
}

// Extends the selection by moving only the caret. A scroll bar drag takes precedence, so one
// pointer movement cannot both scroll and select. Returns true for an active drag even when the
// caret stays on the same offset.
bool dragTextFieldSelection(KivaTextField& f, float x, float y, float w, float h, unsigned size, const sf::Font* font) {
    if (!f.dragSelecting || f.scrollBar.dragging) return false;
    const std::size_t p = textIndexAtPoint(f, x, y, w, h, size, font);
    if (p != f.caret) {
        f.caret = p;
        f.caretMoved = true;
        scrollTextFieldToCaret(f);
    }
    return true;
}

void endTextFieldSelectDrag(KivaTextField& f) { f.dragSelecting = false; }

// x and y are relative to the field and find the text under the pointer; pointerX and pointerY
// place the menu itself.
void openTextFieldMenuAt(KivaTextField& f, float x, float y, float w, float h, float pointerX, float pointerY,
                         unsigned screenWidth, unsigned screenHeight, unsigned size, const sf::Font* font) {
    f.dragSelecting = false;
    const std::size_t p = textIndexAtPoint(f, x, y, w, h, size, font);
    const std::size_t s = std::min(f.caret, f.anchor), e = std::max(f.caret, f.anchor);
    // A right click on the selection keeps it so that cut and copy can act on it; elsewhere the
    // caret moves there and the selection collapses. Both ends count as inside: with 3 to 8
    // selected, offset 8 keeps the selection and 9 drops it.
    if (!textFieldHasSelection(f) || p < s || p > e) {
        f.caret = f.anchor = p;
        f.caretMoved = true;
        scrollTextFieldToCaret(f);
    }
    f.menuLabels[0] = tr("ui.ctx.cut", "Вырезать");
    f.menuLabels[1] = tr("ui.ctx.copy", "Копировать");
    f.menuLabels[2] = tr("ui.ctx.paste", "Вставить");
    f.menuLabels[3] = tr("ui.ctx.select_all", "Выделить всё");
    KivaPopupMenu r;
    for (int i = 0; i < 4; ++i) {
        KivaPopupMenuItem item;
        // The loop index is both the label slot and the action id that runTextFieldMenuAction
        // later receives, so the order of the labels must match the ids: 0 cut, 1 copy, 2 paste, 3
        // select all.
        item.id = i;
        item.label = f.menuLabels[static_cast<std::size_t>(i)];
        // Asked after the caret update above, so the enabled state reflects the selection the menu
        // will really act on.
        item.enabled = textFieldMenuActionEnabled(f, i);
        item.separatorAbove = i > 0;
        r.items.push_back(std::move(item));
    }
    r.x = pointerX;
    r.y = pointerY;
    r.areaWidth = screenWidth;
    r.areaHeight = screenHeight;
    r.rowHeight = 22.f;
    r.minWidth = 0.f;
    r.closeOnChoose = true;
    // Prefers the size of the last draw or wheel scroll; a field with no stored size falls back to
    // the caller's.
    r.textSize = f.fontSize ? f.fontSize : size;
    openPopupMenu(f.contextMenu, std::move(r));
}

// Passes the event to the open menu and runs the chosen action, if there is one. The result says
// whether the menu used the event, not whether the text changed.
bool handleTextFieldMenuClick(KivaTextField& f, const KivaInputEvent& ev, float px, float py, bool multilineAllowed,
                              const KivaCharFilter& filter, float width, unsigned size, const sf::Font* font) {
    (void)multilineAllowed;
    if (!f.contextMenu.open) return false;
    const bool used = handlePopupMenuEvent(f.contextMenu, ev, px, py);
    if (f.contextMenu.chosenId >= 0) {
        runTextFieldMenuAction(f, f.contextMenu.chosenId, filter, width, size, font);
        // Clearing the choice makes it run once; left in place, the next event handled while the
        // menu is open would run it again.
        f.contextMenu.chosenIndex = -1;
        f.contextMenu.chosenId = -1;
    }
    return used;
}

void drawTextFieldMenu(KivaTextField& f, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::Font* font) {
    drawPopupMenu(f.contextMenu, target, drawText, font);
}

void closeTextFieldMenu(KivaTextField& f) { closePopupMenu(f.contextMenu); }

// Empty while the menu is closed, so a panel rectangle left from an earlier opening is not
// reported.
std::optional<sf::FloatRect> textFieldMenuBounds(const KivaTextField& f) {
    if (!f.contextMenu.open) return std::nullopt;
    return f.contextMenu.panelRect;
}

void forgetBlinkingCaretDrawn() { gBlinkingCaretDrawn = false; }
bool blinkingCaretDrawn() { return gBlinkingCaretDrawn; }

void drawTextField(KivaTextField& f, sf::RenderTarget& target, const sf::FloatRect& rect, bool focused, unsigned size,
                   const sf::Font* font, const KivaDrawTextFn& drawText, float blinkSeconds, bool drawBox,
                   std::string_view placeholder, sf::Color placeholderColor) {
    const float x = rect.left, y = rect.top, w = rect.width, h = rect.height;
    if (drawBox)
        drawOutlinedRect(target, rect, focused ? kivaColour("field.fill_focused") : kivaColour("field.fill"),
                         kivaColour("field.outline"));
    // The text may have been shortened since the last event, so both ends are brought back into
    // range before they are used as offsets.
    f.caret = std::min(f.caret, f.text.size());
    f.anchor = std::min(f.anchor, f.text.size());
    const float textX = x + 4.f, textY = y + 3.f;
    const float viewH = std::max(h - 6.f, 1.f);
    const float textW = textFieldTextWidth(f, w);
    const float spacing = textFieldLineSpacing(size, font);
    // Has to be compared before rememberMetrics overwrites the stored size and font, or a change
    // would go unnoticed and a single-line caret would keep its old position.
    const bool sizeChanged = f.fontSize != size || f.font != font;
    rememberMetrics(f, viewH, textW, size, font);
    clampTextFieldScroll(f, viewH, textW, size, font);
    const bool showPlaceholder = f.text.empty() && !focused && !placeholder.empty() && f.pendingText.empty();
    const bool showPending = focused && !f.pendingText.empty();
    const bool hasSel = textFieldHasSelection(f);
    const std::size_t s = std::min(f.caret, f.anchor), e = std::max(f.caret, f.anchor);
    const bool wrapping = textFieldIsWrapping(f);

    // Caret position (cached).
    const bool needCaret = focused && (!hasSel || showPending);
    if (needCaret) {
        bool recompute;
        if (!wrapping) {
            recompute = f.caretMoved || f.caretCacheIndex < 0 || showPending || sizeChanged ||
                        f.caretCacheIndex != static_cast<long long>(f.caret) ||
                        f.caretCacheLength != static_cast<long long>(f.text.size());
        } else {
            // The lines must be current before their count is compared with the cached one.
            layoutTextFieldLines(f, textW, size, font);
            recompute = f.caretCacheIndex != static_cast<long long>(f.caret) ||
                        f.caretCacheLength != static_cast<long long>(f.text.size()) ||
                        f.caretCacheLines != f.lines.size() || f.caretCacheWidth != textW || f.caretCacheSize != size ||
                        f.caretCacheFont != font;
        }
        if (recompute) {
            // Measuring starts from a character boundary, so a caret inside a multi-byte character
            // is moved back to its first byte. The cache key below keeps the raw caret value,
            // because that is what the next draw compares.
            const std::size_t c = utf8BoundaryAtOrBefore(f.text, f.caret);
            if (!wrapping) {
                f.caretX = textX + measureTextWidth(f.text.data(), c, size, font);
                f.caretY = textY;
            } else {
                const std::size_t line = lineIndexOfPosition(f.lines, c, f.text.size());
                const std::size_t ls = f.lines.empty() ? 0 : f.lines[line].start;
                f.caretY = textY + static_cast<float>(line) * spacing;
                // Measured from the start of the caret's own line, since each wrapped line begins
                // again at textX.
                f.caretX = textX + (c > ls ? measureTextWidth(f.text.data() + ls, c - ls, size, font) : 0.f);
            }
            f.caretCacheIndex = static_cast<long long>(f.caret);
            f.caretCacheLength = static_cast<long long>(f.text.size());
            f.caretCacheLines = f.lines.size();
            f.caretCacheWidth = textW;
            f.caretCacheSize = size;
            f.caretCacheFont = font;
        }
    }
    // The caret is on for the first half of each second and off for the second: blinkSeconds 0.7
    // gives floor(1.4) = 1, which is odd and hides it. A caret that has just moved is shown
    // regardless, so it does not vanish while typing.
    const bool caretVisible = focused && !hasSel && !showPending &&
                              (f.caretMoved || (static_cast<long long>(std::floor(2.f * blinkSeconds)) % 2) == 0);
    // Cleared only after both the position update and the visibility test have read it, so one
    // move affects one draw.
    f.caretMoved = false;
    // A field given no blink time shows its caret steadily.
    if (focused && !hasSel && !showPending && blinkSeconds > 0.f) gBlinkingCaretDrawn = true;

    // shift is the vertical scroll and shiftX the sideways one; single-line fields pass only
    // shiftX and wrapping fields only shift.
    auto drawPendingAndCaret = [&](float shift, float caretH, float shiftX = 0.f) {
        const float cx = f.caretX - shiftX;
        if (showPending) {
            drawTextRun(target, font, drawText, f.pendingText, cx, f.caretY - shift, size, kivaColour("field.pending"));
            const float pw = measureTextWidth(f.pendingText, size, font);
            // Text with practically no width gets no underline.
            if (pw > 0.5f)
                drawRect(target, {cx, f.caretY - shift + spacing - 3.f, pw, 1.f}, kivaColour("field.pending_line"),
                         sf::Color::Transparent);
        }
        if (caretVisible)
            drawRect(target, {cx, f.caretY - shift, 1.f, caretH}, kivaColour("field.caret"), sf::Color::Transparent);
    };

    if (!wrapping) {
        // Unfocused, a text shows from its start; focused, it follows the
        // caret. A text wider than its box ends at the box's sides (above and
        // below it reaches as far as it always did); one that fits is drawn
        // as it always was.
        const float shift = focused ? singleLineShift(f, textW, size, font) : 0.f;
        // Kept as a closure so that the same drawing can run directly or inside a clip.
        const auto draw = [&] {
            if (showPlaceholder) {
                drawTextRun(target, font, drawText, placeholder, textX, textY, size, placeholderColor);
            } else {
                if (hasSel) {
                    const float x0 = prefixWidth(f.text, 0, s, size, font);
                    const float x1 = prefixWidth(f.text, 0, e, size, font);
                    drawRect(target, {textX + x0 - shift, textY, std::max(x1 - x0, 1.f), h - 6.f},
                             kivaColour("field.selection"), sf::Color::Transparent);
                }
                drawTextRun(target, font, drawText, f.text, textX - shift, textY, size, f.textColor);
            }
            drawPendingAndCaret(0.f, h - 6.f, shift);
        };
        const std::string_view shown = showPlaceholder ? placeholder : std::string_view(f.text);
        // Composed text extends past the caret, so its width counts towards whether the content
        // still fits.
        const float pending = showPending ? measureTextWidth(f.pendingText, size, font) : 0.f;
        if (shift <= 0.f && measureTextWidth(shown, size, font) + pending <= textW) {
            draw();
        } else {
            // Extends the clip far above and below so that only the sides cut. With h 24 and size
            // 16, reach is 48 and the clip is 24 + 96 = 120 high.
            const float reach = std::max(h, static_cast<float>(size)) * 2.f;
            drawWidgetClipped(target, {x + 1.f, y - reach, std::max(w - 2.f, 0.f), h + 2.f * reach}, draw);
        }
        return;
    }

    layoutTextFieldLines(f, textW, size, font);
    if (hasSel && (f.selectionKeyText != f.text || f.selectionKeyWidth != textW || f.selectionKeySize != size ||
                   f.selectionKeyStart != s || f.selectionKeyEnd != e)) {
        f.selectionRects.clear();
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            const KivaTextLine& l = f.lines[i];
            // Skips lines wholly outside the selection. A line that only touches one end of it
            // passes and yields an empty rectangle, which the drawing loop drops.
            if (l.end < s || l.start > e) continue;
            const std::size_t a = std::clamp(s, l.start, l.end), b = std::clamp(e, l.start, l.end);
            KivaSelectionRect r;
            r.line = i;
            r.start = a - l.start;
            r.end = b - l.start;
            r.x0 = textX + measureTextWidth(f.text.data() + l.start, a - l.start, size, font);
            r.x1 = textX + measureTextWidth(f.text.data() + l.start, b - l.start, size, font);
            f.selectionRects.push_back(r);
        }
        f.selectionKeyText = f.text;
        f.selectionKeyWidth = textW;
        f.selectionKeySize = size;
        f.selectionKeyStart = s;
        f.selectionKeyEnd = e;
    }
    // An empty text still counts as one line; the 6 px are the 3 px margins above and below.
    const float content = static_cast<float>(std::max<std::size_t>(1, f.lines.size())) * spacing + 6.f;
    configureScrollBar(f.scrollBar, false, {x + w - 11.f, y + 1.f, 10.f, h - 2.f}, content, viewH);
    // The bar takes the field's scroll position, limits it to the content just configured, and
    // hands the result back, so text and bar show the same offset.
    f.scrollBar.offset = f.scrollY;
    clampScrollBar(f.scrollBar);
    f.scrollY = f.scrollBar.offset;
    drawWidgetClipped(target, {x + 1.f, y + 1.f, w - 2.f, h - 2.f}, [&] {
        if (showPlaceholder) {
            drawTextRun(target, font, drawText, placeholder, textX, textY - f.scrollY, size, placeholderColor);
        } else {
            for (std::size_t i = 0; i < f.lines.size(); ++i) {
                const KivaTextLine& l = f.lines[i];
                drawTextRun(target, font, drawText, std::string_view(f.text).substr(l.start, l.end - l.start), textX,
                            textY + static_cast<float>(i) * spacing - f.scrollY, size, f.textColor);
            }
        }
        if (hasSel) {
            for (const KivaSelectionRect& r : f.selectionRects) {
                if (!(r.x0 < r.x1)) continue;
                // The vertical place is worked out at draw time from the line number, so scrolling
                // does not force the rectangles to be rebuilt.
                const float ry = std::round(textY + static_cast<float>(r.line) * spacing - f.scrollY);
                drawRect(target, {r.x0, ry, std::max(r.x1 - r.x0, 1.f), spacing - 2.f}, kivaColour("field.selection"),
                         sf::Color::Transparent);
            }
        }
        drawPendingAndCaret(f.scrollY, spacing - 2.f);
    });
    drawScrollBar(f.scrollBar, target);
}

// Returns false for a field that does not wrap or has nothing to scroll, leaving the event for the
// caller to use elsewhere. At either end of a scrollable text it still returns true.
bool scrollTextFieldByWheel(KivaTextField& f, float delta, const sf::FloatRect& rect, unsigned size,
                            const sf::Font* font) {
    if (!textFieldIsWrapping(f)) return false;
    f.fontSize = size;
    f.font = font;
    const float viewH = std::max(rect.height - 6.f, 1.f);
    const float textW = std::max(rect.width - 20.f, 8.f);
    f.viewHeight = viewH;
    f.textWidth = textW;
    layoutTextFieldLines(f, textW, size, font);
    const float mx = textFieldMaxScroll(f, viewH, textW, size, font);
    if (mx <= 0.f) return false;
    // A positive delta moves towards the start, two lines per unit: with spacing 20, a delta of -1
    // adds 40 to scrollY, within 0 and mx.
    f.scrollY = std::clamp(f.scrollY - textFieldLineSpacing(size, font) * delta * 2.f, 0.f, mx);
    // The bar may not have been laid out by a draw yet.
    f.scrollBar.content =
        static_cast<float>(std::max<std::size_t>(1, f.lines.size())) * textFieldLineSpacing(size, font) + 6.f;
    f.scrollBar.view = viewH;
    f.scrollBar.offset = f.scrollY;
    clampScrollBar(f.scrollBar);
    f.scrollY = f.scrollBar.offset;
    return true;
}

// Reads the bar as the last draw or wheel scroll left it, and returns false if the press misses
// it, so the caller can treat the press as one on the text.
bool pressTextFieldScrollBar(KivaTextField& f, float px, float py, const sf::FloatRect& rect) {
    if (!textFieldIsWrapping(f)) return false;
    if (!scrollBarCanScroll(f.scrollBar) || !pressScrollBar(f.scrollBar, px, py)) return false;
    f.dragSelecting = false;
    f.scrollY = f.scrollBar.offset;
    // The bar's offset goes through the field's own clamp and is then written back, so the two
    // cannot drift apart.
    clampTextFieldScroll(f, std::max(rect.height - 6.f, 1.f), textFieldTextWidth(f, rect.width), f.fontSize, f.font);
    f.scrollBar.offset = f.scrollY;
    return true;
}

void dragTextFieldScrollBar(KivaTextField& f, float px, float py) {
    if (!f.scrollBar.dragging) return;
    dragScrollBar(f.scrollBar, px, py);
    f.scrollY = f.scrollBar.offset;
    f.caretMoved = true;
}

void endTextFieldScrollBarDrag(KivaTextField& f) { endScrollBarDrag(f.scrollBar); }

// Offers the event to the open menu first, then to an active drag, then to keys, typed text and
// finally new presses. Returns true when the event was consumed. onChange runs for every consumed
// menu, key or text event, so it may fire without the text having changed.
bool handleTextFieldBindingEvent(const KivaTextFieldBinding& b, bool* focus, const KivaInputEvent& ev, float pointerX,
                                 float pointerY, unsigned screenWidth, unsigned screenHeight,
                                 const std::function<void()>& onChange, bool allowMouse, bool allowMenu, bool allowKeys,
                                 bool allowText) {
    if (!b.field) return false;
    KivaTextField& f = *b.field;
    // A given wrapWidth replaces the box width for layout and hit testing, while the inside test
    // for presses still uses the box itself.
    const float width = b.wrapWidth > 0.f ? b.wrapWidth : std::max(b.w, 8.f);
    const float height = std::max(b.h, 8.f);
    const float lx = pointerX - b.x, ly = pointerY - b.y;
    if (allowMenu && f.contextMenu.open) {
        if (handleTextFieldMenuClick(f, ev, pointerX, pointerY, b.multiline, b.filter, width, b.fontSize, b.font)) {
            if (onChange) onChange();
            return true;
        }
    }
    if (allowMouse) {
        if (ev.kind == KivaInputKind::MouseMoved) {
            // A drag is followed without checking the box, so selecting goes on when the pointer
            // leaves the field.
            if (!f.dragSelecting) return false;
            dragTextFieldSelection(f, lx, ly, width, height, b.fontSize, b.font);
            return true;
        }
        if (ev.kind == KivaInputKind::MouseButtonReleased) {
            if (ev.button == sf::Mouse::Left && f.dragSelecting) {
                endTextFieldSelectDrag(f);
                return true;
            }
            return false;
        }
    }
    if (allowKeys && ev.kind == KivaInputKind::KeyPressed) {
        // Escape gives up focus and closes the menu without reaching the editing code or calling
        // onChange.
        if (ev.key == sf::Keyboard::Escape) {
            if (focus) *focus = false;
            closeTextFieldMenu(f);
            return true;
        }
        if (handleTextFieldKey(f, ev, b.multiline, b.filter, width, b.fontSize, b.font)) {
            if (onChange) onChange();
            return true;
        }
        return false;
    }
    if (allowText && ev.kind == KivaInputKind::TextEntered) {
        if (typeIntoTextField(f, ev.unicode, b.filter, width, b.fontSize, b.font)) {
            if (onChange) onChange();
            return true;
        }
        return false;
    }
    if (allowMouse && ev.kind == KivaInputKind::MouseButtonPressed) {
        const bool inside = sf::FloatRect(b.x, b.y, b.w, b.h).contains(pointerX, pointerY);
        // A press outside is not consumed and leaves focus as it is; taking focus away is up to
        // the caller.
        if (!inside) return false;
        if (ev.button == sf::Mouse::Right) {
            if (focus) *focus = true;
            openTextFieldMenuAt(f, lx, ly, width, height, pointerX, pointerY, screenWidth, screenHeight, b.fontSize,
                                b.font);
            return true;
        }
        if (ev.button == sf::Mouse::Left) {
            if (focus) *focus = true;
            pressTextFieldAt(f, lx, ly, width, height, b.fontSize, b.font);
            return true;
        }
    }
    return false;
}

// Lets a held key repeat between events, using the same width rule as the event handler so both
// edit against the same layout. onChange is not called here, so the return value is the caller's
// only sign that something happened.
bool tickTextFieldBinding(const KivaTextFieldBinding& b) {
    if (!b.field) return false;
    const float width = b.wrapWidth > 0.f ? b.wrapWidth : std::max(b.w, 8.f);
    return repeatHeldTextFieldKey(*b.field, b.multiline, b.filter, width, b.fontSize, b.font);
}
