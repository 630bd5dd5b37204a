#pragma once
// The steady clock of widget interaction times (hint delays, submenu grace,
// key and button repeats, double clicks, caret blink). Tests replace the
// source of time so that no test has to sleep.

#include <cstdint>
#include <functional>

std::int64_t widgetNowNs();
// An empty function restores the real steady clock.
void setWidgetClockSource(std::function<std::int64_t()> source);

// A restartable stopwatch on the widget clock.
struct KivaWidgetClock {
    std::int64_t startNs = widgetNowNs();
    void restart() { startNs = widgetNowNs(); }
    std::int64_t elapsedNs() const { return widgetNowNs() - startNs; }
    float elapsedSeconds() const { return static_cast<float>(static_cast<double>(elapsedNs()) / 1e9); }
    std::int64_t elapsedMs() const { return elapsedNs() / 1000000; }
};

// Whether a keyboard key (sf::Keyboard::Key code) is held now. Tests replace
// the source, since synthesized events leave the real keyboard untouched.
bool widgetKeyHeld(int key);
void setWidgetKeyStateSource(std::function<bool(int)> source);

// Whether a mouse button (sf::Mouse::Button) is held now; replaceable too.
bool widgetMouseButtonHeld(int button);
void setWidgetMouseStateSource(std::function<bool(int)> source);
