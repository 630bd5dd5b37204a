#pragma once
// The world around the player as the snapshot part of a VR or move reply
// describes it: players, monsters and map markers, ground items, map objects
// and a small grid of digits. The local player's own record is handed to the
// caller instead of being listed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct KivaMap;

struct KivaVrEntity {
    std::int32_t id = 0;
    std::int32_t dir = 0;
    std::int32_t step = 0;
    std::int32_t race = 0;
    std::string name;
    std::string guild;
    std::int32_t tileX = 0;
    std::int32_t tileY = 0;
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t paralyze = 0;
    std::int32_t bow = 0;
    std::int32_t hhmode = 0;
    std::int32_t effect = 0;
    std::int32_t sexOrColor = 0;
    std::int32_t particle = 0;
    std::int32_t pk = 0;
    bool war = false;
    bool trade = false;
    bool isNpcMarker = false;
    bool isExitMarker = false;
};

struct KivaVrGroundItem {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t count = 0;
};

struct KivaVrObject {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t value = 0;
};

struct KivaVrGridCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t value = 0;
};

// One reply's lists. A reply is one frame of at most 8 KB, so no list can
// hold more records than that has bytes; the caps keep it so for any text
// handed to the parser. Records past a cap are ignored.
inline constexpr std::size_t kSnapshotEntityCap = 8192;
inline constexpr std::size_t kSnapshotGroundItemCap = 8192;
inline constexpr std::size_t kSnapshotObjectCap = 8192;
inline constexpr std::size_t kSnapshotGridCellCap = 8192;

struct KivaWorldSnapshot {
    std::vector<KivaVrEntity> entities;
    std::vector<KivaVrEntity> previousEntities;
    std::vector<KivaVrGroundItem> groundItems;
    std::vector<KivaVrObject> objects;
    std::vector<KivaVrGridCell> gridCells;
    bool noE = false;
    bool noR = false;
};

struct KivaVrLocalRecord {
    bool valid = false;
    KivaVrEntity entity;
};

// What a parse needs to know about the local player; built per parse.
struct KivaVrContext {
    std::int32_t localId = 0;
    std::string localName;  // may hold a guild after "@"
    std::int32_t tileX = 0;
    std::int32_t tileY = 0;
    std::int32_t visX = 0;
    std::int32_t visY = 0;
    KivaVrLocalRecord* localRecord = nullptr;
};

// One snapshot text into the snapshot. An empty text changes nothing; any
// other text replaces the lists (previousEntities is left alone).
void parseVrPayload(std::string_view text, KivaWorldSnapshot& snapshot, const KivaVrContext& context);

// The record parsers; each takes one record with its leading letter.
void parseVrEntity(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context);
void parseVrEntityExtras(std::string_view rest, KivaVrEntity& entity);
void parseVrObject(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context);
void parseVrGroundItem(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context);
void parseVrMarker(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context);

// Why a P record is the local player: "local_id", "local_name",
// "local_tile", or empty.
std::string_view matchLocalPlayer(const KivaVrEntity& entity, const KivaVrContext& context);
// The same as yes/no, false at once for a monster id.
bool isLocalPlayerRecord(const KivaVrEntity& entity, const KivaVrContext& context);

// Hp bar values: max is maxHp, or 1000 when below 1; hp clamped to 0..max.
std::pair<std::int32_t, std::int32_t> entityHpForBar(const KivaVrEntity& entity);

// An exit marker of the snapshot at (x, y), else an exit of the map file.
bool isExitAt(const KivaWorldSnapshot* snapshot, const KivaMap* map, std::int32_t x, std::int32_t y);
bool isNpcAt(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y);
bool hasGroundItemOrObjectAt(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y);
// Event ids name snapshot entities as they are.
inline std::int32_t resolveSnapshotEntityId(std::int32_t id, const KivaWorldSnapshot&) { return id; }
// Copies a whole entity record.
void assignVrEntityRecord(KivaVrEntity& target, const KivaVrEntity& source);

// The first entity with exactly this id, or none.
const KivaVrEntity* findEntityById(const std::vector<KivaVrEntity>& entities, std::int32_t id);

// Takes the text before the first ":" of rest as the token; false when rest
// is already empty. A trailing ":" adds no empty token.
bool nextColonToken(std::string_view& rest, std::string_view& token);

// An optional "-" and the decimal digits after it; an empty text gives 0;
// otherwise read like strtol (leading white space and "+" accepted, 0 when
// there is no number), saturating at the 32-bit limits.
std::int32_t parseVrInt(std::string_view text);

// |x - tileX| <= visX and |y - tileY| <= visY.
bool isInView(std::int32_t x, std::int32_t y, const KivaVrContext& context);

// Empties a guild that carries no guild: blank, "0", or a single "0", "1"
// or "2" after trimming; for a player, also one equal to the decimal text
// of its sex.
void normalizeGuild(std::string& guild, std::optional<std::int32_t> playerSex);
