// Translation rows and key trees of both language editors, the translation
// dialog's saving, and the client command catalogue, on real files.
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/client_command_catalogue.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/runtime.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using tavri::test::TempDir;

namespace {

std::string readBytes(const fs::path& p) {
    std::string s;
    readFileToString(p, s);
    return s;
}

void writeBytes(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

// visibleSystemRows holds indices into systemRows, so it has to be rebuilt with refilterRows after
// the rows, the selection or the filter change; an old list could point at the wrong rows.
std::vector<std::string> visibleKeys(const KivaUiLanguageEditor& editor) {
    std::vector<std::string> keys;
    for (int i : editor.visibleSystemRows) keys.push_back(editor.systemRows[static_cast<std::size_t>(i)].key);
    return keys;
}

// A system editor opened on ru and en files holding `ru` and `en`.
struct SystemEditor {
    TempDir dir;
    KivaUiLanguageEditor editor;
    // The steps build on each other: files before the root is set, because the catalogue is read
    // then, and codes and mode before the rows are built. The order of the codes also fixes the
    // dialog's fields, where editFields[0] is ru and [1] is en.
    SystemEditor(const std::string& ru, const std::string& en) {
        writeBytes(languageFolder(dir.path()) / "ru.lang", ru);
        writeBytes(languageFolder(dir.path()) / "en.lang", en);
        setLanguageRoot(editor, dir.path());
        editor.selectedCodes = {"ru", "en"};
        editor.mode = KivaUiLangMode::system;
        buildSystemRows(editor);
        refilterRows(editor);
    }
    // Runs before dir is destroyed and removes its folder, and keeps texts loaded from there from
    // staying in the global tables for later tests.
    ~SystemEditor() { reloadLanguages(dir.path() / "nowhere"); }
    int rowOf(const std::string& key) const {
        for (std::size_t i = 0; i < editor.systemRows.size(); ++i)
            if (editor.systemRows[i].key == key) return static_cast<int>(i);
        // Callers that use the result as an index must ask for a key that exists, since -1 cast to
        // size_t is a huge number.
        return -1;
    }
    fs::path file(const char* name) const { return languageFolder(dir.path()) / name; }
};

// A hint key has "hint" before its last segment. It replaces a "control" in that place and is
// inserted otherwise, so msg.bad_buy becomes msg.hint.bad_buy. A key of one segment has none, nor
// has one that is a hint already. A trailing dot adds no segment, so "ab." counts as one; an empty
// segment in the middle is kept.
TEST(LangRows, KeySegmentsAndHintKeys) {
    struct Case {
        std::string key;
        std::vector<std::string> segments;
        std::string hint;
    };
    const Case cases[] = {
        {"ab.", {"ab"}, ""},
        {"a..b", {"a", "", "b"}, "a..hint.b"},
        {"", {""}, ""},
        {"single", {"single"}, ""},
        {"game.trade.msg.bad_buy", {"game", "trade", "msg", "bad_buy"}, "game.trade.msg.hint.bad_buy"},
        {"ui.editor.zones.control.revert_geometry",
         {"ui", "editor", "zones", "control", "revert_geometry"},
         "ui.editor.zones.hint.revert_geometry"},
        {"x.hint.y", {"x", "hint", "y"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitKeySegments(c.key), c.segments) << c.key;
        EXPECT_EQ(hintKeyFor(c.key), c.hint) << c.key;
    }
    EXPECT_EQ(joinKeySegments({"a", "b", "c"}, 2), "a.b");
    // The way back is ambiguous, so the known keys decide: the form with "control" if it is
    // listed, as for atlas_tile, or the plain one, as for p.e.size. The last three lookups have
    // neither in the set; zones.hint.opacity then gives the "control" form, a.hint.b gives a.b,
    // and a key that is no hint gives nothing.
    const std::set<std::string> keys{"particle.editor.control.atlas_tile", "p.e.size"};
    EXPECT_EQ(controlKeyForHint("particle.editor.hint.atlas_tile", keys), "particle.editor.control.atlas_tile");
    EXPECT_EQ(controlKeyForHint("p.e.hint.size", keys), "p.e.size");
    EXPECT_EQ(controlKeyForHint("ui.editor.zones.hint.opacity", keys), "ui.editor.zones.control.opacity");
    EXPECT_EQ(controlKeyForHint("a.hint.b", keys), "a.b");
    EXPECT_EQ(controlKeyForHint("a.b", keys), "");
}

// The rows are the union of the keys in both files, sorted, so a key found in one language still
// gets a row. The file's own code and name lines and the empty key are left out.
TEST(LangRows, SystemRowsPairKeysWithHintsAndBuildThePrefixTree) {
    SystemEditor s("code=ru\nname=Русский\n=x\nui.editor=Редактор\nui.editor.title=Заголовок\n",
                   "ui.editor.zones.control.revert_geometry=Revert\nui.editor.zones.hint.revert_geometry=Back\n");
    KivaUiLanguageEditor& e = s.editor;
    EXPECT_EQ(visibleKeys(e),
              (std::vector<std::string>{"ui.editor", "ui.editor.title", "ui.editor.zones.control.revert_geometry",
                                        "ui.editor.zones.hint.revert_geometry"}));
    const KivaUiSystemLangRow& hint =
        e.systemRows[static_cast<std::size_t>(s.rowOf("ui.editor.zones.hint.revert_geometry"))];
    EXPECT_TRUE(hint.isHint);
    EXPECT_EQ(hint.controlKey, "ui.editor.zones.control.revert_geometry");
    EXPECT_TRUE(hasCounterpartKey(hint));
    const KivaUiSystemLangRow& editor = e.systemRows[static_cast<std::size_t>(s.rowOf("ui.editor"))];
    EXPECT_EQ(editor.group, "ui");
    EXPECT_EQ(editor.subgroup, "editor");
    // Worked out from the key alone: no file has ui.hint.editor. The name is needed so that a
    // translator can add a hint that does not exist yet.
    EXPECT_EQ(editor.hintKey, "ui.hint.editor");

    std::vector<std::string> shown;
    for (int n : visibleTreeNodes(e))
        shown.push_back(e.nodes[static_cast<std::size_t>(n)].key + "@" +
                        std::to_string(e.nodes[static_cast<std::size_t>(n)].level));
    // Nodes stand for prefixes and not for whole keys, so ui.editor.title is absent although its
    // parent is open. ui.editor.zones starts closed, which hides its children; they are still in
    // nodeIndex, as the check on zones.control shows.
    EXPECT_EQ(shown, (std::vector<std::string>{"ui@0", "ui.editor@1", "ui.editor.zones@2"}));
    EXPECT_FALSE(e.nodes[static_cast<std::size_t>(e.nodeIndex.at("ui.editor.zones"))].expanded);
    EXPECT_TRUE(e.nodeIndex.count("ui.editor.zones.control"));

    e.selectedKey = "ui.editor";
    refilterRows(e);
    // A selected node shows the row of that exact key as well as the rows below it, so ui.editor
    // itself is among the four.
    EXPECT_EQ(visibleKeys(e).size(), 4u);
    e.selectedKey = "ui.editor.zones.hint";
    refilterRows(e);
    EXPECT_EQ(visibleKeys(e), (std::vector<std::string>{"ui.editor.zones.hint.revert_geometry"}));
    // A filter searches every row whatever is selected, ASCII case folded.
    setTextFieldText(e.filterField, "REVERT");
    refilterRows(e);
    // The selected node would allow just the hint row. The filter also finds the control row,
    // because both keys contain "revert".
    EXPECT_EQ(visibleKeys(e).size(), 2u);
    setTextFieldText(e.filterField, "заголовок");  // Cyrillic is compared as it is
    refilterRows(e);
    EXPECT_TRUE(visibleKeys(e).empty());
    setTextFieldText(e.filterField, "Заголовок");
    refilterRows(e);
    // The key holds no Cyrillic, so this match comes from the translated text: the filter looks at
    // values as well as keys.
    EXPECT_EQ(visibleKeys(e), (std::vector<std::string>{"ui.editor.title"}));
    setTextFieldText(e.filterField, "");
    refilterRows(e);
    EXPECT_EQ(visibleKeys(e).size(), 1u);  // the selection is back in force
}

// The rows are a view of the profile: reading and writing by row index goes straight to
// rt.profile. Each zone gives four rows in the order of their field names, after the window's own,
// so row 2 is the hint of price.
TEST(LangRows, InterfaceRowsFollowTheProfileAndWriteTranslationsIntoIt) {
    // Declared before the editor, which keeps a pointer to it, so that it is destroyed after the
    // editor.
    KivaUiRuntime rt;
    KivaUiWindowDefinition window;
    window.system_name = "player_trade_buy";
    KivaUiZoneDefinition zone;
    zone.system_name = "price";
    zone.hint.text.ru = "Цена";
    window.zones.push_back(zone);
    rt.profile.windows.push_back(window);

    KivaUiLanguageEditor e;
    e.mode = KivaUiLangMode::interface;
    e.selectedCodes = {"ru", "de"};
    setLanguageRuntime(e, &rt);
    buildInterfaceRows(e);
    refilterRows(e);
    std::vector<std::string> rows;
    for (const KivaUiInterfaceLangRow& r : e.interfaceRows) rows.push_back(r.label + " / " + r.field);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "player_trade_buy / Window / display_name", "player_trade_buy / Zones / price / display_name",
                        "player_trade_buy / Zones / price / hint", "player_trade_buy / Zones / price / label",
                        "player_trade_buy / Zones / price / team_leader_prefix"}));
    EXPECT_EQ(interfaceRowTranslation(e, 2, "ru"), "Цена");
    setInterfaceRowTranslation(e, 2, "DE", "Preis");
    // English is not among the selected codes and is written all the same: the selection decides
    // what is shown and not what can be set. The "DE" above likewise reaches the text stored under
    // de.
    setInterfaceRowTranslation(e, 0, "en", "Buy");
    EXPECT_EQ(localizedTextForCode(rt.profile.windows[0].zones[0].hint.text, "de"), "Preis");
    EXPECT_EQ(rt.profile.windows[0].display_name_texts.en, "Buy");

