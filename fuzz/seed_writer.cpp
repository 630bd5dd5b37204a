// Writes the fuzzers' seed corpora into <out>/<fuzzer>/ and the profile
// keywords into <out>/ui_profile_fuzz.dict: files cut from a fresh demo data
// root, the LZARI frames the test peers send, reply texts as the tests'
// peers answer them, chat lines, magic-eye bodies, event texts and the
// built-in particle presets. Small seeds keep each input quick; the fuzzers grow them.
#include "base/settings_files.hpp"
#include "demo/demo_registry.hpp"
#include "game/spells/spell_binds.hpp"
#include "render/particle_builtins.hpp"
#include "render/particle_preset.hpp"
#include "support/lzari_encoder.hpp"
#include "support/temp_dir.hpp"
#include "support/wire_peer.hpp"
#include "ui/model/layout_overrides.hpp"
#include "world/item_catalog.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Side of the square the map seeds are cut to; the map fuzzer's cell cap
// must hold it.
constexpr int kMapSeedSide = 24;

std::string readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SeedSet {
public:
    SeedSet(const fs::path& out, const std::string& fuzzer) : dir_(out / fuzzer) { fs::create_directories(dir_); }
    void add(const std::string& bytes) {
        char name[32];
        std::snprintf(name, sizeof name, "seed_%03d", next_++);
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path dir_;
    int next_ = 0;
};

void putU16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void putI32(std::string& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
}

// The map fuzzer's input: grid length, grid file, then signs and exits
// files of equal halves (the exits file takes the odd byte).
std::string mapInput(const std::string& grid, const std::string& signs, const std::string& exits) {
    std::string out;
    putU16(out, static_cast<unsigned>(grid.size()));
    std::string rest = signs;
    std::string ex = exits;
    // Pad the shorter one so the split falls between them.
    if (rest.size() > ex.size()) ex.append(rest.size() - ex.size(), '\0');
    if (ex.size() > rest.size()) rest.append(ex.size() - rest.size(), '\0');
    return out + grid + rest + ex;
}

// The top-left corner of a demo map, written back in the map format.
std::string croppedGrid(const KivaMap& map, const std::string& rawTail) {
    const int w = std::min(map.width, kMapSeedSide);
    const int h = std::min(map.height, kMapSeedSide);
    std::string out;
    putU16(out, static_cast<unsigned>(w));
    putU16(out, static_cast<unsigned>(h));
    for (const auto& layer : map.layers)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) putU16(out, layer[static_cast<std::size_t>(y) * map.width + x]);
    return out + rawTail;
}

void writeMapSeeds(const fs::path& root, const fs::path& out) {
    SeedSet seeds(out, "map_file_fuzz");
    for (const auto& entry : fs::directory_iterator(root / "maps")) {
        if (entry.path().extension() != ".map") continue;
        const std::string stem = entry.path().stem().string();
        int id = 0;
        if (std::from_chars(stem.data(), stem.data() + stem.size(), id).ec != std::errc()) continue;
        KivaMap map;
        if (!loadMap(root, id, map)) continue;
        const std::string raw = readWhole(entry.path());
        const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
        const std::string tail = raw.size() > 4 + cells * 8 ? raw.substr(4 + cells * 8) : std::string();
        const std::string base = entry.path().string();
        const std::string signs = readWhole(base + ".signs.client");
        const std::string exits = readWhole(base + ".exits.client");
        const std::string grid = croppedGrid(map, tail);
        seeds.add(mapInput(grid, signs, exits));
        seeds.add(mapInput(grid.substr(0, grid.size() / 3), "", ""));  // a short file is padded
    }
}

void writeItemCatalogSeeds(const fs::path& root, const fs::path& out) {
    SeedSet seeds(out, "item_catalog_fuzz");
    const std::string items = readWhole(root / "tga" / "items" / "ITEMS.DAT");
    // Records that carry something, a few at a time.
    int taken = 0;
    for (std::size_t at = 0; at + kItemRecordSize <= items.size() && taken < 6; at += kItemRecordSize) {
        const std::string record = items.substr(at, kItemRecordSize);
        if (std::all_of(record.begin(), record.end(), [](char c) { return c == 0; })) continue;
        seeds.add(items.substr(at >= kItemRecordSize ? at - kItemRecordSize : at, 2 * kItemRecordSize));
        ++taken;
    }
    seeds.add(items.substr(0, kItemRecordSize / 2));
}

