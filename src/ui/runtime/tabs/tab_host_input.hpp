#pragma once
// Tab host pointer input: the active page of a host and what of the host lies
// under a point.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/model/profile.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "widgets/fonts.hpp"

struct KivaUiRuntime;
struct KivaUiOpenSurface;

struct KivaUiTabPageContext {
    bool valid = false;
    std::string key;
    KivaUiTabStripLayout layout;
    const KivaUiTabPage* page = nullptr;
    sf::FloatRect pageRect{};
    const KivaUiWindowDefinition* linkedWindow = nullptr;
    KivaUiWindowDefinition pageWindow;
};

// What of a tab host lies under a point: a tab, the strip's scroll arrows or
// a zone of the shown page.
enum class KivaUiTabHostPart { none, tab, scrollBack, scrollForward, pageZone };

struct KivaUiTabHostHit {
    KivaUiTabHostPart kind = KivaUiTabHostPart::none;
    std::int32_t page = -1;
    std::int32_t zone = -1;
    sf::FloatRect pageRect{};
};

bool resolveTabPage(const KivaUiRuntime& rt, const KivaUiWindowDefinition& hostWindow, const sf::FloatRect& windowRect,
                    const KivaUiZoneDefinition& zone, const std::vector<KivaUiWindowDefinition>& windows,
                    const KivaUiFontSet* fonts, KivaUiTabPageContext& out);
// What of the host lies under (px, py): geometry only, zone visibility plays
// no part. Measure, scroll, language and windows are as for layoutTabStrip;
// the window key names the host's entry in the tab state store.
KivaUiTabHostHit tabHostHitTest(const KivaUiRuntime& rt, const KivaUiZoneDefinition& zone,
                                const sf::FloatRect& zoneRect, float px, float py, const KivaUiTabMeasureFn& measure,
                                float scroll, int language, const std::vector<KivaUiWindowDefinition>* windows,
                                const std::string& windowKey);
// A press on a tab or a strip arrow.
void applyTabHostPress(KivaUiRuntime& rt, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                       const sf::FloatRect& zoneRect, const KivaUiTabHostHit& hit);
// A wheel turn over the host: true when the pointer was on its strip.
bool tabHostStripWheel(KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                       const sf::FloatRect& zoneRect, float px, float py, float delta);
