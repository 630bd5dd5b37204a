// Particle preset files: reading (clamps, fallbacks, hostile lines), writing
// and reading back, lookup by name, and the built-ins written where missing.
#include "render/particle_builtins.hpp"
#include "render/particle_preset.hpp"
#include "render/particle_system.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using tavri::test::TempDir;

// Binary mode keeps carriage returns and the byte order mark exactly as the test wrote them. The
// stream is a temporary that closes at the end of the statement, so the text is on disk before a
// reader opens it.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the raw bytes, so two files can be compared exactly. A file that can't be opened gives
// an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each call overwrites the same p.particle, so only the latest text counts. The result is empty
// when the text holds no usable preset.
std::optional<KivaParticlePreset> readPreset(const TempDir& dir, const std::string& text) {
    const fs::path file = dir.path() / "p.particle";
    writeText(file, text);
    return loadParticlePreset(file);
}

TEST(ParticlePresetFile, HeaderKeysAloneReadAsNothingAnEmptyGroupAsOneDefaultGroup) {
    TempDir dir;
    // Without a [group] line there is nothing to spawn, and the reader returns no preset even
    // though the header keys are fine.
    EXPECT_FALSE(readPreset(dir, "# kiva particle preset v1\nv=1\nname=x\nemission_rate=20\n"));
    const auto p = readPreset(dir, "name=x\n[group]\n");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->groups.size(), 1u);
    EXPECT_EQ(p->groups[0], KivaParticleGroup{});
    EXPECT_FALSE(loadParticlePreset(dir.path() / "missing.particle"));
}

// One row of the table below. The file text is the header lines, a [group] line and the group
// lines; holds then checks the preset that comes back, and what names the row when it fails.
struct ValueCase {
    const char* lines;  // preset lines before "[group]", then group lines
    const char* groupLines;
    std::function<bool(const KivaParticlePreset&)> holds;
    const char* what;
};