// Splits a profile into its head and one file per window, so each seed is
// a small profile of its own.
void writeProfileSeeds(const fs::path& root, const fs::path& out) {
    SeedSet seeds(out, "ui_profile_fuzz");
    std::set<std::string> words;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".ui") continue;
        std::istringstream in(readWhole(entry.path()));
        std::string head, window, line;
        bool inWindow = false;
        while (std::getline(in, line)) {
            if (line == "[window]") {
                if (inWindow) seeds.add(head + window);
                window.clear();
                inWindow = true;
            }
            (inWindow ? window : head) += line + "\n";
            const auto eq = line.find('=');
            if (eq != std::string::npos && eq > 0) words.insert(line.substr(0, eq + 1));
            if (!line.empty() && line.front() == '[') words.insert(line);
        }
        if (inWindow) seeds.add(head + window);
        seeds.add(head);
    }
    std::ofstream dict(out / "ui_profile_fuzz.dict");
    for (const auto& w : words) {
        dict << '"';
        for (const char c : w) {
            if (c == '"' || c == '\\') dict << '\\';
            dict << c;
        }
        dict << "\"\n";
    }
}

// Reply texts as the tests' peers send them.
std::vector<std::string> replyTexts() {
    std::string ground = "0#";
    for (int i = 0; i < 30; ++i) ground += (i == 0 ? "5:1" : "") + std::string("#");
    ground += ":\xC0\xE1\xE2:extra";
    std::string equipment;
    for (int i = 0; i < 9; ++i) equipment += std::to_string(i + 1) + ":0#";
    equipment += "40:25:3:101:0:-1:";
    return {
        "86:63:50:1001:150:0\r\n",
        tavri::test::worldReplyText("P00 1:Hero:1005:50:50:1:1;G1;I3:50:50;O9:49:50", "CHBob:hello"),
        "11:0:CHBob:-ERR2tail",
        "Bob:0:G:3:1:5:9:2:1:0#####2:0####7:8:9",
        "5:1#7:2:3",
        equipment,
        ground,
        "2#7a#b",
        "Ok##99999999999:4",
        "$5:6:7\r\n",
        "12:0:\r\n",
        "-ERR2\r\n",
    };
}

void writeWireSeeds(const fs::path& out) {
    SeedSet replies(out, "net_replies_fuzz");
    SeedSet frames(out, "lzari_fuzz");
    for (const auto& text : replyTexts()) {
        replies.add(text);
        frames.add(tavri::test::lzariEncodePayload(text));
    }
    frames.add(tavri::test::lzariEncodePayload(std::string(600, 'A') + "STATS\r\n"));

    // Frames near the 8 KB limit: a full world reply, and text that barely
    // compresses, so the code stream itself comes close to the limit.
    std::string world = "P00 1:Hero:1005:50:50:1:1;G1";
    for (int i = 0; world.size() < 7600; ++i)
        world += ";O" + std::to_string(100 + i) + ":" + std::to_string(40 + i % 21) + ":" + std::to_string(40 + i % 17);
    frames.add(tavri::test::lzariEncodePayload(tavri::test::worldReplyText(world, "CHBob:hello")));
    std::string noisy;
    std::uint32_t state = 12345;
    while (noisy.size() < 7900) {
        state = state * 1103515245u + 12345u;
        noisy += static_cast<char>(0x20 + (state >> 16) % 0xDF);
    }
    frames.add(tavri::test::lzariEncodePayload(noisy));

    SeedSet stats(out, "player_stats_fuzz");
    std::string numeric;
    for (int i = 1; i <= 87; ++i) numeric += (i > 1 ? ":" : "") + std::to_string(i);
    stats.add(numeric);
    stats.add(numeric + ":Guild:5:1:2:3");
    stats.add(numeric + ":-ERR Lords:5");

    SeedSet items(out, "item_instance_fuzz");
    for (const char* t : {"5:76:20:78:3", "5:11:0:77:40:79:33", "40:25:3:101:0:-1", "1:0"}) items.add(t);

    // The snapshot fuzzer reads the local id, tile and view size first.
    SeedSet snapshots(out, "world_snapshot_fuzz");
    for (const char* t : {"P20 1:Me:1005:52:50:10:10;G1", "I0:50:50;I3:50:50;I4:51;O9:49:50;O1:99:99;S51:50;E90:90",
                          "P921:Hero@Clan:1005:50:51:40:100:0:0:2:5:1:0:3:1:1",
                          "P40 7:Wolf:2005:53:53:9:9:0:0:5:255:0:3", "G0000000700000000000300"}) {
        std::string input;
        for (const std::int32_t v : {1, 50, 50, 10, 10}) putI32(input, v);
        snapshots.add(input + t);
    }
}

