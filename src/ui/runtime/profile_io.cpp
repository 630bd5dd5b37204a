#include "ui/runtime/profile_io.hpp"

#include <iostream>
#include <system_error>
#include <utility>

#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "platform/text_trim.hpp"
#include "platform/utf8.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/window_stack.hpp"

namespace fs = std::filesystem;

namespace {
fs::path profileFile(const KivaUiRuntime& rt, const std::string& name) {
    return interfaceProfileDir(rt.dataRoot) / (name + ".ui");
}

bool isLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec)) && !ec;
}

std::string failureKey(std::string_view name, std::string_view why) {
    return std::string(name) + " (" + std::string(why) + ")";
}

constexpr std::string_view kChangedOnDisk = "changed on disk";

// A last line without its line end is read when whole, but a copy broken
// off inside a value reads as whole too ("width=3" of "width=300"): the
// line read is kept to be said once, so that a file cut so is seen.
void noteUnendedLastLine(KivaUiRuntime& rt, std::string_view text) {
    rt.unendedLastLine.clear();
    if (text.empty() || text.back() == '\n') return;
    const std::size_t end = text.rfind('\n');
    std::string line(trimmedView(text.substr(end == std::string_view::npos ? 0 : end + 1)));
    if (line.empty()) return;
    line.resize(utf8SafePrefixLength(line, 200));
    rt.unendedLastLine = line;
    if (firstProfileFailure(rt, rt.profileName, "no line end after: " + line))
        std::cerr << "interface profile: the last line of " << profileFile(rt, rt.profileName).string()
                  << " has no line end; read from it: " << line << "\n";
}

// `readText`: the text of the file the profile was just read from, kept as
// it is (writing the profile out again would cost as much as the reading);
// empty for a profile no file gave, which is written out instead.
void takeOverProfile(KivaUiRuntime& rt, std::string readText = {}) {
    rebuildRuntimeWindows(rt);
    loadLayoutOverrides(rt);
    resetInterfaceLayoutPanels(rt);
    rt.layoutDirty = true;
    resetWindowStates(rt, false);
    noteUnendedLastLine(rt, readText);
    rt.storedProfileText = readText.empty() ? interfaceProfileText(rt.profile) : std::move(readText);
    rt.storedProfileFile = fileStampOf(profileFile(rt, rt.profileName));
    // The file read anew: a change on disk found later is said again.
    rt.toldProfileFailures.erase(failureKey(rt.profileName, kChangedOnDisk));
}

// A write refused over the file on disk: said once per reading of the file,
// on the error stream and to the player.
std::string refuseOverFileOnDisk(KivaUiRuntime& rt, const fs::path& file, const KivaProfileFileState& state) {
    const bool outside = state.now == KivaProfileFileNow::outsideRoot;
    if (firstProfileFailure(rt, rt.profileName, outside ? "outside the data root" : kChangedOnDisk)) {
        const std::string name = rt.profileName + ".ui";
        if (outside) {
            std::cerr << "interface profile: " << file.string() << " leads outside the data root, to "
                      << state.landing.string() << "; the interface is not saved there\n";
            rt.untoldProfileRefusal =
                tr("game.msg.profile_outside_root",
                   "Файл профиля интерфейса лежит за пределами папки данных, изменения интерфейса в него не "
                   "записываются") +
                " (" + name + ")";
        } else {
            std::cerr << "interface profile: " << file.string()
                      << " changed on disk since it was read; the interface keeps its changes in memory and "
                         "writes the file again once it has read it anew\n";
            rt.untoldProfileRefusal =
                tr("game.msg.profile_changed_on_disk",
                   "Файл профиля интерфейса изменён на диске: изменения интерфейса хранятся в памяти и не "
                   "записываются в него до следующего входа в игру") +
                " (" + name + ")";
        }
    }
    return outside ? "the file lies outside the data root" : "the file changed on disk since it was read";
}

void relayoutAfterReset(KivaUiRuntime& rt) {
    saveLayoutOverrides(rt);
    rt.layoutDirty = true;
    if (rt.dockingEnabled)
        applyInterfaceLayout(rt);
    else
        placeWindows(rt);
    placeAllCopies(rt);
    markAllSurfacesDirty(rt.surfaceCache);
}
}  // namespace

