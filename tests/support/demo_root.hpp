#pragma once
#include "support/temp_dir.hpp"

#include <memory>

namespace tavri::test {

// A temporary folder holding a freshly written demo data root.
std::unique_ptr<TempDir> makeDemoRoot();

}  // namespace tavri::test
