#pragma once
// What a settings option toggle changes in the application: the window
// mode, the kept client size, textures, caches, labels and the log.

struct KivaApplication;

void installSettingEffects(KivaApplication& app);
