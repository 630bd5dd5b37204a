#include "app/screen_redraw.hpp"

#include "app/application.hpp"
#include "base/redraw_request.hpp"
#include "base/text_util.hpp"

#include <SFML/System/Sleep.hpp>

#include <cstdint>

namespace {

// The longest a still screen goes without a frame (a window uncovered by
// another shows again within it), and the longest wait of a pass.
constexpr std::uint64_t kStillRefreshMs = 1000;
constexpr std::uint64_t kWaitBoundMs = 10;
// The caret shows and hides every half second of the client's run time.
constexpr std::uint64_t kCaretFlipMs = 500;

// The particle editor's preview plays its effect all the time, as the game
// screen animates: both draw every pass.
bool stillScreen(const KivaApplication& app) { return !app.particleEditor.open && !app.inGame; }

std::uint64_t shownScreenKey(const KivaApplication& app) {
    std::uint64_t key = static_cast<std::uint64_t>(app.screen + 16);
    key = key * 4 + (app.particleEditor.open ? 1u : 0u) + (app.interfaceEditorOpen ? 2u : 0u);
    key = key * 2 + (app.signIn.errorText.empty() ? 0u : 1u);
    if (app.window) {
        const sf::Vector2u size = app.window->getSize();
        key = key * 65536 + size.x;
        key = key * 65536 + size.y;
    }
    return key;
}

// Work a still screen shows while it runs: frames every pass.
bool stillScreenBusy(const KivaApplication& app) {
    const KivaSignInState& s = app.signIn;
    return (app.mapImagePreloadEnabled && !app.mapImagesReady) || s.accountJob.valid() || s.loginAttempt ||
           s.accountField.repeatArmed || s.passwordField.repeatArmed || app.applyProfile ||
           app.pendingResize.has_value();
}

}  // namespace

bool screenDrawsThisPass(KivaApplication& app) {
    KivaRedrawRequest& request = app.redraw;
    if (!stillScreen(app)) {
        askRedraw(request);  // a still screen shown next starts with a frame
        return true;
    }
    const std::uint64_t key = shownScreenKey(app);
    if (key != app.redrawScreenKey || stillScreenBusy(app)) askRedraw(request);
    app.redrawScreenKey = key;
    const std::uint64_t now = nowMs();
    if (!takeRedraw(request, now)) return false;
    const auto run = static_cast<std::uint64_t>(app.sinceStart.getElapsedTime().asMilliseconds());
    askRedrawAt(request, now + (kCaretFlipMs - run % kCaretFlipMs));
    askRedrawAt(request, now + kStillRefreshMs);
    return true;
}

void waitForScreenChange(KivaApplication& app) {
    const std::uint64_t wait = redrawWaitMs(app.redraw, nowMs(), kWaitBoundMs);
    if (wait > 0) sf::sleep(sf::milliseconds(static_cast<sf::Int32>(wait)));
}