// Chat lines, chat replies and private recipients as players and the
// server send them.
void writeChatSeeds(const fs::path& out) {
    SeedSet seeds(out, "chat_text_fuzz");
    for (const char* t : {"hello", "  two  blanks\r\nand a line  ", "12:hello there", "1001:\xCF\xF0\xE8\xE2\xE5\xF2",
                          "CHBob:hello", "-ERR2", "OK", "OK17", "OK50:51:3", "*Ann**Bob* hi", "*Ann* -ERR inside text",
                          "Привет, мир!", "0:nobody", "2147483648:too big", "\t\x01\x7f;:#"})
        seeds.add(t);
}

// Magic-eye bodies after the player's position (two floats).
void writeMagicEyeSeeds(const fs::path& out) {
    SeedSet seeds(out, "magic_eye_fuzz");
    for (const char* body : {"5:7:79:0", ";;:5:7:;:;79:0", "1:2:x:3:4:5", " 3:  -4", "2147483647:-2147483648",
                             "1:99999999999999999999", "12:34:56:78:90:12"}) {
        std::string input;
        for (const float v : {200.5f, 10.5f}) {
            char bytes[sizeof v];
            std::memcpy(bytes, &v, sizeof v);
            input.append(bytes, sizeof v);
        }
        seeds.add(input + body);
    }
}

// Event texts: two-digit codes with bodies as the server's events carry.
void writeServerEventSeeds(const fs::path& out) {
    SeedSet seeds(out, "server_events_fuzz");
    for (const char* t :
         {"0312:34;0312:34;07-5;32-7", "0312:34;0912:34;0350:51:1;0360:61:5;030:71", "083:1000;083:0",
          "0899999999999:5", "1276;10\xC8\xE2\xE0\xED;29 \r\n\t;23;27;1277;41;44x",
          "1440;1541;1541;225:6;225:6;34100:7;34101:0;13-3", "0612:   hello;1713:Ignis;170:Ignis;18Wave",
          "35a:b:c:d:e:f;36a;37a;38", "491:1;490:1;497x:2:9", "33151"})
        seeds.add(t);
    // Every code once with a plain numeric body.
    std::string all;
    for (int code = 0; code < 60; ++code) {
        char head[8];
        std::snprintf(head, sizeof head, "%s%02d", code ? ";" : "", code);
        all += std::string(head) + "12:34:5";
    }
    seeds.add(all);
}

// The built-in effect presets as the client writes them.
void writeParticleSeeds(const fs::path& out) {
    SeedSet seeds(out, "particle_preset_fuzz");
    tavri::test::TempDir root;
    ensureDefaultSpellCastPresets(root.path());
    ensureBuiltinCombatPresets(root.path());
    ensureBuiltinMobPresets(root.path());
    for (const std::string& name : listParticlePresets(root.path()))
        seeds.add(readWhole(particlePresetDir(root.path()) / (name + ".particle")));
}

