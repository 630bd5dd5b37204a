/*
 * Chooses and shows the mouse cursor for a hovered map cell, and finds entities by cell or by
 * distance in world pixels. loadCursors fills the cursor set from the texture store; after that
 * chooseCursor runs the checks of pickCursorKind, turns the kind into a cursor of the set, hands
 * it to the window and calls the registered hook. The checks look only at cursors that were
 * loaded, so a missing image changes which kind wins.
 */
#include "world/targeting.hpp"

#include "platform/system_cursor.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::function<void()>& cursorShownHook() {
    static std::function<void()> hook;
    return hook;
}

// Pairs an image with the member of KivaCursorSet it fills, through a pointer to member, so one
// loop can load them all.
struct ImageCursor {
    std::unique_ptr<sf::Cursor> KivaCursorSet::*slot;
    const char* path;
};

constexpr ImageCursor kImageCursors[] = {
    {&KivaCursorSet::pickup, "tga/menuimg/Pickup_CURS.tga"}, {&KivaCursorSet::gomap, "tga/menuimg/Gomap_CURS.tga"},
    {&KivaCursorSet::talk, "tga/menuimg/Talk_CURS.tga"},     {&KivaCursorSet::use, "tga/menuimg/Use_CURS.tga"},
    {&KivaCursorSet::see, "tga/menuimg/See_CURS.tga"},       {&KivaCursorSet::attack, "tga/menuimg/Attack_CURS.tga"},
};

}  // namespace

void setCursorShownHook(std::function<void()> hook) { cursorShownHook() = std::move(hook); }

// Reads the pixels back from the store's texture, so the path follows the same lookup rules as
// other interface images. The click point is the top left pixel. Null on a failure at any step.
std::unique_ptr<sf::Cursor> loadCursorImage(KivaTextureStore& store, const std::string& path) {
    const sf::Texture* texture = textureForPath(store, path);
    if (!texture) return nullptr;
    const sf::Image image = texture->copyToImage();
    const sf::Vector2u size = image.getSize();
    if (size.x == 0 || size.y == 0 || !image.getPixelsPtr()) return nullptr;
    auto cursor = std::make_unique<sf::Cursor>();
    if (!cursor->loadFromPixels(image.getPixelsPtr(), size, sf::Vector2u(0, 0))) return nullptr;
    return cursor;
}

bool loadCursors(KivaCursorSet& cursors, KivaTextureStore& store) {
    if (!cursors.arrow) cursors.arrow = loadSystemCursor(0);
    // Each call loads these anew, unlike the arrow; a failed load leaves its slot empty.
    for (const auto& c : kImageCursors) cursors.*c.slot = loadCursorImage(store, c.path);
    return cursors.arrow != nullptr;
}

// The set keeps ownership of the cursor. Null stands for None and for an empty slot alike.
const sf::Cursor* cursorOfKind(const KivaCursorSet& cursors, KivaCursorKind kind) {
    switch (kind) {
        case KivaCursorKind::Arrow:
            return cursors.arrow.get();
        case KivaCursorKind::Pickup:
            return cursors.pickup.get();
        case KivaCursorKind::Gomap:
            return cursors.gomap.get();
        case KivaCursorKind::Talk:
            return cursors.talk.get();
        case KivaCursorKind::Use:
            return cursors.use.get();
        case KivaCursorKind::See:
            return cursors.see.get();
        case KivaCursorKind::Attack:
            return cursors.attack.get();
        case KivaCursorKind::None:
            break;
    }
    return nullptr;
}

