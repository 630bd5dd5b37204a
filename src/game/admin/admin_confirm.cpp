/*
 * Draws the punishment question and scrolls its two areas, the command text and the chosen rules.
 * No layout is kept between calls: confirmView rebuilds geometry and content for every draw, wheel
 * and mouse call, and fits the caller's scroll state to them. In that state the range holds the
 * lasting offset and the bar follows it, so code that moves a bar must copy its offset back to the
 * range. The game-level functions at the end supply the pointer, the fonts, the styling zone and
 * the screen size for events.
 */
#include "game/admin/admin_confirm.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/admin/punishment_rules_list.hpp"
#include "game/core/feature_context.hpp"
#include "game/game.hpp"
#include "platform/clip.hpp"
#include "platform/input_event.hpp"
#include "ui/model/profile.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

#include <string>

namespace {

// Used here only to colour the command text as a warning; this popup does not stop the sending.
constexpr std::size_t kCommandLimit = 180;
// Distance between the tops of two command lines, used both to place a line and to tell whether it
// is in view.
constexpr float kLineStep = 14.f;
constexpr float kWheelStep = 14.f;
constexpr unsigned kTextSize = 12;
constexpr unsigned kRulesSize = 11;

// Layout, content and both ranges and bars, as every frame and event sees them.
struct KivaAdminConfirmView {
    KivaPunishmentPopupGeometry geometry;
    KivaButtonRow buttons;
    KivaPunishmentPopupContent content;
};

// Changes scroll as well as returning the view. The order matters: the content is measured first,
// then the ranges are sized to it, then the bars are laid out, and last each bar takes its range's
// offset. Fonts and styleZone may be null; a default zone then styles the content.
KivaAdminConfirmView confirmView(const KivaAdminContext& admin, const KivaUiFontSet* fonts,
                                 KivaAdminConfirmScroll& scroll, bool isBan, sf::Vector2f screen,
                                 const KivaUiZoneDefinition* styleZone) {
    KivaAdminConfirmView view;
    view.geometry = punishmentPopupGeometry(screen.x, screen.y);
    const sf::FloatRect& panel = view.geometry.popup;
    // The button row starts 38 above the panel's lower edge: a panel at top 100 with height 300
    // puts it at 362.
    view.buttons = layoutButtonRow(panel, 10.f, panel.top + panel.height - 38.f, 26.f, false);
    const KivaUiZoneDefinition fallback;
    const sf::Font* font = fonts ? fontByNameStr(*fonts, "default") : nullptr;
    view.content =
        buildPunishmentPopupContent(admin, font, styleZone ? styleZone : &fallback, view.geometry.textWidth, isBan);
    resizeScrollRange(scroll.textRange, view.content.textHeight, view.geometry.names.height);
    resizeScrollRange(scroll.rulesRange, view.content.rulesHeight, view.geometry.rules.height);
    syncPunishmentPopupScroll(view.geometry, view.content, scroll.textBar, scroll.rulesBar);
    // The range wins over the bar. When everything fits, the bar is reset to its default, so no
    // old offset or drag remains in it; otherwise it takes the range's offset and is clamped to
    // its track.
    const auto follow = [](KivaScrollBar& bar, const KivaScrollRange& range) {
        if (!scrollRangeCanScroll(range)) {
            bar = KivaScrollBar{};
            return;
        }
        bar.offset = range.offset;
        clampScrollBar(bar);
    };
    follow(scroll.textBar, scroll.textRange);
    follow(scroll.rulesBar, scroll.rulesRange);
    return view;
}

// An area without the bar's strip while its bar shows.
sf::FloatRect besideBar(sf::FloatRect area, const KivaScrollRange& range, float barWidth) {
    // Text 200 wide beside a bar 12 wide gets 188 while the bar shows, and the full 200 when
    // everything fits.
    if (scrollRangeCanScroll(range)) area.width -= barWidth;
    return area;
}

void drawCommandText(sf::RenderWindow& window, const KivaDrawTextFn& drawText, const KivaAdminConfirmView& view,
                     const KivaAdminConfirmScroll& scroll, sf::Color colour) {
    const sf::FloatRect area = besideBar(view.geometry.names, scroll.textRange, view.geometry.barWidth);
    KivaClipScope clip(window, area, logicalTargetSize(window));
    const float bottom = area.top + area.height;
    for (std::size_t i = 0; i < view.content.textLines.size(); ++i) {
        const float top = area.top - scroll.textRange.offset + kLineStep * static_cast<float>(i);
        if (top > bottom) break;
        if (top + kLineStep < area.top || view.content.textLines[i].empty()) continue;
        drawText(view.content.textLines[i], area.left, top, kTextSize, colour, "default");
    }
}

sf::Vector2f logicalScreen() {
    const sf::Vector2u size = getLogicalSize();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

// The interface's fonts and the rules list zone that styles the popup; none
// without an interface.
struct ConfirmLook {
    const KivaUiFontSet* fonts = nullptr;
    const KivaUiZoneDefinition* styleZone = nullptr;
};

// The zone pointer leads into the runtime's profile, so the result is meant for the current call
// and is fetched anew for each event.
ConfirmLook confirmLookOf(KivaGame& game, bool isBan) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    if (!c) return {};
    return {c->runtime.fonts, findPunishmentRulesZone(c->runtime.profile, isBan)};
}

}  // namespace