// GROUPS.DAT and TABS.DAT of the demo root, a few groups at a time, and
// groups whose ranges reach past every image.
void writeMapArtSeeds(const fs::path& root, const fs::path& out) {
    SeedSet seeds(out, "map_art_fuzz");
    const fs::path folder = root / "tga" / "mapimg";
    std::string tabs = readWhole(folder / "TABS.DAT");
    if (tabs.size() > 255) tabs.resize(255);
    const std::string groups = readWhole(folder / "GROUPS.DAT");
    const auto input = [&](const std::string& t, const std::string& g) {
        return std::string(1, static_cast<char>(t.size())) + t + g;
    };
    seeds.add(input(tabs, groups.substr(0, 3000)));
    seeds.add(input("", "count:1\nTree big\nstatic\n0\n2147483647\n"));
    seeds.add(input("", "count:2\nTree a\nstatic\n0\n0\nTree big\nstatic\n0\n2147483647\n"));
    seeds.add(input("",
                    "count:4\nNY ELKA1\nstatic\n0\n1\nNY ELKA2\nstatic\n2\n3\nNY ELKA3\nyesanim\n5\n5\n"
                    "NY ELKA4\nstatic\n0\n2147483647\n"));
    seeds.add(input("Tab 4\nx\nOak\n",
                    "count:2\nOak\ngroup 1,0,8,1:2,0,0,2:3,1,5,2\nyesanim:2\n1\n3\n"
                    "Tree b\ngroup 8,0,6,1\nstatic\n8\n13\n"));
}

// Small pictures in every format the client reads, a JPEG it must refuse,
// and a map picture as it is stored (without its first two bytes).
void writeMapImageSeeds(const fs::path& root, const fs::path& out) {
    SeedSet seeds(out, "map_image_fuzz");
    sf::Image image;
    image.create(5, 3, sf::Color(30, 110, 40));
    image.setPixel(1, 1, sf::Color(200, 10, 10, 128));
    tavri::test::TempDir scratch;
    for (const char* ext : {".png", ".bmp", ".tga", ".jpg"}) {
        const fs::path file = scratch.path() / (std::string("p") + ext);
        if (!image.saveToFile(file.string())) continue;
        const std::string bytes = readWhole(file);
        seeds.add(std::string(1, '\0') + bytes);
        if (std::string(ext) == ".bmp") seeds.add(std::string(1, '\1') + bytes.substr(2));
    }
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(root / "tga" / "mapimg"))
        if (entry.path().extension() == ".png" && fs::file_size(entry.path()) < 1500) pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    for (std::size_t i = 0; i < pictures.size() && i < 6; ++i) seeds.add(std::string(1, '\0') + readWhole(pictures[i]));
    seeds.add(std::string("\0GIF89a\5\0\3\0\0\0\0;", 15));
    seeds.add(std::string("\0P6\n# c\n2 2\n255\n", 16) + std::string(12, '\x7f'));
}

// The demo language files, cut into pieces: Russian lines, a NUL, English lines.
void writeLangSeeds(const fs::path& root, const fs::path& out) {
    SeedSet seeds(out, "lang_fuzz");
    const fs::path folder = root / "tga" / "menuimg" / "interface" / "lang";
    const std::string ru = readWhole(folder / "ru.lang"), en = readWhole(folder / "en.lang");
    constexpr std::size_t kPiece = 1500;
    for (std::size_t at = 0; at < std::max(ru.size(), en.size()) && at < 6 * kPiece; at += kPiece) {
        const auto piece = [&](const std::string& text) {
            if (at >= text.size()) return std::string();
            const std::size_t end = text.find('\n', std::min(text.size(), at + kPiece));
            return text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        };
        seeds.add(std::string(1, static_cast<char>(at / kPiece)) + piece(ru) + std::string(1, '\0') + piece(en));
    }
    seeds.add(std::string("\0a.b = %d of %s\nname = x\nc=%%\n\0a.b = %q\n", 40));
}