    e.selectedKey = "w:player_trade_buy";
    refilterRows(e);
    // Unlike a prefix in the system tree, a window node shows its own row without those of its
    // zones, which need the zone's node to be selected.
    EXPECT_EQ(e.visibleInterfaceRows, (std::vector<int>{0}));
    e.selectedKey = "w:player_trade_buy/z:price";
    refilterRows(e);
    EXPECT_EQ(e.visibleInterfaceRows.size(), 4u);

    // With no runtime set there is no profile to walk, and building must give an empty list.
    KivaUiLanguageEditor without;
    without.mode = KivaUiLangMode::interface;
    buildInterfaceRows(without);
    refilterRows(without);
    EXPECT_TRUE(without.visibleInterfaceRows.empty());
}

// The comparison is on whole files, so a cancelled edit that rewrote a file with other line ends
// or spacing would fail as well.
TEST(LangDialog, SavingWritesEveryLanguageAndCancelWritesNothing) {
    SystemEditor s("a.b=один\n", "a.b=one\na.hint.b=tip\nlast=1\n");
    KivaUiLanguageEditor& e = s.editor;
    const std::string ruBefore = readBytes(s.file("ru.lang"));
    const std::string enBefore = readBytes(s.file("en.lang"));

    // The last argument picks the key to edit: false takes the row's own key, true its
    // counterpart. A plain key gets one-line fields, a hint key fields of several lines.
    openSystemCellEditor(e, s.rowOf("a.b"), false);
    ASSERT_TRUE(e.cellDialogOpen);
    EXPECT_FALSE(e.editMultiline);
    EXPECT_EQ(e.editFields[1].text, "one");
    setTextFieldText(e.editFields[0], "changed");
    endCellEdit(e);
    EXPECT_EQ(readBytes(s.file("ru.lang")), ruBefore);
    EXPECT_EQ(readBytes(s.file("en.lang")), enBefore);

    // The counterpart of a.b is its hint key: ru lacks it and gets it appended.
    openSystemCellEditor(e, s.rowOf("a.b"), true);
    EXPECT_EQ(e.editKey, "a.hint.b");
    EXPECT_TRUE(e.editMultiline);
    EXPECT_TRUE(e.editFields[0].multiline);
    setTextFieldText(e.editFields[0], "совет\nвторая строка");
    // Emptying a field does not remove the key: the line stays in en.lang as "a.hint.b=", in its
    // old place before last=1.
    setTextFieldText(e.editFields[1], "");
    EXPECT_TRUE(commitCellEdit(e));
    EXPECT_FALSE(e.cellDialogOpen);
    // The line break typed into the field is written as an escape, and the new key follows an
    // empty line, as setLangKey does for any key a file lacks.
    EXPECT_EQ(readBytes(s.file("ru.lang")), "a.b=один\n\na.hint.b=совет\\nвторая строка\n");
    EXPECT_EQ(readBytes(s.file("en.lang")), "a.b=one\na.hint.b=\nlast=1\n");
    const int language = getUiLanguage();
    setUiLanguage(0);
    EXPECT_EQ(tr("a.hint.b", "x"), "совет\nвторая строка");  // reloaded at once
    setUiLanguage(language);
}

