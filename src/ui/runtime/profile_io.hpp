#pragma once
// Loading and saving the profile of the running interface and its layout overrides.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ui/runtime/runtime.hpp"

// default.ui, written from the built-in profile when missing; when it cannot
// be read the built-in one stands in and `why` says what was wrong.
bool ensureDefaultProfile(KivaUiRuntime& rt, std::uint32_t width, std::uint32_t height, std::string* why = nullptr);
// False, the running profile untouched and `why` filled, when the file
// cannot be read or holds no window.
bool loadInterfaceProfile(KivaUiRuntime& rt, const std::string& name, std::string* why = nullptr);
// False (nothing written, `why` filled) for a profile standing in for a file
// it could not read, for one whose file was cut short until that is allowed,
// for a file that is not the one last read or written or that lies outside
// the data root (unless `overWhatStands`: the designer chose to write over
// whatever stands at the path now, for this write), and when the write fails.
// Each refusal of a file on disk is said once per reading of it, on the
// error stream and in `untoldProfileRefusal`; a failed write on the error stream.
bool saveInterfaceProfile(KivaUiRuntime& rt, std::string* why = nullptr, bool overWhatStands = false);
// The running profile's file ends mid-line (see cutProfileName).
bool profileFileCutShort(const KivaUiRuntime& rt);
// The profile holds something it did not hold when last read or written.
bool profileChangedSinceStored(const KivaUiRuntime& rt);
// What stands at the profile's path against the file last read or written.
// `outsideRoot`: a write would land outside the data root, through a link
// at the file or at a folder on its way, whenever that link was made.
enum class KivaProfileFileNow { same, changed, missing, link, notAFile, outsideRoot };
struct KivaProfileFileState {
    KivaProfileFileNow now = KivaProfileFileNow::same;
    std::filesystem::path linkTarget;  // where a link put in its place points
    std::filesystem::path landing;     // outsideRoot: where a write would land
};
KivaProfileFileState profileFileState(const KivaUiRuntime& rt);
// The profile's file is not the one last read or written: replaced or
// written in place by someone else, deleted, or a link or something else
// put in its place; or a write would land outside the data root.
bool profileFileChangedOnDisk(const KivaUiRuntime& rt);
// True the first time this failure of this profile is asked about, so that
// it is reported once however often the client meets it.
bool firstProfileFailure(KivaUiRuntime& rt, std::string_view name, std::string_view why);
// The profile takes the name and is written under it; when that fails it
// keeps its former name (`why` says what failed).
bool saveProfileUnderName(KivaUiRuntime& rt, const std::string& name, std::string* why = nullptr);
void reloadWindowsFromProfile(KivaUiRuntime& rt, bool editorMode);
void loadLayoutOverrides(KivaUiRuntime& rt);
bool saveLayoutOverrides(KivaUiRuntime& rt);
void saveOverridesAndRelayout(KivaUiRuntime& rt);
KivaUiWindowLayoutOverride& windowLayoutOverride(KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
KivaUiTableViewState& tableLayoutState(KivaUiRuntime& rt, const std::string& tableKey);
const KivaUiTableViewState* findTableViewState(const KivaUiRuntime& rt, const std::string& tableKey);
void eraseTableStatesOfWindow(KivaUiRuntime& rt, std::string_view name);
void resetAllLayoutOverrides(KivaUiRuntime& rt);
void resetWindowLayout(KivaUiRuntime& rt, const std::string& name);
