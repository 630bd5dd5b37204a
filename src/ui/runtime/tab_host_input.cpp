#include "ui/runtime/tab_host_input.hpp"

// No host resolves a page and nothing of a strip is hit, so presses and wheel
// turns on a host fall to the host zone.

// Minimal until tab hosts are built.
bool resolveTabPage(const KivaUiWindowDefinition&, const sf::FloatRect&, const KivaUiZoneDefinition&,
                    const std::vector<KivaUiWindowDefinition>&, const KivaUiFontSet*, KivaUiTabPageContext& out) {
  out = KivaUiTabPageContext{};
  return false;
}

// Minimal until tab hosts are built.
KivaUiTabHostHit tabHostHitTest(const KivaUiZoneDefinition&, const sf::FloatRect&, float, float,
                                const std::vector<KivaUiWindowDefinition>&, const std::string&) {
  return KivaUiTabHostHit{};
}

// Minimal until tab hosts are built.
void applyTabHostPress(KivaUiRuntime&, const KivaUiOpenSurface&, const KivaUiZoneDefinition&, const sf::FloatRect&,
                       const KivaUiTabHostHit&) {}

// Minimal until tab hosts are built.
bool tabHostStripWheel(KivaUiRuntime&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                       const sf::FloatRect&, float, float, float) {
  return false;
}

// Minimal until tab hosts are built.
void setTabMeasureFont(const sf::Font*) {}
