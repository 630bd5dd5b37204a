// The running client on damaged files in its data root: a profile that is
// empty, unreadable or too large gives way to a full interface, says so in
// the start-up log and stays as it was; saves write through links, leave no
// temporary files behind a kill, and fail (reported) under a file size limit.
#include "app/title_screen.hpp"
#include "app/application.hpp"
#include "base/settings_files.hpp"
#include "demo/demo_registry.hpp"
#include "base/settings_schema.hpp"
#include "render/status_feed.hpp"
#include "render/particle_preset.hpp"
#include "app/title_screen.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "ui/runtime/profile_io.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"
#include "widgets/drawn_text_observer.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

// The demo root with its settings selecting the demo profile.
class DamagedFilesApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        selectDemoProfile();
    }
    // A fresh demo root, the current folder, with its own start-up log.
    void freshRoot() {
        root = makeDemoRoot();
        fs::current_path(root->path());
        setStartupLogPathForTesting(root->path() / "startup.log");
        resetSettingsToDefaults();
        selectDemoProfile();
    }
    void selectDemoProfile() {
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    fs::path interfaceDir() const { return interfaceProfileDir(root->path()); }
};

bool windowOpen(const KivaApplication& app, const std::string& name) {
    for (const KivaUiRuntimeWindow& w : app.runtime.windows)
        if (w.open && w.definition && w.definition->system_name == name) return true;
    return false;
}

// The bytes of a file, or the kind of thing that stands there instead.
std::string standing(const fs::path& path) {
    const fs::file_status st = fs::symlink_status(path);
    if (fs::is_fifo(st)) return "pipe";
    if (fs::is_directory(st)) return "folder";
    return readFileText(path);
}

struct BrokenProfile {
    const char* name;
    const char* file;  // the profile file broken; the demo selects "demo"
    std::function<void(const fs::path&)> make;
    const char* logged;  // the start-up log line's reason
};

