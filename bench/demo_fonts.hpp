#pragma once
// The interface fonts of a demo data root written once per benchmark
// program into the temporary folder under `folder`.
#include "demo/demo_registry.hpp"
#include "widgets/fonts.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>

inline const KivaUiFontSet& demoRootFonts(const char* folder) {
    static const KivaUiFontSet fonts = [folder] {
        const std::filesystem::path p = std::filesystem::temp_directory_path() / folder;
        std::string error;
        std::filesystem::remove_all(p);
        if (!tavri::demo::writeDemoDataRoot(p, error)) throw std::runtime_error(error);
        KivaUiFontSet set;
        if (!loadUiFonts(set, p)) throw std::runtime_error("no fonts");
        return set;
    }();
    return fonts;
}
