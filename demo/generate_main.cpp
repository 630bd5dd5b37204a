// Writes the demo data root: tavri_demo_data <folder>
#include "demo/demo_registry.hpp"

#include <iostream>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: tavri_demo_data <folder>\n"
    "Writes the demo data root (maps, art, tables, languages and the demo interface profile) into <folder>.\n"
    "Start the client inside it, e.g. cd <folder> && tavri_client.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    // An option is never taken for a folder name: "--help" must not become a folder.
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        if (argc == 2 && argv[1][0] == '-') std::cerr << "tavri_demo_data: unknown option " << argv[1] << "\n";
        std::cerr << kUsage;
        return 2;
    }
    std::string error;
    if (!tavri::demo::writeDemoDataRoot(argv[1], error) || !tavri::demo::writeDemoInterfaceSelection(argv[1], error)) {
        std::cerr << "tavri_demo_data: " << error << "\n";
        return 1;
    }
    return 0;
}