bool ensureDefaultProfile(KivaUiRuntime& rt, std::uint32_t width, std::uint32_t height, std::string* why) {
    setScreenSize(rt, width, height);
    const fs::path dir = interfaceProfileDir(rt.dataRoot);
    std::error_code ec;
    if (saveLandsInside(dir, rt.dataRoot)) fs::create_directories(dir, ec);  // A failure shows up as a failed write.
    const fs::path file = dir / "default.ui";
    ec.clear();
    const bool exists = fs::exists(file, ec) && !ec;
    // Nothing is written outside the data root unasked, a link on the way or not.
    const bool inside = saveLandsInside(file, rt.dataRoot);
    std::string readText;
    rt.unreadProfileName.clear();
    rt.cutProfileName.clear();
    if (!exists) {
        rt.profile = buildDefaultInterfaceProfile(width, height);
        rt.profileName = "default";
        if (inside) writeInterfaceProfile(file, rt.profile);
    } else {
        KivaUiProfile read;
        bool cut = false;
        if (readInterfaceProfile(file, read, why, &cut, &readText)) {
            rt.profile = std::move(read);
            if (cut) rt.cutProfileName = "default";
        } else {
            // The built-in profile stands in for an unreadable default.ui; it takes
            // the name "default" so that a later save never lands in another
            // profile's file, and keeps off default.ui itself.
            rt.profile = buildDefaultInterfaceProfile(width, height);
            rt.unreadProfileName = "default";
        }
        rt.profileName = "default";
    }
    takeOverProfile(rt, std::move(readText));
    return true;
}

bool loadInterfaceProfile(KivaUiRuntime& rt, const std::string& name, std::string* why) {
    if (!isSafeFileStem(name)) {
        if (why) *why = "not a file name";
        return false;
    }
    KivaUiProfile read;
    bool cut = false;
    std::string readText;
    if (!readInterfaceProfile(profileFile(rt, name), read, why, &cut, &readText)) return false;
    rt.profile = std::move(read);
    rt.profileName = name;
    rt.cutProfileName = cut ? name : "";
    rt.unreadProfileName.clear();
    takeOverProfile(rt, std::move(readText));
    return true;
}

bool saveInterfaceProfile(KivaUiRuntime& rt, std::string* why, bool overWhatStands) {
    const auto refuse = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!isSafeFileStem(rt.profileName)) return refuse("not a file name");
    if (rt.profileName == rt.unreadProfileName) {
        if (firstProfileFailure(rt, rt.profileName, "kept unsaved"))
            std::cerr << "interface profile: " << profileFile(rt, rt.profileName).string()
                      << " could not be read and is kept as it is; the interface is not saved into it\n";
        return refuse("the file could not be read and is kept as it is");
    }
    if (profileFileCutShort(rt)) {
        if (firstProfileFailure(rt, rt.profileName, "kept cut short"))
            std::cerr << "interface profile: " << profileFile(rt, rt.profileName).string()
                      << " was cut short and is kept as it is until the interface editor's Save is confirmed\n";
        return refuse("the file was cut short and is kept as it is");
    }
    const fs::path file = profileFile(rt, rt.profileName);
    if (!overWhatStands) {
        const KivaProfileFileState state = profileFileState(rt);
        if (state.now != KivaProfileFileNow::same) return refuse(refuseOverFileOnDisk(rt, file, state));
    }
    std::error_code ec;
    fs::create_directories(interfaceProfileDir(rt.dataRoot), ec);
    std::string text = interfaceProfileText(rt.profile);
    std::string error;
    if (!writeFileAtomic(file, text, &error)) {
        std::cerr << "interface profile: could not write " << file.string() << ": " << error << "\n";
        return refuse(std::move(error));
    }
    rt.storedProfileText = std::move(text);
    rt.storedProfileFile = fileStampOf(file);
    rt.unendedLastLine.clear();
    return true;
}

bool profileFileCutShort(const KivaUiRuntime& rt) {
    return !rt.cutProfileName.empty() && rt.cutProfileName == rt.profileName;
}

bool profileChangedSinceStored(const KivaUiRuntime& rt) {
    const std::string text = interfaceProfileText(rt.profile);
    if (text == rt.storedProfileText) return false;
    // A file not in the writer's form (written by hand): what it gives, in that form.
    KivaUiProfile stored;
    (void)readInterfaceProfileText(rt.storedProfileText, stored);
    return interfaceProfileText(stored) != text;
}

KivaProfileFileState profileFileState(const KivaUiRuntime& rt) {
    const fs::path file = profileFile(rt, rt.profileName);
    KivaProfileFileState state;
    KivaFileStamp now;
    const bool there = takeFileStamp(file, now);
    // A link that leads to the very file read (the designer's own link) is
    // that file; any other link stands in its place.
    if (isLink(file) && !(there && now.regular && sameFileState(now, rt.storedProfileFile))) {
        std::error_code ec;
        state.now = KivaProfileFileNow::link;
        state.linkTarget = fs::read_symlink(file, ec);
        return state;
    }
    // Read from there or not, a file outside the data root is written only
    // with the designer's word for that write.
    if (!saveLandsInside(file, rt.dataRoot)) {
        state.now = KivaProfileFileNow::outsideRoot;
        state.landing = saveLandingPath(file);
        return state;
    }
    if (!rt.storedProfileFile.regular) {
        // No file was read there: only one that appeared since holds
        // something a write would lose.
        if (now.regular) state.now = KivaProfileFileNow::changed;
        return state;
    }
    if (!there)
        state.now = KivaProfileFileNow::missing;
    else if (!now.regular)
        state.now = KivaProfileFileNow::notAFile;
    else if (!sameFileState(now, rt.storedProfileFile))
        state.now = KivaProfileFileNow::changed;
    return state;
}

