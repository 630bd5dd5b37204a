#pragma once
// The registry of keyboard bindings (controls and auto actions) that clash
// lists read and that an assignment takes a combination away through, the
// controls' labels and groups, and the keys the capture prompt protects.

#include "game/core/hotkey_conflict.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaControlBindings;
struct KivaHotkeyBinding;
struct KivaHotkeyBindingRegistry;

// The external hotkey registry: an entry per owner key, with its caption and
// combination; a new owner is added, a known one updated. assign, where
// given, is how the controls table sets the owner's combination.
void registerExternalHotkey(KivaHotkeyBindingRegistry& registry, std::string_view ownerKey, std::string label,
                            std::string combo, std::function<void(const std::string&)> assign = {});
// The entry of an owner key; null when none registered it.
const KivaHotkeyBinding* findExternalHotkey(const KivaHotkeyBindingRegistry& registry, std::string_view ownerKey);
// Sets the owner's combination through its entry's assign; nothing when none.
void assignExternalHotkey(KivaHotkeyBindingRegistry& registry, std::string_view ownerKey, const std::string& combo);
// The captions of the entries other than skipOwner that hold the combination.
std::vector<KivaSpellHotkeyConflict> findExternalHotkeyConflicts(const KivaHotkeyBindingRegistry& registry,
                                                                 std::string_view combo, std::string_view skipOwner);
// Empties every other entry holding the combination, then tells every
// listener the owner key of each entry it emptied.
void clearExternalHotkeyConflicts(KivaHotkeyBindingRegistry& registry, std::string_view combo,
                                  std::string_view skipOwner);
void addExternalHotkeyListener(KivaHotkeyBindingRegistry& registry, std::function<void(const std::string&)> listener);
void registerControlBinding(KivaControlBindings& controls, std::string_view id, bool combat);
// The controls' listener: a stolen controls binding becomes explicitly unbound.
void onControlBindingStolen(KivaControlBindings& controls, std::string_view ownerKey);
// The attack-mode letters and the step keys stay with their own binding.
bool isProtectedCombo(const KivaControlBindings& controls, std::string_view combo, std::string_view editedOwnerKey);
bool ownsAttackModeCombo(std::string_view editedOwnerKey, std::string_view combo);
// The labels of the steps' and actions' bindings (normal, then combat) that
// hold the combination, leaving out the binding named skipOwner (may be empty).
void controlsHotkeyConflicts(const KivaControlBindings& controls, std::string_view combo, std::string_view skipOwner,
                             std::vector<std::string>& out);
// The names of the profile's windows, other than skipWindowName and the
// archived ones, whose hotkey is the combination.
void windowHotkeyConflicts(const KivaControlBindings& controls, std::string_view combo, std::string_view skipWindowName,
                           std::vector<std::string>& out);

// The label of an action or step ("Имена игроков"), its group's label; the id when unknown.
std::string controlLabel(std::string_view id);
std::string controlGroupLabel(std::string_view id);
// 0..3 for fish, fish_filter, mine, mine_filter; -1 otherwise.
int harvestActionIndex(std::string_view id);
// The registry owner key of an auto action's hotkey ("auto.fish.plain" ...) by that index.
std::string_view harvestOwnerKey(int index);
