// Reading then writing every profile the client ships or tests with gives the
// same bytes as the reviewed run recorded in tests/data/profile_roundtrip:
// the built-in default at three screen sizes, the demo profile, each .ui file
// there (every key, typical and odd values) and each layout override file.
// Set TAVRI_WRITE_GOLDEN=1 to write a missing digests.txt (review before
// committing); without it a missing or different digest fails the test.

#include "demo/demo_registry.hpp"
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

namespace fs = std::filesystem;

fs::path dataDir() { return fs::path(TAVRI_SOURCE_DIR_BUILT_IN) / "tests" / "data" / "profile_roundtrip"; }

// Size and digest: enough to tell any change of the bytes.
std::string fingerprint(const std::string& bytes) {
    return std::to_string(bytes.size()) + " " + formatHash64(fnv1a64(bytes));
}

std::string rewritten(const std::string& text) {
    KivaUiProfile profile;
    readInterfaceProfileText(text, profile);
    return interfaceProfileText(profile);
}

std::vector<fs::path> dataFiles(const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dataDir()))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Case name -> fingerprint of the bytes this build writes.
std::map<std::string, std::string> currentFingerprints() {
    std::map<std::string, std::string> got;
    for (const auto& [w, h] : {std::pair{1600u, 900u}, {1280u, 720u}, {1920u, 1080u}}) {
        const std::string name = "default_" + std::to_string(w) + "x" + std::to_string(h);
        const std::string written = interfaceProfileText(buildDefaultInterfaceProfile(w, h));
        got[name + ".written"] = fingerprint(written);
        got[name + ".reread"] = fingerprint(rewritten(written));
    }

    TempDir root;
    fs::create_directories(interfaceProfileDir(root.path()));
    std::string error;
    EXPECT_TRUE(tavri::demo::writeDemoInterfaceSelection(root.path(), error)) << error;
    std::string demo;
    EXPECT_TRUE(readFileToString(interfaceProfileDir(root.path()) / "demo.ui", demo));
    got["demo.written"] = fingerprint(demo);
    got["demo.reread"] = fingerprint(rewritten(demo));

    for (const fs::path& file : dataFiles(".ui")) {
        std::string text;
        EXPECT_TRUE(readFileToString(file, text)) << file;
        got[file.filename().string() + ".reread"] = fingerprint(rewritten(text));
    }
    for (const fs::path& file : dataFiles(".cfg")) {
        const fs::path out = root.path() / "ui_layout" / file.filename();
        EXPECT_TRUE(writeLayoutOverrides(out, readLayoutOverrides(file))) << out;
        std::string text;
        EXPECT_TRUE(readFileToString(out, text)) << out;
        got[file.filename().string() + ".rewritten"] = fingerprint(text);
    }
    return got;
}

std::string describe(const std::map<std::string, std::string>& cases) {
    std::string out;
    for (const auto& [name, print] : cases) out += name + " " + print + "\n";
    return out;
}

}  // namespace

TEST(ProfileRoundTrip, EveryProfileWritesTheRecordedBytes) {
    const std::map<std::string, std::string> got = currentFingerprints();
    const fs::path file = dataDir() / "digests.txt";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const char* write = std::getenv("TAVRI_WRITE_GOLDEN");
        if (write && std::string(write) == "1") {
            std::ofstream(file, std::ios::binary) << describe(got);
            std::printf("wrote %s\n", file.string().c_str());
            return;
        }
        FAIL() << "missing " << file << "; this run gives:\n" << describe(got);
    }
    std::map<std::string, std::string> want;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos) want[line.substr(0, blank)] = line.substr(blank + 1);
    }
    // A new data file without a recorded digest fails too.
    for (const auto& [name, print] : got) {
        const auto it = want.find(name);
        if (it == want.end())
            ADD_FAILURE() << name << " has no recorded digest (this run: " << print << ")";
        else
            EXPECT_EQ(it->second, print) << name << ": bytes differ from the recorded run";
    }
    for (const auto& [name, print] : want) EXPECT_TRUE(got.count(name)) << name << " was recorded but not written";
}
