// The per-character spell binding file.
#include "base/settings.hpp"
#include "game/spells/spell_binds.hpp"
#include "support/cwd_guard.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

// Checks how a character's spell panels, floating icons and book hotkeys are read from and written
// to a key=value text file. Tests either hand a text to readText, which stores it in a temporary
// directory and reads it back, or build a HUD in memory and send it through the writer and the
// reader. The global settings limit the number of panels, so tests that depend on them hold a
// SettingsReset, which restores the defaults at both ends of its scope. A refused file leaves a
// usable default HUD, not an empty one.
struct SettingsReset {
    SettingsReset() { resetSettingsToDefaults(); }
    ~SettingsReset() { resetSettingsToDefaults(); }
};

// Returns the HUD by value, since the directory object ends with this call. The ok pointer is
// optional and receives the reader's result.
KivaSpellHud readText(const std::string& text, const std::string& character = "Hero", bool* ok = nullptr) {
    tavri::test::TempDir root;
    std::filesystem::create_directories(root.path() / "spell_binds");
    // Binary mode keeps \r\n as written on every platform. The stream is a temporary, so the file
    // is flushed and closed at the end of this statement, before it is read.
    std::ofstream(spellBindsPath(root.path(), character), std::ios::binary) << text;
    KivaSpellHud hud;
    const bool read = readSpellBinds(hud, root.path(), character);
    if (ok) *ok = read;
    return hud;
}

const std::string kHead = "format=2\n";

void expectSameHud(const KivaSpellHud& a, const KivaSpellHud& b) {
    // Equal text covers what the writer stores; the loops below compare the cells directly as
    // well, so a mismatch is reported for its own cell.
    EXPECT_EQ(spellBindsText(a), spellBindsText(b));
    ASSERT_EQ(a.panels.size(), b.panels.size());
    for (std::size_t p = 0; p < a.panels.size(); ++p) {
        EXPECT_EQ(a.panels[p].cells.size(), b.panels[p].cells.size());
        for (std::size_t c = 0; c < a.panels[p].cells.size(); ++c) {
            EXPECT_EQ(a.panels[p].cells[c].words, b.panels[p].cells[c].words);
            EXPECT_EQ(a.panels[p].cells[c].cat, b.panels[p].cells[c].cat);
        }
    }
}

}  // namespace

TEST(SpellBinds, AHostileFileIsRefusedAndLongTextsStopAtTheirCap) {
    using namespace tavri::test;
    SettingsReset reset;
    TempDir root;
    const std::filesystem::path path = spellBindsPath(root.path(), "Hero");
    // All three kinds use the same path, and the loaded text would bind ignis. The checks ask that
    // the read fails, a panel still exists and no such binding got in.
    for (const HostileFile kind : {HostileFile::pipe, HostileFile::endlessDevice, HostileFile::oversized}) {
        SCOPED_TRACE(hostileFileName(kind));
        ASSERT_TRUE(makeHostileFile(path, kind, 1024 * 1024, "format=2\npanel0_cell0_words=ignis\n"));
        KivaSpellHud hud;
        EXPECT_FALSE(readSpellBinds(hud, root.path(), "Hero"));
        ASSERT_FALSE(hud.panels.empty());
        EXPECT_TRUE(hud.panels[0].cells.empty() || hud.panels[0].cells[0].words.empty());
    }
    // Spell words and hotkeys of 300 characters are cut to 128 rather than refused, for cells and
    // book entries alike.
    const KivaSpellHud hud = readText("format=2\npanel0_cell0_words=" + std::string(300, 'w') +
                                      "\npanel0_cell0_hotkey=" + std::string(300, 'K') +
                                      "\nbook0_words=lux\nbook0_hotkey=" + std::string(300, 'Q') + "\n");
    ASSERT_FALSE(hud.panels.empty());
    ASSERT_FALSE(hud.panels[0].cells.empty());
    EXPECT_EQ(hud.panels[0].cells[0].words, std::string(128, 'w'));
    EXPECT_EQ(hud.panels[0].cells[0].hotkey, std::string(128, 'K'));
    ASSERT_EQ(hud.spellbookHotkeys.size(), 1u);
    EXPECT_EQ(hud.spellbookHotkeys[0].hotkey, std::string(128, 'Q'));
}

