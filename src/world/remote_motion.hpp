#pragma once
// Motion of other players and monsters between world updates. The server
// reports cells once per update; short changes slide over one step time in
// ten discrete positions, long ones snap. Time comes in only through the dt
// handed to tickRemoteMotion, so callers (and tests) drive the clock.

#include <cstdint>
#include <unordered_map>
#include <vector>

struct KivaVrEntity;
struct KivaWorldSnapshot;

inline constexpr float kMotionSlideDone = 0.9999f;
inline constexpr std::int64_t kMotionMaxSlideCells = 12;  // 13 or more snaps
inline constexpr float kMotionSamePointEpsilon = 0.001f;
inline constexpr float kMotionFightPoseSeconds = 0.5f;
inline constexpr float kMotionStepSeconds = 0.44f;
inline constexpr float kMotionMinStepSeconds = 0.05f;

struct KivaMotionRecord {
    std::int32_t id = 0;
    std::int32_t tileX = 0;
    std::int32_t tileY = 0;
    std::int32_t facing = 0;
    std::int32_t slideFacing = 0;
    std::int32_t step = 0;
    std::int32_t displayStep = 0;
    float drawX = 0.f;
    float drawY = 0.f;
    float slideT = 1.f;
    float fromX = 0.f;
    float fromY = 0.f;
    float toX = 0.f;
    float toY = 0.f;
    std::int32_t startTileX = 0;
    std::int32_t startTileY = 0;
    float frameTimer = 0.f;
    std::uint16_t frameMask = 0;
    std::int32_t resets = 0;
    bool isMonster = false;
    float attackTimer = -1.f;
    bool attacking = false;
    std::int32_t attackedBy = 0;
    bool attackEventFlag = true;
    std::int32_t attackKind = 0;
    bool present = false;
};

// Records of entities out of sight are kept so that a return slides; past
// this many records the absent ones go, so a server that sends ever new ids
// cannot make the per-frame motion tick grow without end.
inline constexpr std::size_t kMotionRecordCap = 4096;

struct KivaMotionTable {
    std::unordered_map<std::int32_t, KivaMotionRecord> records;
    std::int32_t localId = 0;
};

KivaMotionRecord& findOrInsert(KivaMotionTable& table, std::int32_t id);
KivaMotionRecord* findRemoteMotion(KivaMotionTable& table, std::int32_t id);
const KivaMotionRecord* findRemoteMotion(const KivaMotionTable& table, std::int32_t id);
void clearMotion(KivaMotionTable& table);
void setLocalMotionId(KivaMotionTable& table, std::int32_t id);

// Keeps the local player's record in step with its own snapshot record.
void syncLocal(KivaMotionTable& table, std::int32_t localId, const KivaVrEntity& local);

// Updates the records after a snapshot: slides, snaps, facing, walk frames,
// and marks entities that left as absent.
void applyRemoteMotionSnapshot(KivaMotionTable& table, const KivaWorldSnapshot& snapshot,
                               const std::vector<KivaVrEntity>& previousEntities);

// Advances every record by dt seconds; stepTime is the time of one cell
// (never taken below 0.05 s).
void tickRemoteMotion(KivaMotionTable& table, float dt, float stepTime);

// Drawn position and slide facing from slideT.
void updateDrawPosition(KivaMotionRecord& record);

// Links an attack: the attacker takes its fight pose, the target remembers
// who attacks it.
void onAttack(KivaMotionTable& table, std::int32_t attackerId, std::int32_t targetId, bool flag, std::int32_t kind);

// Index 0..7 (clockwise from north, y grows southwards) of a unit step; -1
// for anything else.
int directionIndex(int dx, int dy);
