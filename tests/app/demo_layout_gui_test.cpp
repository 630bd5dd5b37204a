// Every window of the demo profile, opened one after another in the running
// client at the demo's size: each zone is drawn through the runtime's own
// zone drawer at the runtime's own rectangle, and every text it draws must
// lie inside the zone and clear of every other text of the window; with
// English picked, none of those texts is Russian.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "widgets/styled_text.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

using namespace tavri::test;

namespace {

struct ZoneText {
    std::string zone;
    std::string text;
    sf::FloatRect bounds;
};

std::string describe(const sf::FloatRect& r) {
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << " " << r.width << "x" << r.height << ")";
    return out.str();
}

// Rectangles that share more than a pixel each way.
bool overlap(const sf::FloatRect& a, const sf::FloatRect& b) {
    const float w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const float h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 1.f && h > 1.f;
}

// A list's last row may be cut by its lower edge as it scrolls; nothing may
// stand past the other edges.
bool inside(const sf::FloatRect& text, const sf::FloatRect& zone, bool scrollsDown) {
    constexpr float slack = 1.f;  // a glyph's antialiased edge
    const bool bottom =
        scrollsDown ? text.top < zone.top + zone.height : text.top + text.height <= zone.top + zone.height + slack;
    return text.left >= zone.left - slack && text.top >= zone.top - slack &&
           text.left + text.width <= zone.left + zone.width + slack && bottom;
}

// A name cut to a stump ("Д...") says nothing; a cut text keeps four letters.
bool cutToAStump(std::string_view text) {
    if (!text.ends_with("...")) return false;
    text.remove_suffix(3);
    std::size_t letters = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
    return letters < 4;
}

// Draws each visible zone of the open window through the runtime's drawer
// and returns the texts, each with the zone that drew it.
std::vector<ZoneText> drawnTextsOf(KivaApplication& app, const KivaUiOpenSurface& surface,
                                   std::vector<std::string>& problems) {
    std::vector<ZoneText> texts;
    KivaUiGameDrawContext ctx = app.uiDrawContext;
    ctx.drawingIntoCache = false;
    // Every bound value answers, so that each value is drawn beside its name
    // as a player sees it once the game fills it.
    ctx.textValueProvider = [own = ctx.textValueProvider](std::string_view key) -> std::optional<std::string> {
        std::optional<std::string> text = own ? own(key) : std::nullopt;
        if (!text || text->empty() || *text == "0") text = "150";
        return text;
    };
    const KivaUiWindowDefinition& w = *surface.window;
    const KivaUiZoneConditionContext conditions = drawConditionContext(ctx, w, surface.item);
    const std::vector<sf::FloatRect> rects = computeWindowZoneRects(app.runtime.contentSizes, surface.rect, w);
    for (std::size_t i = 0; i < w.zones.size() && i < rects.size(); ++i) {
        const KivaUiZoneDefinition& zone = w.zones[i];
        if (zone.archived || !isZoneVisible(zone, conditions)) continue;
        const sf::FloatRect rect = rects[i];
        std::vector<ZoneText> own;
        setDrawnTextObserver([&](std::string_view text, const sf::FloatRect& bounds) {
            if (text.find_first_not_of(' ') == std::string_view::npos) return;
            own.push_back({zone.system_name, std::string(text), bounds});
        });
        drawZone(ctx, w, zone, rect, surface.item, surfaceZoneKey(app.runtime, surface, zone.system_name));
        setDrawnTextObserver({});
        const bool scrollsDown = zoneKindHas(zone.kind, KivaUiZoneKindTrait::setRowHeight);
        for (const ZoneText& t : own) {
            if (cutToAStump(t.text))
                problems.push_back(w.system_name + "/" + zone.system_name + ": \"" + t.text + "\" is cut to a stump");
            if (!inside(t.bounds, rect, scrollsDown))
                problems.push_back(w.system_name + "/" + zone.system_name + ": \"" + t.text + "\" " +
                                   describe(t.bounds) + " leaves the zone " + describe(rect));
        }
        texts.insert(texts.end(), own.begin(), own.end());
    }
    return texts;
}

void checkWindow(KivaApplication& app, const std::string& name, std::vector<std::string>& problems) {
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(app.runtime, surfaces);
    for (const KivaUiOpenSurface& s : surfaces) {
        if (!s.window || s.window->system_name != name) continue;
        const std::vector<ZoneText> texts = drawnTextsOf(app, s, problems);
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b)
                if (overlap(texts[a].bounds, texts[b].bounds))
                    problems.push_back(name + ": \"" + texts[a].text + "\" (" + texts[a].zone + ") " +
                                       describe(texts[a].bounds) + " over \"" + texts[b].text + "\" (" + texts[b].zone +
                                       ") " + describe(texts[b].bounds));
    }
}

