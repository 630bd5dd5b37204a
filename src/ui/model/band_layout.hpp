#pragma once
// The docking solver: for a screen size it places the standing windows of the
// profile in four bands around the game area and returns the game area and
// every docked window's rectangle. A pure function of its request.

#include "ui/model/band_arrangement.hpp"
#include "ui/model/content_sizes.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/profile.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <array>
#include <map>
#include <string>
#include <unordered_set>

struct KivaUiLayoutRequest {
    const KivaUiProfile* profile = nullptr;
    float screenWidth = 0.f;
    float screenHeight = 0.f;
    int minGameWidth = 1;
    int minGameHeight = 1;
    const KivaUiLayoutOverrides* overrides = nullptr;
    const std::array<KivaUiBandAlignOverride, 4>* bandAlignments = nullptr;
    const std::unordered_set<std::string>* openWindows = nullptr;
    const std::unordered_set<std::string>* userPlacedWindows = nullptr;
    bool allowBelowMin = false;
    // What tab pages asked of each window's size; none when null.
    const KivaUiContentSizes* contentSizes = nullptr;
};

struct KivaUiLayoutResult {
    bool solved = false;
    sf::FloatRect gameArea;
    bool hasGameArea = false;
    std::map<std::string, sf::FloatRect> windowRects;
};

KivaUiLayoutResult solveInterfaceLayout(const KivaUiLayoutRequest& request);

// True when the window may dock on `side` (11..14); a window without a
// band_allow list may dock anywhere.
bool bandAllowsSide(const KivaUiWindowDefinition& window, int side);

// The window's override when its stored design hash still matches the window.
const KivaUiWindowLayoutOverride* matchingLayoutOverride(const KivaUiLayoutRequest& request,
                                                         const KivaUiWindowDefinition& window);

// Working state of one solve, exposed for the solver's steps below.
struct KivaUiBandSolverBand {
    std::vector<KivaUiBandItem> items;
    float gap = 0.f;
    float thickness = 0.f;
    bool stretching = false;
};

struct KivaUiBandSolverState {
    std::array<KivaUiBandSolverBand, 4> bands;
    std::array<float, 4> pads{};  // by band: left, right, top, bottom
    int padMode = 2;
    bool allowBelowMin = false;
};

// Distance from the screen edge to the game area on band b's side.
float bandInset(const KivaUiBandSolverState& state, int band);
// Shares `spare` among the stretching bands of a and b by their thickness.
void growStretchBands(KivaUiBandSolverState& state, int bandA, int bandB, float spare);
// The thinnest the band can be made by shrinking its stretching windows.
float minBandThickness(const KivaUiBandSolverState& state, int band);

// Bands in the order they are laid out: by the header's ranks, a repeated or
// out-of-range rank counting as unset; unranked bands take the free ranks.
std::array<int, 4> bandRankOrder(const KivaUiProfileHeader& header);

// Band index (0 left, 1 right, 2 top, 3 bottom) of a docking side; any value
// other than 11, 12, 13 counts as the bottom.
int bandOfSide(int side);
