// A profile cut inside its last record, in the running client: the record's
// unfinished part (a half letter, or a key's name without its "=") is
// neither shown nor written back; the cut question's "Сохранить" writes a
// whole file, valid UTF-8, that reads back with no cut mark.
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"

#include "app/window_settings_script.hpp"
#include "support/utf8_check.hpp"
#include "support/cwd_guard.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool isCyrillicLead(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == 0xD0 || u == 0xD1;
}

// Where the file is cut, in a record whose value starts with a Cyrillic
// letter: after the first byte of that letter, or after the first two
// letters of its key's name.
enum class Cut { insideALetter, insideTheKey };

struct CutRow {
    const char* name;
    Cut cut;
};

void PrintTo(const CutRow& r, std::ostream* out) { *out << r.name; }

class CutProfileRecordTest : public DemoRootAppTest, public ::testing::WithParamInterface<CutRow> {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    fs::path demoFile() const { return interfaceProfilePath(root->path(), "demo"); }
    // Cuts demo.ui in its second half; returns the unfinished last line.
    std::string cutDemoProfile(Cut cut) const {
        const std::string whole = readFileText(demoFile());
        for (std::size_t at = whole.find('=', whole.size() / 2); at != std::string::npos;
             at = whole.find('=', at + 1)) {
            const std::size_t value = at + 1;
            if (value + 4 > whole.size() || !isCyrillicLead(whole[value]) || !isCyrillicLead(whole[value + 2]))
                continue;
            const std::size_t start = whole.rfind('\n', at) + 1;
            if (at - start < 3) continue;
            const std::size_t end = cut == Cut::insideALetter ? value + 1 : start + 2;
            if (whole.find('\n', value) < end + 1) continue;  // the line must go on past the cut
            std::ofstream(demoFile(), std::ios::binary | std::ios::trunc) << whole.substr(0, end);
            return whole.substr(start, end - start);
        }
        ADD_FAILURE() << "no Cyrillic value in the demo profile's second half";
        return {};
    }
};

bool enterEditor(KivaApplication& app) {
    if (!app.mapImagesReady) return false;
    const sf::FloatRect b = kTitleUiEditorRect;
    pressAt(app, static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
    EXPECT_TRUE(app.uiEditor.active);
    return true;
}

// The editor holds no half record; the toolbar's "Сохранить" asks about the
// cut file, and the question's "Сохранить" writes it whole.
TEST_P(CutProfileRecordTest, TheCutQuestionsSaveWritesNoHalfRecordBack) {
    const std::string unfinished = cutDemoProfile(GetParam().cut);
    ASSERT_FALSE(unfinished.empty());
    const std::string cutBytes = readFileText(demoFile());
    const std::vector<AppStep> steps = {enterEditor, [&](KivaApplication& app) {
                                            EXPECT_TRUE(validUtf8(interfaceProfileText(app.runtime.profile)));
                                            pressAt(app, 180, 20);  // the toolbar's "Сохранить"
                                            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
                                            EXPECT_EQ(readFileText(demoFile()), cutBytes);
                                            const sf::FloatRect save = layoutCutSaveDialog(kScreen).save;
                                            press(app, {save.left + save.width / 2.f, save.top + save.height / 2.f});
                                            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                            return true;
                                        }};
    bool finished = false;
    EXPECT_EQ(runAppScript(steps, 600, &finished), 0);
    EXPECT_TRUE(finished);
    const std::string written = readFileText(demoFile());
    ASSERT_NE(written, cutBytes);
    EXPECT_TRUE(validUtf8(written));
    EXPECT_TRUE(written.ends_with("\n"));
    for (const std::string& line : linesOf(written)) EXPECT_NE(line, unfinished);
    KivaUiProfile back;
    bool cutShort = true;
    EXPECT_TRUE(readInterfaceProfile(demoFile(), back, nullptr, &cutShort));
    EXPECT_FALSE(cutShort);
}

const CutRow kCutRows[] = {
    {"InsideALetter", Cut::insideALetter},
    {"InsideTheKey", Cut::insideTheKey},
};

INSTANTIATE_TEST_SUITE_P(Cuts, CutProfileRecordTest, ::testing::ValuesIn(kCutRows),
                         [](const ::testing::TestParamInfo<CutRow>& info) { return info.param.name; });

}  // namespace
