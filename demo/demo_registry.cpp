/*
 * Gathers writers into one shared list while static objects are initialised, then runs them by
 * name against a root folder until one fails.
 */
#include "demo/demo_registry.hpp"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace tavri::demo {

std::vector<DemoWriter>& demoWriters() {
    // Built on the first call, so registering from another source file's static initialiser works
    // whatever the order of initialisation.
    static std::vector<DemoWriter> writers;
    return writers;
}

bool registerDemoWriter(const char* name, DemoWriterFn fn) {
    demoWriters().push_back({name, fn});
    return true;
}

bool writeDemoDataRoot(const std::filesystem::path& root, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec) {
        error = "cannot create " + root.string() + ": " + ec.message();
        return false;
    }
    auto writers = demoWriters();
    std::sort(writers.begin(), writers.end(),
              [](const DemoWriter& a, const DemoWriter& b) { return std::strcmp(a.name, b.name) < 0; });
    // The first failure ends the run; files already written stay.
    for (const auto& w : writers) {
        std::string why;
        if (!w.fn(root, why)) {
            error = std::string(w.name) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace tavri::demo
