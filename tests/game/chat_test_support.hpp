#pragma once
// What the chat window's tests share: a clock moved by hand and key events.

#include "platform/input_event.hpp"
#include "widgets/widget_clock.hpp"

#include <cstdint>

namespace tavri::test {

// A clock the test moves by hand.
class ManualClock {
public:
    ManualClock() {
        setWidgetClockSource([this] { return now; });
    }
    ~ManualClock() { setWidgetClockSource({}); }
    void advance(double seconds) { now += static_cast<std::int64_t>(seconds * 1e9); }
    std::int64_t now = 1'000'000'000;
};

inline KivaInputEvent key(int code, bool shift = false, bool control = false) {
    KivaInputEvent e;
    e.kind = KivaInputKind::KeyPressed;
    e.key = code;
    e.shift = shift;
    e.control = control;
    return e;
}

}  // namespace tavri::test
