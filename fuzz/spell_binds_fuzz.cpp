// A spell binding file from any bytes: it reads without a fault, the lists
// stay within their bounds, and what is written from it reads back to the
// same file.
#include "fuzz_scratch.hpp"
#include "game/spells/spell_binds.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzzScratchRoot("spell_binds_fuzz", [](const std::filesystem::path& p) {
        std::filesystem::create_directories(p / "spell_binds");
    });
    writeFuzzFile(spellBindsPath(root, "Hero"), std::string_view(reinterpret_cast<const char*>(data), size));
    KivaSpellHud hud;
    readSpellBinds(hud, root, "Hero");
    if (hud.panels.empty() || static_cast<int>(hud.panels.size()) > spellPanelLimit()) __builtin_trap();
    if (hud.active < 0 || hud.active >= static_cast<int>(hud.panels.size())) __builtin_trap();
    if (hud.floatIcons.size() > static_cast<std::size_t>(kSpellFloatIconMax)) __builtin_trap();
    if (hud.spellbookHotkeys.size() > static_cast<std::size_t>(kSpellbookHotkeyMax)) __builtin_trap();
    for (const KivaSpellPanel& p : hud.panels)
        if (p.cells.size() > static_cast<std::size_t>(kSpellBindCellIndexMax) || p.rows < 1 || p.rows > 32 ||
            p.cols < 1 || p.cols > 32)
            __builtin_trap();

    // Once written by the client, a file reads back to itself.
    if (!writeSpellBinds(hud, root)) return 0;
    KivaSpellHud first;
    if (!readSpellBinds(first, root, "Hero")) __builtin_trap();
    const std::string text = spellBindsText(first);
    KivaSpellHud second;
    writeFuzzFile(spellBindsPath(root, "Hero"), text);
    if (!readSpellBinds(second, root, "Hero") || spellBindsText(second) != text) __builtin_trap();
    return 0;
}
