#pragma once
// Small helpers shared by the interface-model tests.
#include "ui/model/profile_reader.hpp"

#include <sstream>
#include <string>

namespace tavri::test {

// The first differing line of two texts, for readable failures.
inline std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    int n = 1;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(ia, la));
        const bool gb = static_cast<bool>(std::getline(ib, lb));
        if (!ga && !gb) return {};
        if (!ga || !gb || la != lb) return "line " + std::to_string(n) + ": [" + la + "] vs [" + lb + "]";
        ++n;
    }
}

inline KivaUiProfile readText(const std::string& text) {
    KivaUiProfile p;
    readInterfaceProfileText(text, p);
    return p;
}

inline const KivaUiWindowDefinition* window(const KivaUiProfile& p, const std::string& name) {
    for (const auto& w : p.windows)
        if (w.system_name == name) return &w;
    return nullptr;
}

// A profile with one window "w" holding one zone "z" with the given lines.
inline KivaUiZoneDefinition readZone(const std::string& zoneLines) {
    KivaUiProfile p = readText("[window]\nsystem_name=w\n[zone]\nsystem_name=z\n" + zoneLines);
    const KivaUiWindowDefinition* w = window(p, "w");
    return w && !w->zones.empty() ? w->zones.front() : KivaUiZoneDefinition{};
}

inline KivaUiWindowDefinition readWindow(const std::string& windowLines) {
    KivaUiProfile p = readText("[window]\nsystem_name=w\n" + windowLines);
    const KivaUiWindowDefinition* w = window(p, "w");
    return w ? *w : KivaUiWindowDefinition{};
}

}  // namespace tavri::test
