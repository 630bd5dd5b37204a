/*
 * Keeps a record for each window, keyed by its address, with the settings that must outlast the
 * native window when a style change replaces it. Setters create the record on first use and
 * `forgetChromeWindow` drops it. Window manager state is read as properties over a separate X
 * connection, and maximising is requested by message, so its effect may show only later. The query
 * results carry a `valid` flag that stays false when the window has no native handle.
 */
#include "platform/window_chrome.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct ChromeEntry {
    std::string title;
    int kind = kChromeResizable;
    unsigned frameLimit = 60;
    bool verticalSync = true;
    unsigned minWidth = 0;
    unsigned minHeight = 0;
};

// Records stay until forgotten, so a window must be forgotten before it is destroyed; a later
// window at the same address would otherwise inherit its settings. Adding records does not move
// the others, so a reference from `entryFor` holds until its own record is erased.
std::map<const sf::Window*, ChromeEntry>& registry() {
    static std::map<const sf::Window*, ChromeEntry> r;
    return r;
}

ChromeEntry& entryFor(const sf::Window& window) { return registry()[&window]; }

// Our own connection to the X server for the window manager's properties;
// window ids are valid across connections.
Display* display() {
    // A failed open is remembered as null and not tried again; the helpers then find no properties
    // and send nothing.
    static Display* d = XOpenDisplay(nullptr);
    return d;
}

::Window nativeHandle(const sf::Window& window) {
    if (!window.isOpen()) return 0;
    return static_cast<::Window>(window.getSystemHandle());
}

// Reads a property of 32-bit items, at most 64 of them. A missing property, another type or
// another format gives an empty list, so callers check the length before they index.
std::vector<long> cardinalProperty(::Window w, const char* name, Atom type) {
    std::vector<long> out;
    Display* d = display();
    if (!d || !w) return out;
    // True means the name is only looked up: if no client has ever used it, no window can carry
    // the property.
    Atom prop = XInternAtom(d, name, True);
    if (prop == None) return out;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, prop, 0, 64, False, type, &actualType, &actualFormat, &count, &after, &data) !=
        Success)
        return out;
    if (data && actualFormat == 32) {
        // Xlib delivers format 32 items as `long`, even where a `long` has 64 bits, so reading
        // them as 32-bit integers would misplace the values.
        const long* values = reinterpret_cast<const long*>(data);
        out.assign(values, values + count);
    }
    if (data) XFree(data);
    return out;
}

bool hasState(const sf::Window& window, const char* stateName) {
    Display* d = display();
    ::Window w = nativeHandle(window);
    if (!d || !w) return false;
    Atom state = XInternAtom(d, stateName, True);
    if (state == None) return false;
    for (long a : cardinalProperty(w, "_NET_WM_STATE", XA_ATOM))
        if (static_cast<Atom>(a) == state) return true;
    return false;
}

// The state property belongs to the window manager, so the change is asked for by a message to the
// root window. Both directions go in one message, so they change together.
void sendMaximizeState(sf::Window& window, bool on) {
    Display* d = display();
    ::Window w = nativeHandle(window);
    if (!d || !w) return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = on ? 1 : 0;  // add / remove
    ev.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    ev.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    // Marks the request as coming from a normal application.
    ev.xclient.data.l[3] = 1;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    // Nothing here waits for a reply, so without the flush the request could stay in this
    // connection's output buffer.
    XFlush(d);
}

sf::Uint32 styleForKind(int kind) {
    if (kind == kChromeBorderless) return 0;  // sf::Style::None; X11 defines None as a macro
    if (kind == kChromeResizable) return sf::Style::Default;
    return sf::Style::Titlebar | sf::Style::Close;
}

}  // namespace

void registerChromeWindow(sf::RenderWindow& window, const std::string& utf8Title) {
    entryFor(window).title = utf8Title;
}

void forgetChromeWindow(const sf::Window& window) { registry().erase(&window); }

int windowChromeKind(const sf::Window& window) {
    auto it = registry().find(&window);
    return it == registry().end() ? 0 : it->second.kind;
}

void setChromeFrameSettings(sf::Window& window, unsigned frameLimit, bool verticalSync) {
    ChromeEntry& e = entryFor(window);
    e.frameLimit = frameLimit;
    e.verticalSync = verticalSync;
    window.setFramerateLimit(frameLimit);
    window.setVerticalSyncEnabled(verticalSync);
}

bool setWindowChrome(sf::RenderWindow& window, int kind) {
    if (!window.isOpen()) return false;
    // A window without a record gets one here with the resizable kind, so asking for that kind
    // then changes nothing.
    ChromeEntry& e = entryFor(window);
    if (windowChromeKind(window) == kind) return true;
    // Size and position are read before `create`, which destroys the old native window. Any system
    // handle obtained earlier is stale afterwards.
    const sf::Vector2u size = window.getSize();
    const sf::Vector2i pos = window.getPosition();
    e.kind = kind;
    window.create(sf::VideoMode(size.x, size.y), sf::String::fromUtf8(e.title.begin(), e.title.end()),
                  styleForKind(kind));
    if (!window.isOpen()) return false;
    // A borderless window is left where its creation put it.
    if (kind != kChromeBorderless) window.setPosition(pos);
    window.setFramerateLimit(e.frameLimit);
    window.setVerticalSyncEnabled(e.verticalSync);
    return true;
}

