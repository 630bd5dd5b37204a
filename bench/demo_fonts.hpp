#pragma once
// The interface fonts of a demo data root written once per benchmark
// program into a fresh temporary folder named from `folder`.
#include "demo/demo_registry.hpp"
#include "temp_root.hpp"
#include "widgets/fonts.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>

inline const KivaUiFontSet& demoRootFonts(const char* folder) {
    static const KivaUiFontSet fonts = [folder] {
        const std::filesystem::path p = bench::freshTempRoot(folder);
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(p, error)) throw std::runtime_error(error);
        KivaUiFontSet set;
        if (!loadUiFonts(set, p)) throw std::runtime_error("no fonts");
        return set;
    }();
    return fonts;
}