TEST(SpellBinds, SettingValuesAreClampedOrTakeTheirReadDefaults) {
    struct Case {
        const char* line;
        int rows;
        float opacity;
        const char* font;
    };
    // A number outside its range is clamped: rows 0 becomes 1, 99 becomes 32, and opacity 2
    // becomes 1. A value that is no finite number takes the default instead, so -inf and the
    // overflowing 1e999 give 0.85, not a limit. Font names are trimmed, and an empty one means
    // default.
    for (const Case c :
         {Case{"panel0_rows=0", 1, 0.85f, "default"}, Case{"panel0_rows=abc", 10, 0.85f, "default"},
          Case{"panel0_rows=99", 32, 0.85f, "default"}, Case{"panel0_opacity=2", 10, 1.f, "default"},
          Case{"panel0_opacity=nan", 10, 0.85f, "default"}, Case{"panel0_opacity=-inf", 10, 0.85f, "default"},
          Case{"panel0_opacity=1e999", 10, 0.85f, "default"}, Case{"panel0_hotkey_font_id=", 10, 0.85f, "default"},
          Case{"panel0_hotkey_font_id= mono \t", 10, 0.85f, "mono"}}) {
        bool ok = false;
        const KivaSpellHud hud = readText(kHead + c.line + "\n", "Hero", &ok);
        ASSERT_TRUE(ok) << c.line;
        EXPECT_EQ(hud.panels[0].rows, c.rows) << c.line;
        EXPECT_FLOAT_EQ(hud.panels[0].opacity, c.opacity) << c.line;
        EXPECT_EQ(hud.panels[0].hotkeyFontId, c.font) << c.line;
    }
    // Windows line ends must not spoil a value, be it a flag or a number.
    const KivaSpellHud border = readText(kHead + "panel0_cell_border=1\r\npanel0_x=1520\r\n");
    EXPECT_TRUE(border.panels[0].cellBorder);
    EXPECT_FLOAT_EQ(border.panels[0].x, 1520.f);
    EXPECT_EQ(border.panels[0].cells.size(), 10u);
    // Leading space and trailing text are tolerated around a number, but a non-finite value
    // returns the fallback.
    EXPECT_FLOAT_EQ(parseFloatText(" 12.5px", 0.f), 12.5f);
    EXPECT_FLOAT_EQ(parseFloatText("infinity", 3.f), 3.f);
}

TEST(SpellBinds, PanelCountAndIndexesStayWithinTheirBounds) {
    SettingsReset reset;
    applySetting("spell_panel_max", "2");
    // The setting wins over the file: five panels become two, the keys of panel2 are dropped, and
    // the active index 4 falls back to 1, the last valid one.
    const KivaSpellHud two = readText(kHead + "panels=5\nsettings_panel=4\npanel2_rows=3\npanel1_rows=4\n");
    ASSERT_EQ(two.panels.size(), 2u);
    EXPECT_EQ(two.panels[1].rows, 4);
    EXPECT_EQ(two.active, 1);

    std::string floats = kHead;
    // Writes one more icon than the cap of 32, so the last one is lost.
    for (int i = 0; i < 33; ++i) floats += "float" + std::to_string(i) + "_words=w" + std::to_string(i) + "\n";
    // Huge or negative indexes must be ignored before any container grows to fit them; otherwise
    // one short line could demand billions of entries.
    floats += "float1000000000_words=far\npanel0_cell25_words=deep\npanel0_cell4000000000_words=far\n";
    floats += "panel0_cell99999_item=3\nbook99999999_words=far\nbook-1_words=neg\npanel-1_rows=5\n";
    const KivaSpellHud capped = readText(floats);
    EXPECT_EQ(capped.floatIcons.size(), 32u);
    ASSERT_EQ(capped.panels[0].cells.size(), 26u);  // index 25 kept, outside the 10 x 1 grid
    EXPECT_EQ(capped.panels[0].cells[25].words, "deep");
    EXPECT_TRUE(capped.spellbookHotkeys.empty());

    // float3 has a position but no words, so the icons after float0 count as empty and are trimmed
    // from the end.
    const KivaSpellHud trailing = readText(kHead + "float0_words=a\nfloat3_x=5\n");
    EXPECT_EQ(trailing.floatIcons.size(), 1u);
}

