#pragma once
// A bounded wait that ends as soon as the window system has something for
// the client (a key, the pointer, an exposure, a clipboard request), so a
// screen that is not drawing can wait long without answering late.

#include <SFML/Window/WindowHandle.hpp>

#include <cstdint>

// Waits up to `boundMs` for input on the window system's connection of the
// current graphics context; without one, sleeps the whole bound. An event
// for `window` already read off the connection (by a call that asked the
// server something during the pass) ends the wait at once.
void waitForWindowInput(std::uint64_t boundMs, sf::WindowHandle window);
