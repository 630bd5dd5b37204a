/*
 * Turns one input event into changes of a chat zone's view state and reports whether the chat took
 * it. handleChatInput lays the zone out, bundles what the handlers need in a ChatEvent and
 * dispatches by event kind; several mouse handlers end in keyboardPart when the event is not
 * theirs. Drags span events: a press sets a flag in the view state, moves act on it and the left
 * release clears it. Hit tests rely on the rectangles of the current layout, so the layout has to
 * come first.
 */
#include "base/logical_screen.hpp"
#include "game/chat/chat_messages.hpp"
#include "game/chat/chat_text_rules.hpp"
#include "game/chat/chat_window.hpp"
#include "game/core/feature_links.hpp"
#include "game/game.hpp"
#include "platform/clipboard.hpp"
#include "widgets/resize_handles.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDoubleClickSeconds = 0.4f;

// Everything one event of a chat zone works with.
struct ChatEvent {
    // The references belong to the one handleChatInput call that builds this record, so it must
    // not be kept beyond that event.
    KivaChatState& chat;
    KivaChatViewState& v;
    const KivaInputEvent& e;
    const KivaUiZoneDefinition& zone;
    const KivaUiWindowDefinition& window;
    const KivaChatInputEnv& env;
    KivaChatLayout& l;
    sf::Vector2f p;
    sf::Vector2u screen;
    const sf::Font* font;
    unsigned size;
    float wrap;
    KivaCharFilter filter;
};

// The wheel event carries its position too.
bool isMouse(const KivaInputEvent& e) {
    return e.kind == KivaInputKind::MouseMoved || e.kind == KivaInputKind::MouseWheel ||
           e.kind == KivaInputKind::MouseButtonPressed || e.kind == KivaInputKind::MouseButtonReleased;
}

sf::Vector2f chatPointer(const KivaInputEvent& e, const sf::RenderWindow* window) {
    // Key and text events carry no position, so for them the live mouse position is asked instead.
    if (isMouse(e)) return {static_cast<float>(e.x), static_cast<float>(e.y)};
    if (window) {
        const sf::Vector2i m = logicalMousePosition(*window);
        return {static_cast<float>(m.x), static_cast<float>(m.y)};
    }
    // Without a window there is no pointer to ask for: none is over the zone.
    return {-1e6f, -1e6f};
}

bool leftHeld() { return widgetMouseButtonHeld(sf::Mouse::Left); }

bool toComposer(ChatEvent& c) {
    // The field works on a copy of the focus flag, so its changes to that copy never reach the
    // view; callers that want focus set inputFocused themselves before calling.
    bool focus = c.v.inputFocused;
    const KivaTextFieldBinding b = makeComposerBinding(c.v, c.l, c.size, c.font, c.wrap);
    return handleTextFieldBindingEvent(b, &focus, c.e, c.p.x, c.p.y, c.screen.x, c.screen.y, {}, true, true, true,
                                       true);
}

void unfocus(KivaChatViewState& v) {
    v.inputFocused = false;
    closeTextFieldMenu(v.composer);
}

const std::vector<KivaChatDisplayLine>& linesOf(const ChatEvent& c) {
    return layoutChatLinesOnly(c.chat, c.v, c.v.tab, c.zone, c.env.fonts, c.l);
}

// Rebuilds the selectable text and returns the offset under the pointer.
std::int32_t selectionOffsetAt(ChatEvent& c) {
    const std::vector<KivaChatDisplayLine>& lines = linesOf(c);
    const KivaChatJoinedLines joined = joinDisplayLines(lines);
    // Selection offsets count within this joined text, so the text is stored together with every
    // offset taken from it; an offset from newer lines would otherwise cut the wrong piece out of
    // older text.
    c.v.selectableText = joined.text;
    return static_cast<std::int32_t>(
        chatTextIndexAtPoint(c.p.x, c.p.y, c.l, lines, joined, c.v.messageScroll.offset, c.size, c.font));
}

std::optional<KivaChatSpan> spanOf(const KivaChatInputEnv& env) {
    if (!env.holder) return std::nullopt;
    // With a top limit of 40 on a screen 900 high, the span starts at 40 and is 860 high.
    return KivaChatSpan{env.holder->topLimit, env.holder->screenHeight - env.holder->topLimit};
}

