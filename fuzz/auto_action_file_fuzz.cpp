// An auto-action options file from any bytes: it reads without a fault, the
// masks stay in their ranges and the hotkeys within their length, and what
// is written from them reads back to the same options.
#include "fuzz_scratch.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_file.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool sameOptions(const KivaGame& a, const KivaGame& b) {
    const KivaAutoActionState& x = a.autoActions;
    const KivaAutoActionState& y = b.autoActions;
    if (x.fishMask != y.fishMask || x.mineMetalDrop != y.mineMetalDrop || x.mineColor != y.mineColor ||
        x.mineSizeKeep != y.mineSizeKeep)
        return false;
    for (int slot = 0; slot < 4; ++slot)
        if (autoActionHotkeyText(a, slot) != autoActionHotkeyText(b, slot)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzzScratchRoot("auto_action_file_fuzz", [](const std::filesystem::path& p) {
        std::filesystem::create_directories(p / "autoaction");
    });
    writeFuzzFile(autoActionPath(root, "Hero"), std::string_view(reinterpret_cast<const char*>(data), size));
    static KivaGame game;
    game.autoActions = KivaAutoActionState{};
    if (!readAutoActionFile(game, root, "Hero")) {
        // Only a file past the cap is refused here; it is kept.
        if (!game.autoActionContext.fileKept || writeAutoActionFile(game, root, "Hero")) __builtin_trap();
        return 0;
    }
    const KivaAutoActionState& s = game.autoActions;
    if (s.fishMask < 0 || s.fishMask > 63 || s.mineMetalDrop < 0 || s.mineMetalDrop > 127 || s.mineColor < 0 ||
        s.mineColor > 15 || s.mineSizeKeep < 0 || s.mineSizeKeep > 4095)
        __builtin_trap();
    for (int slot = 0; slot < 4; ++slot)
        if (autoActionHotkeyText(game, slot)->size() > 64) __builtin_trap();
    if (!writeAutoActionFile(game, root, "Hero")) __builtin_trap();
    static KivaGame back;
    back.autoActions = KivaAutoActionState{};
    if (!readAutoActionFile(back, root, "Hero") || !sameOptions(game, back)) __builtin_trap();
    return 0;
}
