// The audio output opened at start-up, off the frame loop: it is open before
// the first sound, and the first press on the side panel's bag button still
// plays the click once and shows the bag with its items. A device that never
// answers holds neither the window nor the way out, nor does one that stops
// taking data or answers just as the window closes; a pipe's reader that
// leaves ends the sound, never the client; the output's mixer rests while
// nothing plays; the output is closed on the way out.
#include "demo/demo_registry.hpp"
#include "platform/audio_output.hpp"
#include "world/character_items.hpp"
#include "world/sound_bank.hpp"

#include "app_script.hpp"

#include <gmock/gmock.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <tuple>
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

// A named pipe as the sound output, and who reads it: a recorder that stops
// at the first end of file (as `cat pipe > rec.wav` does), a reader that
// reads on until it is stopped, or one that opens it, leaves it 4 KiB large
// and takes nothing.
enum class PipeReader { recorder, readsOn, takesNothing };

// What a reading thread shares with the client; the thread may outlive
// the test's statement, since the process can end under it.
struct PipeReading {
    std::filesystem::path pipe;
    PipeReader kind = PipeReader::recorder;
    std::atomic<bool> stop{false}, closed{false}, heard{false};
    std::atomic<std::uint64_t> bytes{0};
};

// The wave header the file driver writes before its samples.
constexpr std::uint64_t kWaveHeader = 68;

void readPipe(std::shared_ptr<PipeReading> r, std::chrono::steady_clock::time_point arrival) {
    std::this_thread::sleep_until(arrival);
    const int fd = ::open(r->pipe.c_str(), O_RDONLY);  // meets the client's writer
    if (fd < 0) return;
    if (r->kind == PipeReader::takesNothing) (void)::fcntl(fd, F_SETPIPE_SZ, 4096);
    char block[4096];
    while (!r->stop) {
        if (r->kind == PipeReader::takesNothing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n > 0) {
            for (ssize_t i = 0; i < n; ++i)
                if (block[i] != 0 && r->bytes + static_cast<std::uint64_t>(i) >= kWaveHeader) r->heard = true;
            r->bytes += static_cast<std::uint64_t>(n);
        } else if (n == 0 && r->kind == PipeReader::recorder) {
            break;  // the first end of file
        } else if (n == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // no writer for now
        }
    }
    ::close(fd);
    r->closed = true;
}

// When the pipe's reader comes: some seconds after the client starts, or
// after the window's close.
enum class Arrival { afterStart, afterClose };

// How the sound device behaves around the way out, and what the player does
// before closing the window.
struct DeviceCase {
    const char* name;
    PipeReader reader;
    Arrival from;
    double arrival;     // seconds
    int sounds;         // presses on the bag's side button (each clicks)
    bool readerLeaves;  // the reader stops after the first sound
};

std::ostream& operator<<(std::ostream& out, const DeviceCase& c) { return out << c.name; }

constexpr const char* kSoundOn = "Sound is on after all: the audio output device answered late.\n";
// Closing ends the process within this, whatever the device does.
constexpr unsigned kExitDeadlineSeconds = 20;

