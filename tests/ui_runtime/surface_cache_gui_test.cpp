#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <stdexcept>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include "runtime_fixture.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/open_windows.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"

using namespace tavri::test;

namespace {

sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(320, 200), "surface cache test", sf::Style::None);
    return window;
}

sf::Color windowPixel(sf::RenderWindow& window, unsigned x, unsigned y) {
    sf::Texture t;
    t.create(window.getSize().x, window.getSize().y);
    t.update(window);
    return t.copyToImage().getPixel(x, y);
}

sf::Image grab(sf::RenderWindow& window) {
    sf::Texture t;
    t.create(window.getSize().x, window.getSize().y);
    t.update(window);
    return t.copyToImage();
}

int differingPixels(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize()) return -1;
    int differing = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y)) ++differing;
    return differing;
}

// The open windows drawn over a ground striped with every shade.
sf::Image framedOverStripes(KivaUiGameDrawContext& ctx, bool cached) {
    ctx.surfaceCacheEnabled = cached;
    sf::RenderWindow& w = sharedWindow();
    w.clear();
    sf::VertexArray ground(sf::Quads);
    for (int x = 0; x < 320; ++x) {
        const auto fx = static_cast<float>(x);
        const sf::Color c(static_cast<sf::Uint8>(x % 256), static_cast<sf::Uint8>(255 - x % 256),
                          static_cast<sf::Uint8>((x * 7) % 256));
        for (const sf::Vector2f v : {sf::Vector2f(fx, 0.f), {fx + 1.f, 0.f}, {fx + 1.f, 200.f}, {fx, 200.f}})
            ground.append(sf::Vertex(v, c));
    }
    w.draw(ground);
    drawOpenSurfaces(ctx, 0);
    return grab(w);
}

// A context that draws the runtime's windows on the shared window.
KivaUiGameDrawContext drawContextOn(KivaUiRuntime& rt) {
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    ctx.runtime = &rt;
    return ctx;
}

// A frame through the images, after one that brings them up to date, and
// the same frame drawn directly.
std::pair<sf::Image, sf::Image> framedBothWays(KivaUiRuntime& rt) {
    KivaUiGameDrawContext ctx = drawContextOn(rt);
    framedOverStripes(ctx, true);
    sf::Image cached = framedOverStripes(ctx, true);
    return {cached, framedOverStripes(ctx, false)};
}

