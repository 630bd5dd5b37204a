#include "app/screen_redraw.hpp"

#include "app/application.hpp"
#include "app/screens.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "base/redraw_request.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "platform/window_input_wait.hpp"
#include "ui/model/layout_overrides.hpp"
#include "widgets/resting_screen_signals.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// The longest a still screen goes without a frame (a window uncovered by
// another shows again within it), and the longest wait of a pass: input
// ends a wait at once, so the bound is what a background reply or a held
// key's repeat may wait; with neither going, a pass may wait longer.
constexpr std::uint64_t kStillRefreshMs = 1000;
constexpr std::uint64_t kWaitBoundMs = 10;
constexpr std::uint64_t kIdleWaitBoundMs = 25;
// The text fields' caret turns on and off twice a second.
constexpr std::uint64_t kCaretTurnMs = 500;
// The interface editor draws every pass this long after an input: what an
// input starts goes on by itself for a while (a hint's delay, a menu's
// grace, the world under the editor moving on), then the editor rests.
constexpr std::uint64_t kEditorLivelyMs = 1000;

std::uint64_t sinceStartMs(const KivaApplication& app) {
    return static_cast<std::uint64_t>(std::max<sf::Int64>(app.sinceStart.getElapsedTime().asMilliseconds(), 0));
}

bool stillScreen(const KivaApplication& app) { return !app.inGame && !app.particleEditor.open; }
// The interface editor over the offline world: drawn when asked, as the
// still screens are, and every pass while the designer is at work.
bool interfaceEditorShown(const KivaApplication& app) { return app.interfaceEditorOpen && !app.particleEditor.open; }
bool titleShown(const KivaApplication& app) { return !(app.screen == 1 && !titleErrorShown(app)); }

// The bytes of the values a screen shows, hashed once at the end.
struct ShownState {
    std::string bytes;
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_arithmetic_v<T>);
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.append(raw, sizeof(T));
    }
    void add(const std::string& text) {
        add(text.size());
        bytes += text;
    }
    void add(const sf::FloatRect& r) {
        add(r.left);
        add(r.top);
        add(r.width);
        add(r.height);
    }
};

void addField(ShownState& s, const KivaTextField& f) {
    s.add(f.text);
    s.add(f.caret);
    s.add(f.anchor);
    s.add(f.scrollY);
    s.add(f.dragSelecting);
    const KivaPopupMenu& menu = f.contextMenu;
    s.add(menu.open);
    s.add(menu.x);
    s.add(menu.y);
    s.add(menu.hoverIndex);
    s.add(menu.submenuOwner);
    s.add(menu.items.size());
}

void addList(ShownState& s, const KivaListBox& box) {
    s.add(box.open);
    s.add(box.selected);
    s.add(box.hover);
    s.add(box.scroll.offset);
    s.add(box.items.size());
    s.add(box.anchorRect);
}

// Work in progress the screen shows as it goes: it draws every pass.
bool stillScreenBusy(const KivaApplication& app) {
    const KivaSignInState& s = app.signIn;
    return (app.mapImagePreloadEnabled && !app.mapImagesReady) || app.applyProfile ||
           s.accountField.contextMenu.closeTimerArmed || s.passwordField.contextMenu.closeTimerArmed;
}

}  // namespace

std::uint64_t stillScreenDigest(const KivaApplication& app) {
    ShownState s;
    s.add(app.screen);
    s.add(app.inGame);
    s.add(app.particleEditor.open);
    s.add(app.interfaceEditorOpen);
    if (app.window) {
        s.add(app.window->getSize().x);
        s.add(app.window->getSize().y);
    }
    const KivaSignInState& in = app.signIn;
    s.add(in.errorText);
    s.add(in.profileNotice);
    s.add(in.focusedField);
    s.add(in.showPassword);
    s.add(in.layoutResetConfirmOpen);
    addField(s, in.accountField);
    addField(s, in.passwordField);
    addList(s, in.profileList);
    addList(s, in.scaleList);
    s.add(in.selectedRow);
    s.add(in.characters.size());
    for (const KivaAccountCharacter& c : in.characters) {
        s.add(c.name);
        s.add(c.host);
        s.add(c.info);
        s.add(c.port);
    }
    s.add(accountJobRunning(app));
    s.add(loginJobRunning(app));
    s.add(app.mapImagesReady);
    s.add(app.mapImageNext);
    s.add(app.mapImageCount);
    s.add(getUiLanguage());
    s.add(getUiScale());
    s.add(getUiProfileSetting());
    s.add(app.transients.size());
    for (const KivaUiTransientEntry& e : app.transients) {
        s.add(e.id);
        s.add(e.bounds);
    }
    s.add(app.runtime.revision.total);
    // The caret's blink, as the title's fields draw it.
    if (!interfaceEditorShown(app)) s.add(sinceStartMs(app) / kCaretTurnMs % 2);
    return fnv1a64(s.bytes);
}

void tickStillScreen(KivaApplication& app) {
    if (stillScreen(app) && titleShown(app)) tickTitleScreen(app);
}

bool screenDrawsThisPass(KivaApplication& app) {
    KivaRedrawRequest& request = app.redraw;
    if (!stillScreen(app) && !interfaceEditorShown(app)) {
        askRedraw(request);  // a still screen shown next starts with a frame
        return true;
    }
    const std::uint64_t now = nowMs();
    if (interfaceEditorShown(app)) {
        // Asked before the look at the state: an input or a hook, not a timer.
        if (request.asked) request.livelyUntilMs = now + kEditorLivelyMs;
        // A held button repeats or drags with no event, and a field repeats a
        // held key as it is drawn.
        const bool held = widgetMouseButtonHeld(sf::Mouse::Left) || widgetMouseButtonHeld(sf::Mouse::Right) ||
                          textFieldRepeatKeyHeld();
        if (held || now < request.livelyUntilMs) askRedraw(request);
    }
    noteShownState(request, stillScreenDigest(app));
    if (stillScreenBusy(app)) askRedraw(request);
    const bool draw = takeRedraw(request, now);
    if (draw) {
        askRedrawAt(request, now + kStillRefreshMs);
        forgetBlinkingCaretDrawn();  // the frame drawn now tells again
        return true;
    }
    // A wait ends just after the caret's next turn; the editor's fields
    // blink only while the last frame drew one with the caret.
    if (!interfaceEditorShown(app) || blinkingCaretDrawn())
        askRedrawAt(request, now + kCaretTurnMs - sinceStartMs(app) % kCaretTurnMs + 1);
    return false;
}

void waitForScreenChange(KivaApplication& app) {
    const KivaSignInState& s = app.signIn;
    const bool timedWork =
        s.accountField.repeatArmed || s.passwordField.repeatArmed || accountJobRunning(app) || loginJobRunning(app);
    waitForWindowInput(redrawWaitMs(app.redraw, nowMs(), timedWork ? kWaitBoundMs : kIdleWaitBoundMs),
                       app.window ? app.window->getSystemHandle() : sf::WindowHandle{});
}
