// The bounded wait of a screen that is not drawing: it lasts its bound when
// nothing comes, and ends when the window system sends the window an event.
#include "platform/window_input_wait.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// After the test framework: the window system's header defines plain names.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A key press as another client sends it, handed to the server.
void sendKeyPress(Display* d, ::Window target, KeySym sym) {
    XKeyEvent e{};
    e.type = KeyPress;
    e.display = d;
    e.window = target;
    e.root = DefaultRootWindow(d);
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(d, sym);
    XSendEvent(d, target, True, KeyPressMask, reinterpret_cast<XEvent*>(&e));
    XSync(d, False);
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
        waitForWindowInput(120, window.getSystemHandle());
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
    waitForWindowInput(10000, window.getSystemHandle());
    const long long waited = msSince(start);
    sender.join();
    XCloseDisplay(other);
    EXPECT_GE(waited, 90);
    EXPECT_LT(waited, 5000) << "the event ends the wait";
}

// A key the server sent while the pass asked it something (the pointer's
// state, a buffer swap) is already in the connection's queue when the wait
// starts: the wait ends on it, before anything else comes, and the window
// reads it next.
TEST(WindowInputWait, EndsAtOnceOnAnEventAlreadyReadOffTheConnection) {
    sf::RenderWindow window(sf::VideoMode(120, 80), "wait");
    ASSERT_TRUE(window.setActive(true));
    Display* own = glXGetCurrentDisplay();
    ASSERT_NE(own, nullptr);
    const ::Window target = static_cast<::Window>(window.getSystemHandle());
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const auto drain = [&] {
        XSync(own, False);
        sf::Event ignored;
        while (window.pollEvent(ignored)) {
        }
    };
    for (int round = 0; round < 3; ++round) {
        drain();
        sendKeyPress(other, target, XK_a);
        // The window's own round trip reads the key into its queue.
        XSync(own, False);
        ASSERT_GT(XEventsQueued(own, QueuedAlready), 0);

        // A second key comes only if the wait is still on after a while (a
        // wait lasts at most a second whatever its bound).
        std::atomic<bool> waitEnded{false}, secondSent{false};
        std::thread late([&] {
            for (int step = 0; step < 60 && !waitEnded; ++step)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (waitEnded) return;
            Display* d = XOpenDisplay(nullptr);
            secondSent = true;
            sendKeyPress(d, target, XK_b);
            XCloseDisplay(d);
        });
        waitForWindowInput(10000, window.getSystemHandle());
        waitEnded = true;
        late.join();
        EXPECT_FALSE(secondSent) << "round " << round << ": the queued key did not end the wait";

        sf::Event first;
        bool keyed = false;
        while (window.pollEvent(first))
            if (first.type == sf::Event::KeyPressed) {
                keyed = true;
                EXPECT_EQ(first.key.code, sf::Keyboard::A) << "round " << round;
                break;
            }
        EXPECT_TRUE(keyed) << "round " << round;
    }
    XCloseDisplay(other);
}

}  // namespace
