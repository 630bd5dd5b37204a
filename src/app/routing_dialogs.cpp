/*
 * Geometry and input for three OK/Cancel confirmations. A size table gives the panel, the panel
 * gives the button row, and a press is judged against both, so a change of size moves the hit
 * areas along with it. The controls and layout resets share one router that works on an open flag
 * kept in the application. The admin punishment only has its press classified here; the game code
 * gets that result with the raw event and decides the answer.
 */
#include "app/routing_dialogs.hpp"

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "app/window_modes.hpp"
#include "game/commands/game_screen.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <functional>

namespace {

constexpr float kButtonMargin = 10.f;
constexpr float kButtonRowFromBottom = 38.f;
constexpr float kButtonHeight = 26.f;

sf::Vector2f dialogSize(KivaConfirmDialogKind kind) {
    switch (kind) {
        case KivaConfirmDialogKind::ControlsReset:
            return {460.f, 150.f};
        case KivaConfirmDialogKind::LayoutReset:
            return {440.f, 150.f};
        case KivaConfirmDialogKind::AdminPunish:
            return {480.f, 360.f};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind gets no size.
    return {460.f, 150.f};
}

// A left press: OK, or Cancel / outside the panel (both close).
KivaDialogPress pressOn(KivaConfirmDialogKind kind, const KivaInputEvent& e) {
    if (!isLeftPress(e)) return KivaDialogPress::None;
    const sf::Vector2u size = getLogicalSize();
    const float x = static_cast<float>(e.x), y = static_cast<float>(e.y);
    const KivaButtonRow row = confirmDialogButtons(kind, size);
    if (row.first.contains(x, y)) return KivaDialogPress::Ok;
    // A press on the panel's bare area gives None. On an 800 by 600 screen the controls-reset
    // panel spans x 170 to 630 and y 225 to 375, so a press at (100, 300) closes it and one at
    // (400, 250) does nothing.
    if (hitCancelButton(row, x, y) || !confirmDialogRect(kind, size).contains(x, y)) return KivaDialogPress::Close;
    return KivaDialogPress::None;
}

}  // namespace

sf::FloatRect confirmDialogRect(KivaConfirmDialogKind kind, sf::Vector2u logicalSize) {
    const sf::Vector2f size = dialogSize(kind);
    return {static_cast<float>(logicalSize.x) / 2.f - size.x / 2.f,
            static_cast<float>(logicalSize.y) / 2.f - size.y / 2.f, size.x, size.y};
}

KivaButtonRow confirmDialogButtons(KivaConfirmDialogKind kind, sf::Vector2u logicalSize) {
    const sf::FloatRect panel = confirmDialogRect(kind, logicalSize);
    return layoutButtonRow(panel, kButtonMargin, panel.top + panel.height - kButtonRowFromBottom, kButtonHeight, false);
}

namespace {

// Escape, Cancel or a press outside closes the dialog; OK closes it and
// runs its action. It takes every event while open.
bool routeOkCancelDialog(bool& open, KivaConfirmDialogKind kind, const KivaInputEvent& event,
                         const std::function<void()>& onOk) {
    if (!open) return false;
    const KivaDialogPress press =
        isKeyPress(event, sf::Keyboard::Escape) ? KivaDialogPress::Close : pressOn(kind, event);
    // The flag is cleared before the action runs, so onOk finds the dialog closed and may open it
    // again.
    if (press != KivaDialogPress::None) open = false;
    if (press == KivaDialogPress::Ok) onOk();
    return true;
}

}  // namespace

bool routeControlsResetConfirm(KivaApplication& app, const KivaInputEvent& event) {
    return routeOkCancelDialog(app.routing.controlsResetConfirmOpen, KivaConfirmDialogKind::ControlsReset, event,
                               [&app] { resetControlsConfirmed(app.game, app.runtime); });
}

bool routeLayoutResetConfirm(KivaApplication& app, const KivaInputEvent& event) {
    return routeOkCancelDialog(app.signIn.layoutResetConfirmOpen, KivaConfirmDialogKind::LayoutReset, event, [&app] {
        // Without a window the dialog still closes on OK, but nothing is reset.
        if (app.window) (void)resetInterfaceLayout(*app.window, app.runtime, app.windowModes, &app.transients);
    });
}

bool routeAdminPunishConfirm(KivaApplication& app, const KivaInputEvent& event) {
    return answerAdminPunishConfirm(app.game, event, pressOn(KivaConfirmDialogKind::AdminPunish, event));
}
