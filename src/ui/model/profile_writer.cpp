#include "ui/model/profile_writer.hpp"

#include "platform/atomic_file.hpp"
#include "ui/model/tab_attrs.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/window_fields.hpp"
#include "ui/model/zone_fields.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

void writeWindow(std::ostream& out, const KivaUiWindowDefinition& w) {
    out << "\n[window]\n";
    writeFields(windowFieldTable(), out, w);
}

// Writes one zone. The click lists the kind does not use are simply not
// written, and bindings without content are skipped by index, which is what
// a normalised copy would write.
void writeZone(std::ostream& out, const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z) {
    out << "\n[zone]\n";
    writeFields(zoneFieldTable(), out, z, {.window = w.system_name});
}

}  // namespace

std::string interfaceProfileText(const KivaUiProfile& profile) {
    std::ostringstream out;
    out << "# KivaInterface v1\n";
    out << "title=" << escapeUiText(profile.title) << '\n';
    writeProfileHeader(out, profile.header);
    std::vector<const KivaUiWindowDefinition*> windows;
    windows.reserve(profile.windows.size());
    for (const auto& w : profile.windows) windows.push_back(&w);
    std::stable_sort(
        windows.begin(), windows.end(),
        [](const KivaUiWindowDefinition* a, const KivaUiWindowDefinition* b) { return a->order < b->order; });
    for (const KivaUiWindowDefinition* w : windows) {
        writeWindow(out, *w);
        for (const KivaUiZoneDefinition& z : collectTabPageZones(*w)) writeZone(out, *w, z);
    }
    return out.str();
}

bool writeInterfaceProfile(const std::filesystem::path& path, const KivaUiProfile& profile) {
    if (path.empty()) return false;
    return writeFileAtomic(path, interfaceProfileText(profile));
}
