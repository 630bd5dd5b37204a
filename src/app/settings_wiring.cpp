/*
 * Routes four sound entries of the settings hooks to the sound bank through captureless
 * forwarders.
 */
#include "app/settings_wiring.hpp"

#include "base/settings_hooks.hpp"
#include "world/sound_bank.hpp"

#include <utility>

void installSettingsHooks() {
    // Starts from a copy of the current hooks, so entries set by other installers go back
    // unchanged with these four.
    KivaSettingsHooks hooks = settingsHooks();
    hooks.soundOptionIndex = [](std::string_view name) { return soundOptionIndex(name); };
    hooks.soundOptionName = [](int i) { return soundOptionName(i); };
    hooks.isSoundEnabled = [](int i) { return isSoundEnabled(i); };
    hooks.setSoundEnabled = [](int i, bool on) { setSoundEnabled(i, on); };
    setSettingsHooks(std::move(hooks));
}