TEST(ParticlePresetFile, ValuesParseClampAndFallBack) {
    // Three rules run through the table. A readable number out of range goes to the nearest bound,
    // as 9999 does to 500. A number that is not finite or doesn't fit 32 bits takes the key's
    // fallback. That fallback can differ from the default of a missing key: atlas_row gives 0 for
    // "abc" but 1 when left out.
    const ValueCase cases[] = {
        {"atlas_row=abc", "", [](auto& p) { return p.atlas_row == 0; }, "atlas_row abc stores 0"},
        {"", "", [](auto& p) { return p.atlas_row == 1; }, "a missing atlas_row keeps 1"},
        {"emission_rate=0", "", [](auto& p) { return p.emission_rate == 1.f; }, "rate 0 stores 1"},
        {"emission_rate=9999", "", [](auto& p) { return p.emission_rate == 500.f; }, "rate 9999 stores 500"},
        {"emission_rate=1.5px", "", [](auto& p) { return p.emission_rate == 1.5f; }, "leading number"},
        {"max_particles=2", "", [](auto& p) { return p.max_particles == 4; }, "max 2 stores 4"},
        {"max_particles=7.9", "", [](auto& p) { return p.max_particles == 7; }, "7.9 reads 7"},
        {"motion_trail_steps=-3", "", [](auto& p) { return p.motion_trail_steps == 0; }, "trail -3 stores 0"},
        {"burst_mode=Continuous", "", [](auto& p) { return !p.continuous; }, "Continuous gives burst"},
        {"burst_mode=continuous", "", [](auto& p) { return p.continuous; }, "continuous"},
        {"archived=yes", "", [](auto& p) { return p.archived; }, "archived yes"},
        {"archived=TRUE", "", [](auto& p) { return !p.archived; }, "bools are case-sensitive"},
        // Hostile numbers never throw and take the fallback.
        {"emission_rate=nan", "", [](auto& p) { return p.emission_rate == 60.f; }, "nan"},
        {"burst_duration_sec=1e999", "", [](auto& p) { return p.burst_duration_sec == 2.625f; }, "1e999"},
        {"fade_in_sec=inf", "", [](auto& p) { return p.fade_in_sec == 0.12f; }, "inf"},
        {"max_particles=99999999999", "", [](auto& p) { return p.max_particles == 64; }, "past 32 bits"},
        {"atlas_col=-4294967296", "", [](auto& p) { return p.atlas_col == 0; }, "past 32 bits, negative"},
        {"atlas_cell_px=", "", [](auto& p) { return p.atlas_cell_px == 32; }, "empty value"},
        {"", "color_r=300", [](auto& p) { return p.groups[0].color_r == 255; }, "colour 300 stores 255"},
        {"", "color_g=-5", [](auto& p) { return p.groups[0].color_g == 0; }, "colour -5 stores 0"},
        {"", "color_b=99999999999", [](auto& p) { return p.groups[0].color_b == 255; }, "colour fallback"},
        {"", "count=99999999999", [](auto& p) { return p.groups[0].count == 1; }, "count fallback"},
        {"", "emit=Core_Glow", [](auto& p) { return p.groups[0].emit == KivaParticleEmit::random; },
         "Core_Glow gives random"},
        {"", "emit=sparkle", [](auto& p) { return p.groups[0].emit == KivaParticleEmit::random; }, "unlisted"},
        {"", "emit=core_glow", [](auto& p) { return p.groups[0].emit == KivaParticleEmit::core_glow; }, "core_glow"},
        {"", "warm_ray_indices= 1, x ,,3",
         [](auto& p) {
             // The entry "x" is kept as 0 while the empty entry between the two commas is dropped,
             // so four pieces give three indices.
             return p.groups[0].warm_ray_indices == std::vector<std::int32_t>{1, 0, 3};
         },
         "index list"},
        {"", "grow_sec=nan", [](auto& p) { return p.groups[0].grow_sec == 0.88f; }, "group nan"},
        {"count=9", "", [](auto& p) { return p.groups[0].count == 1; }, "group key before [group] ignored"},
        {"", "max_particles=9", [](auto& p) { return p.max_particles == 64; }, "header key in a group ignored"},
        {"name = a=b ", "", [](auto& p) { return p.name == "a=b"; }, "further = belong to the value"},
    };
    TempDir dir;
    for (const ValueCase& c : cases) {
        // Every row gets one [group] line, so the reader accepts it and the checks may use
        // groups[0].
        const std::string text = std::string(c.lines) + "\n[group]\n" + c.groupLines + "\n";
        const auto p = readPreset(dir, text);
        // This must stop the test, since the next line dereferences the preset.
        ASSERT_TRUE(p) << c.what;
        EXPECT_TRUE(c.holds(*p)) << c.what;
    }
}

// Groups past the cap are skipped and counts held to what one effect holds,
// each told once on the error stream; the effect then stays within its cap.
TEST(ParticlePresetFile, GroupsAndParticlesAreCappedWithALine) {
    std::string many = "name=storm\n";
    // Each bare group keeps the default count of 1. The 64 groups kept ask for 64 particles, so
    // this case meets the group cap and not the particle cap.
    for (int i = 0; i < 3000; ++i) many += "[group]\n";
    // The ray case asks for 900 x 900 = 810000 particles from one group, so the product has to be
    // weighed and not only count. The last case asks for 28 + 18 = 46 and must stay silent.
    const struct {
        std::string text;
        std::size_t groups;
        const char* line;  // empty: nothing on the error stream
    } cases[] = {
        {many, kMaxParticleGroups, "more than 64 groups; the rest are skipped"},
        {"[group]\ncount=2000000000\n", 1, "ask for more than 1024 particles"},
        {"[group]\nemit=ray_stations\nray_count=900\nstations_per_ray=900\n[group]\ncount=3\n", 2,
         "ask for more than 1024 particles"},
        {"[group]\ncount=28\n[group]\ncount=18\n", 2, ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // The capture spans just the read. GoogleTest allows one stderr capture at a time, so each
        // start needs its matching get before the next round.
        testing::internal::CaptureStderr();
        const auto p = readPreset(dir, c.text);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->groups.size(), c.groups);
        // An empty string starts with the terminating zero, which reads as false here and selects
        // the check for no output at all.
        if (*c.line)
            EXPECT_NE(err.find(c.line), std::string::npos) << err;
        else
            EXPECT_EQ(err, "");
        KivaParticleList particles;
        spawnParticleBurst(*p, particles);
        // The groups are held to the cap as a whole, so the burst made from them can't exceed it
        // either.
        EXPECT_LE(particles.size(), kMaxParticlesPerEffect);
    }
    std::string indices;
    // The 5000 entries are all readable, so only the length limit can shorten the list.
    for (int i = 0; i < 5000; ++i) indices += "1,";
    const auto warm = readPreset(dir, "[group]\nwarm_ray_indices=" + indices + "\n");
    ASSERT_TRUE(warm);
    EXPECT_EQ(warm->groups[0].warm_ray_indices.size(), kMaxParticlesPerEffect);
}

