/*
 * Keeps the logical screen size beside the real size of the registered main target and converts
 * between them. Mouse input is scaled from real to logical pixels, and drawing code asks for sizes
 * in logical units. Targets are recognised by address: the main and the offscreen target report
 * their registered logical sizes, others their own. Sizing the window fits and places it, derives
 * a new logical size from the client area obtained and then resets the view, in that order.
 */
#include "base/logical_screen.hpp"

#include "base/settings.hpp"
#include "platform/input_event.hpp"
#include "platform/window_chrome.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <algorithm>
#include <cmath>

namespace {

unsigned gLogicalW = 1600;
unsigned gLogicalH = 900;
// These pointers are not owned; registered objects must be unregistered or cleared before they are
// destroyed.
sf::RenderTarget* gMainTarget = nullptr;
sf::Window* gMainWindow = nullptr;
const sf::RenderTarget* gOffscreenTarget = nullptr;
unsigned gOffscreenW = 0;
unsigned gOffscreenH = 0;
bool gScaleSmooth = true;
bool gTextCrisp = true;

// Without a main target the real size equals the logical one, which turns the mappings below into
// no-ops.
sf::Vector2u mainRealSize() {
    if (!gMainTarget) return {gLogicalW, gLogicalH};
    return gMainTarget->getSize();
}

void mapXY(int& x, int& y) {
    sf::Vector2u real = mainRealSize();
    sf::Vector2i p = scaleRealToLogical(x, y, real.x, real.y, gLogicalW, gLogicalH);
    x = p.x;
    y = p.y;
}

}  // namespace

sf::Vector2u getLogicalSize() { return {gLogicalW, gLogicalH}; }

// Refusing zero keeps the logical size usable as a divisor.
void setLogicalSize(unsigned w, unsigned h) {
    if (w == 0 || h == 0) return;
    gLogicalW = w;
    gLogicalH = h;
}

void registerMainTarget(sf::RenderTarget& target, sf::Window& window) {
    gMainTarget = &target;
    gMainWindow = &window;
}

void unregisterMainTarget() {
    gMainTarget = nullptr;
    gMainWindow = nullptr;
}

// There is one offscreen slot, so a second registration replaces the first. The size given here is
// what logicalTargetSize reports, whatever the target's real size.
void registerOffscreenTarget(sf::RenderTarget& target, unsigned w, unsigned h) {
    gOffscreenTarget = &target;
    gOffscreenW = w;
    gOffscreenH = h;
}

void clearOffscreenTarget() {
    gOffscreenTarget = nullptr;
    gOffscreenW = gOffscreenH = 0;
}

bool isClientScaled() {
    if (!gMainTarget) return false;
    sf::Vector2u real = gMainTarget->getSize();
    return real.x != gLogicalW || real.y != gLogicalH;
}

// The tighter axis decides: a real 800x600 on a logical 1600x900 gives min(0.667, 0.5) = 0.5.
float getClientScaleFactor() {
    if (!gMainTarget || gLogicalW == 0 || gLogicalH == 0) return 1.f;
    sf::Vector2u real = gMainTarget->getSize();
    if (real.x == gLogicalW && real.y == gLogicalH) return 1.f;
    return std::min(static_cast<float>(real.y) / static_cast<float>(gLogicalH),
                    static_cast<float>(real.x) / static_cast<float>(gLogicalW));
}

sf::Vector2u logicalTargetSize(const sf::RenderTarget& target) {
    if (&target == gMainTarget) return {gLogicalW, gLogicalH};
    if (&target == gOffscreenTarget) return {gOffscreenW, gOffscreenH};
    return target.getSize();
}

sf::Vector2u logicalWindowSize(const sf::Window& window) {
    if (&window == gMainWindow) return {gLogicalW, gLogicalH};
    return window.getSize();
}

// Each axis scales on its own, so a stretched picture maps correctly. An empty real size returns
// the point unchanged instead of dividing by zero.
sf::Vector2i scaleRealToLogical(int x, int y, unsigned rw, unsigned rh, unsigned lw, unsigned lh) {
    if ((rw == lw && rh == lh) || rw == 0 || rh == 0) return {x, y};
    // Floor keeps points left of the window outside it: with real 3200 and logical 1600, x = -1
    // gives -0.5 and so -1, where a plain cast would give 0.
    float fx = std::floor(static_cast<float>(lw) * static_cast<float>(x) / static_cast<float>(rw));
    float fy = std::floor(static_cast<float>(lh) * static_cast<float>(y) / static_cast<float>(rh));
    return {static_cast<int>(fx), static_cast<int>(fy)};
}

sf::Vector2i mapPointToLogical(int x, int y) {
    mapXY(x, y);
    return {x, y};
}

