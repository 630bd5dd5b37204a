/*
 * Turns a text payload of semicolon-separated records into a world snapshot and answers questions
 * about what stands on a tile. parseVrPayload empties the snapshot, then hands each record to a
 * parser picked by its first letter, and those parsers split their fields with nextColonToken. The
 * local player's own record doesn't join the entity list: it goes to the context's localRecord,
 * which a later grid record uses as its centre, so record order within a payload matters. Grid
 * cells, objects, ground items and markers are kept only when isInView accepts them. The lookups
 * at the end just read the result.
 */
#include "world/world_snapshot.hpp"

#include "base/lenient_int.hpp"
#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "platform/code_pages.hpp"
#include "world/entity_id.hpp"
#include "world/map_file.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::size_t kGridSide = 20;
constexpr std::size_t kGridCells = kGridSide * kGridSide;
// One slot for each extra field that is read, the highest being v[8]. Further fields are counted
// but not stored.
constexpr std::size_t kMaxExtraTokens = 9;

std::string fromWire(std::string_view text) { return cp1251ToUtf8(text.data(), text.size()); }

// Reads the first n colon tokens; false when any is missing.
template <std::size_t N>
bool takeTokens(std::string_view rest, std::array<std::string_view, N>& tokens) {
    for (auto& t : tokens)
        if (!nextColonToken(rest, t)) return false;
    return true;
}

// Records past the cap are dropped silently, so the earliest ones in the payload win. Record is
// deduced from both parameters, so only an rvalue compiles here.
template <typename Record>
void pushCapped(std::vector<Record>& list, Record&& record, std::size_t cap) {
    if (list.size() < cap) list.push_back(std::forward<Record>(record));
}

void appendEntity(KivaWorldSnapshot& snapshot, KivaVrEntity&& entity) {
    pushCapped(snapshot.entities, std::move(entity), kSnapshotEntityCap);
}

// Cells come row by row, 20 to a row, with the centre at column 10, row 10. Index 0 is therefore
// (cx - 10, cy - 10), and index 210 is the centre tile itself. A short record simply yields fewer
// cells.
void parseGrid(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context) {
    if (record.size() < 2) return;
    std::int64_t cx = context.tileX;
    std::int64_t cy = context.tileY;
    // The position from the player's own record is preferred to the context's tile. isInView below
    // still measures from the context's tile, so the two centres can differ.
    if (context.localRecord && context.localRecord->valid) {
        cx = context.localRecord->entity.tileX;
        cy = context.localRecord->entity.tileY;
    }
    const std::string_view cells = record.substr(1, kGridCells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const char c = cells[i];
        if (c < '1' || c > '9') continue;
        const std::int64_t x = cx - 10 + static_cast<std::int64_t>(i % kGridSide);
        const std::int64_t y = cy - 10 + static_cast<std::int64_t>(i / kGridSide);
        // The sum is done in 64 bits, so a centre near the int32 limits gives a cell that is
        // skipped rather than one that wraps round.
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
        const auto xi = static_cast<std::int32_t>(x);
        const auto yi = static_cast<std::int32_t>(y);
        if (isInView(xi, yi, context))
            pushCapped(snapshot.gridCells, KivaVrGridCell{xi, yi, c - '0'}, kSnapshotGridCellCap);
    }
}

}  // namespace

// An empty field between colons counts as a token, but nothing after a final colon does: "5::7"
// gives "5", "" and "7", while "5:7:" gives only two tokens.
bool nextColonToken(std::string_view& rest, std::string_view& token) {
    if (rest.empty()) {
        token = {};
        return false;
    }
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
        token = rest;
        rest = {};
    } else {
        token = rest.substr(0, colon);
        rest.remove_prefix(colon + 1);
    }
    return true;
}

std::int32_t parseVrInt(std::string_view text) {
    // The digits-only form and the strtol form agree on every input, so one
    // saturating reader serves both.
    return lenientInt(text);
}

// Both bounds are inclusive: with tileX 100 and visX 10, columns 90 to 110 are in view. Widening
// to 64 bits first keeps the difference of two far-apart int32 values from overflowing.
bool isInView(std::int32_t x, std::int32_t y, const KivaVrContext& context) {
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(x) - context.tileX);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(y) - context.tileY);
    return dx <= context.visX && dy <= context.visY;
}

// The comparison uses the trimmed text, but a guild that is kept stays untrimmed. With a playerSex
// of 5, a guild of "5" is cleared too.
void normalizeGuild(std::string& guild, std::optional<std::int32_t> playerSex) {
    const std::string_view t = trimmedView(guild);
    if (t.empty() || t == "0" || t == "1" || t == "2") {
        guild.clear();
        return;
    }
    if (playerSex && t == std::to_string(*playerSex)) guild.clear();
}

