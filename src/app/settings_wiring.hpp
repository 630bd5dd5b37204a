#pragma once
// Hands the settings reader and writer the subsystems that own some of its
// keys (sound bank, control bindings, auto actions, admin context).
void installSettingsHooks();
