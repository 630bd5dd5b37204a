/*
 * Keeps the registered hooks in one function-local static, built on first use and replaced whole
 * by setSettingsHooks.
 */
#include "base/settings_hooks.hpp"

namespace {
KivaSettingsHooks& hookStore() {
    static KivaSettingsHooks hooks;
    return hooks;
}
}  // namespace

void setSettingsHooks(KivaSettingsHooks hooks) { hookStore() = std::move(hooks); }
const KivaSettingsHooks& settingsHooks() { return hookStore(); }

int settingsSoundOptionIndex(std::string_view name) {
    const auto& h = hookStore();
    if (!h.soundOptionIndex) return kSettingsSoundOptionCount;
    int i = h.soundOptionIndex(name);
    // An index outside 0..12 becomes 13, the same answer as no hook.
    return (i >= 0 && i < kSettingsSoundOptionCount) ? i : kSettingsSoundOptionCount;
}
