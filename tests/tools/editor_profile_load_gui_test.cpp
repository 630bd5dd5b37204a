// The interface editor's "Загрузить" in the running client: a profile that
// cannot be read is refused with its reason on the status line and the error
// stream, the editor stays on the profile it had, and a later load that works
// takes the refusal off the status line.
#include "demo/demo_registry.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/profile_io.hpp"

#include "app/app_script.hpp"
#include "support/profile_rows.hpp"
#include "support/text_recorder.hpp"
#include "app/window_settings_script.hpp"

#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

struct UnreadableRow {
    const char* name;
    std::string bytes;     // what broken.ui holds
    std::string reason;    // the status line's reason, in the interface's language
    std::string errorWhy;  // the reason on the error stream
};

void PrintTo(const UnreadableRow& row, std::ostream* os) { *os << row.name; }

class EditorProfileLoadTest : public DemoRootAppTest, public ::testing::WithParamInterface<UnreadableRow> {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

// The load list's row of the named profile.
sf::Vector2f loadRow(const KivaApplication& app, const std::string& name) {
    const std::vector<std::string> names = listInterfaceProfiles(app.dataRoot);
    const auto at = std::find(names.begin(), names.end(), name) - names.begin();
    EXPECT_LT(static_cast<std::size_t>(at), names.size()) << name;
    const float left = (static_cast<float>(kScreen.x) - 400.f) / 2.f,
                top = (static_cast<float>(kScreen.y) - 300.f) / 2.f;
    return {left + 100.f, top + 44.f + 28.f * static_cast<float>(at) + 12.f};
}

void pressToolbarLoad(KivaApplication& app) { pressAt(app, 420, 20); }

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_P(EditorProfileLoadTest, UnreadableProfileIsRefusedWithItsReason) {
    const UnreadableRow row = GetParam();
    const fs::path broken = interfaceProfilePath(root->path(), "broken");
    {
        std::ofstream out(broken, std::ios::binary);
        out << row.bytes;
    }
    const std::string status = "не удалось загрузить профиль интерфейса broken.ui: " + row.reason;
    std::string before;
    std::vector<std::string> drawn;
    bool done = false;
    const std::vector<AppStep> steps = {[](KivaApplication& app) {
                                            if (!app.mapImagesReady) return false;
                                            const sf::FloatRect b = kTitleUiEditorRect;
                                            press(app, {b.left + b.width / 2.f, b.top + b.height / 2.f});
                                            EXPECT_TRUE(app.uiEditor.active);
                                            return true;
                                        },
                                        [&](KivaApplication& app) {
                                            EXPECT_EQ(app.runtime.profileName, "demo");
                                            before = interfaceProfileText(app.runtime.profile);
                                            pressToolbarLoad(app);
                                            EXPECT_TRUE(app.uiEditor.loadDialogOpen);
                                            press(app, loadRow(app, "broken"));
                                            EXPECT_FALSE(app.uiEditor.loadDialogOpen);
                                            EXPECT_EQ(app.runtime.profileName, "demo");
                                            EXPECT_TRUE(interfaceProfileText(app.runtime.profile) == before);
                                            EXPECT_EQ(app.uiEditor.statusMessage, status);
                                            recordDrawnTexts(app, drawn);
                                            return true;
                                        },
                                        [&](KivaApplication& app) {
                                            screenshot(app, "editor_profile_load_refused.png");
                                            EXPECT_TRUE(wasDrawn(drawn, status));
                                            // A load that works takes the refusal away.
                                            pressToolbarLoad(app);
                                            press(app, loadRow(app, "default"));
                                            EXPECT_EQ(app.runtime.profileName, "default");
                                            EXPECT_EQ(app.uiEditor.statusMessage, "");
                                            done = true;
                                            return true;
                                        }};
    ::testing::internal::CaptureStderr();
    runAppScript(steps, 4000);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(done);
    EXPECT_EQ(countOf(errors, "interface editor: could not load " + broken.string() + ": " + row.errorWhy + "\n"), 1u)
        << errors;
    std::ifstream in(broken, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, EditorProfileLoadTest,
                         ::testing::Values(UnreadableRow{"empty", "", "файл пуст", "the file is empty"},
                                           UnreadableRow{"no_window", "# not a profile\nnothing here\n",
                                                         "в файле нет ни одного окна", "the file holds no window"}),
                         [](const ::testing::TestParamInfo<UnreadableRow>& info) { return info.param.name; });

class EditorProfileRowsTest : public DemoRootAppTest, public ::testing::WithParamInterface<int> {};

// The list's box in "Загрузить": rows stand between the title and Cancel.
sf::FloatRect loadListBox() {
    const float left = (static_cast<float>(kScreen.x) - 400.f) / 2.f,
                top = (static_cast<float>(kScreen.y) - 300.f) / 2.f;
    return {left + 16.f, top + 44.f, 368.f, 220.f};
}

// Pixels of the rows' fill in `band` of `open` that `closed` did not have.
int loadRowPixelsIn(const sf::Image& open, const sf::Image& closed, const sf::FloatRect& band) {
    int n = 0;
    for (unsigned y = static_cast<unsigned>(band.top); y < static_cast<unsigned>(band.top + band.height); ++y)
        for (unsigned x = static_cast<unsigned>(band.left); x < static_cast<unsigned>(band.left + band.width); ++x)
            if (near(open.getPixel(x, y), sf::Color(55, 70, 95), 3) &&
                !near(closed.getPixel(x, y), open.getPixel(x, y), 2))
                ++n;
    return n;
}

// Every profile of the folder can be loaded from "Загрузить", by the wheel
// and a press or by the keys; the list opens on the current profile and
// draws no row outside its box.
TEST_P(EditorProfileRowsTest, TheFirstAndTheLastProfileCanBeLoaded) {
    ASSERT_EQ(writeNumberedProfiles(root->path(), GetParam()).size(), static_cast<std::size_t>(GetParam()));
    std::string first, last;  // as the folder lists them
    const sf::FloatRect list = loadListBox();
    std::vector<DrawnText> frame;  // what the last frame drew, where
    // The row of a profile drawn whole inside the list's box: its label's
    // place, or none.
    auto shownRow = [&](const std::string& name) -> std::optional<sf::Vector2f> {
        for (const DrawnText& d : frame)
            if (d.text == name && d.y - 6.f >= list.top && d.y + 18.f <= list.top + list.height)
                return sf::Vector2f(d.x + 40.f, d.y + 6.f);
        return std::nullopt;
    };
    auto openLoad = [&](KivaApplication& app) {
        pressToolbarLoad(app);
        EXPECT_TRUE(app.uiEditor.loadDialogOpen);
        frame.clear();
    };
    const sf::Event wheelUp = wheelEventAt(list.left + 100.f, list.top + 100.f, 50.f);
    const sf::Event wheelDown = wheelEventAt(list.left + 100.f, list.top + 100.f, -5.f);
    sf::Image closed, open;
    bool done = false;
    const std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            const sf::FloatRect b = kTitleUiEditorRect;
            press(app, {b.left + b.width / 2.f, b.top + b.height / 2.f});
            EXPECT_TRUE(app.uiEditor.active);
            const std::vector<std::string> names = listInterfaceProfiles(app.dataRoot);
            EXPECT_GT(names.size(), static_cast<std::size_t>(GetParam()));
            first = names.front();
            last = names.back();
            // The wheel turns where its event says, wherever the display's
            // pointer was left by whatever ran on it before.
            sf::Mouse::setPosition({4, 4}, *app.window);
            KivaDrawTextFn draw = app.drawText;
            app.drawText = [&frame, draw](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                          const char* font) {
                frame.push_back({std::string(text), x, y, size, colour});
                if (draw) draw(text, x, y, size, colour, font);
            };
            return true;
        },
        [&](KivaApplication& app) {
            closed = screenshot(app, "editor_profile_rows_closed.png");
            openLoad(app);
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_TRUE(shownRow(app.runtime.profileName)) << "the current profile in view";
            sendEvent(app, wheelUp);
            frame.clear();
            return true;
        },
        [&](KivaApplication& app) {
            const auto row = shownRow(first);
            EXPECT_TRUE(row);
            if (row) press(app, *row);
            EXPECT_FALSE(app.uiEditor.loadDialogOpen);
            EXPECT_EQ(app.runtime.profileName, first);
            openLoad(app);
            return true;
        },
        [&](KivaApplication& app) {
            // The wheel down to the last row, a frame a turn.
            if (shownRow(last)) return true;
            if (frame.empty()) return false;
            sendEvent(app, wheelDown);
            frame.clear();
            return false;
        },
        [&](KivaApplication& app) {
            open = screenshot(app, "editor_profile_rows_open.png");
            if (const auto row = shownRow(last)) press(app, *row);
            EXPECT_EQ(app.runtime.profileName, last);
            openLoad(app);
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_TRUE(shownRow(last)) << "the current profile in view";
            pressKey(app, sf::Keyboard::Down);  // round to the first
            pressKey(app, sf::Keyboard::Return);
            EXPECT_FALSE(app.uiEditor.loadDialogOpen);
            EXPECT_EQ(app.runtime.profileName, first);
            pressToolbarLoad(app);
            pressKey(app, sf::Keyboard::Up);  // round to the last
            pressKey(app, sf::Keyboard::Return);
            EXPECT_EQ(app.runtime.profileName, last);
            done = true;
            return true;
        }};
    runAppScript(steps, 4000);
    ASSERT_TRUE(done);
    ASSERT_EQ(open.getSize(), closed.getSize());
    // Below the list's box: right of Cancel inside the dialog, and under it.
    const float bottom = list.top + list.height;
    EXPECT_EQ(loadRowPixelsIn(open, closed, {list.left + 84.f, bottom + 2.f, list.width - 84.f, 34.f}) +
                  loadRowPixelsIn(open, closed, {list.left, bottom + 38.f, list.width, 900.f - bottom - 38.f}),
              0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, EditorProfileRowsTest, ::testing::Values(3, 13, 300),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
