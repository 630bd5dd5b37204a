#pragma once
// Trees in the wind: L2 crowns and L1 trunk images bend on a strip whose top
// sways more than its foot; L1 images that mix a trunk with baked shadow
// keep the trunk still and shift the shadow. One record, owned by the
// application, holds the tables, the programs, the log and the counters.

#include "render/tree_profiles.hpp"
#include "render/tree_shaders.hpp"
#include "render/tree_wind_log.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace sf {
class RenderTarget;
class Sprite;
}  // namespace sf

// The weather's wind as the trees read it.
struct KivaTreeWindInput {
    int directionIndex = 0;   // compass direction 0..7
    int strengthSetting = 0;  // 0..100
    float direction = 0.f;    // horizontal factor now, -1..1
    float strength = 0.f;     // 0..1 now
};

struct KivaTreeWindState {
    float phase = 0.f;  // seconds within a 1000-second cycle
    float amplitude = 0.f;
    float bias = 0.f;
    float swing = 0.f;
    float legacyAmplitude = 0.f;
    float biasMode = 0.f;
};

struct KivaTreeFrameStats {
    std::array<int, 3> draws{};
    std::array<int, 3> treeDraws{};
    std::array<int, 8> missingL2{};
    int missingL2Count = 0;
    int shaderDraws = 0;
    int l1MixDraws = 0;
    float lastOffset = 0.f;
    int debugImage = -1;
    int shadowPx = 0, trunkPx = 0, otherPx = 0;
    std::uint64_t debugStamp = 0;
    std::uint64_t frameStamp = 0;
};

struct KivaTreeWind {
    KivaTreeProfiles profiles;
    KivaTreeShaders shaders;
    KivaTreeWindLog log;
    KivaTreeWindState state;
    KivaTreeFrameStats stats;
    KivaTreeWindInput wind;
};

inline constexpr float kTreeShadowScale = 0.4f;

// Where the wind comes from: the weather's direction index and strength
// setting and the eased values they lead to.
void setTreeWindSource(KivaTreeWind& trees, int directionIndex, int strengthSetting, float direction, float strength);

// Null records mean no trees to sway: everything is drawn plainly.
bool isTreeWindActive(const KivaTreeWind* trees);
float windPhaseSeconds(std::uint64_t nowMs);
void prepareTreeWind(KivaTreeWind* trees, std::uint64_t nowMs);
float treeWindOffset(const KivaTreeWindState& state, float phase);
void countTreeDraw(KivaTreeWind* trees, int layer, int image, bool isTree);
// The sprite carries the image's texture, rectangle (0, 0, w, h), colour and
// position (cell x 20, cell y 20).
void drawTreeWithShader(KivaTreeWind& trees, sf::RenderTarget& target, const sf::Sprite& sprite, int image, int cellX,
                        int cellY, int layer, std::uint64_t nowMs);
void resetTreeWindFrameStats(KivaTreeWind* trees);
// At most one line a second.
void logTreeWindFrame(KivaTreeWind* trees, std::string_view modeName, std::uint64_t nowMs);
