#include "platform/audio_output.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long the device may take to answer before the player is told.
constexpr auto kAnswerWait = std::chrono::seconds(3);
// The mixer runs this much past a sound's end, so a sound's tail is heard.
constexpr auto kRunPast = std::chrono::milliseconds(250);

// The audio library is already loaded for the sound classes; its device calls
// are looked up by name so no development headers are needed.
struct AlcCalls {
    void* (*openDevice)(const char*) = nullptr;
    char (*closeDevice)(void*) = nullptr;
    void* (*currentContext)() = nullptr;
    void* (*contextsDevice)(void*) = nullptr;
    char (*isExtensionPresent)(void*, const char*) = nullptr;
    void (*pauseDevice)(void*) = nullptr;
    void (*resumeDevice)(void*) = nullptr;
};

template <typename F>
void lookUp(void* lib, F& call, const char* name) {
    call = reinterpret_cast<F>(dlsym(lib, name));
}

// Null when the library or one of its basic device calls is missing.
const AlcCalls* alcCalls() {
    static const AlcCalls* calls = []() -> const AlcCalls* {
        void* lib = dlopen("libopenal.so.1", RTLD_NOW | RTLD_NOLOAD);
        if (!lib) lib = dlopen("libopenal.so.1", RTLD_NOW);
        if (!lib) return nullptr;
        static AlcCalls c;
        lookUp(lib, c.openDevice, "alcOpenDevice");
        lookUp(lib, c.closeDevice, "alcCloseDevice");
        lookUp(lib, c.currentContext, "alcGetCurrentContext");
        lookUp(lib, c.contextsDevice, "alcGetContextsDevice");
        lookUp(lib, c.isExtensionPresent, "alcIsExtensionPresent");
        lookUp(lib, c.pauseDevice, "alcDevicePauseSOFT");
        lookUp(lib, c.resumeDevice, "alcDeviceResumeSOFT");
        const bool basic = c.openDevice && c.closeDevice && c.currentContext && c.contextsDevice;
        return basic ? &c : nullptr;
    }();
    return calls;
}

extern "C" void quietSoundSystemError(const char*, int, const char*, int, const char*, ...) {}

// The sound system below the library reports a missing card in many lines of
// its own; the client's own line says it once.
void quietSoundSystem() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&quietSoundSystemError);
}

void sayOff() {
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) std::cerr << "Sound is off: no audio output device could be opened.\n";
}

enum class OutputState { opening, open, failed };

// One opening of the output, shared by the main thread and the output's
// threads; a thread left waiting for a device keeps its own.
struct OutputRun {
    std::mutex mutex;
    std::condition_variable changed;
    OutputState state = OutputState::opening;
    bool closing = false;
    bool paused = false;
    Clock::time_point runUntil{};
};

struct AudioOutput {
    std::shared_ptr<OutputRun> run;
    std::thread owner;
    std::thread watch;
};

// Main thread only.
AudioOutput& output() {
    static AudioOutput* o = new AudioOutput;
    return *o;
}

// A device the library can open at all: the sound classes would print an
// error block for each object made without one.
bool deviceOpens(const AlcCalls& alc) {
    void* device = alc.openDevice(nullptr);
    if (!device) return false;
    alc.closeDevice(device);
    return true;
}

// Pauses the mixer while no sound plays, until the output is to close.
void runMixer(const AlcCalls& alc, void* device, OutputRun& run) {
    const bool canPause = alc.pauseDevice && alc.resumeDevice && alc.isExtensionPresent &&
                          alc.isExtensionPresent(device, "ALC_SOFT_pause_device");
    std::unique_lock<std::mutex> guard(run.mutex);
    while (!run.closing) {
        const bool playing = Clock::now() < run.runUntil;
        if (canPause && playing == run.paused) {
            guard.unlock();
            if (playing)
                alc.resumeDevice(device);
            else
                alc.pauseDevice(device);
            guard.lock();
            run.paused = !playing;
            continue;
        }
        if (playing)
            run.changed.wait_until(guard, run.runUntil);
        else
            run.changed.wait(guard);
    }
}

// The output's own thread: opens it, keeps it, closes it.
void ownOutput(std::shared_ptr<OutputRun> run) {
    quietSoundSystem();
    const AlcCalls* alc = alcCalls();
    // The library opens its output with its first sound object and closes it
    // with its last: this one is first and, the others gone, last.
    std::unique_ptr<sf::SoundBuffer> keepOpen;
    void* device = nullptr;
    if (alc && deviceOpens(*alc)) {
        keepOpen = std::make_unique<sf::SoundBuffer>();
        void* context = alc->currentContext();
        device = context ? alc->contextsDevice(context) : nullptr;
    }
    if (!device) sayOff();  // said before anyone waiting for the answer hears it
    {
        std::lock_guard<std::mutex> guard(run->mutex);
        run->state = device ? OutputState::open : OutputState::failed;
    }
    run->changed.notify_all();
    if (!device) return;
    runMixer(*alc, device, *run);
    keepOpen.reset();
}

// Tells the player when the device keeps the output waiting.
void watchOutput(std::shared_ptr<OutputRun> run) {
    std::unique_lock<std::mutex> guard(run->mutex);
    run->changed.wait_for(guard, kAnswerWait, [&run] { return run->state != OutputState::opening || run->closing; });
    if (run->state == OutputState::opening && !run->closing) sayOff();
}

}  // namespace

void openAudioOutput() {
    AudioOutput& o = output();
    if (o.run) return;
    o.run = std::make_shared<OutputRun>();
    o.owner = std::thread(ownOutput, o.run);
    o.watch = std::thread(watchOutput, o.run);
}

bool audioOutputAvailable() {
    const std::shared_ptr<OutputRun>& run = output().run;
    if (!run) return false;
    std::lock_guard<std::mutex> guard(run->mutex);
    return run->state == OutputState::open && !run->closing;
}

void keepAudioOutputRunning(float seconds) {
    const std::shared_ptr<OutputRun>& run = output().run;
    if (!run) return;
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    {
        std::lock_guard<std::mutex> guard(run->mutex);
        run->runUntil = std::max(run->runUntil, Clock::now() + length + kRunPast);
    }
    run->changed.notify_all();
}

void closeAudioOutput() {
    AudioOutput& o = output();
    std::shared_ptr<OutputRun> run = std::move(o.run);
    if (!run) return;
    {
        std::lock_guard<std::mutex> guard(run->mutex);
        run->closing = true;
    }
    run->changed.notify_all();
    if (o.watch.joinable()) o.watch.join();
    // A device still opening (a start-up that failed at once) usually answers
    // in moments: a thread left inside the library as the process ends can
    // crash its exit, so it is given the player's wait before it is left.
    bool answered = false;
    {
        std::unique_lock<std::mutex> guard(run->mutex);
        answered = run->changed.wait_for(guard, kAnswerWait, [&run] { return run->state != OutputState::opening; });
    }
    if (!o.owner.joinable()) return;
    if (answered)
        o.owner.join();
    else
        o.owner.detach();  // blocked in the device; the process ends without it
}

bool waitForAudioOutput(int ms) {
    const std::shared_ptr<OutputRun> run = output().run;
    if (!run) return false;
    std::unique_lock<std::mutex> guard(run->mutex);
    run->changed.wait_for(guard, std::chrono::milliseconds(ms), [&run] { return run->state != OutputState::opening; });
    return run->state == OutputState::open;
}