void parseVrPayload(std::string_view text, KivaWorldSnapshot& snapshot, const KivaVrContext& context) {
    // An empty payload leaves the previous snapshot as it was. Any other text, even a lone ";",
    // replaces it completely.
    if (text.empty()) return;
    snapshot.entities.clear();
    snapshot.groundItems.clear();
    snapshot.objects.clear();
    snapshot.gridCells.clear();
    snapshot.noE = false;
    snapshot.noR = false;

    while (!text.empty()) {
        const std::size_t semi = text.find(';');
        std::string_view record = text.substr(0, semi);
        text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
        // Skipping empty records also keeps record.front() valid in the switch below.
        if (record.empty()) continue;
        // These flag records must match exactly. Any other record starting with N reaches the
        // default case and is ignored.
        if (record == "NoENoR") {
            snapshot.noE = true;
            snapshot.noR = true;
            continue;
        }
        if (record == "NoE") {
            snapshot.noE = true;
            continue;
        }
        if (record == "NoR") {
            snapshot.noR = true;
            continue;
        }
        switch (record.front()) {
            case 'G':
                parseGrid(record, snapshot, context);
                break;
            case 'O':
                parseVrObject(record, snapshot, context);
                break;
            case 'I':
                parseVrGroundItem(record, snapshot, context);
                break;
            case 'S':
            case 'E':
                parseVrMarker(record, snapshot, context);
                break;
            case 'P':
                parseVrEntity(record, snapshot, context);
                break;
            default:
                break;
        }
    }
}

void parseVrObject(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context) {
    if (record.size() < 2) return;
    std::array<std::string_view, 3> t;
    if (!takeTokens(record.substr(1), t)) return;
    // The first number sent goes last in the initializer: "O7:100:200" builds {100, 200, 7}.
    KivaVrObject object{parseVrInt(t[1]), parseVrInt(t[2]), parseVrInt(t[0])};
    if (isInView(object.x, object.y, context)) pushCapped(snapshot.objects, std::move(object), kSnapshotObjectCap);
}

void parseVrGroundItem(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context) {
    if (record.size() < 2) return;
    std::array<std::string_view, 3> t;
    if (!takeTokens(record.substr(1), t)) return;
    KivaVrGroundItem item{parseVrInt(t[1]), parseVrInt(t[2]), parseVrInt(t[0])};
    if (item.count > 0 && isInView(item.x, item.y, context))
        pushCapped(snapshot.groundItems, std::move(item), kSnapshotGroundItemCap);
}

void parseVrMarker(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context) {
    if (record.size() < 3) return;
    std::array<std::string_view, 2> t;
    if (!takeTokens(record.substr(1), t)) return;
    KivaVrEntity marker;
    // All markers share the id -1, so an id can't tell one from another. They also count towards
    // the same cap as the entities from P records.
    marker.id = -1;
    marker.tileX = parseVrInt(t[0]);
    marker.tileY = parseVrInt(t[1]);
    if (!isInView(marker.tileX, marker.tileY, context)) return;
    if (record.front() == 'S') {
        marker.name = "NPC";
        marker.isNpcMarker = true;
    } else {
        marker.name = "Exit";
        marker.isExitMarker = true;
    }
    appendEntity(snapshot, std::move(marker));
}

// Needs e.id and e.guild already set: the id chooses the field layout, and the guild is normalised
// at the end.
void parseVrEntityExtras(std::string_view rest, KivaVrEntity& e) {
    std::array<std::int32_t, kMaxExtraTokens> v{};
    std::size_t count = 0;
    std::string_view token;
    while (nextColonToken(rest, token)) {
        if (count < kMaxExtraTokens) v[count] = parseVrInt(token);
        ++count;
    }
    // With five extras or fewer, none is applied and normalizeGuild does not run.
    if (count <= 5) return;

    // The longer layout has hhmode at index 2, which moves every later field up by one. For a
    // player id, eight extras put sexOrColor at v[4]; with seven, the shorter layout reads it from
    // v[3] and sets hhmode to 0.
    if (isPlayerEntityId(e.id) && count >= 8) {
        e.paralyze = v[0];
        e.bow = v[1];
        e.hhmode = v[2];
        e.effect = v[3];
        e.sexOrColor = v[4];
        e.particle = v[5];
        e.pk = v[6];
        e.war = v[7] != 0;
        if (count >= 9) e.trade = v[8] != 0;
    } else {
        e.paralyze = v[0];
        e.bow = v[1];
        e.hhmode = 0;
        e.effect = v[2];
        e.sexOrColor = v[3];
        e.particle = v[4];
        e.pk = v[5];
        if (count >= 7) e.war = v[6] != 0;
        if (count >= 8) e.trade = v[7] != 0;
    }
    const bool player = e.id >= 1000 && e.id <= 1999;
    // The field doubles as a colour, so it is compared with the guild as a sex only for ids 1000
    // to 1999.
    normalizeGuild(e.guild, player ? std::optional<std::int32_t>(e.sexOrColor) : std::nullopt);
}

