#pragma once
// The records the item actions work on (game/items/item_actions.hpp).

#include <functional>
#include <string>

class KivaGameSession;
struct KivaCharacterItems;
struct KivaGame;
struct KivaItemCatalog;
struct KivaOpenContainer;
struct KivaUiRuntime;

// The records the actions work on, lent by the application for one call.
struct KivaItemActionContext {
    KivaGame* game = nullptr;  // refreshes, the trade showcase, the stats and the macro recorder
    KivaGameSession* session = nullptr;
    KivaCharacterItems* items = nullptr;
    KivaOpenContainer* container = nullptr;
    KivaUiRuntime* runtime = nullptr;
    const KivaItemCatalog* catalog = nullptr;
    std::function<void(const std::string&)> notice;
};
