/*
 * Asks the layout code for a tab content window's least size in the current UI language, and
 * passes noted sizes on to be merged.
 */
#include "ui/runtime/tab_strip_size.hpp"

#include "app/base/localisation.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tab_state.hpp"
#include "ui/runtime/tab_strip_layout.hpp"

std::optional<sf::Vector2f> tabContentWindowMinSize(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
  // Without a measuring font the answer is nullopt, not a size of zero.
  if (!hasTabMeasureFont()) return std::nullopt;
  return tabContentNeededWindowSize(window, &rt.profile.windows, {}, getUiLanguage());
}

void noteTabContentMinSize(const std::string& windowName, float width, float height) {
  mergeTabContentMinSize(windowName, width, height);
}
