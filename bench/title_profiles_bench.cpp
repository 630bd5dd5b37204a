// What the title screen asks of the interface folder each frame it draws:
// every profile's header, for its list and its automatic choice, over the
// demo root's two profiles (the demo one some 300 KB).
#include "app/title_choices.hpp"
#include "demo/demo_registry.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/profile_choice.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"

#include "temp_root.hpp"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

std::filesystem::path titleProfilesRoot() {
    const std::filesystem::path root = bench::freshTempRoot("tavri_title_profiles");
    std::filesystem::create_directories(interfaceProfileDir(root));
    std::string error;
    if (!tavri::demo::writeDemoInterfaceSelection(root, error)) throw std::runtime_error(error);
    if (!writeInterfaceProfile(interfaceProfileDir(root) / "default.ui", buildDefaultInterfaceProfile(1600, 900)))
        throw std::runtime_error("cannot write default.ui");
    return root;
}

void BM_TitleProfileChoicesFrame(benchmark::State& state) {
    const std::filesystem::path root = titleProfilesRoot();
    KivaUiProfileHeaderCache headers;
    KivaTitleChoiceList choices;
    for (auto _ : state) {
        buildProfileChoiceList(root, {1920, 1080}, headers, choices);
        benchmark::DoNotOptimize(choices);
    }
}
BENCHMARK(BM_TitleProfileChoicesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
