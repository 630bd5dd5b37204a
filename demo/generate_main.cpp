// Writes the demo data root: tavri_demo_data <folder>
#include "demo/demo_registry.hpp"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tavri_demo_data <folder>\n";
        return 2;
    }
    std::string error;
    if (!tavri::demo::writeDemoDataRoot(argv[1], error) || !tavri::demo::writeDemoInterfaceSelection(argv[1], error)) {
        std::cerr << "tavri_demo_data: " << error << "\n";
        return 1;
    }
    return 0;
}