TEST(SpellBinds, BookEntriesKeepOnePerSpell) {
    // Both book0 and book1 name abc, and the later hotkey, Alt+5, wins. def has no hotkey and is
    // dropped, which leaves two entries.
    const KivaSpellHud hud = readText(kHead +
                                      "book0_words=abc\nbook0_hotkey=Alt+2\nbook1_words=abc\n"
                                      "book1_hotkey=Alt+5\nbook2_words=def\nbook3_words=ghi\n"
                                      "book3_hotkey=Q\n");
    ASSERT_EQ(hud.spellbookHotkeys.size(), 2u);
    EXPECT_EQ(spellbookHotkeyFor(hud, "abc"), "Alt+5");
    EXPECT_EQ(spellbookHotkeyFor(hud, "ghi"), "Q");
}

TEST(SpellBinds, OlderAndUnversionedFilesAreReplacedByTheDefaultHud) {
    struct Case {
        const char* text;
        bool legacy;
    };
    // A text is legacy when it has old keys such as rows or cell0_words and neither a format line
    // nor a panels key. The other rows are not legacy, yet they are refused just the same.
    for (const Case c :
         {Case{"rows=3\ncols=2\n", true}, Case{"cell0_words=x\n", true}, Case{"panel0_visible=1\n", false},
          Case{"format=1\nrows=3\n", false}, Case{"panels=1\nx=3\n", false}, Case{"", false}}) {
        EXPECT_EQ(isLegacySpellBindsText(c.text), c.legacy) << c.text;
        bool ok = true;
        // The added icon line would be valid in a current file, so an empty icon list shows that
        // no part of a refused file is applied.
        const KivaSpellHud hud = readText(std::string(c.text) + "float0_words=a\n", "Hero", &ok);
        EXPECT_FALSE(ok) << c.text;
        ASSERT_EQ(hud.panels.size(), 1u);
        EXPECT_TRUE(hud.floatIcons.empty());
        EXPECT_EQ(hud.character, "Hero");
    }
    KivaSpellHud hud;
    tavri::test::TempDir root;
    // A missing file also reports false but still leaves one default panel to work with.
    EXPECT_FALSE(readSpellBinds(hud, root.path(), "Nobody"));
    EXPECT_EQ(hud.panels.size(), 1u);
    EXPECT_FALSE(readSpellBinds(hud, root.path(), ""));
}

TEST(SpellBinds, WrittenFilesReadBackUnchanged) {
    SettingsReset reset;
    // Three panels are needed below: the one made by ensureActiveSpellPanel and two added ones.
    applySetting("spell_panel_max", "3");
    KivaSpellHud hud;
    hud.character = "Hero";
    ensureActiveSpellPanel(hud);
    ASSERT_TRUE(addSpellPanel(hud, 40.f, 0.f));
    ASSERT_TRUE(addSpellPanel(hud, 40.f, 0.f));
    hud.active = 1;
    hud.floatEdit = true;
    // This reference stays valid as long as no panel is added or removed; resizing the cells of
    // another panel does not disturb it.
    KivaSpellPanel& p = hud.panels[1];
    p.rows = 32;
    p.cols = 32;
    // Must follow the new size: 32 x 32 gives 1024 cells, and index 1023 is written below.
    growPanelCells(p);
    p.opacity = 0.3f;
    p.background = {1, 2, 3};
    p.hotkeyFontId = "mono";
    p.hotkeyItalic = true;
    p.x = 1520.5f;
    p.y = -4.f;
    p.cells[1023] = {"ultima", 9, 4, "Ctrl+Shift+F5"};
    // A cell with a hotkey but no words must survive the round trip as well.
    p.cells[5] = {"", 0, -1, "Alt+1"};
    hud.panels[0].cells.resize(26);  // a cell outside the grid goes with the file
    hud.panels[0].cells[25] = {"deep", 1, 2, ""};
    // Fills the list to its cap of 32, with fractional and large positions; icon 31 sits at x =
    // 46.5.
    for (int i = 0; i < 32; ++i)
        hud.floatIcons.push_back({"f" + std::to_string(i), i, i, "", static_cast<float>(i) * 1.5f, 1e6f});
    hud.spellbookHotkeys = {{"abc", "Alt+2"}, {"def", "Q"}};

    tavri::test::TempDir root;
    ASSERT_TRUE(writeSpellBinds(hud, root.path()));
    KivaSpellHud back;
    ASSERT_TRUE(readSpellBinds(back, root.path(), "Hero"));
    expectSameHud(hud, back);
    EXPECT_EQ(back.active, 1);
    EXPECT_TRUE(back.floatEdit);
    EXPECT_EQ(back.panels[1].cells[5].hotkey, "Alt+1");
    EXPECT_FLOAT_EQ(back.floatIcons[31].y, 1e6f);

    const std::string text = tavri::test::readFileText(spellBindsPath(root.path(), "Hero"));
    // The first line is a comment that carries the format and the character name, with the dash as
    // UTF-8 bytes.
    EXPECT_EQ(text.substr(0, text.find('\n')), "# spell_binds format=2 \xE2\x80\x94 character Hero");
}