TEST(ParticlePresetFile, CrlfBomAndLinesWithoutEqualsReadCleanly) {
    TempDir dir;
    const auto p = readPreset(dir,
                              "\xEF\xBB\xBFv=3\r\nname=glow\r\njust words\r\n=orphan\r\n  # note\r\n"
                              "emission_rate=12\r\n[group]\r\nid=a\r\ncount=5\r\n\r\n[group]\r\nenabled=0\r\n");
    ASSERT_TRUE(p);
    // The byte order mark stands directly before "v". Left in place it would become part of the
    // key, and the version would not be read.
    EXPECT_EQ(p->version, 3);
    // A carriage return left at the line's end would show up here as part of the name.
    EXPECT_EQ(p->name, "glow");
    EXPECT_EQ(p->emission_rate, 12.f);
    // The blank line between the groups neither ends the file nor opens a group of its own.
    ASSERT_EQ(p->groups.size(), 2u);
    EXPECT_EQ(p->groups[0].id, "a");
    EXPECT_EQ(p->groups[0].count, 5);
    EXPECT_FALSE(p->groups[1].enabled);
}

TEST(ParticlePresetFile, CombatNamesGetAnchorDefaultsUnlessTheFileNamesThem) {
    TempDir dir;
    // The helper stores each text as p.particle, so the defaults come from the name key inside the
    // file and not from the file's name.
    const auto fireball = readPreset(dir, "name=fireball\n[group]\n");
    ASSERT_TRUE(fireball);
    EXPECT_EQ(fireball->combat_from, KivaCombatFrom::figure_center);
    EXPECT_EQ(fireball->combat_to, KivaCombatTo::target_cell);
    // An explicit none must stay none. The reader therefore has to remember that the key was
    // given, and can't just replace a none value with the default.
    const auto kept = readPreset(dir, "name=fireball\ncombat_to=none\n[group]\n");
    EXPECT_EQ(kept->combat_to, KivaCombatTo::none);
    const auto storm = readPreset(dir, "name=fire_storm\n[group]\n");
    EXPECT_EQ(storm->combat_from, KivaCombatFrom::caster_cell);
    EXPECT_EQ(storm->combat_to, KivaCombatTo::none);
    const auto gaze = readPreset(dir, "name=fire_gaze\n[group]\n");
    EXPECT_EQ(gaze->combat_to, KivaCombatTo::facing);
}

