#pragma once
// Windows that hold auto-action HUD zones are sized to their content.

struct KivaUiRuntime;

void fitAutoActionHudWindows(KivaUiRuntime& rt);