void consume(const ChatEvent& c) {
    // This flag is separate from the return value: only presses on the tabs, the maximise button
    // and the pin set it.
    if (c.env.consumed) *c.env.consumed = true;
}

KivaChatSendContext sendContext(ChatEvent& c) { return {c.v, c.env.trySend, c.env.status, c.chat}; }

bool isCombat(const KivaChatState& chat) { return chat.combatMode && chat.combatMode(); }

// Backspace on an unfocused composer: the selection or the character
// before the caret goes.
void eraseBeforeCaret(KivaChatViewState& v) {
    KivaTextField& f = v.composer;
    if (f.text.empty()) return;
    endRecall(v);
    if (textFieldHasSelection(f)) {
        deleteTextFieldSelection(f);
        return;
    }
    if (f.caret == 0) return;
    // Steps back a whole UTF-8 character, not a byte: in "aé" with the caret at 3 the cut starts
    // at 1 and removes two bytes.
    const std::size_t from = utf8PrevBoundary(f.text, f.caret);
    std::string text = f.text;
    text.erase(from, f.caret - from);
    setTextFieldText(f, std::move(text));
    // Caret and anchor meet at the cut, which leaves no selection behind.
    f.caret = f.anchor = from;
}

bool keyboardPart(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    const KivaInputEvent& e = c.e;
    // Mouse events arrive here too, so a disabled keyboard also makes them count as not taken at
    // this point.
    if (!c.env.keyboardEnabled) return false;
    const bool keyPressed = e.kind == KivaInputKind::KeyPressed;
    // Ctrl+C copies the selected messages unless the focused composer has a selection of its own,
    // which then goes through the field's key handling.
    if (keyPressed && e.key == sf::Keyboard::C && e.control && v.selectionStart != v.selectionEnd &&
        (!v.inputFocused || !textFieldHasSelection(v.composer))) {
        const std::string text = selectedChatText(v);
        (void)setClipboardText(text.data(), text.size());
        return true;
    }
    const bool ce = c.zone.chat_ctrl_enter;
    // With chat_ctrl_enter, Ctrl+Enter sends and plain Enter breaks the line; without it, Enter
    // sends and Shift+Enter breaks the line. Shift+Enter then satisfies both conditions, which is
    // why newline is tested before send below. A single-line composer never takes a line break.
    const bool send = ce ? e.control : !e.control;
    const bool newline = v.composer.multiline && (ce ? !e.control : e.shift);
    const bool enter = keyPressed && e.key == sf::Keyboard::Enter;
    const bool paste = keyPressed && e.key == sf::Keyboard::V && e.control;
    if (v.inputFocused) {
        if (keyPressed) {
            if (e.key == sf::Keyboard::Escape) {
                unfocus(v);
                closePopupMenu(v.contextMenu);
                return true;
            }
            // Recall of sent lines sees the key before the field does; any key the field accepts
            // further down ends the recall.
            if (recallSentLine(v, e)) return true;
            if (enter && !e.alt) {
                if (newline) {
                    if (handleTextFieldKey(v.composer, e, true, c.filter, c.wrap, c.size, c.font)) {
                        clampComposerLength(v.composer);
                        return true;
                    }
                } else if (send) {
                    return sendIfNeeded(sendContext(c));
                }
            }
            if (paste && pasteIntoChatComposer(v)) return true;
            if (handleTextFieldKey(v.composer, e, false, c.filter, c.wrap, c.size, c.font)) {
                endRecall(v);
                clampComposerLength(v.composer);
                return true;
            }
            return false;
        }
        if (e.kind == KivaInputKind::TextEntered) {
            // Codes below 32 are control characters such as Enter and Backspace, which are handled
            // as key presses; taking them here would enter them a second time.
            if (e.unicode < 32) return false;
            // A full composer still claims the character, so that it does not go on to something
            // else as a command.
            if (isComposerFull(v.composer)) return true;
            endRecall(v);
            if (!typeIntoTextField(v.composer, e.unicode, c.filter, c.wrap, c.size, c.font)) return false;
            clampComposerLength(v.composer);
            return true;
        }
        // Whatever is left, such as a mouse move or a key release, belongs to a focused chat while
        // the pointer is over its zone.
        return c.l.zoneRect.contains(c.p);
    }
    if (e.kind == KivaInputKind::TextEntered) {
        // Typing into an unfocused chat focuses it and inserts the character. In combat mode the
        // letter is left alone, because there it is a command.
        if (isCombat(c.chat) || e.unicode < 32) return false;
        const char32_t ch = sanitizeChatChar(static_cast<char32_t>(e.unicode));
        if (isComposerFull(v.composer)) return true;
        v.inputFocused = true;
        endRecall(v);
        (void)insertCodepointIntoTextField(v.composer, static_cast<std::uint32_t>(ch));
        clampComposerLength(v.composer);
        return true;
    }
    if (!keyPressed) return false;
    if (recallSentLine(v, e)) return true;
    if (enter) {
        if (newline) {
            v.inputFocused = true;
            if (isComposerFull(v.composer)) return true;
            if (handleTextFieldKey(v.composer, e, true, c.filter, c.wrap, c.size, c.font)) {
                clampComposerLength(v.composer);
                return true;
            }
        } else if (send) {
            return sendIfNeeded(sendContext(c));
        }
    }
    if (paste) {
        v.inputFocused = true;
        if (pasteIntoChatComposer(v)) return true;
    }
    if (e.key == sf::Keyboard::BackSpace) {
        eraseBeforeCaret(v);
        return true;
    }
    return false;
}

