#pragma once
// The item value keys an interface designer can bind a zone to: 18 keys of
// an item instance and 78 of an item type, each with a label and the name
// of the record field behind it. Labels follow the interface language.

#include <string>
#include <vector>

struct KivaItemFieldInfo {
    std::string key;
    std::string label;
    std::string source;
};

const std::vector<KivaItemFieldInfo>& itemInstanceFieldCatalog();
const std::vector<KivaItemFieldInfo>& itemFieldCatalog();
