#pragma once
// The callbacks the interface runtime and the zone drawers are given: the
// stats and perks zone-kind rows, the value providers, the draw context's members and the
// small bodies behind them.

#include "ui/model/window_definition.hpp"

#include <SFML/System/Vector2.hpp>

struct KivaGame;
struct KivaItemCatalog;
struct KivaUiGameDrawContext;
struct KivaUiOpenSurface;
struct KivaUiRuntime;

// The runtime's per-frame slots: the stats and perks zone-kind rows and the
// flag and bar providers, with the item catalog conditions read.
void handOverFrameProviders(KivaGame& game, KivaUiRuntime& runtime, const KivaItemCatalog* catalog);
// The press entries of the stats and perks zone kinds.
void registerStatsZoneKinds(KivaGame& game, KivaUiRuntime& runtime);
// The game's callback members of the frame's draw context.
void fillGameDrawCallbacks(KivaGame& game, KivaUiGameDrawContext& ctx);

// A left press on a perks zone; true when it was taken.
bool perksZonePress(KivaGame& game, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                    sf::Vector2f point);
// What the perks panel's answer means for the press: true when taken.
bool applyPerksAnswer(KivaGame& game, int answer);
// The current target's hit points in percent (0..100), -1 when unknown.
int targetHpPercent(const KivaGame& game);
// True when the surface must be drawn anew this frame instead of from its cache.
bool forceSurfaceRedraw(const KivaGame& game, const KivaUiOpenSurface& surface);