void unmaximizeWindow(sf::Window& window) {
    if (isWindowMaximized(window)) sendMaximizeState(window, false);
}

void maximizeWindow(sf::Window& window) { sendMaximizeState(window, true); }

bool isWindowMaximized(const sf::Window& window) {
    // A window maximised in one direction only does not count.
    return hasState(window, "_NET_WM_STATE_MAXIMIZED_VERT") && hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

KivaMonitorRect getMonitorRect(const sf::Window& window) {
    KivaMonitorRect r;
    if (!nativeHandle(window)) return r;
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    if (desktop.width == 0 || desktop.height == 0) return r;
    r.width = static_cast<int>(desktop.width);
    r.height = static_cast<int>(desktop.height);
    r.valid = true;
    return r;
}

KivaWorkAreaAndFrame getWorkAreaAndFrame(const sf::Window& window) {
    KivaWorkAreaAndFrame r;
    ::Window w = nativeHandle(window);
    // A maximised or hidden window gives an invalid result, even though its handle is good.
    if (!w || isWindowMaximized(window) || hasState(window, "_NET_WM_STATE_HIDDEN")) return r;
    KivaMonitorRect monitor = getMonitorRect(window);
    if (!monitor.valid) return r;
    // The whole monitor is the starting value, replaced below only when the window manager
    // publishes an area of positive size.
    r.workX = monitor.x;
    r.workY = monitor.y;
    r.workWidth = monitor.width;
    r.workHeight = monitor.height;
    if (Display* d = display()) {
        std::vector<long> area = cardinalProperty(DefaultRootWindow(d), "_NET_WORKAREA", XA_CARDINAL);
        // The property holds four numbers per desktop: x, y, width and height. The first four are
        // used.
        if (area.size() >= 4 && area[2] > 0 && area[3] > 0) {
            r.workX = static_cast<int>(area[0]);
            r.workY = static_cast<int>(area[1]);
            r.workWidth = static_cast<int>(area[2]);
            r.workHeight = static_cast<int>(area[3]);
        }
    }
    std::vector<long> frame = cardinalProperty(w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (frame.size() >= 4) {
        // The property's order is left, right, top, bottom; negative widths count as 0.
        r.frameLeft = std::max(0, static_cast<int>(frame[0]));
        r.frameRight = std::max(0, static_cast<int>(frame[1]));
        r.frameTop = std::max(0, static_cast<int>(frame[2]));
        r.frameBottom = std::max(0, static_cast<int>(frame[3]));
    }
    r.valid = true;
    return r;
}

KivaWindowPlacement getNormalWindowPlacement(const sf::Window& window) {
    KivaWindowPlacement p;
    if (!nativeHandle(window)) return p;
    const sf::Vector2i pos = window.getPosition();
    const sf::Vector2u size = window.getSize();
    p.x = pos.x;
    p.y = pos.y;
    p.clientWidth = size.x < 2 ? 1 : static_cast<int>(size.x);
    p.clientHeight = size.y < 2 ? 1 : static_cast<int>(size.y);
    p.maximized = isWindowMaximized(window);
    p.valid = true;
    return p;
}

KivaClientSize getClientSize(const sf::Window& window) {
    KivaClientSize c;
    if (!nativeHandle(window)) return c;
    const sf::Vector2u size = window.getSize();
    c.width = std::max(1, static_cast<int>(size.x));
    c.height = std::max(1, static_cast<int>(size.y));
    c.valid = true;
    return c;
}

void resizeClientArea(sf::Window& window, int width, int height) {
    // Raised to 1 before the conversion to unsigned, where a negative size would become a huge
    // one.
    if (width < 2) width = 1;
    if (height < 2) height = 1;
    window.setSize(sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height)));
}

int resizeEdgeUnderCursor(const sf::Window&) { return 0; }

// Only stores the limits; the window keeps its size until `enforceWindowMinimumSize` runs.
void setWindowMinimumSize(sf::Window& window, unsigned width, unsigned height) {
    ChromeEntry& e = entryFor(window);
    e.minWidth = width;
    e.minHeight = height;
}

bool enforceWindowMinimumSize(sf::Window& window, unsigned& width, unsigned& height) {
    auto it = registry().find(&window);
    if (it == registry().end()) return false;
    // With a minimum of 800 by 600, a window of 640 by 700 becomes 800 by 700. The default minimum
    // of 0 changes nothing.
    unsigned w = std::max(width, it->second.minWidth);
    unsigned h = std::max(height, it->second.minHeight);
    // Returning here once the size is large enough also ends the cycle, since the `setSize` below
    // brings a resize event of its own.
    if (w == width && h == height) return false;
    width = w;
    height = h;
    window.setSize(sf::Vector2u(w, h));
    return true;
}
