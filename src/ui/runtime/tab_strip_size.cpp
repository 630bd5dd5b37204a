#include "ui/runtime/tab_strip_size.hpp"

std::optional<sf::Vector2f> tabContentWindowMinSize(const KivaUiRuntime&, const KivaUiWindowDefinition&) {
  return std::nullopt;  // Minimal until tab hosts are built.
}

void noteTabContentMinSize(const std::string&, float, float) {}  // Minimal until tab hosts are built.
