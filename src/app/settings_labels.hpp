#pragma once
// The ON and OFF labels of the option zones in the interface's "settings"
// window, taken from the language tables.

struct KivaUiProfile;

enum class KivaSettingsOption {
    UiGraphicSmooth,
    UiSurfaceDrawCache,
    PlayfieldLayerCaches,  // the experiment switch and layer buffers 0 to 2
    CameraScroll1px,
    DisableUiGraphics,
    ItemGraphicSmooth,
    ItemSanitizeFringe,
    ItemSpriteFit,
};

void refreshSettingsOptionLabels(KivaUiProfile& profile, KivaSettingsOption option);
// Every option, in the order start-up refreshes them.
void refreshAllSettingsOptionLabels(KivaUiProfile& profile);
