#include "app/settings_wiring.hpp"

#include "base/settings_hooks.hpp"
#include "game/features/admin_context.hpp"
#include "game/macros/auto_action_items.hpp"
#include "game/spells/control_bindings.hpp"
#include "world/sound_bank.hpp"

void installSettingsHooks() {
    KivaSettingsHooks hooks;
    hooks.soundOptionIndex = [](std::string_view name) { return soundOptionIndex(name); };
    hooks.soundOptionName = [](int i) { return soundOptionName(i); };
    hooks.isSoundEnabled = [](int i) { return isSoundEnabled(i); };
    hooks.setSoundEnabled = [](int i, bool on) { setSoundEnabled(i, on); };
    hooks.applyControlsSetting = [](std::string_view k, std::string_view v) { return applyControlsSetting(k, v); };
    hooks.writeControlsSettings = [](std::map<std::string, std::string>& m) { writeControlsSettings(m); };
    hooks.registerDefaultHotkeyBindings = [] { registerDefaultHotkeyBindings(); };
    hooks.loadAutoActionItemIds = [](const std::filesystem::path& p) { loadAutoActionItemIds(p); };
    hooks.refreshAdminContext = [] { refreshAdminContext(); };
    setSettingsHooks(std::move(hooks));
}