class SoundDeviceExit : public SoundOutput, public ::testing::WithParamInterface<std::tuple<DeviceCase, int>> {
protected:
    // The client as a player runs it, in the death test's own process,
    // up to its end: what it did goes to the error stream as one line.
    [[noreturn]] void runClient(const DeviceCase& c) {
        const std::filesystem::path pipe = root->path() / "sound_out";
        if (::mkfifo(pipe.c_str(), 0600) != 0) std::_Exit(125);
        ::setenv("ALSOFT_CONF", audioConf(pipe).c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        auto reading = std::make_shared<PipeReading>();
        reading->pipe = pipe;
        reading->kind = c.reader;
        using Clock = std::chrono::steady_clock;
        const auto seconds = [](double s) {
            return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
        };
        const auto start = Clock::now();
        ::alarm(120);  // a client stuck on its way in
        if (c.from == Arrival::afterStart) std::thread(readPipe, reading, start + seconds(c.arrival)).detach();
        // A device that never answers, or a sound never heard, ends the script.
        const auto giveUp = start + std::chrono::seconds(30);
        const bool listens = c.reader != PipeReader::takesNothing;
        int pressed = 0;
        Clock::time_point lastPress{};
        std::vector<AppStep> steps;
        if (c.sounds > 0) {
            steps.push_back([&](KivaApplication&) { return audioOutputAvailable() || Clock::now() > giveUp; });
            steps.push_back(enterOfflineWithTenCellView);
        }
        for (int i = 0; i < c.sounds; ++i) {
            if (i == 1 && c.readerLeaves) {
                steps.push_back([&](KivaApplication&) {
                    reading->stop = true;
                    return true;
                });
                steps.push_back([&](KivaApplication&) { return reading->closed || Clock::now() > giveUp; });
            }
            // A press of its own, not the second half of a double click.
            steps.push_back([&](KivaApplication& app) {
                if (Clock::now() - lastPress < std::chrono::seconds(1)) return false;
                const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_bag");
                pressAt(app, at.x, at.y);
                lastPress = Clock::now();
                ++pressed;
                return true;
            });
            if (i == 0 && listens)
                steps.push_back([&](KivaApplication&) { return reading->heard || Clock::now() > giveUp; });
        }
        // The client plays on for a moment after the last sound.
        for (int i = 0; i < 10; ++i) steps.push_back([](KivaApplication&) { return true; });
        steps.push_back([&](KivaApplication& app) {
            closeWindowEvent(app);
            ::alarm(kExitDeadlineSeconds);
            if (c.from == Arrival::afterClose)
                std::thread(readPipe, reading, Clock::now() + seconds(c.arrival)).detach();
            return true;
        });
        int sounds = 0;
        bool finished = false;
        const int status =
            runAppScript(steps, 1000000, &finished, [&](KivaApplication&) { sounds = soundStartCount(kButtonSound); });
        std::cerr << "[client] steps=" << (finished ? "all" : "some") << " presses=" << pressed << " sounds=" << sounds
                  << " heard=" << (reading->heard ? 1 : 0) << "\n";
        endClientProcess(status);
    }
};

// A "Sound is off" line is taken back once the device has answered.
bool offTakenBack(const std::string& told) {
    const auto off = told.rfind(kSoundOff);
    return off == std::string::npos || told.find(kSoundOn, off) != std::string::npos;
}

// Closing the window ends the process with code 0 and no signal, however
// the device behaves: one whose pipe stopped taking data, one that answers
// only just before, at or after the end of the close's wait for it, one
// whose reader stops at the first end of file or leaves between two sounds.
// Every sound pressed for was heard wherever someone listened.
TEST_P(SoundDeviceExit, TheProcessEndsWithCodeZeroAndTheSoundsArePlayed) {
    const DeviceCase& c = std::get<0>(GetParam());
    const bool listened = c.reader != PipeReader::takesNothing && c.sounds > 0;
    const std::string done = "[client] steps=all presses=" + std::to_string(c.sounds) +
                             " sounds=" + std::to_string(c.sounds) + " heard=" + (listened ? "1" : "0");
    // Where the client played, the device had answered by then.
    const bool played = c.sounds > 0;
    const auto answered = [played](const std::string& told) { return !played || offTakenBack(told); };
    const ::testing::Matcher<const std::string&> told =
        ::testing::AllOf(::testing::HasSubstr(done), ::testing::Truly(answered));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runClient(c), ::testing::ExitedWithCode(0), told);
}

// A device that stops taking data, and one that answers late and plays.
const DeviceCase kOnce[] = {
    {"PipeFullAndNeverRead", PipeReader::takesNothing, Arrival::afterStart, 0.0, 1, false},
    {"ReaderArrivesAtFiveSeconds", PipeReader::readsOn, Arrival::afterStart, 5.0, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Once, SoundDeviceExit, ::testing::Combine(::testing::ValuesIn(kOnce), ::testing::Values(0)),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name); });

// Devices that answer as the window closes, or whose reader leaves: the
// outcome hung on the timing, so each runs three times, each run a process
// of its own.
const DeviceCase kThreeTimes[] = {
    {"AnswersHalfASecondBeforeTheCloseGivesUp", PipeReader::recorder, Arrival::afterClose, 2.5, 0, false},
    {"AnswersAsTheCloseGivesUp", PipeReader::recorder, Arrival::afterClose, 3.0, 0, false},
    {"AnswersHalfASecondAfterTheCloseGaveUp", PipeReader::recorder, Arrival::afterClose, 3.5, 0, false},
    {"AnswersInTheCloseAndTakesNothing", PipeReader::takesNothing, Arrival::afterClose, 2.5, 0, false},
    {"RecorderArrivesAtHalfASecond", PipeReader::recorder, Arrival::afterStart, 0.5, 1, false},
    {"RecorderArrivesAtFiveSeconds", PipeReader::recorder, Arrival::afterStart, 5.0, 1, false},
    {"ReaderLeavesBetweenTwoSounds", PipeReader::readsOn, Arrival::afterStart, 0.0, 2, true},
};
INSTANTIATE_TEST_SUITE_P(ThreeTimes, SoundDeviceExit,
                         ::testing::Combine(::testing::ValuesIn(kThreeTimes), ::testing::Range(0, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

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