TEST_F(DamagedFilesApp, ABrokenProfileGivesAFullInterfaceALogLineAndIsNotWrittenOver) {
    const auto writeText = [](const char* text) {
        return [text](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; };
    };
    const BrokenProfile cases[] = {
        {"empty", "demo.ui", writeText(""), "stem=demo (the file is empty)"},
        {"no window", "demo.ui", writeText("# emptied\n\n[profile]\ntitle=Mine\n"),
         "stem=demo (the file holds no window)"},
        {"oversized", "demo.ui",
         [](const fs::path& p) { makeHostileFile(p, HostileFile::oversized, kMaxProfileFileBytes + 1, "#\n"); },
         "over the 8388608 a file may have)"},
        {"pipe", "demo.ui", [](const fs::path& p) { makeHostileFile(p, HostileFile::pipe); },
         "stem=demo (not a regular file)"},
        {"folder", "demo.ui",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         "stem=demo (a folder stands where the file should be)"},
        // The fallback's own file empty too: the built-in interface stands in
        // and its file is not saved over.
        {"default too", "default.ui",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::trunc).flush();
             std::ofstream(p.parent_path() / "demo.ui", std::ios::trunc).flush();
         },
         "stem=default (the file is empty) \xE2\x80\x94 built-in interface, the file is kept"},
    };
    for (const BrokenProfile& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoot();
        const fs::path broken = interfaceDir() / c.file;
        c.make(broken);
        const std::string before = standing(broken);
        bool saved = true;
        bool sidePanel = false, spellBar = false;
        bool finished = false;
        const int status = runAppScript({enterOfflineWithTenCellView,
                                         [&](KivaApplication& app) {
                                             sidePanel = windowOpen(app, "side_panel");
                                             spellBar = windowOpen(app, "spell_bar");
                                             // A toggle or the editor saves the running profile.
                                             saved = saveInterfaceProfile(app.runtime);
                                             return true;
                                         }},
                                        400, &finished);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(finished);
        EXPECT_TRUE(sidePanel);
        EXPECT_TRUE(spellBar);
        EXPECT_EQ(standing(broken), before);
        if (std::string(c.file) == "default.ui") {
            EXPECT_FALSE(saved);
        }
        const std::string log = readFileText(root->path() / "startup.log");
        EXPECT_NE(log.find("[startup] WARN ui profile load failed "), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

// A process id that no process has: a child that has come and gone.
pid_t goneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(DamagedFilesApp, SavesWriteThroughLinksAndStartUpClearsTheTemporariesOfSavesCutOff) {
    // The settings live elsewhere, the profile in another folder of the data
    // root (one outside it is never written unasked), reached through links.
    TempDir elsewhere;
    const fs::path settings = root->path() / kUserSettingsFileName;
    const fs::path profile = interfaceDir() / "demo.ui";
    const fs::path profileHome = root->path() / "profiles_kept";
    fs::create_directories(profileHome);
    for (const auto& [p, home] : {std::pair{settings, elsewhere.path()}, std::pair{profile, profileHome}}) {
        fs::rename(p, home / p.filename());
        fs::create_symlink(home / p.filename(), p);
    }
    const std::string settingsBefore = readFileText(elsewhere.path() / kUserSettingsFileName);
    const std::string profileBefore = readFileText(profileHome / "demo.ui");

    // Left by saves a kill cut off, and names that only look like them.
    const std::string gone = std::to_string(goneProcess());
    const std::vector<fs::path> stale = {
        root->path() / (std::string(kUserSettingsFileName) + ".tmp" + gone + "_0"),
        root->path() / ("client_system.cfg.tmp" + gone + "_12"),
        root->path() / "autoloot" / ("Hero.cfg.tmp" + gone + "_3"),
        root->path() / "action_macros" / "Hero" / ("Walk.cfg.tmp" + gone + "_1"),
        interfaceDir() / ("demo.ui.tmp" + gone + "_4"),
        interfaceDir() / "lang" / ("en.lang.tmp" + gone + "_0"),
        particlePresetDir(root->path()) / ("spark.cfg.tmp" + gone + "_2"),
    };
    const std::vector<fs::path> kept = {
        root->path() / ("notes.txt.tmp" + gone + "_"),
        root->path() / ("notes.txt.tmp" + gone + "_1.bak"),
        root->path() / ("notes.txt.tmpx" + gone + "_1"),
        root->path() / ("notes.txt.tmp" + gone),
        root->path() / ".tmp1_1",
        root->path() / "notes.tmp",
        // A live process's save may still land.
        root->path() / ("notes.txt.tmp" + std::to_string(::getppid()) + "_0"),
    };
    for (const auto& p : stale) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "half";
    }
    for (const auto& p : kept) std::ofstream(p) << "mine";

    bool settingsSaved = false, profileSaved = false;
    KivaAppRunOptions options;
    options.closeAfterFrames = 2;
    options.onFrame = [&](KivaApplication& app) {
        settingsSaved = saveSettings(app.dataRoot);
        profileSaved = saveInterfaceProfile(app.runtime);
    };
    EXPECT_EQ(runApplication(options), 0);
    EXPECT_TRUE(settingsSaved);
    EXPECT_TRUE(profileSaved);

    for (const auto& [p, home] : {std::pair{settings, elsewhere.path()}, std::pair{profile, profileHome}}) {
        SCOPED_TRACE(p.filename().string());
        EXPECT_TRUE(fs::is_symlink(p));
        EXPECT_EQ(fs::read_symlink(p), home / p.filename());
    }
    // The start-up filled in the missing settings, through the link.
    const std::string settingsAfter = readFileText(elsewhere.path() / kUserSettingsFileName);
    EXPECT_GT(settingsAfter.size(), settingsBefore.size());
    EXPECT_NE(settingsAfter.find("interface_profile=demo"), std::string::npos);
    KivaUiProfile back;
    EXPECT_TRUE(readInterfaceProfile(profileHome / "demo.ui", back));
    EXPECT_FALSE(profileBefore.empty());

    for (const auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    // Nothing of the saves is left beside the targets either.
    for (const fs::path& home : {elsewhere.path(), profileHome})
        for (const auto& e : fs::directory_iterator(home))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Under a file size limit a write past it fails instead of stopping the
// client: the save is reported, the file keeps its text, the client goes on.
TEST_F(DamagedFilesApp, AFileSizeLimitFailsTheSaveAndTheClientGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in a child process of its own, which the limit and the signal stay in.
    const auto underTheLimit = [this] {
        const fs::path settings = root->path() / kUserSettingsFileName;
        // The player's own notes make the file larger than the limit.
        std::ofstream(settings, std::ios::app) << std::string(80 * 1024, '#') << "\n";
        const std::string before = readFileText(settings);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool saved = true;
        int frames = 0;
        KivaAppRunOptions options;
        options.closeAfterFrames = 3;
        options.onFrame = [&](KivaApplication& app) {
            if (++frames == 1) saved = saveSettings(app.dataRoot);
        };
        const int status = runApplication(options);
        const bool ok = status == 0 && frames == 3 && !saved && readFileText(settings) == before;
        root.reset();
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(underTheLimit(), ::testing::ExitedWithCode(0), "could not write .*client_settings.cfg.*File too large");
}

// A settings file the client cannot read keeps the player's changes out of
// it: the client leaves it as it was and says so where the player looks,
// once however often the player changes an option.
TEST_F(DamagedFilesApp, ASettingsFileThatCannotBeReadIsLeftAndThePlayerIsToldOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"folder",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         }},
        {"link loop",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_symlink(p.filename(), p);
         }},
        {"50 MB", [](const fs::path& p) { makeHostileFile(p, HostileFile::oversized, 50u * 1024u * 1024u, "#\n"); }},
    };
    const std::string told = "Настройки не сохранены: файл не удалось прочитать или записать (client_system.cfg)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoot();
        const fs::path broken = root->path() / "client_system.cfg";
        c.make(broken);
        const std::string before = standing(broken);
        std::vector<std::string> drawn;
        int feedLines = -1;
        bool finished = false;
        const auto pressOption = [](KivaApplication& app) {
            const sf::Vector2i p = centreOfZone(app, "settings", "show_all_hp");
            pressAt(app, p.x, p.y);
        };
        const int status = runAppScript(
            {enterOfflineWithTenCellView,
             [](KivaApplication& app) {
                 pressKey(app, sf::Keyboard::O, false, true);  // the settings window
                 return isWindowOpen(app.runtime, "settings");
             },
             [&](KivaApplication& app) {
                 setDrawnTextObserver(
                     [&drawn](std::string_view text, const sf::FloatRect&) { drawn.emplace_back(text); });
                 pressOption(app);
                 return true;
             },
             [&](KivaApplication& app) {
                 pressOption(app);
                 return true;
             },
             [&](KivaApplication& app) {
                 setDrawnTextObserver({});
                 feedLines = static_cast<int>(std::count_if(
                     app.statusFeed.lines.begin(), app.statusFeed.lines.end(),
                     [&](const KivaStatusFeedLine& line) { return line.text.find(told) != std::string::npos; }));
                 return true;
             }},
            400, &finished);
        setDrawnTextObserver({});
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(finished);
        EXPECT_EQ(standing(broken), before);
        EXPECT_EQ(feedLines, 1);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& text) {
            return text.find("Настройки не сохранены") != std::string::npos;
        })) << "the notice is drawn";
    }
}

