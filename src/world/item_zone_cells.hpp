#pragma once
// Which cell of an item zone lies under a point, and which item a zone shows
// there. The interface runtime sits above this folder: it describes its zone
// and drawing context with the two records below (copying the zone settings
// and handing its providers in as callbacks).

#include "world/item_instance.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct KivaCharacterItems;
struct KivaOpenContainer;

// What an item zone shows, as its caller tells it from its own zone kinds.
enum class KivaItemZoneClass {
    other,
    tableContent,
    inventorySlot,
    equipSlot,
    groundItems,
    inventoryFull,
    inventoryQuick,
    itemCreationBench,
    tattooSlot,
};

struct KivaItemZoneInfo {
    KivaItemZoneClass kind = KivaItemZoneClass::other;
    std::string systemName;
    int inventoryIndex = -1;  // the number after "inv_" in the system name, -1 without one
    int columns = 0;          // inventory_cols
    int rows = 0;             // inventory_rows
    int source = 0;           // inventory_source
    int wearSlot = 0;         // wear_slot
};

struct KivaItemZoneContext {
    const KivaCharacterItems* characterItems = nullptr;  // the own character's, may be absent
    // The character items a window shows (own or a viewed player's).
    std::function<const KivaCharacterItems*(const std::string& window)> itemsForWindow;
    int bagPageOffset = 0;
    int gridFirstIndex = 0;
    int gridRowsOverride = 0;
    std::function<int(const std::string& window, const std::string& zone)> firstIndexFor;
    const std::vector<int>* itemIndexes = nullptr;    // used when no character items are present
    const std::array<int, 30>* rawItemIds = nullptr;  // grid source 2
    std::array<int, 3> benchIndexes{};
    const KivaOpenContainer* openContainer = nullptr;
    std::function<int(int slot)> equipIndexOf;
    const std::vector<int>* equipIndexes = nullptr;
    std::function<int(int slot)> tattooIndexOf;
    const std::vector<int>* tattooIndexes = nullptr;
    // Answers first when given: nullopt = no answer, an empty instance = nothing there.
    std::function<std::optional<KivaItemInstance>(const std::string& window, const KivaItemZoneInfo& zone,
                                                  sf::Vector2f pointer)>
        customItem;
    // Selects the table row under the pointer as a click would; gives its item index.
    std::function<bool(const std::string& window, const KivaItemZoneInfo& zone, const sf::FloatRect& rect,
                       sf::Vector2f pointer, int& itemIndex)>
        selectTableRowAt;
};

std::optional<int> inventorySlotOfZone(const KivaItemZoneInfo& zone, const KivaItemZoneContext& context,
                                       const sf::FloatRect& rect, sf::Vector2f pointer, const std::string& window);
int gridCellAtPoint(const KivaItemZoneInfo& zone, const sf::FloatRect& rect, float x, float y, int firstIndex,
                    int rowsOverride);
int benchSlotAtPoint(const KivaItemZoneInfo& zone, const sf::FloatRect& rect, float x, float y);
std::optional<int> groundItemCellAtPoint(const KivaItemZoneInfo& zone, const sf::FloatRect& rect, float x, float y);
std::optional<int> equipSlotOfZone(const KivaItemZoneInfo& zone);
// rect and pointer are none when not known.
std::optional<KivaItemInstance> zoneItemUnderPointer(const std::string& window, const KivaItemZoneInfo& zone,
                                                     const KivaItemZoneContext& context,
                                                     std::optional<sf::FloatRect> rect,
                                                     std::optional<sf::Vector2f> pointer);
