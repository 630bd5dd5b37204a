#pragma once
// The callbacks the interface runtime and the zone drawers are given: the
// value providers, the draw context's members and the small bodies behind
// them.

#include "ui/model/window_definition.hpp"

#include <SFML/System/Vector2.hpp>

struct KivaGame;
struct KivaUiGameDrawContext;
struct KivaUiOpenSurface;
struct KivaUiRuntime;

// The runtime's flag and bar providers; they read the game's live state, so
// they are handed over once.
void handOverValueProviders(KivaGame& game, KivaUiRuntime& runtime);
// The game's callback members of the frame's draw context.
void fillGameDrawCallbacks(KivaGame& game, KivaUiGameDrawContext& ctx);

// The current target's hit points in percent (0..100), -1 when unknown.
int targetHpPercent(const KivaGame& game);
// True when the surface must be drawn anew this frame instead of from its cache.
bool forceSurfaceRedraw(const KivaGame& game, const KivaUiOpenSurface& surface);