// Builds the preset for the round trip. A field that kept its default here would compare equal
// even if the writer dropped it, so a new field needs another value than its default in this
// function.
KivaParticlePreset everyFieldChanged() {
    KivaParticlePreset p;
    p.version = 7;
    p.name = "custom";
    p.atlas = "tga/particles/other.png";
    p.atlas_col = 3;
    p.atlas_row = 2;
    p.atlas_cell_px = 16;
    p.blend = "alpha";
    p.continuous = true;
    // Values must stay inside the reader's limits, here 1 to 500, and within six significant
    // digits, or they come back changed.
    p.emission_rate = 33.5f;
    p.max_particles = 120;
    p.burst_duration_sec = 1.25f;
    p.fade_in_sec = 0.2f;
    p.hold_after_grow_sec = 0.3f;
    p.tail_fade_sec = 0.4f;
    p.far_fade_start_px = 12.f;
    p.far_fade_end_px = 50.f;
    p.outer_hold_alpha_mul = 0.5f;
    p.fade_retreat_mul = 0.25f;
    p.warm_tint_expand_threshold = 0.75f;
    p.motion_trail_steps = 5;
    p.motion_trail_step_sec = 0.03f;
    p.combat_from = KivaCombatFrom::caster_cell;
    p.combat_to = KivaCombatTo::target_figure_center;
    p.archived = true;
    KivaParticleGroup g;
    g.id = "every";
    g.enabled = false;
    g.emit = KivaParticleEmit::ray_stations;
    g.count = 9;
    g.ray_count = 6;
    g.base_angle_deg = 10.f;
    g.angle_step_deg = 60.f;
    g.stations_per_ray = 3;
    g.radius_start_px = 5.f;
    g.radius_step_px = 1.5f;
    // The negative entry shows that the list is stored as given, without a check against
    // ray_count.
    g.warm_ray_indices = {0, 4, -1};
    g.radius_min_px = 2.f;
    g.radius_max_px = 9.f;
    g.angle_min_deg = -30.f;
    g.angle_max_deg = 30.f;
    g.warm_chance = 0.5f;
    g.grow_sec = 0.6f;
    g.grow_sec_min = 0.1f;
    g.grow_sec_range = 0.2f;
    g.fade_out_sec = 0.7f;
    g.fade_out_sec_range = 0.05f;
    g.start_delay_sec = 0.15f;
    g.size_at_birth = 0.3f;
    g.size_at_birth_range = 0.01f;
    g.size_at_peak = 2.f;
    g.size_at_peak_start = 0.9f;
    g.size_at_peak_step = 0.125f;
    g.size_at_peak_range = 0.33f;
    g.color_r = 1;
    g.color_g = 2;
    g.color_b = 3;
    g.warm_color_r = 4;
    g.warm_color_g = 5;
    g.warm_color_b = 6;
    g.angle_jitter_deg = 2.5f;
    g.max_radius_jitter = 0.75f;
    // The second group is all defaults, so a value leaking from the first group into the next
    // would be noticed.
    p.groups = {g, KivaParticleGroup{}};
    return p;
}

TEST(ParticlePresetFile, WritingAndReadingBackReproducesEveryField) {
    TempDir dir;
    std::vector<KivaParticlePreset> presets = builtinCombatPresets();
    for (auto& m : builtinMobPresets()) presets.push_back(m);
    presets.push_back(makeDefaultSpellCastPreset());
    presets.push_back(everyFieldChanged());
    for (KivaParticlePreset expected : presets) {
        // The preset's name becomes the file name, so later checks can open spell_cast.particle
        // directly.
        const fs::path file = dir.path() / (expected.name + ".particle");
        ASSERT_TRUE(writeParticlePreset(file, expected)) << expected.name;
        const auto back = loadParticlePreset(file);
        ASSERT_TRUE(back) << expected.name;
        // Computed built-in values agree to six significant digits: the
        // read-back preset writes the same file.
        const fs::path again = dir.path() / "again.particle";
        ASSERT_TRUE(writeParticlePreset(again, *back));
        // Comparing the two files allows for the rounding of the first write: once a float has
        // been cut to six digits, writing it again must give the same text.
        EXPECT_EQ(readText(again), readText(file)) << expected.name;
        // The writer puts out both combat keys, even for none, so the reader marks both as given.
        EXPECT_TRUE(back->combat_from_set && back->combat_to_set) << expected.name;
    }
    fs::remove(dir.path() / "again.particle");
    KivaParticlePreset custom = everyFieldChanged();
    ASSERT_TRUE(writeParticlePreset(dir.path() / "custom.particle", custom));
    // everyFieldChanged() leaves these flags alone, but reading the file turns them on; the
    // expected preset has to follow before the full comparison.
    custom.combat_from_set = custom.combat_to_set = true;
    // Here the floats must match exactly, which works because they are short decimals. An empty
    // result compares unequal, so a failed read also fails the test.
    EXPECT_EQ(loadParticlePreset(dir.path() / "custom.particle"), custom);
    // Floats in their short form, no blank lines, nothing left beside the file.
    const std::string text = readText(dir.path() / "spell_cast.particle");
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // first three lines and their order.
    EXPECT_EQ(text.rfind("# kiva particle preset v1\nv=1\nname=spell_cast\n", 0), 0u);
    // The line breaks on both sides make this match a whole line; 600 or 60.0 would not pass.
    EXPECT_NE(text.find("\nemission_rate=60\n"), std::string::npos);
    EXPECT_NE(text.find("\nfade_in_sec=0.12\n"), std::string::npos);
    EXPECT_NE(text.find("\nburst_duration_sec=2.625\n"), std::string::npos);
    EXPECT_NE(text.find("\nwarm_ray_indices=1,2\n"), std::string::npos);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().extension(), ".particle") << entry.path();
}