bool leftRelease(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    // The flags are remembered before they are cleared, because they decide at the end whether
    // this release belonged to the chat, even when the pointer has left the zone.
    const bool wasDragging = v.topEdgeDragging || v.splitterDragging || v.messageScroll.dragging;
    const bool wasSelecting = v.selecting;
    v.topEdgeDragging = v.splitterDragging = v.selecting = false;
    // The composer has to see the release to finish its own text selection, wherever the pointer
    // is by then.
    if (v.composer.dragSelecting) (void)toComposer(c);
    if (v.messageScroll.dragging) {
        endScrollBarDrag(v.messageScroll);
        (void)updateStickToBottom(v);
    }
    // Equal ends mean that the press was a click and not a drag. A second click on the same line
    // within 0.4 seconds makes its speaker the reply target; one after 0.5 seconds counts as a new
    // first click and restarts the clock.
    if (wasSelecting && c.l.messageRect.contains(c.p) && v.selectionStart == v.selectionEnd) {
        const std::vector<KivaChatDisplayLine>& lines = linesOf(c);
        const int index = chatLineIndexAtY(c.p.y, c.l, lines.size(), v.messageScroll.offset);
        if (index < static_cast<int>(lines.size())) {
            if (index == v.lastClickedLine && v.lastClickClock.elapsedSeconds() < kDoubleClickSeconds) {
                setChatReplyTarget(v, speakerNameOfChatLine(lines[static_cast<std::size_t>(index)].sourceText));
                clearMessageSelection(v);
                return true;
            }
            v.lastClickedLine = index;
            v.lastClickClock.restart();
        }
    }
    if (wasDragging || wasSelecting) return true;
    return keyboardPart(c);
}

