// Every text key the client looks up is in both language files of the demo
// root, so the Russian interface shows no English default and the English
// one no Russian. Keys are found where the client looks them up: literal
// keys given to the lookup, key and default pairs of the text tables, and
// the name keys of the value zones the demo profile shows.
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "demo/demo_registry.hpp"
#include "support/demo_root.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"
#include "ui/model/profile_reader.hpp"
#include "world/item_field_catalog.hpp"
#include "world/item_values.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> keysOfLanguageFile(const fs::path& path) {
    std::set<std::string> keys;
    std::istringstream in(readAll(path));
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (!line.empty() && line[0] != '#' && eq != std::string::npos) keys.insert(line.substr(0, eq));
    }
    return keys;
}

// Keys in the client's sources: the first argument of a lookup, or a key
// followed by its default text. A default with spaces at its ends cannot be
// held by a language file (its values are trimmed), so such keys are left out.
std::set<std::string> keysLookedUpInSources(const fs::path& src) {
    const std::string key = R"re("((?:game|title|ui|item_param|entity|perk|particle)\.[A-Za-z0-9_.]*[A-Za-z0-9_])")re";
    const std::regex call(R"re(\b(?:tr|trOrEmpty|formatNumbers|eventText)\(\s*)re" + key);
    const std::regex pair(key + R"re(\s*,\s*"((?:[^"\\]|\\.)*)")re");
    const std::regex keyArray(R"re(keys\[\d+\] = \{([^}]*)\})re");
    const std::regex anyKey(key);
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp" && ext != ".inc") continue;
        std::istringstream in(readAll(entry.path()));
        for (std::string line; std::getline(in, line);) {
            if (line.find("addFieldMenu(") != std::string::npos) continue;  // owner names, not texts
            for (std::sregex_iterator m(line.begin(), line.end(), call), end; m != end; ++m) keys.insert((*m)[1]);
            for (std::sregex_iterator m(line.begin(), line.end(), pair), end; m != end; ++m) {
                const std::string text = (*m)[2];
                const bool edgeSpace = !text.empty() && (text.front() == ' ' || text.back() == ' ');
                if (!edgeSpace) keys.insert((*m)[1]);
            }
            for (std::sregex_iterator m(line.begin(), line.end(), keyArray), end; m != end; ++m) {
                const std::string list = (*m)[1];
                for (std::sregex_iterator k(list.begin(), list.end(), anyKey), kend; k != kend; ++k)
                    keys.insert((*k)[1]);
            }
        }
    }
    return keys;
}

TEST(LanguageKeys, BothDemoLanguageFilesHoldEveryKeyTheClientLooksUp) {
    const auto root = tavri::test::makeDemoRoot();
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    std::set<std::string> wanted = keysLookedUpInSources(fs::path(TAVRI_SOURCE_DIR_BUILT_IN) / "src");
    ASSERT_GT(wanted.size(), 100u);
    KivaUiProfile demo;
    ASSERT_TRUE(readInterfaceProfile(interfaceProfilePath(root->path(), "demo"), demo));
    for (const KivaUiWindowDefinition& w : demo.windows)
        for (const KivaUiZoneDefinition& z : w.zones)
            if (z.kind == KivaUiZoneKind::entity_value && z.entity_value_show_name && !z.entity_id.empty())
                wanted.insert("entity." + z.entity_id);
    // The item tooltip labels its stat bonuses and requirements by the value key.
    for (int i = 0; i < 25; ++i) {
        wanted.insert(std::string("entity.Item.IStat.") + kItemStatKeyNames[i]);
        if (i < 7) wanted.insert(std::string("entity.Item.UseStat.") + kItemStatKeyNames[i]);
    }
    // The race names of the stats windows, by race number: the named races 0 to 26.
    for (int race = 0; race <= 26; ++race) wanted.insert("entity.value.race." + std::to_string(race));

    for (const char* file : {"ru.lang", "en.lang"}) {
        const std::set<std::string> held = keysOfLanguageFile(languageFolder(root->path()) / file);
        std::string missing;
        for (const std::string& k : wanted)
            if (!held.count(k)) missing += "\n  " + k;
        EXPECT_TRUE(missing.empty()) << file << " lacks:" << missing;
    }
}

// The particle editor builds its label and hint keys from its field table;
// every row has both texts in both demo languages, so hovering any field
// shows its hint.
TEST(LanguageKeys, EveryParticleEditorFieldHasItsLabelAndHintInBothDemoLanguages) {
    const auto root = tavri::test::makeDemoRoot();
    for (const char* file : {"ru.lang", "en.lang"}) {
        const std::set<std::string> held = keysOfLanguageFile(languageFolder(root->path()) / file);
        std::string missing;
        for (int id = 1; id <= 53; ++id)
            for (const std::string& k : {fieldLabelKey(id), fieldHintKey(id)})
                if (!k.empty() && !held.count(k)) missing += "\n  " + k;
        EXPECT_TRUE(missing.empty()) << file << " lacks:" << missing;
    }
}

// The item field lists carry Russian labels of their own; each is also in
// both demo languages, so the English editor lists no Russian.
TEST(LanguageKeys, EveryItemFieldHasItsLabelInBothDemoLanguages) {
    const auto root = tavri::test::makeDemoRoot();
    for (const char* file : {"ru.lang", "en.lang"}) {
        const std::set<std::string> held = keysOfLanguageFile(languageFolder(root->path()) / file);
        std::string missing;
        for (const auto* fields : {&itemInstanceFieldCatalog(), &itemFieldCatalog()})
            for (const KivaItemFieldInfo& f : *fields)
                if (!held.count("entity." + f.key)) missing += "\n  entity." + f.key;
        EXPECT_TRUE(missing.empty()) << file << " lacks:" << missing;
    }
}

}  // namespace