// For a window other than the main one the position stays in that window's own pixels.
sf::Vector2i logicalMousePosition(const sf::Window& window) {
    sf::Vector2i p = sf::Mouse::getPosition(window);
    if (&window == gMainWindow) return mapPointToLogical(p.x, p.y);
    return p;
}

// Changes the event in place, so it must run once per event; a second call would scale the point
// again. Kinds other than the four mouse ones keep their x and y.
void mapEventToLogical(KivaInputEvent& event) {
    sf::Vector2u real = mainRealSize();
    if (real.x == gLogicalW && real.y == gLogicalH) return;
    switch (event.kind) {
        case KivaInputKind::MouseMoved:
        case KivaInputKind::MouseButtonPressed:
        case KivaInputKind::MouseButtonReleased:
        case KivaInputKind::MouseWheel:
            mapXY(event.x, event.y);
            break;
        default:
            break;
    }
}

// The pixel is expected in logical units. SFML would measure the viewport in real pixels, so for a
// scaled main target the conversion is done here with the logical size instead.
sf::Vector2f mapPixelToLogicalCoords(const sf::RenderTarget& target, sf::Vector2i pixel, const sf::View& view) {
    if (&target == gMainTarget) {
        sf::Vector2u real = target.getSize();
        if (real.x != gLogicalW || real.y != gLogicalH) {
            const sf::FloatRect vp = view.getViewport();
            const float lw = static_cast<float>(gLogicalW);
            const float lh = static_cast<float>(gLogicalH);
            // A viewport without area would make the divisions below fail; such a view goes to
            // SFML's own mapping.
            if (lw * vp.width > 0.f && lh * vp.height > 0.f) {
                // Brings the pixel to the -1..1 range of the view's inverse transform, with y
                // pointing up. On a 1600 wide full viewport, pixel 400 gives 2 * 400 / 1600 - 1 =
                // -0.5.
                float nx = 2.f * (static_cast<float>(pixel.x) - lw * vp.left) / (lw * vp.width) - 1.f;
                float ny = 1.f - 2.f * (static_cast<float>(pixel.y) - lh * vp.top) / (lh * vp.height);
                return view.getInverseTransform().transformPoint(nx, ny);
            }
        }
    }
    return target.mapPixelToCoords(pixel, view);
}

// Rasterises the glyphs at their size on the device and scales the text back, so its laid-out size
// stays about the same. The text itself is changed: apply it once per text, as a second call would
// enlarge the character size again.
void snapTextToDevicePixels(sf::Text& text, const sf::RenderTarget& target) {
    if (!gTextCrisp) return;
    if (&target != gMainTarget && &target != gOffscreenTarget) return;
    const sf::View& view = target.getView();
    const sf::Vector2f vs = view.getSize();
    // The rounding below treats x and y separately, which does not hold in a rotated view.
    if (vs.x <= 0.f || vs.y <= 0.f || view.getRotation() != 0.f) return;
    const sf::Vector2u real = target.getSize();
    const sf::FloatRect vp = view.getViewport();
    // Device pixels per view unit on each axis.
    const float sx = static_cast<float>(real.x) * vp.width / vs.x;
    const float sy = static_cast<float>(real.y) * vp.height / vs.y;
    const float s = std::min(sx, sy);
    // Within one percent of real size the text is left alone.
    if (std::fabs(s - 1.f) < 0.01f || s <= 0.f) return;
    const unsigned c = text.getCharacterSize();
    if (c == 0) return;
    long rounded = std::lround(static_cast<float>(c) * s);
    // At least 1, since a tiny text could round to 0 and the next line divides by it. Size 20 at s
    // = 1.5 becomes 30 with f = 0.667.
    unsigned c2 = static_cast<unsigned>(std::max(1L, rounded));
    const float f = static_cast<float>(c) / static_cast<float>(c2);
    text.setCharacterSize(c2);
    // Origin and outline are in the text's local units, which grew with the character size, so
    // they are divided by f while the scale is multiplied by it.
    text.setOrigin(text.getOrigin() / f);
    text.setScale(text.getScale() * f);
    text.setOutlineThickness(text.getOutlineThickness() / f);
    // Positions are rounded relative to the view's top left corner, so a scrolled view is handled
    // too.
    const sf::Vector2f center = view.getCenter();
    const float left = center.x - vs.x / 2.f;
    const float top = center.y - vs.y / 2.f;
    sf::Vector2f pos = text.getPosition();
    // With left = 0 and sx = 1.5, position 101 falls on device pixel 151.5, is rounded to 152 and
    // becomes 101.33.
    pos.x = std::round((pos.x - left) * sx) / sx + left;
    pos.y = std::round((pos.y - top) * sy) / sy + top;
    text.setPosition(pos);
}