bool mouseMove(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    if (v.topEdgeDragging && canDragChatTopEdge(c.zone, v)) {
        if (KivaChatWindowHolder* h = c.env.holder; h && h->rect) {
            // The bottom edge stays put while the top follows the pointer, measured from the press
            // so that errors do not add up. A window at 500, 300 high, pressed at 500 and dragged
            // to 450 gives dy -50, height 350 and top 450; the bottom remains 800, provided the
            // height limits allow 350.
            const float dy = c.p.y - v.dragStartY;
            const float top = h->rect->top;
            const float limit = c.zone.h + 400.f + std::max({0.f, top, h->screenHeight - (top + c.zone.h)});
            const float height = std::min(std::max(chatZoneMinHeight(), v.dragStartWindowHeight - dy), limit);
            h->rect->top = v.dragStartWindowY + v.dragStartWindowHeight - height;
            h->rect->height = height;
        }
        return true;
    }
    if (v.splitterDragging && c.zone.chat_stretch_composer && canDragChatTopEdge(c.zone, v)) {
        const float rest = std::max(c.l.zoneRect.height - c.l.tabsRect.height, 1.f);
        const float composerMin = std::max(25.f, c.l.lineHeight + 8.f);
        const float composerMax = std::max(rest - 12.f, composerMin);
        const float bottom = c.l.zoneRect.top + c.l.zoneRect.height;
        v.composerHeight = std::clamp(bottom - c.p.y - 2.f, composerMin, composerMax);
        snapComposerHeight(v, c.l.lineHeight, composerMin, composerMax, rest);
        return true;
    }
    if (v.messageScroll.dragging) {
        // The live button state is asked because a release outside the window may never arrive;
        // the next move then ends the drag.
        if (leftHeld())
            dragScrollBar(v.messageScroll, c.p.x, c.p.y);
        else
            endScrollBarDrag(v.messageScroll);
        (void)updateStickToBottom(v);
        return true;
    }
    if (v.selecting && leftHeld()) {
        // Only the end follows the pointer, so dragging upwards can put it before the start.
        v.selectionEnd = selectionOffsetAt(c);
        return true;
    }
    if (handleChatContextMenuEvent(c.env.game, v, c.e, c.p.x, c.p.y)) return true;
    if ((v.inputFocused && v.composer.dragSelecting) || v.composer.contextMenu.open) {
        if (toComposer(c)) return true;
    }
    return keyboardPart(c);
}

void openContextMenuAt(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    unfocus(v);
    const std::vector<KivaChatDisplayLine>& lines = linesOf(c);
    v.selectableText = joinDisplayLines(lines).text;
    const int index = chatLineIndexAtY(c.p.y, c.l, lines.size(), v.messageScroll.offset);
    const bool hit = index < static_cast<int>(lines.size());
    // The order matters: the speaker comes from this line and the reply caption from the speaker.
    // A press below the last line leaves the line empty and passes -1, which yields no excerpt.
    v.contextLine = hit ? lines[static_cast<std::size_t>(index)].sourceText : std::string();
    v.contextSpeaker = speakerNameOfChatLine(v.contextLine);
    v.replyCaption = chatReplyCaption(v.contextSpeaker);
    fillContextExcerpt(v, lines, hit ? index : -1, c.env.game);
    const int level = c.env.game ? adminAccessLevelOf(*c.env.game) : 0;
    openChatContextMenu(v, c.p.x, c.p.y, static_cast<float>(c.screen.x), static_cast<float>(c.screen.y),
                        currentChatAdminMenu(level));
}

bool pressTab(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    closeTextFieldMenu(v.composer);
    // With the zone at 100 and tabs 60 wide, a press at 245 gives 145 / 60, cut to tab 2. A press
    // beyond tab 5 is still taken but changes nothing.
    const int t = static_cast<int>((c.p.x - c.l.zoneRect.left) / c.l.tabWidth);
    if (t >= 0 && t <= 5) {
        v.tab = static_cast<KivaChatTab>(t);
        // The pending flags and the recall must not carry over to the chosen tab, which then opens
        // at its newest lines.
        v.privateNoRecipientPending = false;
        v.crossTabConfirmPending = false;
        endRecall(v);
        v.stickToBottom = true;
        v.scrollToBottomRequest = true;
    }
    consume(c);
    return true;
}

bool pressMessages(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    closePopupMenu(v.contextMenu);
    unfocus(v);
    if (c.l.scrollBarVisible && c.l.scrollBarRect.contains(c.p) && pressScrollBar(v.messageScroll, c.p.x, c.p.y)) {
        (void)updateStickToBottom(v);
        return true;
    }
    if (c.l.messageTextRect.contains(c.p)) {
        // Both ends start at the press, which drops the old selection and lets leftRelease tell a
        // click from a drag.
        v.selectionStart = v.selectionEnd = selectionOffsetAt(c);
        v.selecting = true;
    }
    return true;
}

int windowHandleAt(const ChatEvent& c) {
    const KivaChatWindowHolder* holder = c.env.holder;
    // Zero means that the pointer is on no border; the border is tested with a width of 5.
    return holder && holder->rect ? resizeHandleAt(*holder->rect, c.p.x, c.p.y, 5.f) : 0;
}