// A settings file the client cannot write is told at the game's entry even
// when the entry itself saves nothing (a client whose start-up count is done
// writes no settings there): the notice is drawn from the entry on.
TEST_F(DamagedFilesApp, TheGamesEntryTellsOfASettingsFileThatCannotBeWritten) {
    for (const char* name : {"client_settings.cfg", "client_system.cfg"}) {
        SCOPED_TRACE(name);
        freshRoot();
        // Ten entries counted: the entry no longer saves the settings.
        std::ofstream(root->path() / "client_system.cfg", std::ios::app)
            << "\nlog_startup_diag=0\nstartup_diag_ok_entries=10\n";
        const fs::path broken = root->path() / name;
        fs::remove(broken);
        fs::create_directory(broken);
        std::vector<std::string> drawn;
        const std::string told =
            std::string("Настройки не сохранены: файл не удалось прочитать или записать (") + name + ")";
        double entered = 0.0, stamped = 0.0;
        bool finished = false;
        const int status =
            runAppScript({[&](KivaApplication& app) {
                              if (!app.mapImagesReady) return false;
                              EXPECT_TRUE(app.signIn.errorText.empty()) << app.signIn.errorText;
                              setDrawnTextObserver(
                                  [&drawn](std::string_view text, const sf::FloatRect&) { drawn.emplace_back(text); });
                              entered = statusFeedNow();
                              return true;
                          },
                          enterOfflineWithTenCellView,
                          [&](KivaApplication& app) {
                              for (const KivaStatusFeedLine& line : app.statusFeed.lines)
                                  if (line.text == told) stamped = line.time;
                              return std::any_of(drawn.begin(), drawn.end(), [](const std::string& text) {
                                  return text.find("Настройки не сохранены") != std::string::npos;
                              });
                          }},
                         120, &finished);
        setDrawnTextObserver({});
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(finished) << "the notice is drawn in game";
        EXPECT_GE(stamped, entered) << "told at the entry";
        EXPECT_TRUE(fs::is_directory(broken));
    }
}

