#include "platform/audio_output.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <memory>
#include <mutex>
#include <streambuf>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long the device may take to answer before the player is told, and
// how long the way out waits for the output's thread.
constexpr auto kAnswerWait = std::chrono::seconds(3);
// The mixer runs this much past a sound's end, so a sound's tail is heard.
constexpr auto kRunPast = std::chrono::milliseconds(250);

// The audio library is already loaded for the sound classes; its device calls
// are looked up by name so no development headers are needed.
struct AlcCalls {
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

// Null when the library or one of its basic context calls is missing.
const AlcCalls* alcCalls() {
    static const AlcCalls* calls = []() -> const AlcCalls* {
        void* lib = dlopen("libopenal.so.1", RTLD_NOW | RTLD_NOLOAD);
        if (!lib) lib = dlopen("libopenal.so.1", RTLD_NOW);
        if (!lib) return nullptr;
        static AlcCalls c;
        lookUp(lib, c.currentContext, "alcGetCurrentContext");
        lookUp(lib, c.contextsDevice, "alcGetContextsDevice");
        lookUp(lib, c.isExtensionPresent, "alcIsExtensionPresent");
        lookUp(lib, c.pauseDevice, "alcDevicePauseSOFT");
        lookUp(lib, c.resumeDevice, "alcDeviceResumeSOFT");
        const bool basic = c.currentContext && c.contextsDevice;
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

thread_local bool tOutputThread = false;

// The sound library's error stream, shared by every thread: what the library
// says from the output's own thread (a device it cannot open, and the error
// block of the buffer made without one) the client's one line says instead.
class QuietOnOutputThread final : public std::streambuf {
public:
    explicit QuietOnOutputThread(std::streambuf* next) : next_(next) {}

protected:
    int overflow(int c) override {
        if (tOutputThread || traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return next_->sputc(traits_type::to_char_type(c));
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override { return tOutputThread ? n : next_->sputn(s, n); }
    int sync() override { return tOutputThread ? 0 : next_->pubsync(); }

private:
    std::streambuf* next_;
};

// Main thread, before the output's thread starts; never undone, since the
// library may speak until the process ends.
void quietLibraryOnOutputThread() {
    static bool done = false;
    if (std::exchange(done, true)) return;
    sf::err().rdbuf(new QuietOnOutputThread(sf::err().rdbuf()));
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
    bool offSaid = false;
    bool finished = false;  // the output's thread is out of the library for good
    Clock::time_point runUntil{};
};

struct AudioOutput {
    std::shared_ptr<OutputRun> run;
    std::thread owner;
    std::thread watch;
    bool ownerLeftInLibrary = false;
};

// Main thread only.
AudioOutput& output() {
    static AudioOutput* o = new AudioOutput;
    return *o;
}

// Under the run's lock.
void sayOff(OutputRun& run) {
    if (std::exchange(run.offSaid, true)) return;
    std::cerr << "Sound is off: no audio output device could be opened.\n";
}

// The device's answer, said before anyone waiting for it hears it: a failure,
// or a device that opened after the player was told sound is off.
void answer(OutputRun& run, bool open) {
    {
        std::lock_guard<std::mutex> guard(run.mutex);
        run.state = open ? OutputState::open : OutputState::failed;
        if (!open)
            sayOff(run);
        else if (run.offSaid && !run.closing)
            std::cerr << "Sound is on after all: the audio output device answered late.\n";
    }
    run.changed.notify_all();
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
    tOutputThread = true;
    quietSoundSystem();
    const AlcCalls* alc = alcCalls();
    // The library opens its output with its first sound object and closes it
    // with its last: this one is first and, the others gone, last. The device
    // is opened this once: a pipe's reader takes a close for the end.
    std::unique_ptr<sf::SoundBuffer> keepOpen;
    void* device = nullptr;
    if (alc) {
        keepOpen = std::make_unique<sf::SoundBuffer>();
        void* context = alc->currentContext();
        device = context ? alc->contextsDevice(context) : nullptr;
        if (!device) keepOpen.reset();
    }
    answer(*run, device != nullptr);
    if (device) {
        runMixer(*alc, device, *run);
        keepOpen.reset();
    }
    {
        std::lock_guard<std::mutex> guard(run->mutex);
        run->finished = true;
    }
    run->changed.notify_all();
}

// Tells the player when the device keeps the output waiting.
void watchOutput(std::shared_ptr<OutputRun> run) {
    std::unique_lock<std::mutex> guard(run->mutex);
    run->changed.wait_for(guard, kAnswerWait, [&run] { return run->state != OutputState::opening || run->closing; });
    if (run->state == OutputState::opening && !run->closing) sayOff(*run);
}

}  // namespace

void failWritesIntoAbandonedPipes() { std::signal(SIGPIPE, SIG_IGN); }

void openAudioOutput() {
    AudioOutput& o = output();
    if (o.run) return;
    quietLibraryOnOutputThread();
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
    // in moments, and a live one closes in moments; one that never answers,
    // or has stopped taking data, holds the thread inside the library for
    // good. It is given the player's wait, then left to the end of the
    // process, which must then skip the library's teardown.
    bool finished = false;
    {
        std::unique_lock<std::mutex> guard(run->mutex);
        finished = run->changed.wait_for(guard, kAnswerWait, [&run] { return run->finished; });
    }
    if (!o.owner.joinable()) return;
    if (finished) {
        o.owner.join();
    } else {
        o.owner.detach();
        o.ownerLeftInLibrary = true;
    }
}

bool audioOutputLeftInLibrary() { return output().ownerLeftInLibrary; }

bool waitForAudioOutput(int ms) {
    const std::shared_ptr<OutputRun> run = output().run;
    if (!run) return false;
    std::unique_lock<std::mutex> guard(run->mutex);
    run->changed.wait_for(guard, std::chrono::milliseconds(ms), [&run] { return run->state != OutputState::opening; });
    return run->state == OutputState::open;
}
