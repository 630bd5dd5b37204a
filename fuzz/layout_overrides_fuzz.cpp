// A layout overrides file from any bytes: it reads without a fault, and once
// the client has written it and read it back, it reads and writes to itself.
#include "fuzz_scratch.hpp"
#include "ui/model/layout_overrides.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzzScratchRoot("layout_overrides_fuzz", [](const std::filesystem::path&) {});
    const std::filesystem::path path = root / "layout.cfg";
    writeFuzzFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    // The first cycle drops what the client does not keep; after it the
    // bytes stay the same.
    if (!writeLayoutOverrides(path, readLayoutOverrides(path))) __builtin_trap();
    if (!writeLayoutOverrides(path, readLayoutOverrides(path))) __builtin_trap();
    const std::string second = readFuzzFile(path);
    if (!writeLayoutOverrides(path, readLayoutOverrides(path)) || readFuzzFile(path) != second) __builtin_trap();
    return 0;
}