// The demo root's spell catalog, known-spell replies as the test peers
// send them, and a binding file as the client writes it.
void writeSpellSeeds(const fs::path& root, const fs::path& out) {
    SeedSet catalogs(out, "spell_catalog_fuzz");
    catalogs.add(readWhole(root / "tga" / "menuimg" / "interface" / "spells_catalog.cfg"));
    catalogs.add("31|x|||15\r\n #|a|b|c|d\n9|nine|a|b|5|1|0|extra|more\n");
    SeedSet replies(out, "known_spells_fuzz");
    for (const char* t : {"\xCE\xE3\xEE\xED\xFC:ignis:12:30:5:8:9;\xCB\xE5\xF7\xE5\xED\xE8\xE5:sana:8:8:0:6",
                          "d:w:1:2:3:4;;::0:0:0:0", "\r\n", "::0:0:0:7;a:b:1:2:3"})
        replies.add(t);
    SeedSet binds(out, "spell_binds_fuzz");
    KivaSpellHud hud;
    hud.character = "Hero";
    ensureActiveSpellPanel(hud);
    hud.panels[0].cells[1] = {"ignis", 8, 1, "Alt+1"};
    hud.floatIcons.push_back({"sana", 6, 2, "Q", 300.f, 120.5f});
    hud.spellbookHotkeys.push_back({"lux", "Ctrl+Shift+F5"});
    binds.add(spellBindsText(hud));
    binds.add("rows=3\ncols=2\ncell0_words=x\n");
}

// Dialogue pages (Windows-1251), shop lists, sell prices and friends lists.
void writeNpcSeeds(const fs::path& out) {
    SeedSet seeds(out, "npc_replies_fuzz");
    for (const char* t : {"\xCA\xF3\xE7\xED\xE5\xF6;\xD7\xE5\xE3\xEE?;;;;;Buy;20;Bye;0",
                          "N;a;b;c;d;e;A1;1;A2;2;A3;3;A4;4;A5;5", "N;;;;;;A1;12abc;A2;abc;A3; -7 ", "100:50:101:75\r\n",
                          "abc:5:7x:-3:-4:9:100", "c250", "250", "c", "-ERR1", "+Ann/bob/+Cid/", "/+/ann//ANN\r\n"})
        seeds.add(t);
}

// The files a player's character keeps and the settings files: cut from the
// demo root where it has them, else as the client writes them.
void writePlayerFileSeeds(const fs::path& root, const fs::path& out) {
    SeedSet autoloot(out, "autoloot_file_fuzz");
    autoloot.add("# autoloot rarity_loot per item stdId (0 = default / omit)\n12=7\n13=10\n");
    autoloot.add("  12 =  7 \t\r\n0=5\n-3=5\n99999999999999999999=4\n");
    SeedSet autoaction(out, "auto_action_file_fuzz");
    autoaction.add(
        "fish_mask=17\nmine_metal_drop=5\nmine_color=3\nmine_size_keep=63\nhotkey_fish_plain=Ctrl+K\n"
        "hotkey_fish_filter=\nhotkey_mine_plain=Alt+D\nhotkey_mine_filter=Ctrl+Shift+F5\n");
    SeedSet macros(out, "macro_file_fuzz");
    macros.add(
        "version=1\nname=Рыба\npasses=2\nloop=1\ndrop_magic=0\n\n[step]\nop=use_item\nslot=3\nstd=310\n"
        "item=Удочка\npause_ms=1200\nrepeat=2\n\n[step]\nop=cast\nwords=ignis\ntarget_name=Hero\n"
        "\n[step]\nop=open_window\nslot=-1\nwindow=bag\nwindow_title=Рюкзак\n");
    macros.add("name=M\r\n[step]\r\nop=use_map\r\nx=86\r\ny=63\r\nkind=tree\r\n[step]\r\nop=auto_fish\r\nau=F1:K\r\n");
    SeedSet layouts(out, "layout_overrides_fuzz");
    KivaUiLayoutOverrides overrides;
    KivaUiWindowLayoutOverride window;
    window.x = 120.f;
    window.y = 40.5f;
    window.w = 300.f;
    window.h = 200.f;
    window.has_size = true;
    window.design_hash = "0123456789abcdef";
    window.has_band = true;
    window.band = 12;
    window.has_autoresize = true;
    window.autoresize = true;
    overrides.windows["bag"] = window;
    KivaUiTableViewState table;
    table.present = true;
    table.source = "autoloot";
    table.has_filter_open = table.filter_open = true;
    table.sort_set = true;
    table.sort = "name";
    table.sort_dir = 1;
    table.has_widths = true;
    table.widths = {{"name", 180.f}, {"rarity", 60.f}};
    table.has_match = true;
    table.match = KivaUiMatchMode::starts;
    overrides.tables["autoloot_table"] = table;
    overrides.bands[0].has_align_h = true;
    overrides.bands[0].align_h = KivaUiBandAlign::end;
    tavri::test::TempDir scratch;
    if (writeLayoutOverrides(scratch.path() / "layout.cfg", overrides))
        layouts.add(readWhole(scratch.path() / "layout.cfg"));
    SeedSet settings(out, "settings_keys_fuzz");
    // The demo root's settings files as the first start writes them.
    loadSettings(root);
    settings.add(readWhole(root / "client_settings.cfg"));
    settings.add(readWhole(root / "client_system.cfg"));
    settings.add(
        "hotkey.walk_up=Up\nhotkey.walk_up.combat=W\nhotkey.win.bag=Ctrl+B\ntarget.shared.walk.1=LMB\n"
        "\n# Chat macro bindings (Shift+F1..F12 save, F1..F12 recall; trailing ~ = auto-send)\n"
        "chat_macro_f1=hello\nchat_macro_f2=gl hf~\nchat_macro_f12=\n");
}

}  // namespace

