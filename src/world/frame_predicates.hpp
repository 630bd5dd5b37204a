#pragma once
// Small questions the frame loop and the game interface ask every frame:
// is anyone walking or fighting, may the local player step onto a cell, is
// a slot empty, how large is the game area. Only the walk-target test
// changes anything (the parse context's local tile).

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

struct KivaItemInstance;
struct KivaLocalWalkState;
struct KivaMap;
struct KivaMotionTable;
struct KivaVrContext;
struct KivaVrEntity;
struct KivaWorldSnapshot;

struct KivaCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const KivaCell&) const = default;
};

struct KivaCellHash {
    std::size_t operator()(const KivaCell& c) const noexcept {
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
                                          static_cast<std::uint32_t>(c.y));
    }
};

// A cell the server refused a moment ago, until its expiry on the frame
// loop's clock (seconds).
struct KivaRefusedCell {
    float expiresAt = 0.f;
};

using KivaRefusedCellTable = std::unordered_map<KivaCell, KivaRefusedCell, KivaCellHash>;

// What the walk-target test reads; every pointer may be absent.
struct KivaWalkTargetContext {
    const KivaMap* map = nullptr;
    const KivaRefusedCellTable* refusedCells = nullptr;
    const float* now = nullptr;
    KivaVrContext* vrContext = nullptr;
    const KivaLocalWalkState* walk = nullptr;
    const KivaWorldSnapshot* snapshot = nullptr;
    // Online, remote figures block where their motion record stands.
    bool connected = false;
    const KivaMotionTable* motion = nullptr;
};

// Some entity (not a marker, id above 0) shows walk step 1 or 2.
bool anyFigureWalking(const std::vector<KivaVrEntity>& entities);
// Some entity has a motion record in its fight pose or under attack.
bool anyFigureFighting(const std::vector<KivaVrEntity>& entities, const KivaMotionTable& motion);

// The passability test handed to the walk path search.
bool isWalkTargetFree(const KivaWalkTargetContext& context, std::int32_t x, std::int32_t y);

bool isItemSlotEmpty(const KivaItemInstance& instance);

// The game area in pixels from the visible half-sizes and the cell scale.
int gameAreaPixelWidth();
int gameAreaPixelHeight();
// The same from given values (half-size in cells, cell scale).
int gameAreaPixelExtent(int visibleHalfCells, float cellScale);

// Both coordinates to the nearest whole number, halves away from zero.
std::pair<float, float> roundPoint(float x, float y);
