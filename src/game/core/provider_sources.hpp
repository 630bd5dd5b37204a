#pragma once
// What the game's zone drawers and popups read from records the application
// object owns besides the world view: the title fields and the zone value
// editor, the frame's item copies and the value picked for editing. The
// application object fills the links at start-up; its records outlive the game.

#include "ui/runtime/draw_context.hpp"

#include <array>
#include <string>

struct KivaTextField;
struct KivaUiZoneTextEdit;

// The application's text fields whose context menus the game's popups
// show: the title screen's two (while the game does not run) and the zone
// value being edited in place.
struct KivaGameTextFieldLinks {
    const bool* inGame = nullptr;
    KivaTextField* accountField = nullptr;
    KivaTextField* passwordField = nullptr;
    KivaUiZoneTextEdit* zoneEdit = nullptr;
};

// Per-frame copies the zone drawers read through the draw context.
struct KivaGameDrawCopies {
    std::array<std::array<KivaUiGameDrawContext::InventoryEntry, 9>, 2> inventory{};  // own, viewed
    std::array<std::array<int, 3>, 2> extraSlots{};
    KivaUiNpcShopView shop;  // the open shop's goods, prices and selections
};

// What the arrow keys change while a value is picked for editing: a
// character preview's direction, or a value with named choices.
enum class KivaValueEditMode { none, characterPreview, choiceValue };

// The value the player picked for editing with the arrow keys; the mode is
// none while nothing is picked.
struct KivaPendingEditSelection {
    KivaValueEditMode state = KivaValueEditMode::none;
    std::string windowName;
    std::string zoneName;
    std::string valueKey;
};
