// The spell catalog of the demo data root: catalog id, words, two texts,
// the item whose picture is the icon, and the two target flags.
#include "demo/demo_registry.hpp"

#include <fstream>
#include <system_error>

TAVRI_DEMO_WRITER(spells_catalog) {
    const auto folder = root / "tga" / "menuimg" / "interface";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / "spells_catalog.cfg";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "# id|words|school|note|icon|flag1|flag2\n"
           "1|ignis|fire|a bolt of flame|20|0|0\n"
           "2|sana|life|mends wounds|21|0|1\n"
           "3|fortis|life|hardens the skin|22\n"
           "5|fulgur|air|strikes the target|23|1|0\n"
           "7|lux|light|a small light|24\n";
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}
