// A layout overrides file from any bytes: it reads without a fault, and what
// the client writes of it reads back and writes to the same bytes.
#include "fuzz_scratch.hpp"
#include "ui/model/layout_overrides.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzzScratchRoot("layout_overrides_fuzz", [](const std::filesystem::path&) {});
    const std::filesystem::path path = root / "layout.cfg";
    writeFuzzFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!writeLayoutOverrides(path, readLayoutOverrides(path))) __builtin_trap();
    const std::string first = readFuzzFile(path);
    if (!writeLayoutOverrides(path, readLayoutOverrides(path)) || readFuzzFile(path) != first) __builtin_trap();
    return 0;
}
