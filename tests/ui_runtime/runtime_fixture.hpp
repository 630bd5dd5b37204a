/*
 * Feeds made-up input events into a real UI runtime, with time and pointer under the test's
 * control. The free helpers build definitions, load turns a profile into runtime windows, and the
 * event methods end in handleUiEvent, which gets the recording dispatcher. The runtime's hooks
 * read now and pointer from the fixture, so a change to either counts from the next call. The
 * order is load, open, put: load rebuilds the windows, and open sets a position that put then
 * overwrites.
 */
#pragma once
// Small profiles built in code, a runtime over a temporary data root, and a
// dispatcher that records the commands it receives.

#include "platform/input_event.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "ui/model/profile.hpp"
#include "ui/runtime/event_dispatch.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/fonts.hpp"

namespace tavri::test {

inline KivaUiWindowDefinition window(const std::string& name, float w = 200, float h = 100,
                                     KivaUiWindowType type = KivaUiWindowType::user_window) {
    KivaUiWindowDefinition d;
    d.system_name = name;
    d.width = w;
    d.height = h;
    d.type = type;
    return d;
}

inline KivaUiZoneDefinition zone(const std::string& name, float x, float y, float w, float h,
                                 KivaUiZoneKind kind = KivaUiZoneKind::button) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.x = x;
    z.y = y;
    z.w = w;
    z.h = h;
    z.kind = kind;
    return z;
}

// Fills in the mouse button and the command only; tests set further effects, such as open_window
// or repeat_hold, on the result.
inline KivaUiClickBinding binding(const std::string& command, KivaUiMouseButton mouse = KivaUiMouseButton::left) {
    KivaUiClickBinding b;
    b.mouse = mouse;
    b.act.client_cmd = command;
    return b;
}

// Records every command; answers with `answer` (or the function when set).
struct RecordingDispatcher {
    std::vector<std::string> commands;
    bool answer = true;
    std::function<bool(const std::string&)> onCommand;
    // The returned function captures this, so the dispatcher must outlive it and stay in place.
    KivaUiCommandFn fn() {
        return [this](const std::string& c) {
            // Recorded before the answer is known, so refused commands are in the list as well.
            commands.push_back(c);
            return onCommand ? onCommand(c) : answer;
        };
    }
};

// A runtime on a 1280 x 720 screen over a temporary data root.
struct Fixture {
    tavri::test::TempDir dir;
    std::unique_ptr<KivaUiRuntime> rt = std::make_unique<KivaUiRuntime>();
    RecordingDispatcher dispatcher;
    KivaUiListScrollStateMap lists;
    KivaUiAnswerScrollStateMap answers;
    sf::Time now = sf::Time::Zero;
    sf::Vector2f pointer{0.f, 0.f};

    // The runtime receives pointers to lists and answers and functions that capture this, so a
    // Fixture must not be moved once built.
    Fixture() {
        rt->dataRoot = dir.path();
        rt->listScrollStates = &lists;
        rt->zoneScrollMap = &answers;
        rt->input.clockNow = [this] { return now; };
        rt->input.modifierKeys = [] { return KivaUiModifiers{}; };
        rt->input.pointer = [this] { return pointer; };
        rt->commandDispatcher = dispatcher.fn();
    }

    // Takes the profile over as a profile load would.
    void load(KivaUiProfile profile) {
        // The profile must be in place before the windows are rebuilt from it, and their states
        // are reset last.
        rt->profile = std::move(profile);
        rt->profileName = "test";
        rebuildRuntimeWindows(*rt);
        resetWindowStates(*rt, false);
    }
    int index(const std::string& name) const { return findWindowIndex(*rt, name); }
    // A negative index becomes a huge unsigned value, so at() throws for it instead of reading
    // outside the vector.
    KivaUiRuntimeWindow& win(const std::string& name) { return rt->windows.at(static_cast<std::size_t>(index(name))); }
    bool open(const std::string& name) { return openRuntimeWindowByName(name); }
    bool openRuntimeWindowByName(const std::string& name) {
        return openRuntimeWindow(*rt, index(name), std::nullopt, false, true);
    }
    // Places an open window at a fixed rectangle.
    void put(const std::string& name, float x, float y, float w, float h) { win(name).rect = {x, y, w, h}; }

    bool send(const KivaInputEvent& e, KivaUiEventPass pass = KivaUiEventPass::All) {
        return handleUiEvent(*rt, e, dispatcher.fn(), nullptr, nullptr, pass);
    }
    // Coordinates are cut to whole pixels, so 5.7 arrives as 5.
    static KivaInputEvent buttonEvent(KivaInputKind kind, float x, float y, sf::Mouse::Button button) {
        KivaInputEvent e{};
        e.kind = kind;
        e.button = button;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        return e;
    }
    bool press(float x, float y, sf::Mouse::Button button = sf::Mouse::Left,
               KivaUiEventPass pass = KivaUiEventPass::All) {
        return send(buttonEvent(KivaInputKind::MouseButtonPressed, x, y, button), pass);
    }
    bool release(float x, float y, sf::Mouse::Button button = sf::Mouse::Left) {
        return send(buttonEvent(KivaInputKind::MouseButtonReleased, x, y, button));
    }
    // Sets the position in the event only. Code that asks the runtime's pointer hook still sees
    // the old pointer.
    bool move(float x, float y) {
        KivaInputEvent e{};
        e.kind = KivaInputKind::MouseMoved;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        return send(e);
    }
    // The wheel reaches zones only while a font table is at hand.
    bool wheel(float x, float y, float delta, const KivaUiFontSet& fonts) {
        // The wheel event carries no position, so the place goes in through the pointer hook. The
        // call bypasses send because send passes no fonts.
        pointer = {x, y};
        KivaInputEvent e{};
        e.kind = KivaInputKind::MouseWheel;
        e.wheelDelta = delta;
        return handleUiEvent(*rt, e, dispatcher.fn(), nullptr, &fonts, KivaUiEventPass::All);
    }
    bool key(sf::Keyboard::Key code) {
        KivaInputEvent e{};
        e.kind = KivaInputKind::KeyPressed;
        e.key = code;
        return send(e);
    }
};

}  // namespace tavri::test