// The largest difference of one colour channel between two frames.
int largestChannelStep(const sf::Image& a, const sf::Image& b) {
    int largest = 0;
    for (unsigned y = 0; y < std::min(a.getSize().y, b.getSize().y); ++y)
        for (unsigned x = 0; x < std::min(a.getSize().x, b.getSize().x); ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

// A frame of the open windows over a plain ground, through the images (as
// the game's frame starts: a waiting read-back first) or drawn straight.
sf::Image framedOverGround(KivaUiGameDrawContext& ctx, bool cached) {
    ctx.surfaceCacheEnabled = cached;
    if (cached) readBackWaitingSurfaceImage(*ctx.runtime);
    sharedWindow().clear(sf::Color(40, 80, 120));
    drawOpenSurfaces(ctx, 0);
    return grab(sharedWindow());
}

KivaUiSurfaceCacheEntry& imageOf(KivaUiRuntime& rt, const std::string& name) {
    for (auto& [key, e] : rt.surfaceCache)
        if (key.rfind(name + ":", 0) == 0) return *e;
    throw std::runtime_error("no image for " + name);
}

// Draws frames until every image has been read back (one a frame, once it
// was shown unchanged); false when one never is.
template <typename Frame>
bool settleImages(KivaUiRuntime& rt, Frame frame) {
    for (int i = 0; i < 100; ++i) {
        if (std::none_of(rt.surfaceCache.begin(), rt.surfaceCache.end(),
                         [](const auto& entry) { return entry.second->analysisPending; }))
            return true;
        frame();
    }
    return false;
}

// Two windows: "a" with a hover button, "b" with a toggle bound to a flag.
struct CacheFixture : Fixture {
    bool flag = false;
    KivaUiGameDrawContext ctx;
    CacheFixture() {
        KivaUiProfile p;
        auto a = window("a", 100, 60);
        a.bg_color = KivaUiColor{10, 20, 30, true, 255};
        auto button = zone("btn", 10, 10, 40, 20, KivaUiZoneKind::button);
        button.hover_bg = KivaUiColor{0, 200, 0, true, 255};
        a.zones.push_back(button);
        auto b = window("b", 100, 60);
        auto toggle = zone("tog", 10, 10, 40, 20, KivaUiZoneKind::button_on_off);
        toggle.entity_id = "Flag.Test";
        toggle.on.style.bg_color = KivaUiColor{250, 0, 0, true, 255};
        toggle.off.style.bg_color = KivaUiColor{0, 0, 250, true, 255};
        b.zones.push_back(toggle);
        auto chat = window("chat", 60, 40);
        chat.zones.push_back(zone("all", 0, 0, 60, 40, KivaUiZoneKind::chat_all));
        p.windows = {a, b, chat};
        load(p);
        EXPECT_TRUE(open("a"));
        EXPECT_TRUE(open("b"));
        put("a", 0, 0, 100, 60);
        put("b", 150, 0, 100, 60);
        ctx.window = &sharedWindow();
        ctx.runtime = rt.get();
        ctx.flagProvider = [this](std::string_view key) { return key == "Flag.Test" && flag; };
    }
    std::uint64_t renders(const std::string& name) {
        for (auto& [key, entry] : rt->surfaceCache)
            if (key.rfind(name + ":", 0) == 0) return entry->renderCount;
        return 0;
    }
    void frame() {
        sharedWindow().clear(sf::Color::Black);
        drawOpenSurfaces(ctx, 0);
    }
    void pointerAt(float x, float y) {
        ctx.pointerKnown = true;
        ctx.pointerX = x;
        ctx.pointerY = y;
    }
};

}  // namespace

TEST(SurfaceCacheGui, StillFramesAndSmallPointerMovesRenderNothing) {
    CacheFixture f;
    f.pointerAt(20.f, 15.f);
    f.frame();
    ASSERT_EQ(f.renders("a"), 1u);
    ASSERT_EQ(f.renders("b"), 1u);
    for (int i = 0; i < 5; ++i) f.frame();
    EXPECT_EQ(f.renders("a"), 1u);
    EXPECT_EQ(f.renders("b"), 1u);

    // Pointer moves of 0.4 px inside a zone are not a change; 0.6 px are.
    f.pointerAt(20.4f, 15.f);
    f.frame();
    EXPECT_EQ(f.renders("a"), 1u);
    f.pointerAt(21.0f, 15.f);
    f.frame();
    EXPECT_EQ(f.renders("a"), 2u);
    EXPECT_EQ(f.renders("b"), 1u);
}

TEST(SurfaceCacheGui, ABoundValueChangeRendersOnlyItsWindow) {
    CacheFixture f;
    f.frame();
    f.frame();
    const auto a = f.renders("a"), b = f.renders("b");
    f.flag = true;
    f.frame();
    EXPECT_EQ(f.renders("a"), a);
    EXPECT_EQ(f.renders("b"), b + 1);
    // The image shows the new state: the toggle's ON background.
    const sf::Color on = windowPixel(sharedWindow(), 150 + 30, 20);
    EXPECT_GT(on.r, 150);
    EXPECT_LT(on.b, 50);
    // Marks from the event side re-render exactly the marked window.
    markSurfaceDirtyByKey(*f.rt, "a:w0");
    f.frame();
    EXPECT_EQ(f.renders("a"), a + 1);
    EXPECT_EQ(f.renders("b"), b + 1);
    invalidateSurfaceCache(*f.rt);
    f.frame();
    EXPECT_EQ(f.renders("a"), a + 2);
    EXPECT_EQ(f.renders("b"), b + 2);
}

TEST(SurfaceCacheGui, ChatWindowsAndTheEditorPreviewAreNeverCached) {
    CacheFixture f;
    ASSERT_TRUE(f.open("chat"));
    f.put("chat", 0, 100, 60, 40);
    f.frame();
    for (auto& [key, entry] : f.rt->surfaceCache) EXPECT_NE(key.rfind("chat:", 0), 0u) << key;
    f.ctx.surfaceCacheEnabled = false;
    invalidateSurfaceCache(*f.rt);
    f.frame();
    EXPECT_EQ(f.renders("a"), 1u);  // drawn directly, the image untouched
}

TEST(SurfaceCacheGui, ClosingFreesTheImageAndTinyWindowsGetOnePixel) {
    CacheFixture f;
    f.frame();
    EXPECT_EQ(f.rt->surfaceCache.size(), 2u);
    setWindowVisible(*f.rt, "b", false, false);
    f.frame();
    EXPECT_EQ(f.rt->surfaceCache.size(), 1u);
    EXPECT_EQ(f.renders("b"), 0u);
    setWindowVisible(*f.rt, "b", true, false);
    f.put("b", 150, 0, 0.4f, 60);
    f.frame();
    for (auto& [key, entry] : f.rt->surfaceCache)
        if (key.rfind("b:", 0) == 0) {
            EXPECT_EQ(entry->logicalWidth, 1);
            EXPECT_EQ(entry->renderCount, 1u);
        }
}

TEST(SurfaceCacheGui, CachedImageMatchesDirectDrawing) {
    CacheFixture f;
    f.frame();
    const sf::Color cachedFill = windowPixel(sharedWindow(), 60, 45);
    const sf::Color cachedToggle = windowPixel(sharedWindow(), 180, 20);
    f.ctx.surfaceCacheEnabled = false;
    f.frame();
    EXPECT_EQ(windowPixel(sharedWindow(), 60, 45), cachedFill);
    EXPECT_EQ(windowPixel(sharedWindow(), 180, 20), cachedToggle);
    // The window fill: (10, 20, 30) at alpha 235 over black.
    EXPECT_EQ(cachedFill, sf::Color(9, 18, 28));
}

// A window under a moving pointer changes every frame: after the first change
// it is drawn straight to the screen, hover shown, and its image catches up on
// the first still frame.
TEST(SurfaceCacheGui, AWindowChangingEveryFrameIsDrawnDirectlyUntilItSettles) {
    CacheFixture f;
    f.pointerAt(80.f, 45.f);  // inside "a", off its button
    f.frame();
    f.frame();
    const auto a0 = f.renders("a");
    const sf::Color plain = windowPixel(sharedWindow(), 30, 20);
    KivaUiSurfaceCacheEntry* a = nullptr;
    for (auto& [key, entry] : f.rt->surfaceCache)
        if (key.rfind("a:", 0) == 0) a = entry.get();
    ASSERT_NE(a, nullptr);

    // Over the button, moving: the first three changes go through the image,
    // the later ones skip it; each frame shows the hover colour.
    for (int i = 0; i < 6; ++i) {
        f.pointerAt(20.f + 2.f * static_cast<float>(i), 15.f);
        f.frame();
        EXPECT_EQ(f.renders("a"), a0 + static_cast<std::uint64_t>(std::min(i + 1, 3))) << i;
        EXPECT_EQ(a->directCount, static_cast<std::uint64_t>(std::max(i - 2, 0))) << i;
        const sf::Color hover = windowPixel(sharedWindow(), 30, 20);
        EXPECT_GT(hover.g, 150) << i;
        EXPECT_NE(hover, plain) << i;
    }
    EXPECT_EQ(f.renders("b"), 1u);  // the window beside it keeps its image

    // Still: one render brings the image up to date, then it is only blitted.
    f.frame();
    EXPECT_EQ(f.renders("a"), a0 + 4);
    const sf::Color settled = windowPixel(sharedWindow(), 30, 20);
    EXPECT_GT(settled.g, 150);
    f.frame();
    f.frame();
    EXPECT_EQ(f.renders("a"), a0 + 4);
    EXPECT_EQ(a->directCount, 3u);
    EXPECT_EQ(windowPixel(sharedWindow(), 30, 20), settled);

    // Leaving the button: drawn again without the hover colour.
    f.pointerAt(80.f, 45.f);
    f.frame();
    EXPECT_EQ(windowPixel(sharedWindow(), 30, 20), plain);
}

// Opaque and translucent windows overlapping over a coloured ground: the
// frame from the images, with the parts under opaque pixels above left out,
// matches the frame drawn without images pixel for pixel.
TEST(SurfaceCacheGui, OverlappingImagesMatchDirectDrawingEveryPixel) {
    Fixture f;
    KivaUiProfile p;
    auto low = window("low", 150, 110);
    low.transparent = true;
    low.opacity = 255;
    low.bg_color = KivaUiColor{200, 40, 40, true, 255};
    low.zones.push_back(zone("btn", 10, 10, 60, 30));  // a translucent zone on an opaque fill
    auto glass = window("glass", 150, 110);
    glass.bg_color = KivaUiColor{40, 200, 40, true, 255};                  // translucent fill
    auto bar = zone("bar", 100, 5, 40, 30, KivaUiZoneKind::progress_bar);  // over the ground only
    bar.bg_color = KivaUiColor{60, 70, 90, true, 255};
    glass.zones.push_back(bar);
    auto top = window("top", 120, 90);
    top.transparent = true;
    top.opacity = 255;
    top.bg_color = KivaUiColor{30, 40, 200, true, 255};
    for (int i = 0; i < 6; ++i)
        top.zones.push_back(zone("b" + std::to_string(i), 5.f + 38.f * static_cast<float>(i % 3),
                                 5.f + 40.f * static_cast<float>(i / 3), 34, 34));
    p.windows = {low, glass, top};
    f.load(p);
    for (const char* name : {"low", "glass", "top"}) ASSERT_TRUE(f.open(name));
    f.put("low", 10, 10, 150, 110);
    f.put("glass", 90, 50, 150, 110);
    f.put("top", 140, 90, 120, 90);
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    ctx.runtime = f.rt.get();
    const auto frame = [&] {
        readBackWaitingSurfaceImage(*f.rt);  // as the game's frame starts
        sharedWindow().clear(sf::Color(40, 80, 120));
        drawOpenSurfaces(ctx, 0);
        return grab(sharedWindow());
    };
    const auto entry = [&](const std::string& name) -> KivaUiSurfaceCacheEntry& { return imageOf(*f.rt, name); };
    frame();
    ASSERT_TRUE(settleImages(*f.rt, frame));
    const std::uint64_t lowBefore = entry("low").blittedPixels;
    const std::uint64_t topBefore = entry("top").blittedPixels;
    const sf::Image cached = frame();
    for (const char* name : {"low", "glass", "top"}) EXPECT_EQ(entry(name).renderCount, 1u) << name;
    EXPECT_FALSE(entry("top").opaque.empty());
    // The opaque window on top hides part of the lower window's image.
    EXPECT_LT(entry("low").blittedPixels - lowBefore, 150u * 110u);
    EXPECT_EQ(entry("top").blittedPixels - topBefore, 120u * 90u);

    ctx.surfaceCacheEnabled = false;
    const sf::Image direct = frame();
    EXPECT_EQ(differingPixels(cached, direct), 0);
    // The colours do overlap: the translucent window shows the one under it.
    EXPECT_NE(direct.getPixel(100, 60), direct.getPixel(200, 60));

    // A change of the interface draws every image again; that frame blits
    // them whole and reads none back, and so does the next one; then each
    // image is read back at the start of a frame of its own. Every frame
    // matches.
    ctx.surfaceCacheEnabled = true;
    markUiChanged(*f.rt, 0);
    const sf::Image redrawn = frame();
    for (const char* name : {"low", "glass", "top"}) {
        EXPECT_EQ(entry(name).renderCount, 2u) << name;
        EXPECT_TRUE(entry(name).opaque.empty()) << name;
    }
    EXPECT_EQ(differingPixels(redrawn, direct), 0);
    int readBackFrames = 0;
    while (entry("top").opaque.empty() && readBackFrames < 100) {
        EXPECT_EQ(differingPixels(frame(), direct), 0) << "frame " << readBackFrames;
        ++readBackFrames;
    }
    EXPECT_GE(readBackFrames, 2);
    ASSERT_TRUE(settleImages(*f.rt, frame));
    EXPECT_FALSE(entry("top").opaque.empty());
    EXPECT_EQ(differingPixels(frame(), direct), 0);
    for (const char* name : {"low", "glass", "top"}) EXPECT_EQ(entry(name).renderCount, 2u) << name;

    // An image due for its read-back when another window is marked for
    // drawing again: that frame asks for no copy; the next quiet one does,
    // and the copy is taken two frames later.
    const auto keyOf = [&](const std::string& name) {
        for (const auto& [key, e] : f.rt->surfaceCache)
            if (key.rfind(name + ":", 0) == 0) return key;
        return std::string();
    };
    markSurfaceDirtyByKey(*f.rt, keyOf("glass"));
    frame();
    while (entry("glass").quietDraws < 30) frame();
    const std::uint64_t readBacks = entry("glass").readBackCount;
    markSurfaceDirtyByKey(*f.rt, keyOf("low"));
    EXPECT_EQ(differingPixels(frame(), direct), 0);
    EXPECT_FALSE(entry("glass").read.underWay());
    EXPECT_TRUE(entry("glass").analysisPending);
    frame();
    EXPECT_TRUE(entry("glass").read.underWay() || !entry("glass").analysisPending);
    ASSERT_TRUE(settleImages(*f.rt, frame));
    EXPECT_EQ(entry("glass").readBackCount, readBacks + 1);
    EXPECT_EQ(differingPixels(frame(), direct), 0);
}

// A translucent zone on a translucent window fill: the image holds the two
// blended into one premultiplied colour, so the screen is blended once
// where direct drawing blends twice, each time rounding. Over every shade of
// a striped ground the two stay within one step of each other.
TEST(SurfaceCacheGui, TranslucentZonesOnATranslucentFillStayWithinOneStepOfDirectDrawing) {
    Fixture f;
    KivaUiProfile p;
    auto glass = window("glass", 280, 120);
    glass.bg_color = KivaUiColor{40, 200, 40, true, 255};
    auto inner = zone("inner", 10, 10, 260, 100);
    inner.bg_color = KivaUiColor{200, 60, 150, true, 255};
    glass.zones.push_back(inner);
    p.windows = {glass};
    f.load(p);
    ASSERT_TRUE(f.open("glass"));
    f.put("glass", 20, 40, 280, 120);
    const auto [cached, direct] = framedBothWays(*f.rt);
    EXPECT_EQ(imageOf(*f.rt, "glass").renderCount, 1u);
    EXPECT_LE(largestChannelStep(cached, direct), 1);
    // The zone shows over the fill, and the ground through both.
    EXPECT_NE(direct.getPixel(60, 80), direct.getPixel(25, 45));
    EXPECT_NE(direct.getPixel(60, 80), direct.getPixel(200, 80));
}

// Translucent windows overlapping one another: their plain parts are merged
// and each screen pixel blended once with the stack's composite. Drawn
// directly, each layer is blended and rounded in turn; the two stay within
// a step per layer of each other over every shade of ground, and a window
// drawn straight between them keeps its place in the stack.
TEST(SurfaceCacheGui, OverlappingTranslucentWindowsStayWithinAStepPerLayerOfDirectDrawing) {
    Fixture f;
    KivaUiProfile p;
    const sf::Color fills[] = {{40, 200, 40}, {200, 60, 150}, {30, 90, 220}};
    for (int i = 0; i < 3; ++i) {
        auto w = window("w" + std::to_string(i), 150, 110);
        w.bg_color = KivaUiColor{fills[i].r, fills[i].g, fills[i].b, true, 255};
        w.show_borders = true;
        auto z = zone("z", 10, 10, 100, 60);
        z.bg_color = KivaUiColor{fills[(i + 1) % 3].r, fills[(i + 1) % 3].g, fills[(i + 1) % 3].b, true, 255};
        w.zones.push_back(z);
        p.windows.push_back(w);
    }
    auto chat = window("chat", 80, 60);  // never an image: drawn straight
    chat.bg_color = KivaUiColor{250, 250, 250, true, 255};
    chat.zones.push_back(zone("all", 0, 0, 80, 60, KivaUiZoneKind::chat_all));
    p.windows.push_back(chat);
    f.load(p);
    for (const char* name : {"w0", "w1", "chat", "w2"}) ASSERT_TRUE(f.open(name));
    f.put("w0", 10, 20, 150, 110);
    f.put("w1", 70, 50, 150, 110);
    f.put("chat", 120, 60, 80, 60);
    f.put("w2", 130, 80, 150, 110);
    const auto [cached, direct] = framedBothWays(*f.rt);
    for (const char* name : {"w0", "w1", "w2"}) EXPECT_EQ(imageOf(*f.rt, name).renderCount, 1u) << name;
    EXPECT_LE(largestChannelStep(cached, direct), 2);
    // The window drawn straight covers what lies under it and lies under w2.
    EXPECT_EQ(direct.getPixel(125, 65), cached.getPixel(125, 65));
    EXPECT_NE(cached.getPixel(125, 65), cached.getPixel(135, 85));
}

// Images blitted partly as plain colours (a window without a fill is mostly
// clear, its zones one colour each, a translucent window over it), before
// and after the upper window moves: every frame matches the frame drawn
// without images pixel for pixel, and the clear parts are not drawn at all.
TEST(SurfaceCacheGui, PlainColourPartsMatchDirectDrawingWhereverTheWindowsStand) {
    Fixture f;
    KivaUiProfile p;
    auto open = window("open", 160, 120);  // no fill: clear but for its zones
    auto solid = zone("solid", 10, 10, 50, 40);
    solid.bg_color = KivaUiColor{200, 40, 40, true, 255};
    open.zones.push_back(solid);
    auto bar = zone("bar", 70, 10, 80, 30, KivaUiZoneKind::progress_bar);
    bar.bg_color = KivaUiColor{60, 70, 90, true, 255};
    open.zones.push_back(bar);
    auto glass = window("glass", 120, 90);
    glass.bg_color = KivaUiColor{40, 200, 40, true, 255};  // translucent fill
    glass.zones.push_back(zone("btn", 20, 20, 40, 30));
    p.windows = {open, glass};
    f.load(p);
    for (const char* name : {"open", "glass"}) ASSERT_TRUE(f.open(name));
    f.put("open", 10, 10, 160, 120);
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    ctx.runtime = f.rt.get();
    ctx.hp = 300;
    ctx.hpMax = 1000;
    const auto frame = [&](bool cached) { return framedOverGround(ctx, cached); };
    const sf::Vector2f places[] = {{100, 60}, {107, 65}, {30, 40}};
    for (const sf::Vector2f at : places) {
        f.put("glass", at.x, at.y, 120, 90);
        frame(true);  // brings the images up to date
        ASSERT_TRUE(settleImages(*f.rt, [&] { frame(true); }));
        const std::uint64_t flatBefore = imageOf(*f.rt, "open").flatPixels + imageOf(*f.rt, "glass").flatPixels;
        const std::uint64_t openBefore = imageOf(*f.rt, "open").blittedPixels;
        const sf::Image cached = frame(true);
        EXPECT_GT(imageOf(*f.rt, "open").flatPixels + imageOf(*f.rt, "glass").flatPixels, flatBefore);
        EXPECT_LT(imageOf(*f.rt, "open").blittedPixels - openBefore, 160u * 120u / 2u);
        const sf::Image direct = frame(false);
        EXPECT_EQ(differingPixels(cached, direct), 0) << at.x << "," << at.y;
    }
    EXPECT_EQ(imageOf(*f.rt, "glass").renderCount, 1u);  // moved, not drawn again
}

// Windows whose zones lie over their outline (a title bar along the top, a
// button in a corner), compared through their images and drawn straight
// over the whole frame: each window focused in turn, the upper one moved off
// and over the lower one, at one pixel per unit and scaled twice, where the
// images are blitted as sprites.
TEST(SurfaceCacheGui, ZonesOverTheOutlineMatchDirectDrawingFocusedMovedAndScaled) {
    Fixture f;
    KivaUiProfile p;
    const auto framed = [](const std::string& name, float w, float h, KivaUiColor fill) {
        auto win = window(name, w, h);
        win.transparent = true;  // opaque zones on an opaque fill: every pixel exact
        win.opacity = 255;
        win.bg_color = fill;
        auto title = zone("title_bar", 0, 0, w, 12, KivaUiZoneKind::title);
        title.bg_color = KivaUiColor{50, 58, 72, true, 255};
        win.zones.push_back(title);
        auto corner = zone("corner", w - 20, h - 15, 20, 15);
        corner.bg_color = KivaUiColor{200, 150, 30, true, 255};
        corner.show_borders = false;  // its border would lie outside the window
        win.zones.push_back(corner);
        return win;
    };
    p.windows = {framed("low", 70, 50, KivaUiColor{30, 40, 160, true, 255}),
                 framed("top", 60, 40, KivaUiColor{20, 120, 60, true, 255})};
    f.load(p);
    for (const char* name : {"low", "top"}) ASSERT_TRUE(f.open(name));
    f.put("low", 10, 10, 70, 50);
    KivaUiGameDrawContext ctx = drawContextOn(*f.rt);
    const auto press = [&](float x, float y) {
        f.send(Fixture::buttonEvent(KivaInputKind::MouseButtonPressed, x, y, sf::Mouse::Left));
        f.send(Fixture::buttonEvent(KivaInputKind::MouseButtonReleased, x, y, sf::Mouse::Left));
    };
    struct Case {
        float scale;
        sf::Vector2f topAt;
        const char* focused;
    };
    const Case cases[] = {{1, {100, 30}, "low"}, {1, {100, 30}, "top"}, {1, {50, 30}, "low"}, {1, {50, 30}, "top"},
                          {2, {90, 40}, "low"},  {2, {90, 40}, "top"},  {2, {40, 30}, "low"}, {2, {40, 30}, "top"}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.focused) + " focused, top at " + std::to_string(int(c.topAt.x)) + "," +
                                 std::to_string(int(c.topAt.y)) + ", scaled " + std::to_string(int(c.scale));
        f.put("top", c.topAt.x, c.topAt.y, 60, 40);
        const sf::FloatRect focusedRect = f.win(c.focused).rect;
        press(focusedRect.left + 5.f, focusedRect.top + focusedRect.height - 5.f);  // on its fill, below the others
        ASSERT_EQ(f.rt->focusedWindow, f.index(c.focused)) << name;
        sharedWindow().setView(sf::View(sf::FloatRect(0.f, 0.f, 320.f / c.scale, 200.f / c.scale)));
        framedOverGround(ctx, true);
        ASSERT_TRUE(settleImages(*f.rt, [&] { framedOverGround(ctx, true); })) << name;
        const sf::Image cached = framedOverGround(ctx, true);
        const sf::Image direct = framedOverGround(ctx, false);
        EXPECT_EQ(differingPixels(cached, direct), 0) << name;
        // The title bar covers the top of the focused window's outline; its
        // side shows the outline below the bar.
        const auto at = [&](float x, float y) {
            return direct.getPixel(static_cast<unsigned>(x * c.scale), static_cast<unsigned>(y * c.scale));
        };
        EXPECT_EQ(at(focusedRect.left + 5.f, focusedRect.top), sf::Color(50, 58, 72)) << name;
        EXPECT_EQ(at(focusedRect.left, focusedRect.top + 20.f), sf::Color(140, 170, 220)) << name;
    }
    sharedWindow().setView(sharedWindow().getDefaultView());
}