// On the title screen the same notice stands inside the error box, whole,
// in either language: picking a language is a change the client cannot keep.
TEST_F(DamagedFilesApp, TheTitlesSettingsNoticeStandsWholeInsideItsBox) {
    const struct {
        const sf::FloatRect* button;
        std::string told;
    } cases[] = {
        {&kTitleRussianRect, "Настройки не сохранены: файл не удалось прочитать или записать (client_system.cfg)"},
        {&kTitleEnglishRect, "Settings not saved: the file could not be read or written (client_system.cfg)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        freshRoot();
        const fs::path broken = root->path() / "client_system.cfg";
        fs::remove(broken);
        fs::create_directory(broken);
        std::vector<std::pair<std::string, sf::FloatRect>> drawn;  // one frame's texts, in design space
        bool recording = true;
        std::string errorText;
        int creamOutside = -1;
        bool finished = false;
        const int status = runAppScript(
            {[&](KivaApplication& app) {
                 if (!app.mapImagesReady) return false;
                 pressAt(app, static_cast<int>(c.button->left + 10.f), static_cast<int>(c.button->top + 10.f));
                 return true;
             },
             [&](KivaApplication& app) {
                 errorText = app.signIn.errorText;
                 if (errorText.empty()) return false;
                 KivaDrawTextFn draw = app.drawText;
                 const sf::Font* font = app.defaultFont;
                 app.drawText = [&drawn, &recording, draw, font](std::string_view text, float x, float y, unsigned size,
                                                                 sf::Color colour, const char* face) {
                     if (draw) draw(text, x, y, size, colour, face);
                     if (!recording) return;
                     sf::Text shown(sf::String::fromUtf8(text.begin(), text.end()), *font, size);
                     const sf::FloatRect glyphs = shown.getLocalBounds();
                     drawn.emplace_back(std::string(text),
                                        sf::FloatRect(x + glyphs.left, y + glyphs.top, glyphs.width, glyphs.height));
                 };
                 return true;
             },
             [&](KivaApplication& app) {
                 recording = false;
                 const sf::Image shot = screenshot(app, "title_settings_notice.png");
                 // The design space's 1600 x 900 as the window shows it.
                 const sf::Vector2u size = shot.getSize();
                 const float scale = std::min(size.x / 1600.f, size.y / 900.f);
                 const float left = std::floor((size.x - 1600.f * scale) / 2.f);
                 const float top = std::floor((size.y - 900.f * scale) / 2.f);
                 const sf::FloatRect& box = kTitleErrorRect;
                 creamOutside = 0;  // the notice's colour right of the box, along its lines
                 for (int y = static_cast<int>(top + 350.f * scale); y < static_cast<int>(top + 460.f * scale); ++y)
                     for (int x = static_cast<int>(left + (box.left + box.width) * scale);
                          x < static_cast<int>(left + 1600.f * scale); ++x)
                         if (near(shot.getPixel(x, y), sf::Color(245, 235, 200), 12)) ++creamOutside;
                 return true;
             }},
            600, &finished);
        EXPECT_EQ(status, 0);
        ASSERT_TRUE(finished);
        EXPECT_EQ(errorText, c.told);
        std::string lines;
        for (const auto& [text, at] : drawn) {
            if (at.top < 340.f || at.top > 455.f) continue;  // the notice's lines, under the heading
            lines += (lines.empty() ? "" : " ") + text;
            EXPECT_GE(at.left, kTitleErrorRect.left) << text;
            EXPECT_LE(at.left + at.width, kTitleErrorRect.left + kTitleErrorRect.width) << text;
        }
        EXPECT_EQ(lines, c.told);
        EXPECT_EQ(creamOutside, 0);
    }
}

// Both the selected profile and the default one broken: the client says why
// once in the start-up log and once on the error stream, however long the
// title screen stays (it lists every profile each frame) and however often
// the client comes back to the profile (each entry, each save).
TEST_F(DamagedFilesApp, ABrokenProfileIsReportedOnceInTheLogAndOnceOnTheErrorStream) {
    const auto writeBytes = [](std::string bytes) {
        return [bytes](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; };
    };
    std::string garbage;
    for (unsigned i = 0, x = 7; i < 6000; ++i, x = x * 1103515245u + 12345u) garbage += static_cast<char>(x >> 16);
    const BrokenProfile cases[] = {
        {"empty", "", writeBytes(""), "(the file is empty)"},
        {"garbage", "", writeBytes(garbage), "(the file holds no window)"},
        {"folder", "",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         "(a folder stands where the file should be)"},
        {"over the cap", "",
         [](const fs::path& p) { makeHostileFile(p, HostileFile::oversized, 9u * 1024u * 1024u, "#\n"); },
         "over the 8388608 a file may have)"},
    };
    const auto toggleSettings = [](KivaApplication& app) {
        pressKey(app, sf::Keyboard::O, false, true);
        return true;
    };
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    for (const BrokenProfile& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoot();
        for (const char* name : {"demo.ui", "default.ui"}) c.make(interfaceDir() / name);
        int idle = 0;
        bool finished = false;
        ::testing::internal::CaptureStderr();
        const int status = runAppScript({[&](KivaApplication&) { return ++idle == 150; },  // the title, idle
                                         enterOfflineWithTenCellView, toggleSettings, toggleSettings,
                                         [](KivaApplication& app) {
                                             // To the account screen ("Акк"), back to the title, into the game again.
                                             const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
                                             pressAt(app, at.x, at.y);
                                             return !app.inGame;
                                         },
                                         [](KivaApplication& app) {
                                             backToTitle(app);
                                             return true;
                                         },
                                         enterOfflineWithTenCellView, toggleSettings, toggleSettings},
                                        1200, &finished);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(finished);
        const std::string log = readFileText(root->path() / "startup.log");
        for (const std::string stem : {"demo", "default"}) {
            SCOPED_TRACE(stem);
            const std::string failed = "WARN ui profile load failed stem=" + stem + " (";
            EXPECT_EQ(count(log, failed), 1u) << log;
            const std::size_t at = log.find(failed);
            EXPECT_NE(
                at == std::string::npos ? std::string::npos : log.substr(at, log.find('\n', at) - at).find(c.logged),
                std::string::npos)
                << log;
            // On the error stream: the same line once, each other line about the file once,
            // and nothing else about the demo profile.
            std::istringstream lines(errors);
            std::map<std::string, int> seen;
            for (std::string line; std::getline(lines, line);)
                if (line.find("stem=" + stem + " ") != std::string::npos ||
                    line.find("/" + stem + ".ui") != std::string::npos)
                    ++seen[line];
            EXPECT_EQ(count(errors, failed), 1u) << errors;
            if (stem == "demo") {
                EXPECT_EQ(seen.size(), 1u) << errors;
            }
            for (const auto& [line, times] : seen) EXPECT_EQ(times, 1) << line;
        }
    }
}

// A profile cut short (the demo's, cut in half inside a key's name, its last
// line without a line end): the client runs with what it holds and says so once in the start-up
// log and on the error stream; the interface editor shows it and asks before
// its Save writes the shortened profile over the file.
TEST_F(DamagedFilesApp, AProfileCutShortIsToldAndTheEditorAsksBeforeSavingOverIt) {
    const fs::path file = interfaceDir() / "demo.ui";
    std::string whole = readFileText(file);
    const std::size_t half = whole.find("\nsystem_name=", whole.size() / 2);
    ASSERT_NE(half, std::string::npos);
    const std::string cut = whole.substr(0, half + 5);  // "\nsyst"
    std::ofstream(file, std::ios::binary | std::ios::trunc) << cut;

    const sf::Vector2u screen{1600, 900};
    const auto centre = [](const sf::FloatRect& r) {
        return sf::Vector2i(static_cast<int>(r.left + r.width / 2), static_cast<int>(r.top + r.height / 2));
    };
    const auto pressToolbarSave = [](KivaApplication& app) { pressAt(app, 180, 20); };
    std::vector<std::string> drawn;
    const auto drawnStarting = [&drawn](std::string_view start) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& t) { return t.starts_with(start); });
    };
    std::size_t loadedWindows = 0;
    bool finished = false;
    ::testing::internal::CaptureStderr();
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         const sf::Vector2i at = centre(kTitleUiEditorRect);
                                         pressAt(app, at.x, at.y);
                                         EXPECT_TRUE(app.uiEditor.active);
                                         loadedWindows = app.runtime.profile.windows.size();
                                         recordDrawnTexts(app, drawn);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_TRUE(drawnStarting("Файл профиля обрезан: загружена только его часть"));
                                         pressToolbarSave(app);
                                         EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
                                         EXPECT_EQ(readFileText(file), cut);
                                         drawn.clear();
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_TRUE(drawnStarting("Файл профиля обрезан. Сохранить поверх него?"));
                                         const sf::Vector2i at = centre(layoutCutSaveDialog(screen).cancel);
                                         pressAt(app, at.x, at.y);
                                         EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                         EXPECT_EQ(readFileText(file), cut);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         pressToolbarSave(app);  // asked again
                                         EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
                                         EXPECT_EQ(readFileText(file), cut);
                                         const sf::Vector2i at = centre(layoutCutSaveDialog(screen).save);
                                         pressAt(app, at.x, at.y);
                                         EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         const std::string written = readFileText(file);
                                         EXPECT_NE(written, cut);
                                         EXPECT_TRUE(written.ends_with("\n"));
                                         KivaUiProfile back;
                                         bool cutShort = true;
                                         EXPECT_TRUE(readInterfaceProfile(file, back, nullptr, &cutShort));
                                         EXPECT_FALSE(cutShort);
                                         EXPECT_EQ(back.windows.size(), loadedWindows);
                                         pressToolbarSave(app);  // the file is whole now: no question
                                         EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                         return true;
                                     }},
                                    800, &finished);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
    EXPECT_GT(loadedWindows, 0u);
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    const std::string said = "WARN ui profile cut short stem=demo (its last line has no line end)";
    EXPECT_EQ(count(readFileText(root->path() / "startup.log"), said), 1u);
    EXPECT_EQ(count(errors, said), 1u) << errors;
}

