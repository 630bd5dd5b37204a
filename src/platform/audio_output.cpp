#include "platform/audio_output.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>

namespace {

// The audio library is already loaded for the sound classes; its device calls
// are looked up by name so no development headers are needed.
using OpenDevice = void* (*)(const char*);
using CloseDevice = char (*)(void*);

// Runs `probe` with the error stream pointed at /dev/null: the sound system
// below the library reports a missing card in many lines of its own.
template <typename F>
auto withQuietErrors(F probe) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    auto result = probe();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return result;
}

bool probe() {
    void* lib = dlopen("libopenal.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) lib = dlopen("libopenal.so.1", RTLD_NOW);
    if (!lib) return false;
    auto openDevice = reinterpret_cast<OpenDevice>(dlsym(lib, "alcOpenDevice"));
    auto closeDevice = reinterpret_cast<CloseDevice>(dlsym(lib, "alcCloseDevice"));
    if (!openDevice || !closeDevice) return false;
    void* device = withQuietErrors([&] { return openDevice(nullptr); });
    if (!device) return false;
    closeDevice(device);
    return true;
}

}  // namespace

bool audioOutputAvailable() {
    static std::once_flag once;
    static bool available = false;
    std::call_once(once, [] {
        available = probe();
        if (!available) std::cerr << "Sound is off: no audio output device could be opened.\n";
    });
    return available;
}
