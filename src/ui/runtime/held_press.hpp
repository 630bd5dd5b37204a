#pragma once
// A click binding with repeat_hold acts again while its button stays down.

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Time.hpp>

#include <functional>
#include <optional>

#include "ui/runtime/runtime.hpp"

void tickHeldPress(KivaUiRuntime& rt, KivaUiCommandFn dispatcher, sf::RenderWindow* window);
void resetHeldPress(KivaUiRuntime& rt);
// The modifier keys held now (either side), or the runtime's override.
KivaUiModifiers readModifierKeys(const KivaUiRuntime& rt);
// Time since the last left press that reached the bindings, and since the
// held press was armed or last repeated.
sf::Time lastPressElapsed(const KivaUiRuntime& rt);
void restartLastPressClock(KivaUiRuntime& rt);
void restartHeldPressClock(KivaUiRuntime& rt);
// The pointer now: the probe's, else the mouse over the window (logical), else the desktop's.
sf::Vector2f pointerNow(const KivaUiRuntime& rt, sf::RenderWindow* window);
