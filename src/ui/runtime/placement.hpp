/*
 * Turns window definitions, stored overrides and solved layouts into screen rects. The rects
 * returned for windows and areas already include rt.topInset, so callers must not add it again.
 */
#pragma once
// Window placement, the game area, the screen size and docking.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>

#include "ui/runtime/runtime.hpp"

void placeWindows(KivaUiRuntime& rt);
sf::FloatRect placementRect(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, sf::Vector2f invokePoint);
sf::FloatRect placementArea(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
sf::FloatRect gameAreaRect(const KivaUiRuntime& rt);
sf::FloatRect clampToScreen(const KivaUiRuntime& rt, sf::FloatRect rect, const KivaUiWindowDefinition& window);
sf::FloatRect roundRect(sf::FloatRect rect);
void placeCopy(KivaUiRuntime& rt, KivaUiWindowCopy& copy, sf::Vector2f invokePoint);
void placeAllCopies(KivaUiRuntime& rt);
// Null unless a sized override exists for the window's current design. The result points into
// rt.layoutOverrides and dies with its entry.
const KivaUiWindowLayoutOverride* overrideRectFor(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
void storeWindowOverride(KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const sf::FloatRect& rect);
void setScreenSize(KivaUiRuntime& rt, std::uint32_t width, std::uint32_t height);
void applyInterfaceLayout(KivaUiRuntime& rt);
// With docking off this just marks the layout dirty and moves no window.
void requestRelayout(KivaUiRuntime& rt);
void setDockingLayoutEnabled(KivaUiRuntime& rt, bool on);
KivaUiBandAlignOverride& bandAlignRef(KivaUiRuntime& rt, int side);
std::uint32_t dockingInputHash(const KivaUiRuntime& rt);
