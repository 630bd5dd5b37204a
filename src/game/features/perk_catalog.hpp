#pragma once
// The perk sections and their options, built in and optionally replaced by
// tga/menuimg/interface/perks.cfg, with the number of perk slots FP carries.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KivaPerkOption {
    std::int32_t value = 0;  // 1 or more; 0 in a slot means no choice
    std::string name;        // a localisation key
};

struct KivaPerkSection {
    std::int32_t index = 0;
    std::int32_t level = 0;
    std::string name;
    std::vector<KivaPerkOption> options;  // by value
};

struct KivaPerkCatalog {
    std::int32_t wireSlots = 10;
    std::vector<KivaPerkSection> sections;  // by index
};

// The catalogue of the run, read once from the data root on first use.
struct KivaPerkCatalogStore {
    std::filesystem::path dataRoot;
    bool loaded = false;
    KivaPerkCatalog catalog;
};

void defaultPerkCatalog(KivaPerkCatalog& catalog);
void parsePerksCfg(std::string_view text, KivaPerkCatalog& catalog);
void loadPerks(KivaPerkCatalogStore& store);
const KivaPerkCatalog& perkCatalog(KivaPerkCatalogStore& store);
// The shown text of a section or option name.
std::string perkDisplayName(std::string_view name);