// A last line without a line end: a whole line of the format (a key with its
// value, a section, a value cut off by a copy) is read, and the file is not
// kept as cut; the editor's notice line and the error stream (once) say
// that the last line had no line end and what was read from it. A broken
// one (a letter cut in two, a key's name without "=", a section's name
// unclosed) is left out and the file is told once, marked in the editor and
// kept from the game's writes. A file that nothing edits is never written,
// whichever it is.
struct LastLine {
    const char* name;
    std::string (*file)(const std::string& whole);   // the file made of the demo's
    std::string (*meant)(const std::string& whole);  // the text the profile reads as
    bool cut;
};

TEST_F(DamagedFilesApp, ALastLineWithoutItsLineEndIsReadWhenWholeAndLeftOutWhenBroken) {
    const auto asIs = [](const std::string& whole) { return whole; };
    const auto cutInsideAValue = [](const std::string& whole) {
        const std::size_t at = whole.find("\nwidth=", whole.size() / 2);
        return whole.substr(0, at == std::string::npos ? 0 : at + 8);
    };
    const LastLine rows[] = {
        {"after a key and its value", [](const std::string& whole) { return whole.substr(0, whole.size() - 1); }, asIs,
         false},
        {"after a section", [](const std::string& whole) { return whole + "[zone]"; },
         [](const std::string& whole) { return whole + "[zone]\n"; }, false},
        {"inside a letter", [](const std::string& whole) { return whole + "display_name_ru=\xD0\x9F\xD1"; }, asIs,
         true},
        {"inside a key's name", [](const std::string& whole) { return whole + "fit_con"; }, asIs, true},
        {"inside a section's name", [](const std::string& whole) { return whole + "[zon"; }, asIs, true},
        // A copy broken off after the first digit of a width: read as whole.
        {"inside a value", cutInsideAValue, cutInsideAValue, false},
    };
    const std::string unendedNotice = "Последняя строка файла профиля без конца строки";
    const std::string notice = "Файл профиля обрезан: загружена только его часть";
    const std::string said = "WARN ui profile cut short stem=demo";
    for (const LastLine& row : rows) {
        SCOPED_TRACE(row.name);
        freshRoot();
        const fs::path file = interfaceDir() / "demo.ui";
        const std::string whole = readFileText(file);
        ASSERT_TRUE(whole.ends_with("\n") && !whole.ends_with("\n\n"));
        const std::string put = row.file(whole);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << put;
        // What the notice says was read: the last line, when whole and without its end.
        const std::string lastRead = row.cut || put.ends_with("\n") ? std::string() : put.substr(put.rfind('\n') + 1);
        KivaUiProfile meant;
        ASSERT_GT(readInterfaceProfileText(row.meant(whole), meant), 0u);
        const std::string meantText = interfaceProfileText(meant);

        std::vector<std::string> drawn;
        bool gameSaved = false;
        bool finished = false;
        ::testing::internal::CaptureStderr();
        const int status = runAppScript(
            {[&](KivaApplication& app) {
                 if (!app.mapImagesReady) return false;
                 EXPECT_EQ(app.runtime.profileName, "demo");
                 EXPECT_EQ(interfaceProfileText(app.runtime.profile), meantText);
                 const sf::Vector2i at(static_cast<int>(kTitleUiEditorRect.left + kTitleUiEditorRect.width / 2),
                                       static_cast<int>(kTitleUiEditorRect.top + kTitleUiEditorRect.height / 2));
                 pressAt(app, at.x, at.y);
                 EXPECT_TRUE(app.uiEditor.active);
                 recordDrawnTexts(app, drawn);
                 return true;
             },
             [&](KivaApplication& app) {
                 EXPECT_EQ(std::count(drawn.begin(), drawn.end(), notice) > 0, row.cut);
                 EXPECT_EQ(std::any_of(drawn.begin(), drawn.end(),
                                       [&](const std::string& t) {
                                           return t.starts_with(unendedNotice) && t.ends_with(": " + lastRead);
                                       }),
                           !lastRead.empty());
                 requestLeaveUiEditor(app.uiEditor, false);
                 EXPECT_FALSE(app.uiEditor.active);
                 EXPECT_EQ(readFileText(file), put);
                 return true;
             },
             enterOfflineWithTenCellView,
             [&](KivaApplication& app) {
                 EXPECT_EQ(interfaceProfileText(app.runtime.profile), meantText);
                 EXPECT_EQ(readFileText(file), put);
                 // The game's own write: refused only over a cut file.
                 gameSaved = saveInterfaceProfile(app.runtime);
                 return true;
             }},
            600, &finished);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(finished);
        EXPECT_EQ(gameSaved, !row.cut);
        if (row.cut) {
            EXPECT_EQ(readFileText(file), put);
        }
        const std::string log = readFileText(root->path() / "startup.log");
        EXPECT_EQ(log.find(said) != std::string::npos, row.cut) << log;
        EXPECT_EQ(errors.find(said) != std::string::npos, row.cut) << errors;
        std::size_t toldUnended = 0;
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line);)
            if (line.find("demo.ui has no line end; read from it: ") != std::string::npos) {
                ++toldUnended;
                EXPECT_TRUE(line.ends_with(": " + lastRead)) << line;
            }
        EXPECT_EQ(toldUnended, lastRead.empty() ? 0u : 1u) << errors;
    }
}

