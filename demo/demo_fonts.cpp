// Fonts of the demo data root, copied from Debian's font packages.
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"
#include "platform/atomic_file.hpp"

TAVRI_DEMO_WRITER(fonts) {
    namespace fs = std::filesystem;
    const fs::path fontsDir = root / "tga" / "menuimg" / "fonts";
    struct Source {
        const char* from;
        const char* to;
        bool required;
    };
    const Source sources[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf", true},
        {"/usr/share/fonts/truetype/paratype/PTS55F.ttf", "PTSerif-Regular.ttf", false},
    };
    for (const auto& s : sources) {
        std::string bytes;
        if (!readFileToString(s.from, bytes)) {
            if (s.required) {
                error = std::string("missing ") + s.from + " (install fonts-dejavu-core)";
                return false;
            }
            continue;
        }
        if (!tavri::demo::writeDemoFile(fontsDir / s.to, bytes, error)) return false;
    }
    return true;
}
