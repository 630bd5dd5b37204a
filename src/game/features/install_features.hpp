#pragma once
// The features' slots: the trade showcase table and the admin context that
// the settings reader refreshes.

#include <filesystem>

struct KivaCharacterItems;
struct KivaGame;
struct KivaItemCatalog;
struct KivaUiRuntime;

void installFeatures(KivaGame& game, KivaUiRuntime& runtime);
// The forge window's filters as the settings hold them, and the records the
// runtime's forge zones work on.
void installForgeLink(KivaGame& game, KivaUiRuntime& runtime, const KivaItemCatalog* catalog,
                      KivaCharacterItems* playerItems);
// A changed forge filter goes back into the settings file under the root.
void installForgeFilterWriter(KivaGame& game, KivaUiRuntime& runtime, const std::filesystem::path& settingsRoot);
// The window-type rows of the trade listing and bought-item windows: they
// get their item before they open.
void installTradeWindowClick(KivaGame& game, KivaUiRuntime& runtime);