TEST(ParticlePresetFile, TextValuesCannotAddLines) {
    TempDir dir;
    KivaParticlePreset p = makeDefaultSpellCastPreset();
    // If the line breaks reached the file, the second part would be read as a header key of its
    // own.
    p.name = "evil\nmax_particles=4\r";
    p.groups[0].id = "a\n[group]";
    const fs::path file = dir.path() / "evil.particle";
    ASSERT_TRUE(writeParticlePreset(file, p));
    const auto back = loadParticlePreset(file);
    ASSERT_TRUE(back);
    // The writer drops the line breaks and keeps the rest, so both parts join into one name.
    EXPECT_EQ(back->name, "evilmax_particles=4");
    // Still the default of 64, so the text in the name was not read as a setting.
    EXPECT_EQ(back->max_particles, 64);
    // The id of the first group contains a [group] line of its own; an extra group here would mean
    // that it was taken for one.
    EXPECT_EQ(back->groups.size(), p.groups.size());
}

TEST(ParticlePresetFile, AWriteThatCannotOpenItsFileFails) {
    TempDir dir;
    // The writer doesn't create missing folders, so whoever calls it has to do that first.
    EXPECT_FALSE(writeParticlePreset(dir.path() / "no" / "such" / "x.particle", makeDefaultSpellCastPreset()));
    // A folder already has the target's name, so no file can take its place.
    fs::create_directories(dir.path() / "folder.particle");
    EXPECT_FALSE(writeParticlePreset(dir.path() / "folder.particle", makeDefaultSpellCastPreset()));
}

// Each test gets its own root, and put() fills the preset folder below it. The functions under
// test take the root, not the folder.
class PresetFolder : public ::testing::Test {
protected:
    TempDir root;
    // Built from root, so it has to be declared after it; members are initialised in the order of
    // their declaration.
    fs::path dir = particlePresetDir(root.path());
    void put(const std::string& stem, const std::string& body) { writeText(dir / (stem + ".particle"), body); }
};

TEST_F(PresetFolder, LookupTakesTheFirstReadableUnarchivedPresetByPrefix) {
    put("spell_cast", "name=first\narchived=1\n[group]\n");
    put("spell_cast2", "name=second\n[group]\n");
    put("spell_cast10", "name=third\n[group]\n");
    put("mob_11", "name=eleven\n[group]\n");
    put("mob_1x", "name=broken\n");  // no group: passed over
    writeText(dir / "mob_1.txt", "name=wrong extension\n[group]\n");
    // By name this entry comes before mob_11 for the prefix "mob_1", so the lookup has to pass
    // over it to reach a real file.
    fs::create_directories(dir / "mob_1.particle");                                 // a folder is no candidate
    EXPECT_EQ(loadParticlePresetByName(root.path(), "spell_cast")->name, "third");  // "10" sorts before "2"
    fs::remove(dir / "spell_cast10.particle");
    EXPECT_EQ(loadParticlePresetByName(root.path(), "spell_cast")->name, "second");
    EXPECT_EQ(loadParticlePresetByName(root.path(), "mob_1")->name, "eleven");
    // Every name starts with the empty text, yet an empty prefix finds nothing.
    EXPECT_FALSE(loadParticlePresetByName(root.path(), ""));
    EXPECT_FALSE(loadParticlePresetByName(root.path(), "lightning"));
    // The list goes by file type and extension alone: the archived preset and the one without a
    // group are in it, the text file and the folder are not.
    EXPECT_EQ(listParticlePresets(root.path()),
              (std::vector<std::string>{"mob_11", "mob_1x", "spell_cast", "spell_cast2"}));
    // A root without a preset folder gives an empty list and no error.
    EXPECT_TRUE(listParticlePresets(root.path() / "elsewhere").empty());
}

