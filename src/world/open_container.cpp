/*
 * Joins the translated corpse phrase and the name into one line.
 */
#include "world/open_container.hpp"

#include "base/localisation.hpp"

std::string corpseLookLine(const std::string& name) {
    if (name.empty()) return {};
    return tr("game.msg.corpse", "You see a corpse") + " ( " + name + " )";
}