// The demo chat's look (its width, font size 14, the first tab) over lines
// of the demo's languages, a flood line, one long word and broken UTF-8.
void writeChatLayoutSeeds(const fs::path& root, const fs::path& out) {
    SeedSet seeds(out, "chat_layout_fuzz");
    const std::string head = {static_cast<char>((500 - 16) / 3), 1, 0, 6};
    const fs::path folder = root / "tga" / "menuimg" / "interface" / "lang";
    for (const char* language : {"ru.lang", "en.lang"}) {
        std::istringstream in(readWhole(folder / language));
        std::string input = head, line;
        for (int n = 0; std::getline(in, line) && input.size() < 900;) {
            const std::size_t eq = line.find(" = ");
            if (eq == std::string::npos) continue;
            input += static_cast<char>(n++ % 8) + line.substr(eq + 3) + "\n";
        }
        seeds.add(input);
    }
    std::string flood = head + '\1' + "Troll -";
    while (flood.size() < 1000) flood += " spam \xD0\xA1\xD0\xBF\xD0\xB0\xD0\xBC";
    seeds.add(flood);
    seeds.add(std::string({'\x10', 2, 5, 0}) + '\5' + std::string(300, 'W') + "\n\2x");
    seeds.add(head + "\3\xE0" + "b\xD0\x91\xF0\x9F\x98\n\4\x80\x80 \xC3 \t\r tail");
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tavri_fuzz_seeds <output folder>\n";
        return 2;
    }
    const fs::path out = argv[1];
    tavri::test::TempDir root;
    std::string error;
    if (!tavri::demo::writeDemoDataRoot(root.path(), error)) {
        std::cerr << "demo root: " << error << "\n";
        return 1;
    }
    writeMapSeeds(root.path(), out);
    writeItemCatalogSeeds(root.path(), out);
    writeProfileSeeds(root.path(), out);
    writeWireSeeds(out);
    writeChatSeeds(out);
    writeMagicEyeSeeds(out);
    writeServerEventSeeds(out);
    writeParticleSeeds(out);
    writeMapArtSeeds(root.path(), out);
    writeMapImageSeeds(root.path(), out);
    writeLangSeeds(root.path(), out);
    writeSpellSeeds(root.path(), out);
    writeNpcSeeds(out);
    writeChatLayoutSeeds(root.path(), out);
    writePlayerFileSeeds(root.path(), out);
    return 0;
}
