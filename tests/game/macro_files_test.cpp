// Macro files, names and the disk side of creating, renaming and saving.
#include "base/settings.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_dialogs.hpp"
#include "game/macros/macro_files.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are on disk, which the exact comparisons need. A file that
// cannot be opened reads as an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the folders first and replaces an existing file. The stream is a temporary, closed at the
// end of the statement, so a read right after it sees the whole text.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The host hooks set in SetUp capture the fixture and are asked at call time. Notices are gathered
// in order, so back() is the latest.
struct MacroFiles : ::testing::Test {
    TempDir root;
    KivaMacroEditorState state = initMacroEditorState();
    std::vector<std::string> notices;
    std::string character = "Hero";

    void SetUp() override {
        state.host.rootFolder = [this] { return root.path(); };
        state.host.characterName = [this] { return character; };
        state.host.notify = [this](const std::string& text) { notices.push_back(text); };
        state.host.stepTableVisible = [] { return true; };
    }
    // Where the macros of the character "Hero" are expected on disk. The name is written out here
    // and does not follow the character field.
    fs::path dir() const { return root.path() / "action_macros" / "Hero"; }
};

// Pins the saved file byte for byte, then reads it back twice.
TEST_F(MacroFiles, ANewMacroIsWrittenWithItsHeaderAndEachStepsFifteenKeysAndReadsBack) {
    ASSERT_TRUE(createMacro(state, "Рыба"));
    KivaMacroStep step;
    step.op = 3;
    step.slot = 2;
    step.std = 10;
    step.item = "Удочка";
    step.x = 86;
    step.y = 60;
    step.kind = "fish";
    step.pauseMs = 1500;
    // The first macro created sits at index 0 and is the open one, which is what saveCurrentMacro
    // writes.
    state.macros[0].steps.push_back(step);
    ASSERT_TRUE(saveCurrentMacro(state));
    const std::string text = readAll(dir() / "Рыба.cfg");
    // Order counts, and empty fields are written too, such as "words=". Op 3 goes out by name as
    // use_map, and fields the test left alone show their defaults, hp_percent 0 and repeat 1.
    EXPECT_EQ(text,
              "version=1\nname=Рыба\npasses=0\nloop=0\ndrop_magic=1\n\n[step]\nop=use_map\nslot=2\nstd=10\n"
              "item=Удочка\nx=86\ny=60\nkind=fish\nwords=\nwindow=\nwindow_title=\ntarget_name=\nau=\n"
              "hp_percent=0\nrepeat=1\npause_ms=1500\n");
    KivaMacro first, second;
    ASSERT_TRUE(readMacroFile(state, dir() / "Рыба.cfg", first));
    ASSERT_TRUE(readMacroFile(state, dir() / "Рыба.cfg", second));
    ASSERT_EQ(first.steps.size(), 1u);
    EXPECT_EQ(first.name, "Рыба");
    EXPECT_EQ(first.steps[0].item, "Удочка");
    EXPECT_EQ(first.steps[0].pauseMs, 1500);
    // Step ids are not in the file: each read hands out new ones, so two readings of the same step
    // must differ.
    EXPECT_NE(first.steps[0].id, second.steps[0].id);
}

