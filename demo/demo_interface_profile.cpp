// The built-in interface profile, written by the client's own profile writer.
#include "demo/demo_registry.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"

#include <system_error>

TAVRI_DEMO_WRITER(interface_profile) {
    const std::filesystem::path folder = interfaceProfileDir(root);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    if (!writeInterfaceProfile(folder / "default.ui", buildDefaultInterfaceProfile(1600, 900))) {
        error = "cannot write " + (folder / "default.ui").string();
        return false;
    }
    return true;
}
