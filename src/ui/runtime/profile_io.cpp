#include "ui/runtime/profile_io.hpp"

#include <iostream>
#include <system_error>
#include <utility>

#include "platform/atomic_file.hpp"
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

// `readText`: the text of the file the profile was just read from, kept as
// it is (writing the profile out again would cost as much as the reading);
// empty for a profile no file gave, which is written out instead.
void takeOverProfile(KivaUiRuntime& rt, std::string readText = {}) {
    rebuildRuntimeWindows(rt);
    loadLayoutOverrides(rt);
    resetInterfaceLayoutPanels(rt);
    rt.layoutDirty = true;
    resetWindowStates(rt, false);
    rt.storedProfileText = readText.empty() ? interfaceProfileText(rt.profile) : std::move(readText);
    rt.storedProfileFile = fileStampOf(profileFile(rt, rt.profileName));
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
    fs::create_directories(dir, ec);  // A failure shows up as a failed write below.
    const fs::path file = dir / "default.ui";
    ec.clear();
    const bool exists = fs::exists(file, ec) && !ec;
    std::string readText;
    rt.unreadProfileName.clear();
    rt.cutProfileName.clear();
    if (!exists) {
        rt.profile = buildDefaultInterfaceProfile(width, height);
        rt.profileName = "default";
        writeInterfaceProfile(file, rt.profile);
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

bool saveInterfaceProfile(KivaUiRuntime& rt, std::string* why, bool throughNewLink) {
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
    if (!throughNewLink && profileFileState(rt).now == KivaProfileFileNow::link) {
        if (firstProfileFailure(rt, rt.profileName, "a link in its place"))
            std::cerr << "interface profile: " << file.string()
                      << " is a link to another file than the one read; the interface is not saved through it\n";
        return refuse("a link stands where the file was");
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
    return rt.toldProfileFailures.insert(std::string(name) + " (" + std::string(why) + ")").second;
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
    if (saveInterfaceProfile(rt, why)) return true;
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
