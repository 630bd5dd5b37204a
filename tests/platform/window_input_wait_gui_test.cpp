// The bounded wait of a screen that is not drawing: it lasts its bound when
// nothing comes, and ends when the window system sends the window an event.
#include "platform/window_input_wait.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// After the test framework: the window system's header defines plain names.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(WindowInputWait, LastsItsBoundAloneAndEndsOnAnEventForTheWindow) {
    sf::RenderWindow window(sf::VideoMode(120, 80), "wait");
    ASSERT_TRUE(window.setActive(true));
    // The window's own first events (map, expose, focus) may come late on a
    // busy display: a wait they end is tried again once they are read.
    sf::Event ignored;
    long long alone = 0;
    for (int attempt = 0; attempt < 5 && alone < 110; ++attempt) {
        while (window.pollEvent(ignored)) {
        }
        const Clock::time_point waitStart = Clock::now();
        waitForWindowInput(120);
        alone = msSince(waitStart);
    }
    EXPECT_GE(alone, 110) << "nothing came: the whole bound";

    Clock::time_point start;

    // Another client sends the window a message a little later.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const ::Window target = static_cast<::Window>(window.getSystemHandle());
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = target;
        message.xclient.message_type = XInternAtom(other, "TAVRI_TEST_WAKE", False);
        message.xclient.format = 32;
        XSendEvent(other, target, False, NoEventMask, &message);
        XFlush(other);
    });
    start = Clock::now();
    waitForWindowInput(10000);
    const long long waited = msSince(start);
    sender.join();
    XCloseDisplay(other);
    EXPECT_GE(waited, 90);
    EXPECT_LT(waited, 5000) << "the event ends the wait";
}

}  // namespace
