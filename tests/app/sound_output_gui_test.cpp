// The audio output opened at start-up, off the frame loop: it is open before
// the first sound, and the first press on the side panel's bag button still
// plays the click once and shows the bag with its items. A device that never
// answers holds neither the window nor the way out; the output's mixer rests
// while nothing plays; the output is closed on the way out.
#include "demo/demo_registry.hpp"
#include "platform/audio_output.hpp"
#include "world/character_items.hpp"
#include "world/sound_bank.hpp"

#include "app_script.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

// Last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavri::test {
namespace {

constexpr int kButtonSound = 5;

// The audio library's current context, as the library itself reports it:
// there is one once its output is open.
bool audioContextCurrent() {
    void* lib = dlopen("libopenal.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return false;
    using CurrentContext = void* (*)();
    const auto current = reinterpret_cast<CurrentContext>(dlsym(lib, "alcGetCurrentContext"));
    return current && current() != nullptr;
}

// Pixels that differ between two equal-sized areas of an image.
int differingPixels(const sf::Image& image, sf::IntRect a, sf::IntRect b) {
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!near(image.getPixel(static_cast<unsigned>(a.left + x), static_cast<unsigned>(a.top + y)),
                      image.getPixel(static_cast<unsigned>(b.left + x), static_cast<unsigned>(b.top + y))))
                ++differ;
    return differ;
}

class SoundOutput : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

TEST_F(SoundOutput, OpenBeforeTheFirstSoundAndTheFirstBagOpeningShowsItsItems) {
    bool openedAhead = false, contextBefore = false, bagOpened = false;
    int startsBefore = -1, startsAfter = -1, occupied = -1, empty = -1, differ = -1;
    std::vector<AppStep> steps = {
        enterOfflineWithTenCellView,
        [&](KivaApplication&) {
            startsBefore = soundStartCount(kButtonSound);
            openedAhead = soundOutputOpenedAhead();
            contextBefore = audioContextCurrent();
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_bag");
            pressAt(app, at.x, at.y);
            bagOpened = isWindowOpen(app.runtime, "bag");
            startsAfter = soundStartCount(kButtonSound);
            return true;
        },
        [&](KivaApplication& app) {
            // The frame that drew the bag first: an occupied cell against an empty one.
            for (int i = 0; i < 30; ++i) {
                const bool held = itemSlotOccupied(app.playerItems.bag[static_cast<std::size_t>(i)]);
                if (held && occupied < 0) occupied = i;
                if (!held) empty = i;
            }
            if (occupied < 0 || empty < 0) return true;
            const sf::FloatRect grid = zoneRectOf(app, "bag", "bag_items");
            const int w = static_cast<int>(grid.width / 6.f), h = static_cast<int>(grid.height / 5.f);
            const auto cell = [&](int i) {
                return sf::IntRect(static_cast<int>(grid.left) + (i % 6) * w + 4,
                                   static_cast<int>(grid.top) + (i / 6) * h + 4, w - 8, h - 8);
            };
            differ = differingPixels(screenshot(app, "sound_output_bag.png"), cell(occupied), cell(empty));
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(startsBefore, 0);
    EXPECT_TRUE(openedAhead);
    EXPECT_TRUE(contextBefore) << "the audio output was not open before the first sound";
    EXPECT_TRUE(bagOpened);
    EXPECT_EQ(startsAfter, 1) << "the bag button's click sound";
    ASSERT_GE(occupied, 0) << "the offline bag holds no item";
    ASSERT_GE(empty, 0);
    EXPECT_GT(differ, 40) << "the occupied cell " << occupied << " looks like the empty cell " << empty;
}

// The audio library's file driver writing to `audioFile`; a named pipe
// nobody reads blocks the device's opening.
std::filesystem::path audioConf(const std::filesystem::path& audioFile) {
    const std::filesystem::path conf = audioFile.parent_path() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << audioFile.string() << "\n";
    return conf;
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

constexpr const char* kSoundOff = "Sound is off: no audio output device could be opened.\n";

// The bytes the file driver has written: it writes only while the mixer runs.
std::uintmax_t mixed(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

// Done once the output file has not grown for a second.
struct MixerRests {
    const std::filesystem::path& file;
    std::uintmax_t size = 0;
    std::chrono::steady_clock::time_point since{};
    bool operator()() {
        const auto now = std::chrono::steady_clock::now();
        const std::uintmax_t at = mixed(file);
        if (since == std::chrono::steady_clock::time_point{} || at != size) {
            size = at;
            since = now;
            return false;
        }
        return now - since >= std::chrono::seconds(1);
    }
};

// The audio library reads its configuration at its first device in a
// process: this test holds only in a process of its own, as the test runner
// gives every test.
TEST_F(SoundOutput, TheMixerRestsWhileNothingPlaysAndRunsForASound) {
    const std::filesystem::path wave = root->path() / "mixed.wav";
    ::setenv("ALSOFT_CONF", audioConf(wave).c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    MixerRests idle{wave}, idleAgain{wave};
    std::uintmax_t before = 0;
    bool opened = false, rested = false, played = false;
    int starts = -1;
    std::vector<AppStep> steps = {[&](KivaApplication&) {
                                      opened = soundOutputOpenedAhead();
                                      return true;
                                  },
                                  [&](KivaApplication&) {
                                      if (!idle()) return false;
                                      before = mixed(wave);
                                      playSound(kButtonSound);
                                      return true;
                                  },
                                  [&](KivaApplication&) {
                                      if (mixed(wave) <= before) return false;
                                      played = true;
                                      starts = soundStartCount(kButtonSound);
                                      return true;
                                  },
                                  [&](KivaApplication&) { return rested = idleAgain(); }};
    // At most a minute of frames: a mixer that never rests ends the script.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    KivaAppRunOptions options;
    std::size_t next = 0;
    options.onFrame = [&](KivaApplication& app) {
        if (next < steps.size() && steps[next](app)) ++next;
        if (next == steps.size() || std::chrono::steady_clock::now() > end) app.window->close();
    };
    EXPECT_EQ(runApplication(options), 0);
    ::unsetenv("ALSOFT_CONF");
    EXPECT_TRUE(opened);
    EXPECT_EQ(next, steps.size()) << "stopped at step " << next << " with " << mixed(wave) << " bytes mixed";
    EXPECT_TRUE(played);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(rested);
}

// The client itself, started as a player starts it, with its error stream in
// `errors`.
class ClientProcess {
public:
    ClientProcess(const std::filesystem::path& dataRoot, const std::filesystem::path& conf,
                  const std::filesystem::path& errors) {
        std::fflush(stdout);
        std::fflush(stderr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || ::chdir(dataRoot.c_str()) != 0) ::_exit(126);
            ::dup2(fd, STDERR_FILENO);
            ::setenv("ALSOFT_CONF", conf.c_str(), 1);
            ::setenv("ALSOFT_DRIVERS", "wave", 1);
            ::execl(TAVRI_CLIENT_PATH, TAVRI_CLIENT_PATH, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        display_ = XOpenDisplay(nullptr);
    }
    ~ClientProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (display_) XCloseDisplay(display_);
    }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // The client's viewable window, waited for up to `limit`.
    bool waitForWindow(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end && !exited()) {
            window_ = findWindow();
            if (window_ != 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Closes the window as its title bar's close button does.
    void closeWindow() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window_, False, NoEventMask, &e);
        XFlush(display_);
    }
    // The exit status once the process has ended, waited for up to `limit`;
    // -1 when it has not ended or did not exit.
    int waitForExit(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end && !exited())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    bool exited() {
        if (!exited_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
        return exited_;
    }
    // The display is the test's own: the one client window on it is this one.
    Window findWindow() {
        if (!display_) return 0;
        Window rootWindow = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &rootWindow, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XClassHint hint{};
            if (XGetClassHint(display_, children[i], &hint)) {
                XWindowAttributes attributes{};
                if (hint.res_name && std::string(hint.res_name) == "tavri_client" &&
                    XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
                    found = children[i];
                if (hint.res_name) XFree(hint.res_name);
                if (hint.res_class) XFree(hint.res_class);
            }
        }
        if (children) XFree(children);
        return found;
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
    Display* display_ = nullptr;
    Window window_ = 0;
};

// The window comes while the device is still being opened; the player is
// told when it fails or keeps the client waiting; closing the window ends
// the process and leaves no device open behind it.
TEST_F(SoundOutput, TheWindowComesAtOnceAndTheOutputClosesOnTheWayOut) {
    struct Case {
        const char* name;
        bool blocks;  // a named pipe that nobody reads
    };
    for (const Case& c : {Case{"a device that opens", false}, Case{"a device that never answers", true}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path audio = root->path() / (c.blocks ? "nobody_reads" : "mixed.wav");
        if (c.blocks) {
            ASSERT_EQ(::mkfifo(audio.c_str(), 0600), 0);
        }
        const std::filesystem::path errors = root->path() / "errors.txt";
        ClientProcess client(root->path(), audioConf(audio), errors);
        ASSERT_TRUE(client.waitForWindow(std::chrono::seconds(60))) << readFileText(errors);
        // Told, or heard: the device has given its answer or has been waited for.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end && readFileText(errors).find(kSoundOff) == std::string::npos &&
               mixed(audio) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        client.closeWindow();
        EXPECT_EQ(client.waitForExit(std::chrono::seconds(60)), 0);
        const std::string told = readFileText(errors);
        EXPECT_EQ(countOf(told, kSoundOff), c.blocks ? 1 : 0) << told;
        EXPECT_EQ(told.find("not closed"), std::string::npos) << told;
        EXPECT_EQ(told.find("AL lib"), std::string::npos) << told;
        if (!c.blocks) {
            EXPECT_GT(mixed(audio), 0u);
        }
    }
}

// A start-up that fails at once closes the output while its device is still
// opening: the output's thread is waited for, not left inside the library
// while the process ends (which crashed the exit now and then).
TEST(SoundOutputClose, AnOutputClosedAsItOpensLeavesNoThreadBehind) {
    const auto threads = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
        return n;
    };
    const std::size_t before = threads();
    openAudioOutput();
    closeAudioOutput();
    EXPECT_EQ(threads(), before);
}

}  // namespace
}  // namespace tavri::test
