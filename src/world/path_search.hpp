#pragma once
// Next-step path search for walking: a breadth-first relaxation over a small
// grid centred on the player. The work areas are process-wide and reused
// between calls, so the search is main-thread only and not re-entrant.

#include <cstdint>
#include <functional>

// Whether the world cell (x, y) can be entered.
using KivaPassabilityTest = std::function<bool(std::int32_t x, std::int32_t y)>;

// Largest half-size the work areas are sized for; larger values are taken
// as this (the settings allow no more).
inline constexpr std::int32_t kPathSearchMaxHalfSize = 512;

// The neighbouring cell (straight or diagonal) on a shortest way from the
// start toward the target, searched within the half-sizes around the start.
// True with the step in (outX, outY); false when there is none.
bool findWalkPath(const KivaPassabilityTest& test, std::int32_t startX, std::int32_t startY, std::int32_t targetX,
                  std::int32_t targetY, std::int32_t& outX, std::int32_t& outY, std::int32_t halfX, std::int32_t halfY);

// Fills the cost grid of the last findWalkPath from the source until the
// destination is reached and returns the destination's best neighbour.
// Grid coordinates; false when the destination cannot be reached.
bool gridRelax(std::int32_t sourceGx, std::int32_t sourceGy, std::int32_t destGx, std::int32_t destGy,
               std::int32_t& outGx, std::int32_t& outGy);

// The cell itself when it can be entered, else the first enterable cell of
// the 3 x 3 block around it, row by row from the north-west.
bool nearestPassableTile(const KivaPassabilityTest& test, std::int32_t x, std::int32_t y, std::int32_t& outX,
                         std::int32_t& outY);
