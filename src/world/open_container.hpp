#pragma once
// The container window the player has open (ground loot or a depot tab). The
// container reply fills it (parseContainerContents in net/view_replies).

#include "world/item_instance.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct KivaOpenContainer {
    std::uint8_t open = 0;
    std::int32_t kind = 0;  // 1 ground loot, 2 player depot, 3 guild depot
    std::int32_t id = 0;    // the depot tab
    std::int32_t x = 0;     // the container's map cell
    std::int32_t y = 0;
    std::string name;
    std::vector<KivaItemInstance> items;
};

// "You see a corpse ( <name> )", empty for an empty name.
std::string corpseLookLine(const std::string& name);
