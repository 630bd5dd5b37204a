// A user settings file from any bytes, as the key bindings and the chat
// macros read it: no fault, the bindings within their cap, each macro no
// longer than a chat line, and once saved and read back the macros give the
// same file with one header.
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "fuzz_scratch.hpp"
#include "game/chat/chat_composer.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_services.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/game.hpp"
#include "ui/model/window_definition.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    game.controls.windowDefinitions = nullptr;
    readSettingsFile(path, 0);
    // Once the windows are known: other names up to the cap, the known ones
    // and the windows'.
    static const std::vector<KivaUiWindowDefinition> windows = [] {
        std::vector<KivaUiWindowDefinition> w(3);
        w[0].system_name = "controls";
        w[1].system_name = "friends";
        w[2].system_name = "inventory";
        return w;
    }();
    setControlsWindowDefinitions(game.controls, &windows);
    const std::size_t known = 2 * (keyboardActions().size() + stepActions().size()) + windows.size();
    if (game.controls.hotkeys.size() > 1024 + known) __builtin_trap();

    loadChatMacros(game, root);
    for (const std::string& macro : game.chatMacros)
        if (chatUtf8CharCount(macro) > kChatComposerLimit + 1) __builtin_trap();
    if (!saveChatMacros(game, root)) return 0;
    // After the first save and load the file stays the same; the later
    // cycles go through the same text in memory, not the disk again.
    const std::string first = readFuzzFile(path);
    if (headerLines(first) != 1) __builtin_trap();
    readChatMacros(game, first);
    const std::string second = chatMacrosFileText(game, first);
    readChatMacros(game, second);
    const std::string third = chatMacrosFileText(game, second);
    if (third != second || headerLines(second) != 1) __builtin_trap();
    return 0;
}
