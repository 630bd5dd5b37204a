// A user settings file from any bytes, as the key bindings and the chat
// macros read it: no fault, the bindings within their cap, each macro no
// longer than a chat line, and saving the macros twice gives the same file
// with one header.
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "fuzz_scratch.hpp"
#include "game/chat/chat_composer.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_services.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/game.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::size_t headerLines(const std::string& text) {
    std::size_t n = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.compare(start, end - start,
                         "# Chat macro bindings (Shift+F1..F12 save, F1..F12 recall; trailing ~ = "
                         "auto-send)") == 0)
            ++n;
        start = end + 1;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzzScratchRoot("settings_keys_fuzz", [](const std::filesystem::path&) {});
    const std::filesystem::path path = root / "client_settings.cfg";
    writeFuzzFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    static KivaGame game;
    game.controls.hotkeys.clear();
    game.controls.gestures.clear();
    KivaSettingsHooks hooks = settingsHooks();
    hooks.applyControlsSetting = [](std::string_view key, std::string_view value) {
        return applyControlsSetting(game.controls, key, value);
    };
    setSettingsHooks(std::move(hooks));
    readSettingsFile(path, 0);
    // Other names up to the cap, and the known ones.
    const std::size_t known = 2 * (keyboardActions().size() + stepActions().size());
    if (game.controls.hotkeys.size() > 1024 + known) __builtin_trap();

    loadChatMacros(game, root);
    for (const std::string& macro : game.chatMacros)
        if (chatUtf8CharCount(macro) > kChatComposerLimit + 1) __builtin_trap();
    if (!saveChatMacros(game, root)) return 0;
    if (headerLines(readFuzzFile(path)) != 1) __builtin_trap();
    // After the first save and load the file stays the same.
    loadChatMacros(game, root);
    if (!saveChatMacros(game, root)) __builtin_trap();
    const std::string second = readFuzzFile(path);
    loadChatMacros(game, root);
    if (!saveChatMacros(game, root) || readFuzzFile(path) != second || headerLines(second) != 1) __builtin_trap();
    return 0;
}
