#pragma once
// What the wind needs to know about every tree image, worked out once after
// the map art is loaded: which group an image belongs to and how far below
// the group's top row it lies, where each tree's top and foot are, the big
// four-part tree, and which pieces are baked shadow rather than leaves.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct KivaMapArtCatalog;
struct KivaMapArtGroup;
struct KivaTextureStore;
struct KivaTreeShaders;
struct KivaTreeWindLog;

struct KivaTreeProfile {
    float top = 0.f;   // pixels below the group's top cell row
    float foot = 0.f;  // lowest pixel, likewise
    bool valid = false;
};

struct KivaTreeBinding {
    bool composite = false;
    std::int32_t groupIndex = 0;
    std::int32_t dy = 0;  // cell rows below the group's top row
};

struct KivaTreeLabelEntry {
    std::int32_t image = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t kind = 0;  // 1 shadow piece, 2 crown piece
};

struct KivaTreeProfiles {
    std::vector<KivaTreeProfile> profiles;  // one per catalog group
    KivaTreeProfile composite;
    std::unordered_map<std::int32_t, KivaTreeBinding> bindings;
    std::unordered_set<std::int32_t> l2FullShadow;
    std::unordered_set<std::int32_t> l2Clip;
    std::unordered_map<std::int32_t, int> trunkSide;  // +1 left of the trunk, -1 right of it
    int builtCount = 0;
};

// Pieces separated by ":", each "image,dx,dy,kind"; unreadable pieces are
// dropped. True when at least one entry was read.
bool parseTreeLabel(std::string_view label, std::vector<KivaTreeLabelEntry>& entries);
const KivaMapArtGroup* findGroupByName(const KivaMapArtCatalog& catalog, std::string_view name);

// The whole pass over the loaded map art catalog; replaces the catalog's L1
// shadow-mix set by the images whose pixels really mix trunk and shadow.
void buildTreeProfileTables(KivaTreeProfiles& trees, KivaTreeShaders& shaders, KivaTreeWindLog& log,
                            KivaTextureStore& textures);

// Reads for the wind pass: null when the image has no binding or profile.
const KivaTreeBinding* treeBindingOf(const KivaTreeProfiles& trees, std::int32_t image);
const KivaTreeProfile* treeProfileOf(const KivaTreeProfiles& trees, const KivaTreeBinding& binding);
int treeTrunkSideOf(const KivaTreeProfiles& trees, std::int32_t image);