TEST(SpellBinds, ControlCharactersCannotAddKeys) {
    tavri::test::TempDir root;
    KivaSpellHud hud;
    // The name holds a line break, and the writer puts it on the file's first line, where a raw
    // break would start a new key.
    hud.character = "Evil\nbook0_words=x";
    ensureActiveSpellPanel(hud);
    hud.panels[0].cells[0] = {"ignis\npanels=3", 0, -1, "Alt+1\rfloat_edit=1"};
    hud.panels[0].hotkeyFontId = "a\nb=c";
    ASSERT_TRUE(writeSpellBinds(hud, root.path()));
    KivaSpellHud back;
    ASSERT_TRUE(readSpellBinds(back, root.path(), hud.character));
    // Each control character becomes one space, so the injected keys stay part of the value.
    EXPECT_EQ(back.panels[0].cells[0].words, "ignis panels=3");
    EXPECT_EQ(back.panels[0].cells[0].hotkey, "Alt+1 float_edit=1");
    // The second equals sign survives because a line is split at its first one.
    EXPECT_EQ(back.panels[0].hotkeyFontId, "a b=c");
    EXPECT_FALSE(back.floatEdit);
    EXPECT_TRUE(back.spellbookHotkeys.empty());
}

TEST(SpellBinds, FileNamesStayInsideTheFolderAndFailedWritesKeepTheOldFile) {
    tavri::test::TempDir root;
    struct Case {
        const char* name;
        const char* file;
    };
    // Path separators are removed while dots stay, so ../x becomes the plain name ..x.cfg. Spaces
    // turn into underscores and UTF-8 letters are kept. If nothing remains, the name falls back to
    // character.cfg.
    for (const Case c :
         {Case{"../x", "..x.cfg"}, Case{"a/b", "ab.cfg"}, Case{"Sir Hero", "Sir_Hero.cfg"},
          Case{"\xD0\x93\xD0\xB5\xD1\x80\xD0\xBE\xD0\xB9", "\xD0\x93\xD0\xB5\xD1\x80\xD0\xBE\xD0\xB9.cfg"},
          Case{"/\\:*?", "character.cfg"}}) {
        const auto path = spellBindsPath(root.path(), c.name);
        EXPECT_EQ(path.parent_path(), root.path() / "spell_binds") << c.name;
        EXPECT_EQ(path.filename().string(), c.file) << c.name;
    }
    KivaSpellHud none;
    EXPECT_FALSE(writeSpellBinds(none, root.path()));  // no character

    // The file's own name fits the file system, the name written beside it
    // first does not: the write fails after the old file was found.
    KivaSpellHud hud;
    // 246 characters plus .cfg make 250, under the 255 that common file systems allow, so a longer
    // name beside it fails.
    hud.character = std::string(246, 'n');
    ensureActiveSpellPanel(hud);
    const auto path = spellBindsPath(root.path(), hud.character);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "format=2\npanel0_rows=3\n";
    EXPECT_FALSE(writeSpellBinds(hud, root.path()));
    // The old content must be intact byte for byte, which holds because the new text goes to the
    // other name first.
    EXPECT_EQ(tavri::test::readFileText(path), "format=2\npanel0_rows=3\n");
}
