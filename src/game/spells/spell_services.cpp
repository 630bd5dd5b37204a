#include "game/spells/spell_services.hpp"

#include "base/settings.hpp"

#include <algorithm>
#include <cmath>

// Minimal until spells are built: a missing catalog leaves the list empty.
void loadSpellsCatalog(const std::filesystem::path&, KivaSpellList& list) { list.catalog.clear(); }

// Minimal until spell panels are built.
void setupFirstSpellPanel(KivaSpellPanelSet&, float, float) {}

std::int32_t buffGridCount(float extent, std::int32_t iconPx, std::int32_t gapPx, std::int32_t padding) {
    const float i = static_cast<float>(std::max(iconPx, 8));
    const float g = static_cast<float>(std::max(gapPx, 0));
    const float a = extent - 2.f * static_cast<float>(std::max(padding, 0));
    if (!(i + 0.5f < a)) return 1;  // also a NaN extent
    const double n = std::floor((static_cast<double>(a) + g) / std::max(static_cast<double>(i) + g, 1.0));
    return static_cast<std::int32_t>(std::clamp(n, 1.0, 32.0));
}

// The state keeps its defaults; the options come from the settings.
void loadBuffPanelOptions(KivaBuffPanelState&, KivaBuffPanelOptions& o) {
    o.visible = getBuffPanelVisible();
    o.interactive = getBuffPanelInteractive();
    o.showTimer = getBuffPanelShowTimer();
    o.showTimerText = getBuffPanelShowTimerText();
    o.showHints = getBuffPanelShowHints();
    o.rmbMenu = getBuffPanelRmbMenu();
    o.opacity = getBuffPanelOpacity();
    o.iconOpacity = getBuffPanelIconOpacity();
    o.x = getBuffPanelX();
    o.y = getBuffPanelY();
    o.iconPx = getBuffPanelIconPx();
    o.gapPx = getBuffPanelGapPx();
    o.cols =
        getBuffPanelCols() >= 1 ? getBuffPanelCols() : buffGridCount(getBuffPanelW(), o.iconPx, o.gapPx, o.padding);
    o.rows =
        getBuffPanelRows() >= 1 ? getBuffPanelRows() : buffGridCount(getBuffPanelH(), o.iconPx, o.gapPx, o.padding);
}

// Minimal until the buff panel is built.
void tickBuffSeconds(std::vector<KivaBuffEntry>&) {}
