#pragma once
// Which item slot of the interface lies under a point: a bench entry, a bag
// slot, a slot of the open container's ground view.

#include <optional>

struct KivaCharacterItems;
struct KivaOpenContainer;
struct KivaUiCommandSource;
struct KivaUiRuntime;

// 0 to 2 on the item creation bench, else -1.
int benchSlotAtPointer(const KivaUiRuntime& runtime, float x, float y);
std::optional<int> inventorySlotAtPointer(const KivaUiRuntime& runtime, const KivaCharacterItems* items, float x,
                                          float y);
// A slot of the open container's item list; with itemRequired it must hold an item.
std::optional<int> groundItemSlotAtPointer(const KivaUiRuntime& runtime, const KivaOpenContainer& container, float x,
                                           float y, bool itemRequired);
// The same tests for the zone and point a command came from.
std::optional<int> inventorySlotOfSource(const KivaUiCommandSource& source, const KivaCharacterItems* items);
std::optional<int> groundSlotOfSource(const KivaUiCommandSource& source, const KivaOpenContainer& container);