bool isOpen(const KivaApplication& app, const std::string& name) {
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(app.runtime, surfaces);
    return std::any_of(surfaces.begin(), surfaces.end(),
                       [&](const KivaUiOpenSurface& s) { return s.window && s.window->system_name == name; });
}

class DemoLayoutApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

// A step that opens the profile's windows one a frame, lets the frame loop
// draw each, hands it to `check`, and closes it again; done after the last.
struct WindowWalk {
    std::function<void(KivaApplication&, const std::string&)> check;
    std::vector<std::string> checked;
    std::size_t next = 0;
    bool opened = false;

    bool operator()(KivaApplication& app) {
        const auto& windows = app.runtime.profile.windows;
        while (next < windows.size()) {
            const KivaUiWindowDefinition& w = windows[next];
            if (w.type == KivaUiWindowType::game_area) {
                ++next;
                continue;
            }
            const int index = findWindowIndex(app.runtime, w.system_name);
            if (!opened) {
                const bool wasOpen = isOpen(app, w.system_name);
                opened = wasOpen || openRuntimeWindow(app.runtime, index, std::nullopt, false, false);
                if (!opened) ++next;
                if (opened) return false;  // drawn by the next frame
                continue;
            }
            check(app, w.system_name);
            checked.push_back(w.system_name);
            if (!w.interface_default) setWindowVisible(app.runtime, w.system_name, false, false);
            opened = false;
            ++next;
            return false;
        }
        return true;
    }
};

TEST_F(DemoLayoutApp, NoWindowDrawsATextOverAnotherOrPastItsZone) {
    std::vector<std::string> problems;
    WindowWalk walk;
    walk.check = [&](KivaApplication& app, const std::string& name) { checkWindow(app, name, problems); };
    bool done = false;
    const int status = runAppScript({enterOfflineWithTenCellView, std::ref(walk),
                                     [](KivaApplication& app) {
                                         screenshot(app, "demo_layout_last.png");
                                         return true;
                                     }},
                                    2000, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    for (const char* name : {"trade_list", "stack_split", "side_panel", "chat"})
        EXPECT_NE(std::find(walk.checked.begin(), walk.checked.end(), name), walk.checked.end()) << name;
    std::ostringstream all;
    for (const std::string& p : problems) all << p << "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " faults:\n" << all.str();
}

// Cyrillic letters are encoded with a lead byte of 0xD0 to 0xD3.
bool hasCyrillic(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3;
    });
}

// Picked on the title screen, English reaches every window: no text any
// window of the demo profile draws is Russian.
TEST_F(DemoLayoutApp, InEnglishNoWindowDrawsARussianText) {
    std::vector<std::string> russian;
    WindowWalk walk;
    walk.check = [&](KivaApplication& app, const std::string& name) {
        std::vector<KivaUiOpenSurface> surfaces;
        collectOpenSurfaces(app.runtime, surfaces);
        std::vector<std::string> ignored;
        for (const KivaUiOpenSurface& s : surfaces)
            if (s.window && s.window->system_name == name)
                for (const ZoneText& t : drawnTextsOf(app, s, ignored))
                    if (hasCyrillic(t.text)) russian.push_back(name + "/" + t.zone + ": \"" + t.text + "\"");
    };
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         pressAt(app, static_cast<int>(kTitleEnglishRect.left + 10.f),
                                                 static_cast<int>(kTitleEnglishRect.top + 10.f));
                                         return getUiLanguage() == 1;
                                     },
                                     enterOfflineWithTenCellView, std::ref(walk)},
                                    2000, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_GT(walk.checked.size(), 20u);
    std::ostringstream all;
    for (const std::string& r : russian) all << r << "\n";
    EXPECT_TRUE(russian.empty()) << russian.size() << " Russian texts:\n" << all.str();
}

}  // namespace