TEST_F(MacroFiles, TheReaderTakesWhatItCanAndNeverThrows) {
    // The last two fields are compared only when the case expects a step.
    struct Case {
        const char* text;
        const char* name;
        int passes;
        bool loop;
        bool dropMagic;
        int steps;
        int firstRepeat;
        int firstSlot;
    };
    // A key must match exactly: "name " with a blank, a key behind a byte order mark and "name2"
    // all leave the name to the file's stem. Numbers read up to the first other character, so "2x"
    // gives 2, and -3 becomes 0. An unusable loop or drop_magic keeps its default. A repeat of 0
    // becomes 1 and an empty slot -1. Steps with an unknown op or none are dropped, which leaves
    // one of three, and a name inside a step does not replace M.
    const Case cases[] = {
        {"name = x\n", "file", 0, false, true, 0, 0, 0},
        {"passes=-3\n", "file", 0, false, true, 0, 0, 0},
        {"passes=2x\nloop=zz\ndrop_magic=\n", "file", 2, false, true, 0, 0, 0},
        {"\xEF\xBB\xBFname=Lost\nname2=y\n", "file", 0, false, true, 0, 0, 0},
        {"name=M\n[step]\nop=cast\nrepeat=0\nslot=\n", "M", 0, false, true, 1, 1, -1},
        {"name=M\n[step]\nop=dance\n[step]\nrepeat=4\n[step]\nop=pickup\nname=N\npause_ms=99999999999\n", "M", 0, false,
         true, 1, 1, -1},
        {"name=M\r\nloop=1\r\n[step]\r\nop=use_item\r\nslot=3\r\n", "M", 0, true, true, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeText(dir() / "file.cfg", c.text);
        KivaMacro macro;
        // Broken content is still a success; refusal is for files that cannot be read as such, as
        // the next test shows.
        ASSERT_TRUE(readMacroFile(state, dir() / "file.cfg", macro));
        EXPECT_EQ(macro.name, c.name);
        EXPECT_EQ(macro.passes, c.passes);
        EXPECT_EQ(macro.loop, c.loop);
        EXPECT_EQ(macro.dropMagic, c.dropMagic);
        ASSERT_EQ(static_cast<int>(macro.steps.size()), c.steps);
        if (c.steps > 0) {
            EXPECT_EQ(macro.steps[0].repeat, c.firstRepeat);
            EXPECT_EQ(macro.steps[0].slot, c.firstSlot);
        }
    }
}

// The bad files stay in the folder, so the listing at the end meets all three beside the good one.
TEST_F(MacroFiles, APipeADeviceOrAnOversizedFileIsRefusedAndTheListKeepsTheOthers) {
    writeText(dir() / "good.cfg", "name=Good\n[step]\nop=pickup\n");
    for (const HostileFile kind : {HostileFile::pipe, HostileFile::endlessDevice, HostileFile::oversized}) {
        SCOPED_TRACE(hostileFileName(kind));
        const fs::path path = dir() / (std::string("bad_") + std::to_string(static_cast<int>(kind)) + ".cfg");
        ASSERT_TRUE(makeHostileFile(path, kind, 2 * 1024 * 1024, "[step]\nop=pickup\n"));
        KivaMacro macro;
        // A value set beforehand shows that a refused read leaves the caller's macro untouched.
        macro.name = "Kept";
        EXPECT_FALSE(readMacroFile(state, path, macro));
        EXPECT_EQ(macro.name, "Kept");
    }
    // One bad file must not fail the listing as a whole: it returns true and leaves the three out.
    ASSERT_TRUE(listMacroFiles(state));
    ASSERT_EQ(state.macros.size(), 1u);
    EXPECT_EQ(state.macros[0].name, "Good");
}

TEST_F(MacroFiles, AHugeCountOfStepsAndLongTextsStopAtTheirCaps) {
    std::string text = "name=Long\n";
    // 25000 steps of 17 bytes make about 425 KB, well below the 2 MiB of the oversized file above,
    // so the cap on steps is what acts here.
    for (int i = 0; i < 25000; ++i) text += "[step]\nop=pickup\n";
    // Two-byte letters after one byte, so the cap falls inside a letter.
    std::string words = "a";
    for (int i = 0; i < 300; ++i) words += "\xD0\xB6";
    writeText(dir() / "long.cfg", text);
    KivaMacro macro;
    ASSERT_TRUE(readMacroFile(state, dir() / "long.cfg", macro));
    EXPECT_EQ(macro.steps.size(), 20000u);
    writeText(dir() / "words.cfg", "name=Words\n[step]\nop=cast\nwords=" + words + "\n");
    ASSERT_TRUE(readMacroFile(state, dir() / "words.cfg", macro));
    ASSERT_EQ(macro.steps.size(), 1u);
    // 511 bytes are the "a" and 255 whole letters of two bytes. The next letter would end at byte
    // 513, so it is dropped whole and the text stays valid UTF-8.
    EXPECT_EQ(macro.steps[0].words, words.substr(0, 511));
}

// First the cleaning of names, then the choice of a free path, up to the point where none is left.
TEST_F(MacroFiles, FileNamesNeverLeaveTheFolderNorOverwriteAnotherMacro) {
    EXPECT_EQ(sanitizeMacroFileName("Моя рыба"), "Моя_рыба");
    EXPECT_EQ(sanitizeMacroFileName("..."), "...");
    // Exactly two dots would name the parent folder, so the fallback name is used, while three
    // dots are an ordinary name. Below, the slashes go and the dots stay; a name with nothing left
    // falls back too.
    EXPECT_EQ(sanitizeMacroFileName(".."), "macro");
    EXPECT_EQ(sanitizeMacroFileName("../../etc"), "....etc");
    EXPECT_EQ(sanitizeMacroFileName("???"), "macro");
    writeText(dir() / "a.cfg", "name=a\n");
    writeText(dir() / "a_1.cfg", "name=a1\n");
    // An empty third argument stands for a macro without a file. a.cfg and a_1.cfg are taken, so
    // the next number is 2.
    EXPECT_EQ(macroFilePath(state, "a", {}), dir() / "a_2.cfg");
    // A macro that already has a file keeps it: its own path does not count as taken.
    EXPECT_EQ(macroFilePath(state, "A", dir() / "a.cfg"), dir() / "a.cfg");
    // Fills a_2 to a_99, which leaves a_x as the last resort. Once that is taken too, the path
    // comes back empty and creation fails with a notice, without touching the file there.
    for (int n = 2; n < 100; ++n) writeText(dir() / ("a_" + std::to_string(n) + ".cfg"), "x=1\n");
    EXPECT_EQ(macroFilePath(state, "a", {}), dir() / "a_x.cfg");
    writeText(dir() / "a_x.cfg", "name=keep\n");
    EXPECT_TRUE(macroFilePath(state, "a", {}).empty());
    EXPECT_FALSE(createMacro(state, "a"));
    EXPECT_EQ(notices.back(), "Не удалось сохранить макрос");
    EXPECT_EQ(readAll(dir() / "a_x.cfg"), "name=keep\n");
}

TEST_F(MacroFiles, NamesAreCheckedFoldedAndListedInNameOrder) {
    // 64 is the longest name allowed, and one more is refused.
    EXPECT_TRUE(isValidMacroName(std::string(64, 'a')));
    EXPECT_FALSE(isValidMacroName(std::string(65, 'a')));
    EXPECT_TRUE(isValidMacroName(std::string(16, 'a') + std::string("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ")));
    EXPECT_FALSE(isValidMacroName("a."));
    EXPECT_FALSE(isValidMacroName("a "));
    EXPECT_FALSE(isValidMacroName("a:b"));
    EXPECT_TRUE(macroNamesEqual("РЫБА Ёж", "рыба ёж"));
    // b.cfg and a.cfg hold names equal but for case, so only the first by file name is listed.
    // d.CFG is left out because the extension is matched in lower case. Four files thus give two
    // macros.
    writeText(dir() / "b.cfg", "name=Рыба\n");
    writeText(dir() / "a.cfg", "name=рыба\n");
    writeText(dir() / "c.cfg", "name=Ар\n");
    writeText(dir() / "d.CFG", "name=Upper\n");
    ASSERT_TRUE(listMacroFiles(state));
    ASSERT_EQ(state.macros.size(), 2u);
    EXPECT_EQ(state.macros[0].name, "Ар");
    EXPECT_EQ(state.macros[1].name, "рыба");  // a.cfg comes first by name
}

TEST_F(MacroFiles, TheNameDialogRefusesBadNamesAndRenamesInAnotherCase) {
    ASSERT_TRUE(createMacro(state, "Рыба"));
    ASSERT_TRUE(createMacro(state, "Руда"));
    // The macro created last is the open one, and renaming acts on the open macro, so the first is
    // opened again.
    state.openIndex = 0;
    openMacroNameDialog(state, KivaMacroNameMode::create);
    // One letter over the limit. The dialog stays open with the typed text kept, so the user can
    // correct it.
    setTextFieldText(state.nameField, std::string(65, 'n'));
    confirmMacroNameDialog(state);
    EXPECT_EQ(state.dialog, KivaMacroDialog::name);
    EXPECT_EQ(state.dialogError, "В имени нельзя \\ / : * ? \" < > |");
    EXPECT_EQ(state.nameField.text, std::string(65, 'n'));
    openMacroNameDialog(state, KivaMacroNameMode::rename);
    EXPECT_EQ(state.nameField.text, "Рыба");
    // Differs from the second macro's name only in case, which counts as taken.
    setTextFieldText(state.nameField, "РУДА");
    confirmMacroNameDialog(state);
    EXPECT_EQ(state.dialogError, "Такой макрос уже есть");
    // Equal to its own old name but for case. A macro does not clash with itself, so this passes;
    // the file keeps its old path and only the name inside it changes.
    setTextFieldText(state.nameField, "рыба");
    confirmMacroNameDialog(state);
    EXPECT_EQ(state.dialog, KivaMacroDialog::none);
    EXPECT_EQ(state.macros[0].name, "рыба");
    EXPECT_EQ(state.macros[0].path, dir() / "Рыба.cfg");
    EXPECT_NE(readAll(dir() / "Рыба.cfg").find("name=рыба\n"), std::string::npos);
    openMacroNameDialog(state, KivaMacroNameMode::create);
    // A name of blanks alone closes the dialog without an error and creates nothing.
    setTextFieldText(state.nameField, "   ");
    confirmMacroNameDialog(state);
    EXPECT_EQ(state.dialog, KivaMacroDialog::none);
    EXPECT_EQ(state.macros.size(), 2u);
}

// Written raw, the first text would add an "op=cast" line to the step and the second would open
// another step. Reading back one step with op 7 shows that neither happened.
TEST_F(MacroFiles, NamesAndTitlesWithLineBreaksNeverAddALine) {
    ASSERT_TRUE(createMacro(state, "M"));
    KivaMacroStep step;
    step.op = 7;
    step.window = "bag\nop=cast";
    step.windowTitle = "Bag\r\n[step]";
    state.macros[0].steps.push_back(step);
    ASSERT_TRUE(saveCurrentMacro(state));
    KivaMacro back;
    ASSERT_TRUE(readMacroFile(state, dir() / "M.cfg", back));
    ASSERT_EQ(back.steps.size(), 1u);
    EXPECT_EQ(back.steps[0].op, 7);
    // The line break was turned into a single blank.
    EXPECT_EQ(back.steps[0].window, "bag op=cast");
}

TEST_F(MacroFiles, TheEditableNumbersAreClampedToTheirRanges) {
    ASSERT_TRUE(createMacro(state, "M"));
    KivaMacroStep step;
    step.op = 14;
    // Must agree with the row key below: "s:" followed by the id names the selected step.
    step.id = 77;
    state.macros[0].steps.push_back(step);
    state.host.selectedStepRowKey = [] { return std::string("s:77"); };
    struct Case {
        const char* key;
        int typed;
        int stored;
    };
    // A value out of range is accepted and moved to the nearest limit: a pause of 5 becomes 10 and
    // 700000 becomes 600000, a repeat of 0 becomes 1, 150 percent becomes 100, and -4 passes
    // become 0.
    for (const Case c : {Case{"Macro.Step.PauseMs", 1500, 1500}, Case{"Macro.Step.PauseMs", 5, 10},
                         Case{"Macro.Step.PauseMs", 700000, 600000}, Case{"Macro.Step.Repeat", 0, 1},
                         Case{"Macro.Step.HpPercent", 150, 100}, Case{"Macro.Passes", -4, 0}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(setMacroEditableNumber(state, c.key, c.typed));
        EXPECT_EQ(macroEditableNumber(state, c.key), c.stored);
    }
    // Zero passes are shown as an empty text, any set count as its digits.
    EXPECT_EQ(macroTextValue(state, "Macro.Passes"), "");
    EXPECT_TRUE(setMacroEditableNumber(state, "Macro.Passes", 1));
    EXPECT_EQ(macroTextValue(state, "Macro.Passes"), "1");
    // A key without an id selects no step, so there is nothing to set and the call reports false.
    state.host.selectedStepRowKey = [] { return std::string("s:"); };
    EXPECT_FALSE(setMacroEditableNumber(state, "Macro.Step.Repeat", 3));
}

}  // namespace
