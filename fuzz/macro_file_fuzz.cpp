// A macro file from any bytes: it reads without a fault, its steps and texts
// stay within their caps, and what the client writes from it reads back to
// the same file.
#include "fuzz_scratch.hpp"
#include "game/macros/macro_files.hpp"
#include "game/macros/macro_state.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool withinCaps(const KivaMacro& macro) {
    if (macro.steps.size() > 20000) return false;
    for (const KivaMacroStep& s : macro.steps)
        for (const std::string* text : {&s.item, &s.kind, &s.words, &s.window, &s.windowTitle, &s.targetName, &s.au})
            if (text->size() > 512) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzzScratchRoot("macro_file_fuzz", [](const std::filesystem::path&) {});
    const std::filesystem::path path = root / "macro.cfg";
    writeFuzzFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    KivaMacroEditorState state = initMacroEditorState();
    KivaMacro macro;
    if (!readMacroFile(state, path, macro)) return 0;
    if (!withinCaps(macro) || !isValidMacroName(macro.name)) __builtin_trap();
    // Once written by the client, a file reads back to itself.
    if (!writeMacroFile(macro)) __builtin_trap();
    const std::string first = readFuzzFile(path);
    KivaMacro again;
    if (!readMacroFile(state, path, again) || !writeMacroFile(again) || readFuzzFile(path) != first) __builtin_trap();
    return 0;
}
