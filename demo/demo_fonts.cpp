// Fonts of the demo data root: Debian's font packages, and the interface fonts
// that scripts/fonts.sh caches from npm (taken only when they are there).
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"
#include "platform/atomic_file.hpp"

#include <cstdlib>
#include <system_error>

namespace {

// TAVRI_FONT_DIR, else the "fonts" folder beside the generator (build/fonts).
std::filesystem::path fontCacheDir() {
    // A variable set to an empty string is treated as unset and falls through to the lookup below.
    if (const char* dir = std::getenv("TAVRI_FONT_DIR"); dir && *dir) return dir;
    std::error_code ec;
    // Linux resolves this link to the running binary, so the folder follows the executable and not
    // the working directory; with the error code overload a failed lookup is reported in ec
    // instead of thrown.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / "fonts";
}

}  // namespace

TAVRI_DEMO_WRITER(fonts) {
    namespace fs = std::filesystem;
    const fs::path fontsDir = root / "tga" / "menuimg" / "fonts";
    const fs::path cache = fontCacheDir();
    struct Source {
        fs::path from;
        const char* to;
        bool required;
    };
    // The required font comes first: when it is missing, the loop returns before anything has been
    // written.
    const Source sources[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf", true},
        {"/usr/share/fonts/truetype/paratype/PTF55F.ttf", "PTSerif-Regular.ttf", false},
        {cache / "Philosopher-Regular.ttf", "Philosopher-Regular.ttf", false},
        {cache / "Spectral-Regular.ttf", "Spectral-Regular.ttf", false},
        {cache / "Cormorant-Regular.ttf", "Cormorant-Regular.ttf", false},
        {cache / "Merriweather-Regular.ttf", "Merriweather-Regular.ttf", false},
    };
    for (const auto& s : sources) {
        std::string bytes;
        if (s.from.empty() || !readFileToString(s.from, bytes)) {
            if (s.required) {
                error = "missing " + s.from.string() + " (install fonts-dejavu-core)";
                return false;
            }
            continue;
        }
        // A failed write ends the run even for an optional font; only a failed read of one is
        // skipped.
        if (!tavri::demo::writeDemoFile(fontsDir / s.to, bytes, error)) return false;
    }
    return true;
}
