/*
 * Moves the buff panel between settings, grid counts and pixel sizes, and runs the buff slots'
 * timers. Loading fills the options and derives missing counts from a stored size, while storing
 * writes the counts together with the size they give. The geometry functions share one set of
 * clamped metrics, so extent, size and rectangle agree.
 */
#include "game/spells/spell_services.hpp"

#include "base/settings.hpp"

#include <algorithm>
#include <cmath>

std::int32_t buffGridCount(float extent, std::int32_t iconPx, std::int32_t gapPx, std::int32_t padding) {
    const float i = static_cast<float>(std::max(iconPx, 8));
    const float g = static_cast<float>(std::max(gapPx, 0));
    const float a = extent - 2.f * static_cast<float>(std::max(padding, 0));
    if (!(i + 0.5f < a)) return 1;  // also a NaN extent
    // One gap is added because n cells have only n - 1 gaps. Extent 346 with icon 32, gap 2 and
    // padding 4 leaves 338, and 340 / 34 gives 10 cells.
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
    // A stored count below 1 is worked out from the stored size. This needs iconPx and gapPx
    // loaded first; padding is not loaded and keeps the value the options came with.
    o.cols =
        getBuffPanelCols() >= 1 ? getBuffPanelCols() : buffGridCount(getBuffPanelW(), o.iconPx, o.gapPx, o.padding);
    o.rows =
        getBuffPanelRows() >= 1 ? getBuffPanelRows() : buffGridCount(getBuffPanelH(), o.iconPx, o.gapPx, o.padding);
}

void storeBuffPanelOptions(const KivaBuffPanelOptions& o) {
    setBuffPanelVisible(o.visible);
    setBuffPanelInteractive(o.interactive);
    setBuffPanelShowTimer(o.showTimer);
    setBuffPanelShowTimerText(o.showTimerText);
    setBuffPanelShowHints(o.showHints);
    setBuffPanelRmbMenu(o.rmbMenu);
    setBuffPanelOpacity(o.opacity);
    setBuffPanelIconOpacity(o.iconOpacity);
    setBuffPanelX(o.x);
    setBuffPanelY(o.y);
    setBuffPanelIconPx(o.iconPx);
    setBuffPanelGapPx(o.gapPx);
    setBuffPanelCols(o.cols);
    setBuffPanelRows(o.rows);
    // The size goes along with the counts, so a later load that finds no count can still derive
    // one.
    const sf::Vector2f size = buffPanelSize(o);
    setBuffPanelW(size.x);
    setBuffPanelH(size.y);
}

void tickBuffTimers(std::vector<KivaBuffEntry>& buffs) {
    // Stops at 0 and leaves the item in its slot; an expired buff is not removed here.
    for (KivaBuffEntry& entry : buffs)
        if (entry.itemId > 0 && entry.remaining > 0) --entry.remaining;
}

void initBuffSlots(std::vector<KivaBuffEntry>& buffs) { buffs.assign(10, KivaBuffEntry{}); }

void resetBuffSlots(std::vector<KivaBuffEntry>& buffs) { initBuffSlots(buffs); }

namespace {

// Option values raised to usable minimums, the same ones for icon, gap and padding that
// buffGridCount applies.
struct KivaBuffGridMetrics {
    float icon, gap, padding;
    int cols, rows;
};

KivaBuffGridMetrics buffGridMetrics(const KivaBuffPanelOptions& o) {
    return {static_cast<float>(std::max(o.iconPx, 8)), static_cast<float>(std::max(o.gapPx, 0)),
            static_cast<float>(std::max(o.padding, 0)), std::max(o.cols, 1), std::max(o.rows, 1)};
}

float extentOf(int n, const KivaBuffGridMetrics& m) {
    const float cells = static_cast<float>(n) * m.icon + 2.f * m.padding;
    // A single cell has no gap: icon 32 and padding 4 give 40, and ten cells with gap 2 give 328 +
    // 18 = 346.
    return n >= 2 ? cells + static_cast<float>(n - 1) * m.gap : cells;
}

}  // namespace

float buffPanelExtent(int cells, const KivaBuffPanelOptions& options) {
    return extentOf(cells, buffGridMetrics(options));
}

sf::Vector2f buffPanelSize(const KivaBuffPanelOptions& options) {
    const KivaBuffGridMetrics m = buffGridMetrics(options);
    return {buffPanelExtent(m.cols, options), buffPanelExtent(m.rows, options)};
}

sf::FloatRect buffPanelRect(const KivaBuffPanelOptions& options) {
    const sf::Vector2f size = buffPanelSize(options);
    // A single 8 pixel icon without padding measures 8 x 8 in buffPanelSize but still gets a 24 x
    // 24 rectangle here.
    return {options.x, options.y, std::max(size.x, 24.f), std::max(size.y, 24.f)};
}