// A zone with an empty punishment_mode serves both kinds; one with a mode must match. The search
// ends at the first window of the right name, even if that window has no fitting zone. The pointer
// stays valid only while the profile's windows and zones are left unchanged.
const KivaUiZoneDefinition* findPunishmentRulesZone(const KivaUiProfile& profile, bool isBan) {
    const std::string name = isBan ? "admin_ban" : "admin_silence";
    const std::string mode = isBan ? "ban" : "silence";
    for (const KivaUiWindowDefinition& window : profile.windows) {
        if (window.system_name != name) continue;
        for (const KivaUiZoneDefinition& zone : window.zones)
            if (zone.kind == KivaUiZoneKind::punishment_rules_list &&
                (zone.punishment_mode.empty() || zone.punishment_mode == mode))
                return &zone;
        return nullptr;
    }
    return nullptr;
}

// Takes the screen size from the draw target, while the event functions are given theirs; the bars
// are hit where they are drawn only if both sizes agree. The dialog comes first, since texts and
// bars lie on top of it.
void drawAdminConfirmPopup(sf::RenderWindow& window, const KivaDrawTextFn& drawText, const KivaUiFontSet* fonts,
                           const KivaAdminContext& admin, KivaAdminConfirmScroll& scroll, bool isBan,
                           const KivaUiZoneDefinition* styleZone) {
    const sf::Vector2u size = logicalTargetSize(window);
    const sf::Vector2f screen(static_cast<float>(size.x), static_cast<float>(size.y));
    const KivaAdminConfirmView view = confirmView(admin, fonts, scroll, isBan, screen, styleZone);
    KivaDialogStyle style;
    style.okMode = true;  // OK and Cancel
    const std::string title = isBan ? tr("game.admin.ban.confirm.title", "Confirm ban")
                                    : tr("game.admin.silence.confirm.title", "Confirm silence");
    drawModalDialog(window, drawText, {0.f, 0.f, screen.x, screen.y}, view.geometry.popup, title, view.buttons, style);
    if (drawText) {
        // The limit is checked against the payload itself, not the wrapped lines, so line breaks
        // made for display do not count. Above 180 characters the text turns red.
        const bool tooLong = utf8CharCount(buildPunishmentPayload(admin, isBan)) > kCommandLimit;
        drawCommandText(window, drawText, view, scroll, tooLong ? sf::Color(220, 70, 70) : sf::Color(210, 210, 220));
    }
    {
        // The inner block ends this clip before the bars are drawn; the clip leaves out the bar's
        // strip and would cut them off.
        const sf::FloatRect area = besideBar(view.geometry.rules, scroll.rulesRange, view.geometry.barWidth);
        KivaClipScope clip(window, area, logicalTargetSize(window));
        drawPunishmentPopupLines(window, fonts, drawText, view.geometry, view.content, scroll.rulesRange.offset,
                                 kRulesSize);
    }
    if (scrollRangeCanScroll(scroll.textRange)) drawScrollBar(scroll.textBar, window);
    if (scrollRangeCanScroll(scroll.rulesRange)) drawScrollBar(scroll.rulesBar, window);
}

