#pragma once
// Hands the settings reader and writer the sound bank, which owns some of
// its keys; the features hand over their own keys through their installers.
void installSettingsHooks();
