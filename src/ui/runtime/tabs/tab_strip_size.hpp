#pragma once
// What a window's tab hosts need of its size.

#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>

#include "ui/model/profile.hpp"
#include "ui/runtime/tabs/tab_state.hpp"

struct KivaUiRuntime;

// The size the window's tab hosts need, or nothing while no measuring font is set.
std::optional<sf::Vector2f> tabContentWindowMinSize(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
