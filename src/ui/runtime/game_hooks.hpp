#pragma once
// Services of the game (the user-action recorder, tables, string lists,
// bound values, sound) that the runtime calls upward. The application fills
// the slots; an empty slot gives the neutral answer, so the runtime works on
// its own in tests.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/profile.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "widgets/scroll_bar.hpp"
#include "world/item_instance.hpp"

struct KivaUiRuntime;
struct KivaItemCatalog;
struct KivaUiGameDrawContext;

// The part of a table the game's table hit test found.
enum class KivaUiTablePart { none, filterToggle, matchToggle, headerCell, filterField, columnDivider };

struct KivaUiTableHit {
    KivaUiTablePart kind = KivaUiTablePart::none;
    int column = -1;
    int divider = -1;
    int matchMode = 0;
};

using KivaUiTableZoneFn = std::function<bool(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                                             const sf::FloatRect&, float, float, KivaUiListZoneScrollState&)>;

struct KivaUiGameHooks {
    // The user-action recorder: the window changes the user makes.
    std::function<void()> beginUserUiAction;
    std::function<void()> endUserUiAction;
    std::function<bool()> isUserUiAction;
    std::function<void(const std::string& window, bool opened)> recordUserWindowChange;
    std::function<bool(const std::string& window)> allowUserWindowSwitch;
    // On-off buttons whose state the game keeps, by the zone's entity id: a
    // press flips that state instead of the button's own.
    std::map<std::string, std::function<void()>, std::less<>> entityToggles;
    // A row the player picked in a table zone, by its key.
    std::function<void(const std::string& rowKey)> tableRowPicked;
    // Whether leaving a tab page showing these zones needs the game's leave.
    std::function<bool(const std::vector<KivaUiZoneDefinition>& pageZones)> guardsTabPage;
    // True when leaving a guarded page may happen now (the caller does it);
    // false when the game kept the change to make after asking the player.
    std::function<bool(std::function<void()>)> allowLeaveGuardedPage;
    // The game's table zones.
    std::function<KivaUiTableHit(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&,
                                 float, float, KivaUiListZoneScrollState*)>
        hitTestTableContent;
    KivaUiTableZoneFn beginTableColumnResize;
    KivaUiTableZoneFn dragTableColumnResize;
    std::function<void(KivaUiListZoneScrollState&, const KivaUiWindowDefinition*, const KivaUiZoneDefinition*)>
        endTableColumnResize;
    std::function<bool(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&, float, float,
                       KivaUiListZoneScrollState&, int& rowIndex, std::string& rowKey)>
        selectTableRowAt;
    // A left press on a window that no zone used: true when the game took
    // it to pick up a table row under the pointer.
    std::function<bool(float, float)> pickTableRowAtPointer;
    std::function<bool(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&, float, float,
                       float delta, KivaUiListZoneScrollState&)>
        tableContentWheel;
    std::function<bool(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&,
                       KivaUiListZoneScrollState&)>
        hasTableContentLayout;
    std::function<int(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&, float, float)>
        tableColumnInsertIndexAtPointer;
    std::function<bool(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&, float, float)>
        isOverTableColumnDivider;
    std::function<bool(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&, float, float)>
        isPointOnTableBody;
    // The filter cell of a column (-1: the single filter row) of a freshly built table.
    std::function<sf::FloatRect(const KivaUiGameDrawContext&, const KivaUiWindowDefinition&,
                                const KivaUiZoneDefinition&, const sf::FloatRect&, KivaUiListZoneScrollState*,
                                int column)>
        tableFilterRectForZone;
    // The names a string list offers, and its row under a point.
    std::function<std::vector<std::string>(const KivaUiZoneDefinition&, const KivaUiWindowDefinition&)> stringListItems;
    std::function<int(const KivaUiZoneDefinition&, const sf::FloatRect&, float, float, float offset,
                      const std::vector<std::string>&)>
        stringListRowAt;
    // Bound values set from a string list row.
    std::function<bool(const std::string& key, const std::string& text)> setEditableText;
    // The count of the lines the game shows in a zone bound to the entity
    // id; such a zone scrolls by them. 0: no such lines.
    std::function<std::size_t(std::string_view entityId)> boundLineCount;
    // The truth of an item key for the item a window shows.
    std::function<bool(std::string_view key, const KivaItemInstance& item, const KivaItemCatalog* catalog)>
        itemKeyHolds;
    // Sound bank: the interface click sound is sound 5.
    std::function<void(int)> playSound;
};