void parseVrEntity(std::string_view record, KivaWorldSnapshot& snapshot, const KivaVrContext& context) {
    if (record.size() < 4) return;
    KivaVrEntity e;
    // Direction and step are single characters right after the letter. "P93" gives dir 7, since 9
    // is capped, and step 3; a non-digit gives 0.
    e.dir = isAsciiDigit(record[1]) ? std::min(record[1] - '0', 7) : 0;
    e.step = isAsciiDigit(record[2]) ? record[2] - '0' : 0;

    std::string_view rest = record.substr(3);
    std::array<std::string_view, 7> t;
    // Done here rather than through takeTokens, which works on its own copy of the view: what is
    // left in rest after the seven fields is needed for the extras.
    for (auto& token : t)
        if (!nextColonToken(rest, token)) return;

    e.race = parseVrInt(t[0]);
    const std::string_view nameToken = t[1];
    const std::size_t at = nameToken.find('@');
    if (at == std::string_view::npos) {
        e.name = fromWire(nameToken);
    } else {
        const std::string_view name = trimmedView(nameToken.substr(0, at), {}, kBlanks);
        std::string_view guild = trimmedView(nameToken.substr(at + 1), kBlanks, {});
        const std::string_view trimmed = trimmedView(guild);
        // Dropped here as well as in normalizeGuild, because that call is not reached when the
        // record has few extras.
        if (trimmed.empty() || trimmed == "0") guild = {};
        e.name = fromWire(name);
        e.guild = fromWire(guild);
    }
    e.id = parseVrInt(t[2]);
    e.tileX = parseVrInt(t[3]);
    e.tileY = parseVrInt(t[4]);
    e.hp = parseVrInt(t[5]);
    e.maxHp = parseVrInt(t[6]);
    parseVrEntityExtras(rest, e);

    // The local player never enters snapshot.entities. Without a localRecord to fill, the record
    // is discarded.
    if (!matchLocalPlayer(e, context).empty()) {
        if (context.localRecord) {
            context.localRecord->valid = true;
            assignVrEntityRecord(context.localRecord->entity, e);
        }
        return;
    }
    appendEntity(snapshot, std::move(e));
}

// Tries the id, then the name, then the tile, and returns which rule matched, or an empty view for
// none. The results are string literals, so the view stays valid. A known id that differs does not
// stop the name from matching.
std::string_view matchLocalPlayer(const KivaVrEntity& entity, const KivaVrContext& context) {
    if (context.localId >= 1 && entity.id >= 1 && isSameEntityId(context.localId, entity.id)) return "local_id";
    if (!context.localName.empty()) {
        // A localName such as "@Wolves" leaves an empty own name, which a nameless entity would
        // equal without this test.
        const bool hasVisible = std::any_of(entity.name.begin(), entity.name.end(),
                                            [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
        const std::string_view own = std::string_view(context.localName).substr(0, context.localName.find('@'));
        if (hasVisible && equalsIgnoringAsciiCase(entity.name, own)) return "local_name";
    }
    // The tile is a last resort while no local id is known, and only for ids 1000 to 1999, so a
    // monster or marker on the same tile isn't taken for the player.
    if (context.localId <= 0 && entity.tileX == context.tileX && entity.tileY == context.tileY && entity.id >= 1000 &&
        entity.id <= 1999)
        return "local_tile";
    return {};
}

bool isLocalPlayerRecord(const KivaVrEntity& entity, const KivaVrContext& context) {
    // The name rule ignores the id, so a monster bearing the player's name has to be ruled out
    // first.
    if (isMonsterId(entity.id)) return false;
    return !matchLocalPlayer(entity, context).empty();
}

// The maximum returned is at least 1, so a caller can divide by it. An hp of 1200 with maxHp 0
// gives {1000, 1000}; -5 with 80 gives {0, 80}.
std::pair<std::int32_t, std::int32_t> entityHpForBar(const KivaVrEntity& entity) {
    const std::int32_t max = entity.maxHp < 1 ? 1000 : entity.maxHp;
    return {std::clamp(entity.hp, 0, max), max};
}

// Either source may be null; with both null the answer is false. The map is asked only when no
// exit marker in the snapshot is on the tile.
bool isExitAt(const KivaWorldSnapshot* snapshot, const KivaMap* map, std::int32_t x, std::int32_t y) {
    if (snapshot) {
        for (const auto& e : snapshot->entities)
            if (e.isExitMarker && e.tileX == x && e.tileY == y) return true;
    }
    return map && hasMapExitAt(*map, x, y);
}

bool isNpcAt(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y) {
    return std::any_of(snapshot.entities.begin(), snapshot.entities.end(),
                       [&](const KivaVrEntity& e) { return e.isNpcMarker && e.tileX == x && e.tileY == y; });
}

bool hasGroundItemOrObjectAt(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y) {
    for (const auto& item : snapshot.groundItems)
        if (item.count > 0 && item.x == x && item.y == y) return true;
    for (const auto& object : snapshot.objects)
        if (object.x == x && object.y == y) return true;
    return false;
}

// Copies the whole record, so extras absent from the newest one return to their defaults instead
// of keeping old values.
void assignVrEntityRecord(KivaVrEntity& target, const KivaVrEntity& source) { target = source; }

// Returns the first match, as a pointer into the vector: it must not be kept across a parse, which
// clears the list. Asking for -1 finds the first marker.
const KivaVrEntity* findEntityById(const std::vector<KivaVrEntity>& entities, std::int32_t id) {
    for (const auto& e : entities)
        if (e.id == id) return &e;
    return nullptr;
}
