#pragma once
// Loading and saving the profile of the running interface and its layout overrides.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/runtime/runtime.hpp"

bool ensureDefaultProfile(KivaUiRuntime& rt, std::uint32_t width, std::uint32_t height);
bool loadInterfaceProfile(KivaUiRuntime& rt, const std::string& name);
bool saveInterfaceProfile(KivaUiRuntime& rt);
bool saveProfileUnderName(KivaUiRuntime& rt, const std::string& name);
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
