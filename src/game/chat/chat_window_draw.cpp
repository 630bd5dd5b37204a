/*
 * Paints one chat zone from back to front: background, tab row, buttons, splitter, message lines,
 * scroll bar and composer. drawChatWindow looks up the view state by zone key, computes a fresh
 * layout and hands both to the helpers, so a change to the layout moves the drawing without
 * touching this code. Drawing also writes to the view state: the message layout and the composer
 * rows are brought up to date on the way.
 */
#include "game/chat/chat_messages.hpp"
#include "game/chat/chat_text_rules.hpp"
#include "game/chat/chat_window.hpp"
#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>

#include <cmath>

namespace {

void drawTabs(sf::RenderTarget& target, const KivaChatLayout& l, KivaChatTab current, bool combat,
              const KivaDrawTextFn& drawText) {
    fillChatRect(target, l.tabsRect, sf::Color(32, 36, 48, 240));
    for (KivaChatTab i = 0; i < 6; ++i) {
        const sf::FloatRect tab(l.zoneRect.left + static_cast<float>(i) * l.tabWidth, l.zoneRect.top, l.tabWidth,
                                l.tabsRect.height);
        // A tab that would run under the pin button ends the row. With the zone at 100, tabs 60
        // wide and the pin at 400, tab 4 would end at 400, past 399, so tabs 0 to 3 are drawn.
        if (tab.left + tab.width > l.pinButtonRect.left - 1.f) break;
        const bool on = i == current;
        fillChatRect(target, tab, on ? sf::Color(58, 68, 92, 255) : sf::Color(40, 44, 58, 200));
        if (!drawText) continue;
        const sf::Color text = combat ? (on ? sf::Color(255, 170, 160) : sf::Color(210, 120, 110))
                                      : (on ? sf::Color(235, 240, 255) : sf::Color(170, 180, 200));
        drawText(chatTabCaption(i), tab.left + 6.f, tab.top + 4.f, 12, text, "default");
    }
}

void drawPin(sf::RenderTarget& target, const sf::FloatRect& b, bool pinned) {
    drawChatIconButtonBox(target, b, pinned);
    // The head sits above the middle to leave room for the needle: in a button 20 high the centre
    // is at 7.6 and the needle runs from 9.6 to 16.6.
    const sf::Vector2f centre(b.left + b.width * 0.5f, b.top + b.height * 0.38f);
    sf::CircleShape head(3.5f, 30);
    // SFML places a shape by its top left corner unless the origin is moved to the middle.
    head.setOrigin(3.5f, 3.5f);
    head.setPosition(centre);
    head.setFillColor(pinned ? sf::Color(255, 210, 90) : sf::Color(185, 192, 210));
    target.draw(head);
    drawRect(target, {centre.x - 2.f, centre.y + 2.f, 2.f, 7.f},
             pinned ? sf::Color(230, 185, 70) : sf::Color(150, 158, 175), sf::Color::Transparent);
}

void drawComposer(sf::RenderTarget& target, KivaChatViewState& v, const KivaChatLayout& l,
                  const KivaUiZoneDefinition& zone, const KivaUiFontSet* fonts, const KivaDrawTextFn& drawText) {
    if (!isUsableRect(l.composerRect)) return;
    fillChatRect(target, l.composerRect, sf::Color(28, 30, 40, 230));
    (void)applyComposerRows(v, l);
    const unsigned size = chatZoneFontSize(zone);
    const sf::Font* font = fonts ? fontByName(*fonts, chatZoneFontId(zone)) : nullptr;
    const float wrap = textFieldTextWidth(v.composer, l.composerRect.width);
    // Only a focused composer is ticked, through the same kind of binding that its events use.
    if (v.inputFocused) (void)tickTextFieldBinding(makeComposerBinding(v, l, size, font, wrap));
    drawTextField(v.composer, target, l.composerRect, v.inputFocused, size, font, drawText, 0.f, true, {},
                  sf::Color::Transparent);
}

}  // namespace

void fillChatRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour) {
    // Callers may pass a rectangle without checking it first, as the splitter's drawing does.
    if (!isUsableRect(rect)) return;
    drawRect(target, rect, colour, sf::Color::Transparent);
}

void drawChatIconButtonBox(sf::RenderTarget& target, const sf::FloatRect& rect, bool on) {
    fillChatRect(target, rect, on ? sf::Color(72, 82, 108, 255) : sf::Color(44, 48, 62, 235));
    drawOutlinedRect(target, rect, sf::Color::Transparent, sf::Color(95, 105, 130, 255));
}

void drawChatMaximiseArrow(sf::RenderTarget& target, const sf::FloatRect& r, bool maximized) {
    // The screen's y grows downwards, so a maximised chat gets a tip below the base, pointing down
    // to restore. For a button 20 high at 0, cy is 10.4 and the tip lies at 14.4, otherwise at
    // 6.4.
    const float cx = r.left + r.width * 0.5f, cy = r.top + r.height * 0.52f;
    sf::ConvexShape arrow(3);
    if (maximized) {
        arrow.setPoint(0, {cx - 5.f, cy - 2.f});
        arrow.setPoint(1, {cx + 5.f, cy - 2.f});
        arrow.setPoint(2, {cx, cy + 4.f});
    } else {
        arrow.setPoint(0, {cx - 5.f, cy + 2.f});
        arrow.setPoint(1, {cx + 5.f, cy + 2.f});
        arrow.setPoint(2, {cx, cy - 4.f});
    }
    arrow.setFillColor(sf::Color(215, 225, 245));
    target.draw(arrow);
}

void drawChatWindow(KivaChatState& chat, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                    const std::string& zoneKey, sf::RenderTarget& target, const KivaUiFontSet* fonts,
                    const KivaDrawTextFn& drawText) {
    KivaChatViewState& v = chatViewState(chat, zoneKey);
    KivaChatLayout l;
    // When no layout can be made, nothing of the zone is drawn.
    if (!computeChatLayout(zone, rect, v, fonts, l)) return;
    if (isUsableRect(l.zoneRect)) {
        // The zone lends only its red, green and blue; the opacity is fixed at 220.
        const sf::Color bg = zone.bg_color.set ? sf::Color(zone.bg_color.r, zone.bg_color.g, zone.bg_color.b, 220)
                                               : sf::Color(20, 22, 30, 220);
        drawOutlinedRect(target, l.zoneRect, bg, sf::Color(90, 100, 120, 255));
    }
    // The callback may be unset, as calling an empty one would throw; such a chat counts as not in
    // combat.
    drawTabs(target, l, v.tab, chat.combatMode && chat.combatMode(), drawText);
    if (isUsableRect(l.pinButtonRect)) drawPin(target, l.pinButtonRect, v.pinned);
    if (isUsableRect(l.maximiseButtonRect)) {
        drawChatIconButtonBox(target, l.maximiseButtonRect, v.maximized);
        drawChatMaximiseArrow(target, l.maximiseButtonRect, v.maximized);
    }
    if (l.composerResizable) fillChatRect(target, l.splitterRect, sf::Color(70, 78, 98, 200));

    const std::vector<KivaChatDisplayLine>& lines = layoutChatMessages(chat, v, v.tab, zone, fonts, l);
    const unsigned size = chatZoneFontSize(zone);
    const sf::Font* font = fonts ? fontByName(*fonts, chatZoneFontId(zone)) : nullptr;
    // Read after the message layout, which is given the view and may move the scroll position.
    const float offset = v.messageScroll.offset;
    drawChatMessageLines(target, l.messageRect, l, lines, offset, drawText, [&] {
        // The joined text is only needed while something is selected.
        if (v.selectionStart == v.selectionEnd) return;
        drawChatSelectionHighlight(target, l, lines, joinDisplayLines(lines), v, offset, size, font);
    });
    drawScrollBar(v.messageScroll, target);
    // The context menu is drawn as a popup above every window.
    drawComposer(target, v, l, zone, fonts, drawText);
}