bool profileFileChangedOnDisk(const KivaUiRuntime& rt) { return profileFileState(rt).now != KivaProfileFileNow::same; }

bool firstProfileFailure(KivaUiRuntime& rt, std::string_view name, std::string_view why) {
    return rt.toldProfileFailures.insert(failureKey(name, why)).second;
}

bool saveProfileUnderName(KivaUiRuntime& rt, const std::string& name, std::string* why) {
    if (!isSafeFileStem(name)) {
        if (why) *why = "not a file name";
        return false;
    }
    std::string formerName = std::exchange(rt.profileName, name);
    std::string formerTitle = std::exchange(rt.profile.title, name);
    loadLayoutOverrides(rt);
    rt.layoutDirty = true;
    // The name the designer typed is the word for this write.
    if (saveInterfaceProfile(rt, why, true)) return true;
    // Not written: the profile stays the one it was, its file and layout with it.
    rt.profileName = std::move(formerName);
    rt.profile.title = std::move(formerTitle);
    loadLayoutOverrides(rt);
    return false;
}

void reloadWindowsFromProfile(KivaUiRuntime& rt, bool editorMode) {
    rebuildRuntimeWindows(rt);
    resetWindowStates(rt, editorMode);
}

void loadLayoutOverrides(KivaUiRuntime& rt) {
    KivaUiLayoutOverrides o = readLayoutOverrides(layoutOverridesPath(rt.dataRoot, rt.profileName));
    rt.layoutOverrides.clear();
    rt.tableStates.clear();
    for (auto& [name, value] : o.windows) rt.layoutOverrides.emplace(name, std::move(value));
    for (auto& [key, value] : o.tables) rt.tableStates.emplace(key, std::move(value));
    rt.bandAlignments = o.bands;
}

bool saveLayoutOverrides(KivaUiRuntime& rt) {
    KivaUiLayoutOverrides o;
    o.windows.insert(rt.layoutOverrides.begin(), rt.layoutOverrides.end());
    o.tables.insert(rt.tableStates.begin(), rt.tableStates.end());
    o.bands = rt.bandAlignments;
    return writeLayoutOverrides(layoutOverridesPath(rt.dataRoot, rt.profileName), o);
}

void saveOverridesAndRelayout(KivaUiRuntime& rt) {
    saveLayoutOverrides(rt);
    rt.layoutDirty = true;
    if (rt.dockingEnabled) applyInterfaceLayout(rt);
}

KivaUiWindowLayoutOverride& windowLayoutOverride(KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
    auto& o = rt.layoutOverrides[window.system_name];
    const std::string hash = windowDesignHash(window);
    if (o.design_hash != hash) {
        o = KivaUiWindowLayoutOverride{};
        o.design_hash = hash;
    }
    return o;
}

KivaUiTableViewState& tableLayoutState(KivaUiRuntime& rt, const std::string& tableKey) {
    auto& s = rt.tableStates[tableKey];
    s.present = true;
    return s;
}

const KivaUiTableViewState* findTableViewState(const KivaUiRuntime& rt, const std::string& tableKey) {
    auto it = rt.tableStates.find(tableKey);
    if (it == rt.tableStates.end() || !it->second.present) return nullptr;
    return &it->second;
}

void eraseTableStatesOfWindow(KivaUiRuntime& rt, std::string_view name) {
    const std::string prefix = std::string(name) + "/";
    for (auto it = rt.tableStates.begin(); it != rt.tableStates.end();) {
        if (it->first == name || it->first.compare(0, prefix.size(), prefix) == 0)
            it = rt.tableStates.erase(it);
        else
            ++it;
    }
}

void resetAllLayoutOverrides(KivaUiRuntime& rt) {
    rt.layoutOverrides.clear();
    rt.tableStates.clear();
    rt.rememberedPositions.clear();
    rt.rememberedSizes.clear();
    for (auto& b : rt.bandAlignments) b = KivaUiBandAlignOverride{};
    relayoutAfterReset(rt);
}

void resetWindowLayout(KivaUiRuntime& rt, const std::string& name) {
    if (name.empty()) return;
    rt.layoutOverrides.erase(name);
    eraseTableStatesOfWindow(rt, name);
    rt.rememberedPositions.erase(name);
    rt.rememberedSizes.erase(name);
    relayoutAfterReset(rt);
}