KivaCursorKind pickCursorKind(const KivaCursorSet& cursors, const KivaWorldSnapshot& snapshot, const KivaMap* map,
                              std::int32_t x, std::int32_t y, std::int32_t viewTopRow, std::int32_t viewRows,
                              bool active, bool useArmed) {
    const KivaCursorKind fallback = cursors.arrow ? KivaCursorKind::Arrow : KivaCursorKind::None;
    if (!active) return fallback;
    // An armed use action wins over whatever lies on the cell, provided its image was loaded.
    if (useArmed && cursors.use) return KivaCursorKind::Use;

    // Row counted from the top of the view: y 105 with top row 100 gives 5. The difference is
    // taken in 64 bits because two extreme 32-bit values could overflow.
    const std::int64_t row64 = static_cast<std::int64_t>(y) - viewTopRow;
    const auto row = static_cast<std::int32_t>(std::clamp<std::int64_t>(row64, INT32_MIN, INT32_MAX));
    // A check that holds but has no image lets the next one try.
    if (cursors.gomap && isExitAt(&snapshot, map, x, y)) return KivaCursorKind::Gomap;
    if (cursors.see && map && hasMapSignAt(*map, x, y)) return KivaCursorKind::See;
    if (cursors.attack && isEntityUnderPointer(snapshot, x, y, row, viewRows)) return KivaCursorKind::Attack;
    if (cursors.pickup && hasGroundItemOrObjectAt(snapshot, x, y)) return KivaCursorKind::Pickup;
    if (cursors.talk && isNpcAt(snapshot, x, y)) return KivaCursorKind::Talk;
    return fallback;
}

void chooseCursor(const KivaCursorSet& cursors, sf::Window& window, const KivaWorldSnapshot& snapshot,
                  const KivaMap* map, std::int32_t x, std::int32_t y, std::int32_t viewTopRow, std::int32_t viewRows,
                  bool active, bool useArmed) {
    const sf::Cursor* cursor =
        cursorOfKind(cursors, pickCursorKind(cursors, snapshot, map, x, y, viewTopRow, viewRows, active, useArmed));
    // With nothing to show, the window keeps its present cursor and the hook is not called.
    if (!cursor) return;
    window.setMouseCursor(*cursor);
    if (cursorShownHook()) cursorShownHook()();
}

// Returns the first match in snapshot order. Ids of 0 or less are skipped, which leaves 0 free to
// mean that nobody is there.
std::int32_t entityIdAt(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y) {
    for (const auto& e : snapshot.entities)
        if (e.id > 0 && e.tileX == x && e.tileY == y) return e.id;
    return 0;
}

bool isEntityUnderPointer(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y, std::int32_t row,
                          std::int32_t rows) {
    if (row < 0 || row >= rows) return false;
    // Figures stand on their cell and reach one cell up.
    if (row < 2 && entityIdAt(snapshot, x, y) > 0) return true;
    // From row 2 down only the entity one cell below counts, and the last row matches nothing
    // here. With 10 rows, row 0 tests both cells, row 5 only y + 1, and row 9 none. The INT32_MAX
    // test keeps y + 1 from overflowing.
    return row < rows - 1 && y < INT32_MAX && entityIdAt(snapshot, x, y + 1) > 0;
}

std::int32_t nearestEntityInRadius(const KivaWorldSnapshot& snapshot, float px, float py, float radius) {
    double best = radius;
    std::int32_t answer = -1;
    for (const auto& e : snapshot.entities) {
        if (e.id <= 0) continue;
        // The half cell moves the point to the cell centre: tile 3 lies at 70 pixels.
        const double cx = (static_cast<double>(e.tileX) + 0.5) * kTargetCellPixels;
        const double cy = (static_cast<double>(e.tileY) + 0.5) * kTargetCellPixels;
        const double d = std::hypot(px - cx, py - cy);
        if (d < best) {
            best = d;
            answer = e.id;
        }
    }
    return answer;
}

std::int32_t pickEntityNearPoint(const KivaWorldSnapshot& snapshot, float px, float py, float radius, float qx,
                                 float qy, std::int32_t fallbackId) {
    const std::int32_t found = nearestEntityInRadius(snapshot, px, py, radius);
    if (found != -1) return found;
    // The fallback test is a square around (qx, qy), not a circle: with radius 20 an offset of 15
    // by 15 passes, though it is about 21 pixels away.
    if (fallbackId > 0 && std::fabs(px - qx) < radius && std::fabs(py - qy) < radius) return fallbackId;
    return -1;
}
