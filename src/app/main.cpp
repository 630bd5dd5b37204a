// Entry point of the client.
#include "app/application.hpp"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: tavri_client [--help]\n"
    "Starts the client. The data root is the current folder, or the nearest\n"
    "folder above it that holds tga/menuimg/fonts/DejaVuSans.ttf.\n"
    "The client needs an X display (the DISPLAY environment variable).\n";

// The window library aborts the process when it cannot open the display;
// ask first, so a missing display is a plain error and exit status 1.
bool displayReachable() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "tavri_client: unknown argument \"%s\"\n%s", argv[i], kUsage);
        return 2;
    }
    if (!displayReachable()) {
        const char* name = std::getenv("DISPLAY");
        if (name && *name)
            std::fprintf(stderr, "tavri_client: cannot open the X display \"%s\"\n", name);
        else
            std::fprintf(stderr,
                         "tavri_client: no X display: DISPLAY is not set (start it under a desktop or xvfb-run)\n");
        return 1;
    }
    endClientProcess(runApplication());
}
