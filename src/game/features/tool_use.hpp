#pragma once
// A tool armed from the bag used on a map cell (UM): mining, fishing, wood
// cutting, or a forge that answers with its recipes and opens the forge
// window. The world click and the macro player both use it.

#include <string>

class KivaGameSession;
struct KivaGame;
struct KivaItemCatalogEntry;

// The tool's work: "ore", "forge", "fish", "tree", "crystal" or "other".
std::string toolWorkWord(const KivaItemCatalogEntry& tool);
// Uses the bag slot's tool on the cell; the armed slot is disarmed first.
// False offline, for a slot outside the bag, or when the server refused.
bool useToolOnCell(KivaGame& game, int bagSlot, int cellX, int cellY);
// Uses the armed tool (else the given bag slot) on the cell, once.
bool beginForge(KivaGame& game, KivaGameSession* session, int bagSlot, int cellX, int cellY);
