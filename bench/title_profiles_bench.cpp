// What the title screen asks of the interface folder each frame it draws:
// every profile's header, for its list and its automatic choice. The files
// are left unchanged (and a few seconds old) while the frames are timed.
#include "app/title_choices.hpp"
#include "demo/demo_registry.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/profile_choice.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"

#include "temp_root.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The interface folders the rows read.
enum Folder : std::int64_t {
    demoRoot = 0,      // the demo root's two profiles (the demo one some 300 KB)
    demoSized = 1,     // copies of the demo profile (argument 1: how many)
    largeLateHead = 2  // 8 MB profiles whose header ends past the first 4 KB (argument 1: how many)
};

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// An 8 MB profile: 6000 bytes of comment before the demo profile's text,
// so that its header ends past the first 4 KB, and comment after it.
std::string largeLateHeadText(const std::string& demo) {
    const std::string comment = "# " + std::string(60, '-') + "\n";
    std::string text = "# KivaInterface v1\n";
    while (text.size() < 6000) text += comment;
    text += demo;
    while (text.size() + comment.size() <= 8'000'000) text += comment;
    return text;
}

fs::path titleProfilesRoot(Folder folder, int count) {
    const fs::path root = bench::freshTempRoot("tavri_title_profiles");
    const fs::path dir = interfaceProfileDir(root);
    fs::create_directories(dir);
    std::string error;
    if (!tavri::demo::writeDemoInterfaceSelection(root, error)) throw std::runtime_error(error);
    if (folder == demoRoot) {
        if (!writeInterfaceProfile(dir / "default.ui", buildDefaultInterfaceProfile(1600, 900)))
            throw std::runtime_error("cannot write default.ui");
    } else {
        const std::string demo = fileText(dir / "demo.ui");
        fs::remove(dir / "demo.ui");
        const std::string text = folder == demoSized ? demo : largeLateHeadText(demo);
        for (int i = 0; i < count; ++i) writeText(dir / ("p" + std::to_string(1000 + i) + ".ui"), text);
    }
    // Unchanged files: their last change a while back.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return root;
}

// One title frame's profile choices; `max_frame_ms` is the longest of them.
void BM_TitleProfileChoicesFrame(benchmark::State& state) {
    const fs::path root = titleProfilesRoot(static_cast<Folder>(state.range(0)), static_cast<int>(state.range(1)));
    KivaUiProfileHeaderCache headers;
    KivaTitleChoiceList choices;
    // The first frame after start-up reads every file.
    buildProfileChoiceList(root, {1920, 1080}, headers, choices);
    double longest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        buildProfileChoiceList(root, {1920, 1080}, headers, choices);
        benchmark::DoNotOptimize(choices);
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["max_frame_ms"] = longest;
    state.counters["profiles"] = static_cast<double>(choices.values.size() - 1);
}
BENCHMARK(BM_TitleProfileChoicesFrame)
    ->ArgNames({"folder", "count"})
    ->Args({demoRoot, 2})
    ->Args({demoSized, 10})
    ->Args({largeLateHead, 10})
    ->Args({demoSized, 300})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