// A left press on the window's border while the chat resizes itself: the top
// edge starts the chat's own resize, the other edges are swallowed.
bool pressWindowBorder(ChatEvent& c, int handle) {
    KivaChatViewState& v = c.v;
    KivaChatWindowHolder* holder = c.env.holder;
    if (isTopResizeHandle(handle) && holder && holder->rect) {
        // The starting geometry is kept for mouseMove, which works out each new height from it.
        // Without a window rectangle the press is merely swallowed.
        v.topEdgeDragging = true;
        v.dragStartY = c.p.y;
        v.dragStartWindowY = holder->rect->top;
        v.dragStartWindowHeight = holder->rect->height;
    }
    return true;
}

bool leftPress(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    KivaChatWindowHolder* holder = c.env.holder;
    const int handle = windowHandleAt(c);
    const bool canDrag = canDragChatTopEdge(c.zone, v);
    // The maximise and pin buttons are tested before the window border, so they keep working where
    // the two overlap.
    if (c.l.maximiseButtonRect.contains(c.p)) {
        clearMessageSelection(v);
        closeTextFieldMenu(v.composer);
        if (holder && holder->rect) toggleChatMaximized(v, *holder->rect, c.window, spanOf(c.env));
        consume(c);
        return true;
    }
    if (c.l.pinButtonRect.contains(c.p)) {
        clearMessageSelection(v);
        closeTextFieldMenu(v.composer);
        v.pinned = !v.pinned;
        // Pinning also ends a resize in progress.
        if (v.pinned) v.topEdgeDragging = v.splitterDragging = false;
        consume(c);
        return true;
    }
    if (canDrag && handle != 0) return pressWindowBorder(c, handle);
    // The limit matches drawTabs, which draws no tab past this point.
    if (c.l.tabsRect.contains(c.p) && c.p.x < c.l.pinButtonRect.left - 1.f) return pressTab(c);
    if (canDrag && c.l.composerResizable && c.l.splitterRect.contains(c.p)) {
        v.splitterDragging = true;
        v.dragStartY = c.p.y;
        return true;
    }
    if (c.l.composerRect.contains(c.p)) {
        clearMessageSelection(v);
        v.inputFocused = true;
        if (toComposer(c)) return true;
    }
    if (c.l.messageRect.contains(c.p)) return pressMessages(c);
    unfocus(v);
    return false;
}

bool buttonPress(ChatEvent& c) {
    KivaChatViewState& v = c.v;
    if (!c.l.zoneRect.contains(c.p)) {
        // The window's border is the chat's while it resizes itself, also
        // where the zone stops short of it (below a title bar); an open menu
        // first closes.
        const int handle = windowHandleAt(c);
        // Worked out before the menu is closed below; afterwards the menu would no longer count as
        // open, and the press that closes it would also start a resize.
        const bool border = c.e.button == sf::Mouse::Left && !v.contextMenu.open && canDragChatTopEdge(c.zone, v);
        if (v.inputFocused) unfocus(v);
        closePopupMenu(v.contextMenu);
        return border && handle != 0 && pressWindowBorder(c, handle);
    }
    // Open menus see the press before anything beneath them.
    if (handleChatContextMenuEvent(c.env.game, v, c.e, c.p.x, c.p.y)) return true;
    if (v.composer.contextMenu.open && toComposer(c)) return true;
    if (c.e.button == sf::Mouse::Right) {
        if (c.l.messageRect.contains(c.p) && !(c.l.scrollBarVisible && c.l.scrollBarRect.contains(c.p))) {
            openContextMenuAt(c);
            return true;
        }
        if (c.l.composerRect.contains(c.p)) {
            clearMessageSelection(v);
            v.inputFocused = true;
            if (toComposer(c)) return true;
        }
        return keyboardPart(c);
    }
    if (c.e.button == sf::Mouse::Left) return leftPress(c);
    return keyboardPart(c);
}