bool adminConfirmPopupWheel(sf::Vector2f pointer, float delta, const KivaAdminContext& admin,
                            const KivaUiFontSet* fonts, KivaAdminConfirmScroll& scroll, bool isBan, sf::Vector2f screen,
                            const KivaUiZoneDefinition* styleZone) {
    const KivaAdminConfirmView view = confirmView(admin, fonts, scroll, isBan, screen, styleZone);
    // The hit area is the full one, bar strip included. The result of the scrolling is ignored on
    // purpose: a notch at either end still returns true and is consumed, as long as the area can
    // scroll at all.
    const auto wheelOver = [&](const sf::FloatRect& area, KivaScrollRange& range, KivaScrollBar& bar) {
        if (!area.contains(pointer) || !scrollRangeCanScroll(range)) return false;
        (void)scrollRangeByWheel(range, delta, kWheelStep);
        bar.offset = range.offset;
        clampScrollBar(bar);
        return true;
    };
    return wheelOver(view.geometry.names, scroll.textRange, scroll.textBar) ||
           wheelOver(view.geometry.rules, scroll.rulesRange, scroll.rulesBar);
}

// confirmView is called for its effect on scroll alone, so that presses and drags meet bars laid
// out for the current content and screen.
bool adminConfirmPopupMouse(const KivaInputEvent& event, sf::Vector2f pointer, const KivaAdminContext& admin,
                            const KivaUiFontSet* fonts, KivaAdminConfirmScroll& scroll, bool isBan, sf::Vector2f screen,
                            const KivaUiZoneDefinition* styleZone) {
    (void)confirmView(admin, fonts, scroll, isBan, screen, styleZone);
    const bool leftPress = event.kind == KivaInputKind::MouseButtonPressed && event.button == sf::Mouse::Left;
    const bool leftRelease = event.kind == KivaInputKind::MouseButtonReleased && event.button == sf::Mouse::Left;
    // A running drag takes the pointer's moves wherever it goes, also outside the popup, until the
    // left button is let go. Other events during it return false and leave the drag running.
    if (scroll.dragMode != KivaAdminConfirmDrag::none) {
        const bool text = scroll.dragMode == KivaAdminConfirmDrag::text;
        if (event.kind == KivaInputKind::MouseMoved) {
            KivaScrollBar& bar = text ? scroll.textBar : scroll.rulesBar;
            KivaScrollRange& range = text ? scroll.textRange : scroll.rulesRange;
            dragScrollBar(bar, pointer.x, pointer.y);
            // Without this copy the next confirmView would set the bar back to the range's old
            // offset and the drag would have no effect.
            range.offset = bar.offset;
            return true;
        }
        if (!leftRelease) return false;
        endScrollBarDrag(scroll.textBar);
        endScrollBarDrag(scroll.rulesBar);
        scroll.dragMode = KivaAdminConfirmDrag::none;
        return true;
    }
    if (!leftPress) return false;
    // A bar is tried only if its area can scroll. The range takes the bar's offset at once, in
    // case the press itself moved the bar, and dragMode records which bar later moves belong to.
    // The text bar is asked first, and the rules bar only if that one declined.
    const auto pressOn = [&](KivaScrollBar& bar, KivaScrollRange& range, KivaAdminConfirmDrag mode) {
        if (!scrollRangeCanScroll(range) || !pressScrollBar(bar, pointer.x, pointer.y)) return false;
        range.offset = bar.offset;
        scroll.dragMode = mode;
        return true;
    };
    return pressOn(scroll.textBar, scroll.textRange, KivaAdminConfirmDrag::text) ||
           pressOn(scroll.rulesBar, scroll.rulesRange, KivaAdminConfirmDrag::rules);
}

// Does not test punishConfirmOpen itself, so it is to be called only while the popup is up. False
// for events other than the wheel leaves them to the caller.
bool scrollAdminRulesList(KivaGame& game, const KivaInputEvent& event) {
    if (event.kind != KivaInputKind::MouseWheel) return false;
    const bool ban = game.admin.punishKind == KivaPunishKind::ban;
    const sf::Vector2f pointer(static_cast<float>(event.x), static_cast<float>(event.y));
    const ConfirmLook look = confirmLookOf(game, ban);
    return adminConfirmPopupWheel(pointer, event.wheelDelta, game.admin, look.fonts, game.admin.confirmScroll, ban,
                                  logicalScreen(), look.styleZone);
}

// Passes each kind of event on, since a drag needs moves and releases as well as presses; the
// popup must be open here too.
bool handleAdminRulesListEvent(KivaGame& game, const KivaInputEvent& event) {
    const bool ban = game.admin.punishKind == KivaPunishKind::ban;
    const sf::Vector2f pointer(static_cast<float>(event.x), static_cast<float>(event.y));
    const ConfirmLook look = confirmLookOf(game, ban);
    return adminConfirmPopupMouse(event, pointer, game.admin, look.fonts, game.admin.confirmScroll, ban,
                                  logicalScreen(), look.styleZone);
}