// The file is swapped for a folder of the same name after the dialog has opened, so the failure
// comes at the moment of saving. The typed text and the dialog must stay, since closing it would
// lose the work; the reason goes into writeError.
TEST(LangDialog, AnUnwritableLanguageFileKeepsTheDialogOpen) {
    SystemEditor s("k=1\n", "k=2\n");
    KivaUiLanguageEditor& e = s.editor;
    openSystemCellEditor(e, s.rowOf("k"), false);
    setTextFieldText(e.editFields[1], "typed");
    fs::remove(s.file("en.lang"));
    writeBytes(s.file("en.lang") / "blocker", "");
    EXPECT_FALSE(commitCellEdit(e));
    EXPECT_TRUE(e.cellDialogOpen);
    EXPECT_EQ(e.editFields[1].text, "typed");
    EXPECT_FALSE(e.writeError.empty());
}

// The translation goes into the profile, which the interface editor then
// writes with the checks of its every write: the dialog writes no file.
TEST(LangDialog, InterfaceTranslationsGoIntoTheProfileForTheEditorToWrite) {
    TempDir dir;
    KivaUiRuntime rt;
    // Root and profile name are filled in so that the path checked at the end is the one a write
    // would use. Otherwise the missing file would prove nothing.
    rt.dataRoot = dir.path();
    rt.profileName = "default";
    KivaUiWindowDefinition window;
    window.system_name = "bag";
    rt.profile.windows.push_back(window);
    KivaUiLanguageEditor e;
    e.mode = KivaUiLangMode::interface;
    e.selectedCodes = {"ru", "en"};
    setLanguageRuntime(e, &rt);
    buildInterfaceRows(e);
    openInterfaceCellEditor(e, 0);
    setTextFieldText(e.editFields[1], "Bag");
    EXPECT_TRUE(commitCellEdit(e));
    EXPECT_FALSE(e.cellDialogOpen);
    // Tells the owner of the profile that there is something to write. The text check below shows
    // that the change would reach the file once that is done.
    EXPECT_TRUE(e.profileEdited);
    EXPECT_EQ(rt.profile.windows[0].display_name_texts.en, "Bag");
    EXPECT_NE(interfaceProfileText(rt.profile).find("display_name_en=Bag"), std::string::npos);
    EXPECT_FALSE(fs::exists(interfaceProfilePath(dir.path(), "default")));
    EXPECT_TRUE(e.writeError.empty());
}

