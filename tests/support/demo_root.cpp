/*
 * Fills a new temporary folder with the demo data and hands it over, throwing when the writing
 * fails.
 */
#include "support/demo_root.hpp"

#include "demo/demo_registry.hpp"

#include <stdexcept>

namespace tavri::test {

std::unique_ptr<TempDir> makeDemoRoot() {
    auto dir = std::make_unique<TempDir>();
    std::string error;
    if (!demo::writeDemoDataRoot(dir->path(), error)) throw std::runtime_error("demo root: " + error);
    return dir;
}

}  // namespace tavri::test
