#pragma once
// What a settings option toggle changes in the application: the window
// mode, the kept client size, textures, caches, labels and the log.

struct KivaApplication;

void installSettingEffects(KivaApplication& app);
// A settings save that left its file as it was is told where the player
// looks, once: in the game's notices, else as the title screen's error.
void tellUnsavedSettings(KivaApplication& app);
// So is a write of the interface profile refused over its file on disk.
void tellRefusedProfileWrite(KivaApplication& app);