// Lines before the first block are ignored. A bare "@command" opens no new block, so the id after
// it replaces zeta in the block before, which keeps its title. Keys are case sensitive: "Title" is
// not read. Blocks with direction=server are dropped wherever that line stands, as are those
// without an id. Entries are sorted by id, and two with the same id both stay.
TEST(ClientCommands, BlocksAreReadFilteredAndSorted) {
    TempDir dir;
    writeBytes(dir.path() / "command_user.cfg",
               "id=orphan\n"
               "@command zeta\n id = zeta \nTitle=ignored\ntitle = Last one\n"
               "@command\nid=headerless_replaces_zeta\n"
               "@command server\ndirection=server\nid=later\n"
               "@command drop\nid=dropped\ndirection=server\ntitle=x\n"
               "@command no id\ntitle=nothing\n"
               "# comment\n@command a\nid=alpha\ndirection=interface\n"
               "@command a2\nid=alpha\ndirection=client\ntitle=Second\n");
    std::vector<KivaClientCommandEntry> catalogue;
    EXPECT_TRUE(loadClientCommands(dir.path(), catalogue));
    std::vector<std::string> seen;
    for (const auto& c : catalogue) seen.push_back(c.id + "|" + c.title);
    EXPECT_EQ(seen, (std::vector<std::string>{"alpha|", "alpha|Second", "headerless_replaces_zeta|Last one"}));
    TempDir empty;
    // The list still holds the entries from the first load. A missing file must clear it as well
    // as return false, or commands from another data root would stay on offer.
    EXPECT_FALSE(loadClientCommands(empty.path(), catalogue));
    EXPECT_TRUE(catalogue.empty());
}

}  // namespace
