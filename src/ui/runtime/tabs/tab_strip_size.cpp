/*
 * Measures the size a window's tab hosts need by handing the runtime's font, window list and
 * current language to the measuring overload.
 */
#include "ui/runtime/tabs/tab_strip_size.hpp"

#include "base/localisation.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"

std::optional<sf::Vector2f> tabContentWindowMinSize(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
    if (!rt.tabMeasureFont) return std::nullopt;
    return tabContentWindowMinSize(window, &rt.profile.windows, tabMeasureWithFont(rt.tabMeasureFont), getUiLanguage());
}
