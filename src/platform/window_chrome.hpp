#pragma once
// Window modes and placement on Linux. SFML 2.5 cannot change a window's
// style in place, so a mode change re-creates the window with the matching
// style (same size, position and title). Work area, frame widths and the
// maximised state come from the window manager's EWMH properties when it
// publishes them, else from the desktop video mode with no frame. Resizing
// from the window edges is left to the window manager.

#include <cstdint>
#include <string>

namespace sf {
class Window;
class RenderWindow;
}  // namespace sf

struct KivaMonitorRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool valid = false;
};

struct KivaWindowPlacement {
    int x = 0, y = 0;
    int clientWidth = 1, clientHeight = 1;
    bool maximized = false;
    bool valid = false;
};

struct KivaWorkAreaAndFrame {
    int workX = 0, workY = 0, workWidth = 0, workHeight = 0;
    int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
    bool valid = false;
};

struct KivaClientSize {
    int width = 1, height = 1;
    bool valid = false;
};

// Chrome kinds: 1 resizable window, 2 borderless, anything else fixed with caption.
inline constexpr int kChromeResizable = 1;
inline constexpr int kChromeBorderless = 2;

// Remembers the title a window was created with, for re-creation.
void registerChromeWindow(sf::RenderWindow& window, const std::string& utf8Title);
void forgetChromeWindow(const sf::Window& window);
// Re-creates the window with the style of that kind when it differs from the
// current one; the frame-rate limit, vertical sync and minimum size are
// applied again. Returns false when the window has no native handle.
bool setWindowChrome(sf::RenderWindow& window, int kind);
int windowChromeKind(const sf::Window& window);  // 0 when not registered

void unmaximizeWindow(sf::Window& window);
void maximizeWindow(sf::Window& window);
bool isWindowMaximized(const sf::Window& window);
KivaMonitorRect getMonitorRect(const sf::Window& window);
KivaWorkAreaAndFrame getWorkAreaAndFrame(const sf::Window& window);
KivaWindowPlacement getNormalWindowPlacement(const sf::Window& window);
KivaClientSize getClientSize(const sf::Window& window);
void resizeClientArea(sf::Window& window, int width, int height);
// The window manager draws and handles the resize edges on Linux: always 0.
int resizeEdgeUnderCursor(const sf::Window& window);

// SFML 2.5 has no minimum window size: it is remembered here and enforced
// when a resize event arrives (enforceWindowMinimumSize sets the window back
// to at least that size and returns true when it did).
void setWindowMinimumSize(sf::Window& window, unsigned width, unsigned height);
bool enforceWindowMinimumSize(sf::Window& window, unsigned& width, unsigned& height);

// Values the re-created window gets again.
void setChromeFrameSettings(sf::Window& window, unsigned frameLimit, bool verticalSync);
