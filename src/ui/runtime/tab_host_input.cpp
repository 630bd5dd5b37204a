#include "ui/runtime/tab_host_input.hpp"

// Minimal until tab hosts are built: no host resolves a page, nothing of a
// strip is hit, so presses and wheel turns on a host fall to the host zone.

bool resolveTabPage(const KivaUiWindowDefinition&, const sf::FloatRect&, const KivaUiZoneDefinition&,
                    const std::vector<KivaUiWindowDefinition>&, const KivaUiFontSet*, KivaUiTabPageContext& out) {
  out = KivaUiTabPageContext{};
  return false;
}

KivaUiTabHostHit tabHostHitTest(const KivaUiZoneDefinition&, const sf::FloatRect&, float, float,
                                const std::vector<KivaUiWindowDefinition>&, const std::string&) {
  return KivaUiTabHostHit{};
}

void applyTabHostPress(KivaUiRuntime&, const KivaUiOpenSurface&, const KivaUiZoneDefinition&, const sf::FloatRect&,
                       const KivaUiTabHostHit&) {}

bool tabHostStripWheel(KivaUiRuntime&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                       const sf::FloatRect&, float, float, float) {
  return false;
}

void setTabMeasureFont(const sf::Font*) {}
