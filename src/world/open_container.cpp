#include "world/open_container.hpp"

#include "base/localisation.hpp"
#include "net/view_replies.hpp"

#include <algorithm>

void parseContainerContents(const KivaContainerReply& reply, KivaOpenContainer& container, int slotCount) {
    const int count = std::clamp(slotCount, 1, 90);
    container.kind = reply.kind;
    container.id = reply.tab;
    container.name = reply.name;
    container.items.assign(static_cast<std::size_t>(count), KivaItemInstance{});
    for (std::size_t i = 0; i < container.items.size() && i < reply.slots.size(); ++i) {
        container.items[i] = KivaItemInstance{};
        if (!reply.slots[i].empty()) parseItemInstance(reply.slots[i], container.items[i]);
    }
}

std::string corpseLookLine(const std::string& name) {
    if (name.empty()) return {};
    return tr("game.msg.corpse", "You see a corpse") + " ( " + name + " )";
}