TEST_F(PresetFolder, EntriesThatCannotBeStatedAreNotFound) {
    put("mob_2", "name=real\n[group]\n");
    // Following this link never ends, so asking for its file type fails, and the code must treat
    // that as not found.
    fs::create_symlink("mob_1loop.particle", dir / "mob_1loop.particle");  // points at itself
    // This second link leads into the loop and takes the name of a built-in, which the writing
    // step below then meets.
    fs::create_symlink(dir / "mob_1loop.particle", dir / "spell_cast.particle");
    EXPECT_FALSE(loadParticlePresetByName(root.path(), "mob_1"));
    EXPECT_EQ(listParticlePresets(root.path()), std::vector<std::string>{"mob_2"});
    // The built-ins leave the odd entry alone and still write the others.
    ensureDefaultSpellCastPresets(root.path());
    EXPECT_TRUE(fs::is_symlink(dir / "spell_cast.particle"));
    EXPECT_TRUE(fs::is_regular_file(dir / "spell_cast2.particle"));
    // The prefix also matches the broken link, which can't be read, so the next name in order
    // wins.
    EXPECT_EQ(loadParticlePresetByName(root.path(), "spell_cast")->name, "spell_cast2");
}

TEST_F(PresetFolder, AnEmptyFolderGetsTheTwelveBuiltInsWhichNeverOverwriteAFile) {
    // This name is also one of the built-ins, so the calls below find it taken.
    put("fireball", "name=mine\n[group]\n");
    ensureDefaultSpellCastPresets(root.path());
    ensureBuiltinCombatPresets(root.path());
    ensureBuiltinMobPresets(root.path());
    // The full text is compared, so even a rewrite with the same meaning would fail.
    EXPECT_EQ(readText(dir / "fireball.particle"), "name=mine\n[group]\n");
    // Names are in byte order, where "_" comes before "b"; that puts fire_gaze and fire_storm
    // ahead of fireball. The three calls together give twelve names.
    const std::vector<std::string> expected = {"fire_gaze", "fire_storm",    "fireball",   "iceball",
                                               "lightning", "magicshot",     "mob_11",     "mob_12",
                                               "mob_13",    "red_lightning", "spell_cast", "spell_cast2"};
    EXPECT_EQ(listParticlePresets(root.path()), expected);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), ".particle") << entry.path();

    const auto small = loadParticlePresetByName(root.path(), "spell_cast2");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->fade_retreat_mul, 0.f);
    EXPECT_NEAR(small->far_fade_start_px, 20.f, 1e-3);
    // 34 x 2/3 is about 22.6667. The file holds six digits, so the comparison allows a small
    // difference.
    EXPECT_NEAR(small->groups[1].radius_max_px, 34.f * 0.6666667f, 1e-3);
    const auto mob = loadParticlePresetByName(root.path(), "mob_13");
    ASSERT_TRUE(mob);
    EXPECT_TRUE(mob->continuous);
    EXPECT_EQ(mob->blend, "alpha");
    EXPECT_EQ(mob->atlas_col, 1);
    EXPECT_EQ(mob->atlas_row, 2);
    EXPECT_EQ(mob->combat_to, KivaCombatTo::none);
}

}  // namespace
