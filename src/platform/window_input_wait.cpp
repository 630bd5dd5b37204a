#include "platform/window_input_wait.hpp"

#include <SFML/System/Sleep.hpp>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

void waitForWindowInput(std::uint64_t boundMs) {
    if (boundMs == 0) return;
    const int timeout = static_cast<int>(std::min<std::uint64_t>(boundMs, 1000));
    // The window and the graphics contexts share one connection.
    Display* display = glXGetCurrentDisplay();
    if (!display) {
        sf::sleep(sf::milliseconds(timeout));
        return;
    }
    // Events already taken off the connection do not wake the poll; the
    // client's own were handled just before, and the bound caps the rest.
    XFlush(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    (void)poll(&connection, 1, timeout);
}
