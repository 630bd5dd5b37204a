// A started client on a fresh demo data root, for benchmarks that draw into
// the client's real window (they need a display: run under xvfb-run).
#pragma once

#include "app/application.hpp"
#include "base/startup_log.hpp"
#include "demo/demo_registry.hpp"

#include "run_end.hpp"
#include "temp_root.hpp"

#include <filesystem>
#include <string>

// Writes the demo root under the temporary folder, starts the client there and
// lifts the frame limits; none when the root or the start-up fails. The
// client lives until the run ends and is shut down then, before static
// teardown frees the cursors its window shows.
inline KivaApplication* startDemoBenchClient(const char* rootName) {
    namespace fs = std::filesystem;
    const fs::path root = bench::freshTempRoot(rootName);
    std::error_code ec;
    std::string error;
    if (!tavri::demo::writeDemoDataRoot(root, error)) return nullptr;
    fs::current_path(root, ec);
    setStartupLogPathForTesting(root / "startup.log");
    KivaApplication* const started = new KivaApplication();
    bench::atRunEnd([started, root] {
        shutdownApplication(*started);
        delete started;
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    if (runStartup(*started) != 0) return nullptr;
    started->window->setFramerateLimit(0);
    started->window->setVerticalSyncEnabled(false);
    return started;
}