bool wheel(ChatEvent& c) {
    if (!c.l.messageRect.contains(c.p)) return keyboardPart(c);
    KivaChatViewState& v = c.v;
    // The wheel over the messages is taken even when nothing moves, so it does not scroll
    // something else.
    if (std::fabs(c.e.wheelDelta) < 0.01f) return true;
    if (!scrollBarCanScroll(v.messageScroll)) return true;
    // One wheel step moves three lines: at a line height of 16 a delta of 1 lowers the offset by
    // 48, towards the older lines. Clamping follows before the stick-to-bottom state is worked
    // out.
    v.messageScroll.offset -= c.l.lineHeight * c.e.wheelDelta * 3.f;
    clampScrollBar(v.messageScroll);
    (void)updateStickToBottom(v);
    return true;
}

}  // namespace

bool isTopResizeHandle(int handle) { return handle == 3 || handle == 5 || handle == 6; }

bool handleChatContextMenuEvent(KivaGame* game, KivaChatViewState& v, const KivaInputEvent& event, float x, float y) {
    if (!v.contextMenu.open) return false;
    const bool handled = handlePopupMenuEvent(v.contextMenu, event, x, y);
    if (v.contextMenu.chosenId >= 0) {
        const int id = v.contextMenu.chosenId;
        // The choice is cleared before the action runs, so that a later event cannot run it again.
        v.contextMenu.chosenId = -1;
        v.contextMenu.chosenIndex = -1;
        runChatContextAction(game, v, id);
    }
    return handled;
}

bool handleChatInput(KivaChatState& chat, const KivaInputEvent& event, const KivaUiZoneDefinition& zone,
                     const KivaUiWindowDefinition& window, const sf::FloatRect& rect, const std::string& zoneKey,
                     const KivaChatInputEnv& env) {
    // Reset first, so that an early return also leaves the flag false.
    if (env.consumed) *env.consumed = false;
    KivaChatViewState& v = chatViewState(chat, zoneKey);
    // This records the focus held before the event, not one the event is about to give.
    if (v.inputFocused) chat.lastFocusedViewKey = zoneKey;
    KivaChatLayout l;
    if (!computeChatLayout(zone, rect, v, env.fonts, l)) return false;
    (void)layoutChatMessages(chat, v, v.tab, zone, env.fonts, l);
    const unsigned size = chatZoneFontSize(zone);
    const sf::Font* font = env.fonts ? fontByName(*env.fonts, chatZoneFontId(zone)) : nullptr;
    // Without a window the screen counts as 1280 by 720. The wrap width is the composer's less 8,
    // and at least 8: a width of 200 gives 192.
    ChatEvent c{chat,
                v,
                event,
                zone,
                window,
                env,
                l,
                chatPointer(event, env.window),
                env.window ? logicalWindowSize(*env.window) : sf::Vector2u(1280, 720),
                font,
                size,
                std::max(l.composerRect.width - 8.f, 8.f),
                [](std::uint32_t cp) { return isChatCharAllowed(static_cast<char32_t>(cp)); }};
    (void)applyComposerRows(v, l);
    switch (event.kind) {
        case KivaInputKind::MouseButtonReleased:
            return event.button == sf::Mouse::Left ? leftRelease(c) : keyboardPart(c);
        case KivaInputKind::MouseMoved:
            return mouseMove(c);
        case KivaInputKind::MouseButtonPressed:
            return buttonPress(c);
        case KivaInputKind::MouseWheel:
            return wheel(c);
        default:
            return keyboardPart(c);
    }
}

void fillContextExcerpt(KivaChatViewState& v, const std::vector<KivaChatDisplayLine>& lines, int index,
                        KivaGame* game) {
    // Cleared first, so that no earlier excerpt survives a return without a new one.
    v.contextExcerpt.clear();
    const int r = game ? adminExcerptRadiusOf(*game) : 0;
    if (r <= 0 || index < 0 || index >= static_cast<int>(lines.size())) return;
    const int from = std::max(index - r, 0);
    const int to = std::min(index + r, static_cast<int>(lines.size()) - 1);
    std::string text;
    for (int i = from; i <= to; ++i) {
        if (i > from) text += '\n';
        text += lines[static_cast<std::size_t>(i)].text;
    }
    v.contextExcerpt = text;
    keepAdminExcerptOf(*game, text);
}
