#pragma once
// What lies under the pointer or near a point of the playfield: the cursor
// for the hovered cell, the entity nearest to a point, and the two target
// commands (net/target_requests). Cells are 20 world pixels square.

#include <SFML/Window/Cursor.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sf {
class Window;
}
struct KivaMap;
struct KivaTextureStore;
struct KivaWorldSnapshot;

enum class KivaCursorKind { None = -1, Arrow = 0, Pickup, Gomap, Talk, Use, See, Attack };

// sf::Cursor cannot be copied; each slot holds one or nothing.
struct KivaCursorSet {
    std::unique_ptr<sf::Cursor> arrow;
    std::unique_ptr<sf::Cursor> pickup;
    std::unique_ptr<sf::Cursor> gomap;
    std::unique_ptr<sf::Cursor> talk;
    std::unique_ptr<sf::Cursor> use;
    std::unique_ptr<sf::Cursor> see;
    std::unique_ptr<sf::Cursor> attack;
};

inline constexpr float kTargetCellPixels = 20.f;

// Loads the system arrow (when absent) and the six image cursors; returns
// whether the arrow exists.
bool loadCursors(KivaCursorSet& cursors, KivaTextureStore& store);
std::unique_ptr<sf::Cursor> loadCursorImage(KivaTextureStore& store, const std::string& path);

// The cursor the hovered cell asks for; None when nothing can be shown.
KivaCursorKind pickCursorKind(const KivaCursorSet& cursors, const KivaWorldSnapshot& snapshot, const KivaMap* map,
                              std::int32_t x, std::int32_t y, std::int32_t viewTopRow, std::int32_t viewRows,
                              bool active, bool useArmed);
// Picks the cursor and shows it on the window.
void chooseCursor(const KivaCursorSet& cursors, sf::Window& window, const KivaWorldSnapshot& snapshot,
                  const KivaMap* map, std::int32_t x, std::int32_t y, std::int32_t viewTopRow, std::int32_t viewRows,
                  bool active, bool useArmed);
const sf::Cursor* cursorOfKind(const KivaCursorSet& cursors, KivaCursorKind kind);

// After the playfield sets a cursor the interface's own cursor cache must
// forget what it last showed. The interface (a higher layer) registers how.
void setCursorShownHook(std::function<void()> hook);

std::int32_t entityIdAt(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y);
bool isEntityUnderPointer(const KivaWorldSnapshot& snapshot, std::int32_t x, std::int32_t y, std::int32_t row,
                          std::int32_t rows);
// Id of the entity whose cell centre is nearest to (px, py) in world
// pixels and closer than the radius; -1 for none. Ties keep the earlier.
std::int32_t nearestEntityInRadius(const KivaWorldSnapshot& snapshot, float px, float py, float radius);
std::int32_t pickEntityNearPoint(const KivaWorldSnapshot& snapshot, float px, float py, float radius, float qx,
                                 float qy, std::int32_t fallbackId);
