// Language files from any bytes: every line's key looks up its value, a key
// of neither file gives the default, and a translated text with the wrong
// placeholders never reaches the formatter.
#include "base/config_line.hpp"
#include "base/localisation.hpp"

#include "fuzz_scratch.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& fuzzRoot() {
    return fuzzScratchRoot("tavri_lang_fuzz", [](const std::filesystem::path& p) {
        std::filesystem::create_directories(languageFolder(p));
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the language; the rest is split at the first NUL
    // into the Russian and the English file.
    if (size < 1) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = all.find('\0');
    const std::string_view ru = all.substr(0, cut);
    const std::string_view en = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
    const auto folder = languageFolder(fuzzRoot());
    writeFuzzFile(folder / "ru.lang", ru);
    writeFuzzFile(folder / "en.lang", en);
    setUiLanguage(data[0] & 1);
    reloadLanguages(fuzzRoot());

    const std::vector<std::string> args = {"12", "name"};
    std::string key, value;
    for (const std::string_view file : {ru, en})
        for (const auto& line : splitConfigLines(std::string(file))) {
            if (!readLangLine(line, key, value)) continue;
            const std::string& text = tr(key, "fallback %d %s");
            // The table keeps no empty text: a found key has one, else the default comes back.
            if (text.empty()) __builtin_trap();
            const std::string shown = formatTranslated(text, "fallback %d %s", args);
            if (shown.size() > text.size() + 14 + args[0].size() + args[1].size()) __builtin_trap();
        }
    // No line of a file holds a line break, so no key does.
    if (tr("no\nkey", "dflt") != "dflt") __builtin_trap();
    return 0;
}
