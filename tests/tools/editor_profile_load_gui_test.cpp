// The interface editor's "Загрузить" in the running client: a profile that
// cannot be read is refused with its reason on the status line and the error
// stream, the editor stays on the profile it had, and a later load that works
// takes the refusal off the status line.
#include "demo/demo_registry.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/profile_io.hpp"

#include "app/app_script.hpp"
#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    runAppScript(steps, 400);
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

}  // namespace