// The game's own writes of the profile (a settings box whose state the
// profile keeps, pressed) over a file that is no longer the one the game
// read: a window added by hand, or the interface folder made a link to a
// folder outside the data root (the folder moved there, or an empty one).
// Nothing is written over the file or outside the root; the game keeps its
// state in memory and says so once, in a notice and on the error stream. A
// hand edit is kept byte for byte, and read at the next entry, after which
// the game writes again.
enum class GameDisk { windowAddedByHand, folderMovedOut, folderLinkedToAnEmptyOne };

TEST_F(DamagedFilesApp, TheGamesOwnWritesLeaveAChangedProfileAndWriteNothingOutsideTheRoot) {
    const struct {
        const char* name;
        GameDisk what;
        const char* notice;
    } rows[] = {
        {"a window added by hand", GameDisk::windowAddedByHand, "Файл профиля интерфейса изменён на диске"},
        {"the folder moved out and linked", GameDisk::folderMovedOut, "Файл профиля интерфейса лежит за пределами"},
        {"the folder linked to an empty one", GameDisk::folderLinkedToAnEmptyOne,
         "Файл профиля интерфейса лежит за пределами"},
    };
    const auto countFiles = [](const fs::path& folder) {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(folder)) n += e.is_regular_file() ? 1 : 0;
        return n;
    };
    const std::string handMade = "[window]\nsystem_name=hand_made\ntype=0\norder=990\nwidth=200\nheight=120\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        freshRoot();
        const fs::path outside = fs::path(root->path().string() + "_outside");
        fs::remove_all(outside);
        fs::create_directories(outside / "empty");
        // The box "Здоровье всех" keeps its state in the profile.
        const fs::path file = interfaceDir() / "demo.ui";
        std::string text = readFileText(file);
        const std::size_t box = text.find("system_name=show_all_hp\n");
        ASSERT_NE(box, std::string::npos);
        const std::size_t flag = text.find("save_state=0\n", box);
        ASSERT_NE(flag, std::string::npos);
        text.replace(flag, 13, "save_state=1\n");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

        std::string onDisk;  // the profile's bytes where they stand after the change on disk
        fs::path standsAt = file;
        std::vector<std::string> drawn;
        const auto pressBox = [](KivaApplication& app) {
            const sf::Vector2i p = centreOfZone(app, "settings", "show_all_hp");
            pressAt(app, p.x, p.y);
        };
        const auto openSettings = [](KivaApplication& app) {
            if (!isWindowOpen(app.runtime, "settings")) pressKey(app, sf::Keyboard::O, false, true);
            return isWindowOpen(app.runtime, "settings");
        };
        const auto linesOf = [&](const std::string& errors) {
            std::size_t n = 0;
            std::istringstream lines(errors);
            for (std::string line; std::getline(lines, line);)
                if (line.find("demo.ui") != std::string::npos) ++n;
            return n;
        };
        int feedLines = -1;
        std::size_t filesOutside = 0;
        std::string afterPresses, secondEntry;
        bool finished = false;
        ::testing::internal::CaptureStderr();
        const int status = runAppScript(
            {enterOfflineWithTenCellView, openSettings,
             [&](KivaApplication& app) {
                 const fs::path dir = interfaceDir();
                 if (row.what == GameDisk::windowAddedByHand) {
                     std::ofstream(file, std::ios::binary | std::ios::app) << handMade;
                 } else if (row.what == GameDisk::folderMovedOut) {
                     fs::rename(dir, outside / "interface");
                     fs::create_directory_symlink(outside / "interface", dir);
                     standsAt = outside / "interface" / "demo.ui";
                 } else {
                     fs::rename(dir, outside / "kept");
                     fs::create_directory_symlink(outside / "empty", dir);
                     standsAt = outside / "kept" / "demo.ui";
                 }
                 onDisk = readFileText(standsAt);
                 filesOutside = countFiles(outside);
                 setDrawnTextObserver([&drawn](std::string_view t, const sf::FloatRect&) { drawn.emplace_back(t); });
                 pressBox(app);
                 return true;
             },
             [&](KivaApplication& app) {
                 afterPresses = readFileText(standsAt);
                 pressBox(app);  // a second write refused: told no more
                 return true;
             },
             [&](KivaApplication& app) {
                 setDrawnTextObserver({});
                 feedLines = static_cast<int>(
                     std::count_if(app.statusFeed.lines.begin(), app.statusFeed.lines.end(),
                                   [&](const KivaStatusFeedLine& line) { return line.text.starts_with(row.notice); }));
                 if (row.what != GameDisk::windowAddedByHand) return true;
                 // To the account screen ("Акк"), then back to the title.
                 const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
                 pressAt(app, at.x, at.y);
                 return true;
             },
             [&](KivaApplication& app) {
                 if (row.what != GameDisk::windowAddedByHand) return true;
                 if (app.inGame) return false;
                 backToTitle(app);
                 return true;
             },
             [&](KivaApplication& app) {
                 if (row.what != GameDisk::windowAddedByHand) return true;
                 return enterOfflineWithTenCellView(app);
             },
             [&](KivaApplication& app) { return row.what != GameDisk::windowAddedByHand || openSettings(app); },
             [&](KivaApplication& app) {
                 if (row.what != GameDisk::windowAddedByHand) return true;
                 pressBox(app);  // read anew at the entry: written again, the hand edit in it
                 return true;
             },
             [&](KivaApplication&) {
                 secondEntry = readFileText(file);
                 return true;
             }},
            1200, &finished);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        setDrawnTextObserver({});
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(finished);
        EXPECT_FALSE(onDisk.empty());
        EXPECT_TRUE(afterPresses == onDisk) << "the file on disk was written over";
        if (row.what == GameDisk::windowAddedByHand) {
            EXPECT_NE(secondEntry.find("system_name=hand_made\n"), std::string::npos);
            EXPECT_NE(secondEntry, onDisk);
        } else {
            EXPECT_TRUE(readFileText(standsAt) == onDisk);
            EXPECT_FALSE(fs::exists(outside / "empty" / "demo.ui"));
            EXPECT_EQ(countFiles(outside), filesOutside) << "a file written outside the data root";
        }
        EXPECT_EQ(feedLines, 1);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& t) {
            return t.find(row.notice) != std::string::npos;
        })) << "the notice is drawn";
        EXPECT_EQ(linesOf(errors), 1u) << errors;
        std::error_code ec;
        fs::remove_all(outside, ec);
    }
}

}  // namespace
