#pragma once
// The demo data root is written by small writers, one per kind of data. Each
// writer registers itself with TAVRI_DEMO_WRITER, so adding one needs no
// central list.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavri::demo {

using DemoWriterFn = bool (*)(const std::filesystem::path& root, std::string& error);

struct DemoWriter {
    const char* name;
    DemoWriterFn fn;
};

std::vector<DemoWriter>& demoWriters();
bool registerDemoWriter(const char* name, DemoWriterFn fn);

// Runs every writer (in name order, so output does not depend on link order).
// Returns false and names the failing writer in `error` when one fails.
bool writeDemoDataRoot(const std::filesystem::path& root, std::string& error);

// The demo interface profile ("demo.ui", every window built so far) and the
// user settings that select it; the generator adds it to the roots it writes.
bool writeDemoInterfaceSelection(const std::filesystem::path& root, std::string& error);

}  // namespace tavri::demo

#define TAVRI_DEMO_WRITER(name)                                                                \
    static bool tavriDemoWriter_##name(const std::filesystem::path& root, std::string& error); \
    [[maybe_unused]] static const bool tavriDemoWriterRegistered_##name =                      \
        ::tavri::demo::registerDemoWriter(#name, &tavriDemoWriter_##name);                     \
    static bool tavriDemoWriter_##name(const std::filesystem::path& root, std::string& error)
