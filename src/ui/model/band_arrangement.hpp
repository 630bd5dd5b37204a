#pragma once
// Arrangement of the windows inside one docking band: chains from the
// follow/flow/order settings, shares of the band's length and thickness for
// windows that stretch, keep-aspect fitting and alignment. Pure functions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/model/window_definition.hpp"

// One window taking part in docking, rebuilt by the solver on every call.
struct KivaUiBandItem {
    const KivaUiWindowDefinition* window = nullptr;  // never null for a solver item
    int side = 14;
    KivaUiBandFlow flow = KivaUiBandFlow::not_set;
    std::string follow;
    bool stretch = false;
    bool keepAspect = false;
    float gap = 0.f;
    float width = 1.f;
    float height = 1.f;
    float minWidth = 1.f;
    float minHeight = 1.f;
    float maxWidth = 0.f;
    float maxHeight = 0.f;
    int order = 0;
    bool docked = false;
};

// One length to share: `maximum` 0 means none.
struct KivaUiBandSegment {
    float preferred = 0.f;
    float minimum = 0.f;
    float maximum = 0.f;
    bool stretch = false;
    float result = 0.f;
};

// A placed window, relative to its band's origin.
struct KivaUiPlacedWindow {
    std::string name;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
};

struct KivaUiBandLayout {
    std::vector<KivaUiPlacedWindow> windows;
    float usedThickness = 0.f;
};

// A chain holds indexes into the item list it was built from.
using KivaUiBandChain = std::vector<std::size_t>;

const std::string& bandItemName(const KivaUiBandItem& item);

std::vector<KivaUiBandChain> orderDockedWindows(const std::vector<KivaUiBandItem>& items);

KivaUiBandLayout layoutBand(int band, const std::vector<KivaUiBandItem>& items, float length, float thickness,
                            int alongAlign, int acrossAlign, bool allowBelowMin);

void distributeBandLengths(float available, std::vector<KivaUiBandSegment>& segments);

std::vector<float> placeAlongBand(float available, int alignment, const std::vector<float>& sizes);

void fitKeepAspect(float& width, float& height, const KivaUiBandItem& item, bool allowBelowMin);
