#include "platform/window_input_wait.hpp"

#include <SFML/System/Sleep.hpp>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

namespace {

struct QueuedLook {
    ::Window window = 0;
    bool found = false;
};

// Looks at each queued event and takes none: events for other windows stay
// for whoever reads them, so they never end a wait.
Bool notesEventForWindow(Display*, XEvent* event, XPointer arg) {
    auto* look = reinterpret_cast<QueuedLook*>(arg);
    if (event->xany.window == look->window) look->found = true;
    return False;
}

}  // namespace

void waitForWindowInput(std::uint64_t boundMs, sf::WindowHandle window) {
    if (boundMs == 0) return;
    const int timeout = static_cast<int>(std::min<std::uint64_t>(boundMs, 1000));
    // The window and the graphics contexts share one connection.
    Display* display = glXGetCurrentDisplay();
    if (!display) {
        sf::sleep(sf::milliseconds(timeout));
        return;
    }
    // A round trip during the pass (the pointer's or the keyboard's state,
    // the buffer swap) reads whatever came with it into the connection's
    // queue, where the poll below no longer sees it. The look also reads
    // what is waiting on the connection, and flushes.
    QueuedLook look{static_cast<::Window>(window), false};
    XEvent unused;
    (void)XCheckIfEvent(display, &unused, notesEventForWindow, reinterpret_cast<XPointer>(&look));
    if (look.found) return;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    (void)poll(&connection, 1, timeout);
}