// If the work area is unknown, the requested size is used as it is and the window is not moved.
void applyWindowClientSize(sf::RenderWindow& window, unsigned w, unsigned h) {
    unsigned fw = w, fh = h;
    KivaWorkAreaAndFrame wa = getWorkAreaAndFrame(window);
    if (wa.valid) {
        sf::Vector2u fit = fitClientSizeToWorkArea(w, h, wa.workWidth, wa.workHeight, wa.frameLeft, wa.frameTop,
                                                   wa.frameRight, wa.frameBottom);
        fw = fit.x;
        fh = fit.y;
    }
    if (window.getSize() != sf::Vector2u(fw, fh)) resizeClientArea(window, static_cast<int>(fw), static_cast<int>(fh));

    // Read again after the resize, so that the placement works with current values.
    wa = getWorkAreaAndFrame(window);
    if (wa.valid) {
        const sf::Vector2i pos = window.getPosition();
        const int outerW = wa.frameLeft + wa.frameRight + static_cast<int>(window.getSize().x);
        const int outerH = wa.frameTop + wa.frameBottom + static_cast<int>(fh);
        int x = wa.workX, y = wa.workY;
        // A window that leaves no spare room goes to the work area's edge. The test also keeps the
        // clamp's upper bound above its lower one: a work area from 0 to 1920 and an outer width
        // of 1616 limit x to 0..304.
        if (outerW < wa.workWidth) x = std::clamp(pos.x, wa.workX, wa.workX + wa.workWidth - outerW);
        if (outerH < wa.workHeight) y = std::clamp(pos.y, wa.workY, wa.workY + wa.workHeight - outerH);
        if (x != pos.x || y != pos.y) window.setPosition({x, y});
    }

    unsigned cw, ch;
    // The logical size follows the client area really obtained, which may differ from the one
    // asked for.
    KivaClientSize cs = getClientSize(window);
    if (cs.valid) {
        cw = static_cast<unsigned>(cs.width);
        ch = static_cast<unsigned>(cs.height);
    } else {
        cw = window.getSize().x;
        ch = window.getSize().y;
    }
    auto [lw, lh] = computeLogicalScreenSize(cw, ch, w, h);
    // The size must be set before the view is reset, because the reset reads it back for the main
    // window.
    setLogicalSize(lw, lh);
    resetViewToLogicalSize(window);
}

sf::Vector2u fitClientSizeToWorkArea(unsigned w, unsigned h, int workWidth, int workHeight, int frameLeft, int frameTop,
                                     int frameRight, int frameBottom) {
    const int mw = workWidth - frameLeft - frameRight;
    const int mh = workHeight - frameTop - frameBottom;
    // A frame that leaves no room gives no usable ratio, so the request is returned unchanged.
    if (mw <= 0 || mh <= 0) return {w, h};
    // The 1 in the list means the size is never enlarged. A request of 1600x900 with room for
    // 1200x800 gives k = min(1, 0.75, 0.889) = 0.75 and so 1200x675.
    float k = std::min({1.f, static_cast<float>(mw) / static_cast<float>(std::max(w, 1u)),
                        static_cast<float>(mh) / static_cast<float>(std::max(h, 1u))});
    if (k >= 1.f) return {w, h};
    return {static_cast<unsigned>(std::max(1.f, std::floor(static_cast<float>(w) * k))),
            static_cast<unsigned>(std::max(1.f, std::floor(static_cast<float>(h) * k)))};
}

// Replaces the whole view, so any scroll, zoom or viewport set before is lost.
void resetViewToLogicalSize(sf::RenderWindow& window) {
    sf::Vector2u l = logicalTargetSize(window);
    window.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(l.x), static_cast<float>(l.y))));
}

// Read w and h only when valid is true; with a frame larger than the work area they can be zero or
// negative.
KivaMaxClientSize maxClientSizeOnMonitor(const sf::Window& window) {
    KivaMaxClientSize r;
    KivaWorkAreaAndFrame wa = getWorkAreaAndFrame(window);
    if (!wa.valid) return r;
    r.w = wa.workWidth - wa.frameLeft - wa.frameRight;
    r.h = wa.workHeight - wa.frameTop - wa.frameBottom;
    r.valid = r.w > 0 && r.h > 0;
    return r;
}

sf::Vector2i getDesktopSize() {
    sf::VideoMode d = sf::VideoMode::getDesktopMode();
    // Used when the desktop mode reports an empty size, so callers get positive numbers.
    if (d.width == 0 || d.height == 0) return {1920, 1080};
    return {static_cast<int>(d.width), static_cast<int>(d.height)};
}

// The smooth flag is merely stored here for others to ask, while the crisp flag switches
// snapTextToDevicePixels on and off.
bool getClientScaleSmooth() { return gScaleSmooth; }
void setClientScaleSmooth(bool on) { gScaleSmooth = on; }
bool getClientScaleTextCrisp() { return gTextCrisp; }
void setClientScaleTextCrisp(bool on) { gTextCrisp = on; }
