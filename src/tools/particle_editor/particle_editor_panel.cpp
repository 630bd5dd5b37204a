/*
 * Lays out, draws and handles input for the preset column of the particle editor, working on the
 * preset copy in e.edited. One routine, drawPresetPanel, walks the rows from top to bottom and can
 * draw them, record their click areas in e.hitRows, or both, so the picture and the hit test share
 * one geometry. A press rebuilds those rows, takes the first one that fits and starts a field
 * edit, a dropdown or a direct change. Typed text stays in e.editText until commitFieldEdit passes
 * it to applyFieldText, which checks, clamps and stores it. Group edits are held by index, so an
 * open edit has to be committed before groups are added or removed.
 */
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/clip.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"
#include "tools/typed_number.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// One typed value: its edit id, label id, key words, range and which
// presets or groups it applies to.
enum class KivaFieldApplies { always, continuousOnly, burstOnly, emitRandomOrCore, emitRays, emitRandom };

struct KivaFieldSpec {
    int labelId;
    int editId;
    const char* labelWord;
    const char* hintWord;
    // Both ends are allowed values. They bound what is typed, when applyFieldText stores it; a
    // value already in the preset is left alone until it is edited.
    float low;
    float high;
    // Picks the wording of a refused character and whether an exponent may be typed. Whether the
    // value is stored as an integer is decided by intField, so the two must agree.
    bool integer;
    KivaFieldApplies applies;
};

// Label ids are unique here, but edit id 18 occurs twice: count and stations share one edit slot,
// and the group's emit decides which is meant. The rows with range 0 to 0 (atlas_path, group_id,
// warm_rays) hold text, and applyFieldText handles them before it reads a range.
constexpr KivaFieldSpec kFields[] = {
    {3, 2, "emission_rate", "emission_rate", 1.f, 500.f, false, KivaFieldApplies::continuousOnly},
    {4, 3, "max_particles", "max_particles", 4.f, 500.f, true, KivaFieldApplies::continuousOnly},
    {5, 4, "duration", "burst_duration", 0.25f, 30.f, false, KivaFieldApplies::burstOnly},
    {6, 5, "fade_in", "fade_in", 0.f, 2.f, false, KivaFieldApplies::always},
    {7, 6, "hold_after", "hold_after", 0.f, 5.f, false, KivaFieldApplies::always},
    {8, 7, "tail_fade", "tail_fade", 0.f, 5.f, false, KivaFieldApplies::burstOnly},
    {9, 8, "far_fade_start", "far_fade_start", 0.f, 200.f, false, KivaFieldApplies::always},
    {10, 9, "far_fade_end", "far_fade_end", 0.f, 300.f, false, KivaFieldApplies::always},
    {11, 10, "outer_hold", "outer_hold", 0.f, 1.f, false, KivaFieldApplies::always},
    {12, 11, "fade_retreat", "fade_retreat", 0.f, 1.f, false, KivaFieldApplies::always},
    {13, 12, "warm_threshold", "warm_threshold", 0.01f, 1.f, false, KivaFieldApplies::always},
    {14, 13, "motion_trail_steps", "motion_trail_steps", 0.f, 16.f, true, KivaFieldApplies::always},
    {15, 14, "motion_trail_step_sec", "motion_trail_step_sec", 0.001f, 0.5f, false, KivaFieldApplies::always},
    {18, 15, "cell_px", "cell_px", 4.f, 128.f, true, KivaFieldApplies::always},
    {19, 16, "atlas_path", "atlas_path", 0.f, 0.f, false, KivaFieldApplies::always},
    {23, 17, "group_id", "group_id", 0.f, 0.f, false, KivaFieldApplies::always},
    {25, 18, "count", "count", 0.f, 500.f, true, KivaFieldApplies::emitRandomOrCore},
    {26, 18, "stations", "stations", 0.f, 32.f, true, KivaFieldApplies::emitRays},
    {27, 19, "grow_sec", "grow_sec", 0.05f, 10.f, false, KivaFieldApplies::always},
    {28, 20, "grow_min", "grow_min", 0.f, 10.f, false, KivaFieldApplies::always},
    {29, 21, "grow_range", "grow_range", 0.f, 10.f, false, KivaFieldApplies::always},
    {30, 22, "fade_out", "fade_out", 0.05f, 10.f, false, KivaFieldApplies::always},
    {31, 23, "fade_range", "fade_range", 0.f, 10.f, false, KivaFieldApplies::always},
    {32, 24, "start_delay", "start_delay", 0.f, 5.f, false, KivaFieldApplies::always},
    {33, 25, "size_birth", "size_birth", 0.f, 5.f, false, KivaFieldApplies::always},
    {34, 26, "birth_range", "birth_range", 0.f, 5.f, false, KivaFieldApplies::always},
    {35, 27, "size_peak", "size_peak", 0.f, 5.f, false, KivaFieldApplies::always},
    {36, 28, "peak_range", "peak_range", 0.f, 5.f, false, KivaFieldApplies::always},
    {39, 32, "angle_jitter", "angle_jitter", 0.f, 45.f, false, KivaFieldApplies::always},
    {40, 33, "radius_jitter", "radius_jitter", 0.f, 1.f, false, KivaFieldApplies::always},
    {41, 39, "ray_count", "ray_count", 1.f, 16.f, true, KivaFieldApplies::emitRays},
    {42, 40, "base_angle", "base_angle", 0.f, 360.f, false, KivaFieldApplies::emitRays},
    {43, 41, "angle_step", "angle_step", 1.f, 180.f, false, KivaFieldApplies::emitRays},
    {44, 42, "radius_start", "radius_start", 0.f, 200.f, false, KivaFieldApplies::emitRays},
    {45, 43, "radius_step", "radius_step", -20.f, 20.f, false, KivaFieldApplies::emitRays},
    {46, 29, "peak_start", "peak_start", 0.f, 5.f, false, KivaFieldApplies::emitRays},
    {47, 30, "peak_step", "peak_step", -2.f, 2.f, false, KivaFieldApplies::emitRays},
    {48, 34, "warm_rays", "warm_rays", 0.f, 0.f, false, KivaFieldApplies::emitRays},
    {49, 35, "radius_min", "radius_min", 0.f, 200.f, false, KivaFieldApplies::emitRandom},
    {50, 36, "radius_max", "radius_max", 0.f, 200.f, false, KivaFieldApplies::emitRandom},
    {51, 37, "angle_min", "angle_min", 0.f, 360.f, false, KivaFieldApplies::emitRandom},
    {52, 38, "angle_max", "angle_max", 0.f, 360.f, false, KivaFieldApplies::emitRandom},
    {53, 31, "warm_chance", "warm_chance", 0.f, 1.f, false, KivaFieldApplies::emitRandom},
};

// Label ids that are not typed values: their key words.
struct KivaLabelWords {
    int labelId;
    // An empty word means the row has a hint but no label key; fieldLabelKey then returns an empty
    // string, as for label 22.
    const char* labelWord;
    const char* hintWord;
};
constexpr KivaLabelWords kOtherLabels[] = {
    {1, "atlas_tile", "atlas_tile"},
    {2, "burst_mode", "burst_mode"},
    {16, "combat_from", "combat_from"},
    {17, "combat_to", "combat_to"},
    {20, "blend", "blend"},
    {21, "archived", "archived"},
    {22, "", "group_enabled"},
    {24, "emit", "emit"},
    {37, "color", "color"},
    {38, "warm_color", "warm_color"},
};

// Returns null for the labels in kOtherLabels and for unknown ids; drawValueFieldRow then draws
// nothing and takes up no height.
const KivaFieldSpec* fieldByLabel(int labelId) {
    for (const KivaFieldSpec& f : kFields)
        if (f.labelId == labelId) return &f;
    return nullptr;
}

// The value an edit id names; null when the group does not exist.
float* realField(KivaParticleEditorState& e, int editId, int group) {
    KivaParticlePreset& p = e.edited;
    // Preset-wide ids are answered before the group is looked at, so they work with group -1,
    // which the preset rows pass. Integer and text ids are absent here and end in null.
    switch (editId) {
        case 2:
            return &p.emission_rate;
        case 4:
            return &p.burst_duration_sec;
        case 5:
            return &p.fade_in_sec;
        case 6:
            return &p.hold_after_grow_sec;
        case 7:
            return &p.tail_fade_sec;
        case 8:
            return &p.far_fade_start_px;
        case 9:
            return &p.far_fade_end_px;
        case 10:
            return &p.outer_hold_alpha_mul;
        case 11:
            return &p.fade_retreat_mul;
        case 12:
            return &p.warm_tint_expand_threshold;
        case 14:
            return &p.motion_trail_step_sec;
        default:
            break;
    }
    // From here on the id can only name a group value, so a stale or negative index gives null
    // instead of reading past the vector.
    if (group < 0 || group >= static_cast<int>(p.groups.size())) return nullptr;
    KivaParticleGroup& g = p.groups[static_cast<std::size_t>(group)];
    switch (editId) {
        case 19:
            return &g.grow_sec;
        case 20:
            return &g.grow_sec_min;
        case 21:
            return &g.grow_sec_range;
        case 22:
            return &g.fade_out_sec;
        case 23:
            return &g.fade_out_sec_range;
        case 24:
            return &g.start_delay_sec;
        case 25:
            return &g.size_at_birth;
        case 26:
            return &g.size_at_birth_range;
        case 27:
            return &g.size_at_peak;
        case 28:
            return &g.size_at_peak_range;
        case 29:
            return &g.size_at_peak_start;
        case 30:
            return &g.size_at_peak_step;
        case 31:
            return &g.warm_chance;
        case 32:
            return &g.angle_jitter_deg;
        case 33:
            return &g.max_radius_jitter;
        case 35:
            return &g.radius_min_px;
        case 36:
            return &g.radius_max_px;
        case 37:
            return &g.angle_min_deg;
        case 38:
            return &g.angle_max_deg;
        case 40:
            return &g.base_angle_deg;
        case 41:
            return &g.angle_step_deg;
        case 42:
            return &g.radius_start_px;
        case 43:
            return &g.radius_step_px;
        default:
            return nullptr;
    }
}

// The pointer goes into the groups vector and is valid until that vector is resized, so fetch it
// again after adding or removing a group.
KivaParticleGroup* groupAt(KivaParticleEditorState& e, int group) {
    if (group < 0 || group >= static_cast<int>(e.edited.groups.size())) return nullptr;
    return &e.edited.groups[static_cast<std::size_t>(group)];
}

// Finds the integer behind an edit id and also reports its row in kFields through spec. When it
// returns null, spec is left as the caller set it, so callers start it at null and may fall back
// to fieldByEdit.
std::int32_t* intField(KivaParticleEditorState& e, int editId, int group, const KivaFieldSpec*& spec) {
    KivaParticlePreset& p = e.edited;
    if (editId == 3) {
        spec = fieldByLabel(4);
        return &p.max_particles;
    }
    if (editId == 13) {
        spec = fieldByLabel(14);
        return &p.motion_trail_steps;
    }
    if (editId == 15) {
        spec = fieldByLabel(18);
        return &p.atlas_cell_px;
    }
    KivaParticleGroup* g = groupAt(e, group);
    if (!g) return nullptr;
    if (editId == 18) {
        // The same edit id stands for two stored numbers. With ray_stations, id 18 gives label 26,
        // range 0 to 32 and stations_per_ray; with another emit it gives label 25, range 0 to 500
        // and count.
        const bool rays = g->emit == KivaParticleEmit::ray_stations;
        spec = fieldByLabel(rays ? 26 : 25);
        return rays ? &g->stations_per_ray : &g->count;
    }
    if (editId == 39) {
        spec = fieldByLabel(41);
        return &g->ray_count;
    }
    return nullptr;
}

// Returns the first match, so id 18 gives the count row even for a group that uses stations.
// Callers that need the right label or range for that id ask intField first.
const KivaFieldSpec* fieldByEdit(int editId) {
    for (const KivaFieldSpec& f : kFields)
        if (f.editId == editId) return &f;
    return nullptr;
}

// Tells whether a row can be edited under the current burst mode and the emit of the given group.
// It changes nothing, so the value of a row that does not apply is kept.
bool rowApplies(const KivaParticleEditorState& e, KivaFieldApplies a, int group) {
    const bool continuous = e.edited.continuous;
    const KivaParticleGroup* g = group >= 0 && group < static_cast<int>(e.edited.groups.size())
                                     ? &e.edited.groups[static_cast<std::size_t>(group)]
                                     : nullptr;
    // Without a valid group the emit counts as random. Preset rows pass -1, and their conditions
    // do not look at the emit.
    const KivaParticleEmit emit = g ? g->emit : KivaParticleEmit::random;
    switch (a) {
        case KivaFieldApplies::always:
            return true;
        case KivaFieldApplies::continuousOnly:
            return continuous;
        case KivaFieldApplies::burstOnly:
            return !continuous;
        case KivaFieldApplies::emitRandomOrCore:
            return emit != KivaParticleEmit::ray_stations;
        case KivaFieldApplies::emitRays:
            return emit == KivaParticleEmit::ray_stations;
        case KivaFieldApplies::emitRandom:
            return emit == KivaParticleEmit::random;
    }
    return true;
}

std::string printG(float v) {
    char buf[64];
    // %g keeps six significant digits, so the shown text can differ from the stored float:
    // 0.1234567 shows as 0.123457. This is why applyFieldText compares texts before it writes
    // anything.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The emit way in the interface's language; the file keeps its own word.
std::string emitName(KivaParticleEmit emit) {
    if (emit == KivaParticleEmit::ray_stations) return tr("particle.editor.emit.ray_stations", "ray_stations");
    if (emit == KivaParticleEmit::core_glow) return tr("particle.editor.emit.core_glow", "core_glow");
    return tr("particle.editor.emit.random", "random");
}

// The stored blend in the interface's language; a word the editor does not
// offer is shown as stored.
std::string blendName(const std::string& blend) {
    if (blend == "add") return tr("particle.editor.blend.add", "add");
    if (blend == "alpha") return tr("particle.editor.blend.alpha", "alpha");
    return blend;
}

// The panel being laid out or drawn: where rows go and what they show.
struct KivaPanelPass {
    KivaParticleEditorState& e;
    sf::FloatRect panel;
    // With collect set, click areas are appended to e.hitRows. The list is not emptied here, so
    // the caller clears it before the pass.
    bool collect;
    bool draw;
    sf::RenderTarget* target;
    // Held by reference, so the function must outlive the pass.
    const KivaDrawTextFn& drawText;
    const sf::Font* font;
    float blink;
    // Top of the next row in screen coordinates, scroll already taken off. Each row function moves
    // it on by the same amount whether or not it draws, or the click areas would drift from the
    // picture.
    float y;
    float x0() const { return panel.left + 8.f; }
    float valueX() const { return panel.left + 116.f; }
    // Leaves 8 px at the right edge: in a panel 348 px wide the box starts at 116 and is 224 wide,
    // ending at 340.
    float valueW() const { return panel.width - 124.f; }
    // Every use of target in the row functions sits behind this check, which lets the hit test
    // passes run with a null target.
    bool drawing() const { return draw && target; }
};

// The order of calls matters: where areas overlap, the press handler acts on the first row that
// fits.
void addRow(KivaPanelPass& pass, KivaParticleEditorHitRow row) {
    if (pass.collect) pass.e.hitRows.push_back(row);
}

// Builds the area over a label that drives the hover hint. It carries no action of its own, so a
// press on it goes on to the next rows.
KivaParticleEditorHitRow hintRow(int hintId, const sf::FloatRect& r) {
    KivaParticleEditorHitRow row;
    row.hint = true;
    row.hintId = hintId;
    row.rect = r;
    return row;
}

sf::Color labelColor(const KivaParticleEditorState& e, int labelId, bool applies) {
    // Being off wins over hover, so a label that does not apply keeps its dim colour under the
    // pointer.
    if (!applies) return kivaColour("particle.label_off");
    return e.hoveredField == labelId ? kivaColour("particle.label_hover") : kivaColour("inspector.label");
}

std::string labelText(int labelId) {
    const std::string key = fieldLabelKey(labelId);
    if (labelId == 21) return tr(key, "archived");
    if (labelId == 37) return tr(key, "color");
    if (labelId == 38) return tr(key, "warm color");
    // The other labels have no English word in code: the key itself is passed as the fallback
    // text.
    return tr(key, key);
}

// Draws one label and its value box in one of three states: being edited, showing the stored
// value, or switched off. The space taken is the same in all three, so changing the burst mode
// does not shift the rows below.
void drawValueFieldRow(KivaPanelPass& pass, int labelId, int group) {
    const KivaFieldSpec* spec = fieldByLabel(labelId);
    if (!spec) return;
    KivaParticleEditorState& e = pass.e;
    const bool applies = rowApplies(e, spec->applies, group);
    // The box is 22 px high in a step of 26 px, which leaves a gap of 4 px between rows.
    const sf::FloatRect box{pass.valueX(), pass.y, pass.valueW(), 22.f};
    if (pass.drawing()) {
        pass.drawText(labelText(labelId), pass.x0(), pass.y + 3.f, 11, labelColor(e, labelId, applies), nullptr);
        // Both ids must match, since an edit id alone does not say which group it belongs to.
        // Preset rows compare -1 with -1.
        const bool edited = e.editField == spec->editId && e.editGroup == group;
        if (edited) {
            drawRect(*pass.target, box, kivaColour("inspector.box_fill"), kivaColour("inspector.box_active"));
            drawTextField(e.editText, *pass.target, box, true, 12, pass.font, pass.drawText, pass.blink, false, {},
                          kivaColour("particle.bright_text"));
        } else if (applies) {
            drawRect(*pass.target, box, kivaColour("inspector.box_fill"), kivaColour("inspector.box_idle"));
            // A temporary field holds the stored text, so idle and edited values go through the
            // same drawing code and look alike.
            KivaTextField shown = initTextField();
            setTextFieldText(shown, fieldValueText(e, spec->editId, group));
            shown.textColor = kivaColour("field.text");
            drawTextField(shown, *pass.target, box, false, 12, pass.font, pass.drawText, 0.f, false, {},
                          kivaColour("field.text"));
        } else {
            drawRect(*pass.target, box, kivaColour("particle.box_off_fill"), kivaColour("particle.box_off_outline"));
        }
    }
    // The label area is 108 px wide from x0 and so ends just where the value box begins (8 + 108 =
    // 116). It is added for rows that do not apply too, so their hint can still be read.
    addRow(pass, hintRow(labelId, {pass.x0(), pass.y, 108.f, 22.f}));
    // No click area is recorded for a row that does not apply, which is what keeps its box from
    // being opened for editing.
    if (applies) {
        KivaParticleEditorHitRow row;
        row.editId = spec->editId;
        row.group = group;
        row.hintId = labelId;
        row.rect = box;
        addRow(pass, row);
    }
    pass.y += 26.f;
}

// The label id and the dropdown id are separate numberings: label 16, for example, opens dropdown
// 4. The caller supplies the text of the closed box.
void drawChoiceFieldRow(KivaPanelPass& pass, int labelId, int dropdownId, const std::string& shown) {
    KivaParticleEditorState& e = pass.e;
    const sf::FloatRect box{pass.valueX(), pass.y, pass.valueW(), 22.f};
    if (pass.drawing()) {
        pass.drawText(labelText(labelId), pass.x0(), pass.y + 3.f, 11, labelColor(e, labelId, true), nullptr);
        drawComboBox(*pass.target, pass.drawText, pass.font, box, shown, true, e.openDropdown == dropdownId);
    }
    addRow(pass, hintRow(labelId, {pass.x0(), pass.y, 108.f, 22.f}));
    KivaParticleEditorHitRow row;
    row.dropdown = true;
    row.dropdownId = dropdownId;
    row.hintId = labelId;
    row.rect = box;
    addRow(pass, row);
    pass.y += 26.f;
}

void drawColorFieldRow(KivaPanelPass& pass, KivaParticleColourKind kind, int group) {
    KivaParticleEditorState& e = pass.e;
    const KivaParticleGroup* g = groupAt(e, group);
    // With no such group the row is left out and y does not move.
    if (!g) return;
    const int labelId = kind == KivaParticleColourKind::warm ? 38 : 37;
    const sf::FloatRect box{pass.valueX(), pass.y, pass.valueW(), 22.f};
    if (pass.drawing()) {
        pass.drawText(labelText(labelId), pass.x0(), pass.y + 3.f, 11, labelColor(e, labelId, true), nullptr);
        KivaUiColor c;
        c.r = kind == KivaParticleColourKind::warm ? g->warm_color_r : g->color_r;
        c.g = kind == KivaParticleColourKind::warm ? g->warm_color_g : g->color_g;
        c.b = kind == KivaParticleColourKind::warm ? g->warm_color_b : g->color_b;
        c.set = true;
        // The swatch is marked while the picker is open on this very colour of this very group;
        // the target and the group must both match.
        const bool focused = e.colorPicker.open && e.pickerTarget == kind && e.pickerGroup == group;
        drawColorSwatch(*pass.target, box, c, true, focused);
    }
    addRow(pass, hintRow(labelId, {pass.x0(), pass.y, 108.f, 22.f}));
    KivaParticleEditorHitRow row;
    row.colorKind = kind;
    row.group = group;
    row.hintId = labelId;
    row.rect = box;
    addRow(pass, row);
    pass.y += 26.f;
}

void drawSectionTitle(KivaPanelPass& pass, const char* key, const char* fallback, sf::Color colour) {
    if (pass.drawing()) pass.drawText(tr(key, fallback), pass.x0(), pass.y, 13, colour, nullptr);
    pass.y += 26.f;
}

void drawAtlasPicker(KivaPanelPass& pass) {
    KivaParticleEditorState& e = pass.e;
    // The layout is computed from the current y, so the tiles scroll with the rest of the panel,
    // and the click areas and the drawing below both use it.
    const KivaAtlasPickerLayout l = computeAtlasPickerLayout(e, pass.panel, pass.y);
    addRow(pass, hintRow(1, {pass.x0(), pass.y, 108.f, 14.f}));
    // One click area per tile, sharing the grid evenly: in a grid 200 px wide with 4 columns each
    // tile is 50 px wide and column 2 starts at 100. Without a valid layout there are no tiles to
    // press.
    if (l.valid) {
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.columns; ++c) {
                KivaParticleEditorHitRow row;
                row.atlasCell = true;
                row.atlasColumn = c;
                row.atlasRow = r;
                const float cw = l.grid.width / static_cast<float>(l.columns);
                const float ch = l.grid.height / static_cast<float>(l.rows);
                row.rect = {l.grid.left + static_cast<float>(c) * cw, l.grid.top + static_cast<float>(r) * ch, cw, ch};
                addRow(pass, row);
            }
    }
    if (pass.drawing()) {
        sf::RenderTarget& t = *pass.target;
        drawRect(t, l.tileBox, kivaColour("particle.tile_box"), kivaColour("inspector.box_idle"));
        drawRect(t, l.gridArea, kivaColour("particle.tile_grid"), kivaColour("inspector.box_idle"));
        pass.drawText(tr("particle.editor.field.atlas_tile", "tile"), pass.x0(), pass.y + 1.f, 11,
                      kivaColour("inspector.label"), nullptr);
        if (l.valid && e.atlasTexture) {
            // The preset may hold a cell size of zero or less, and the size is a divisor below, so
            // at least 1 is used.
            const int cell = std::max(1, e.edited.atlas_cell_px);
            // The stored tile can lie outside the atlas, for example after the atlas or the cell
            // size changed. The drawn tile is held inside the grid, while the caption further down
            // shows the stored numbers.
            const int col = std::clamp(e.edited.atlas_col, 0, l.columns - 1);
            const int row = std::clamp(e.edited.atlas_row, 0, l.rows - 1);
            sf::Sprite tile(*e.atlasTexture, {col * cell, row * cell, cell, cell});
            tile.setPosition(l.tileBox.left, l.tileBox.top);
            // Fits the tile into 72 px whatever its size: a 16 px cell is scaled by 4.5.
            tile.setScale(72.f / static_cast<float>(cell), 72.f / static_cast<float>(cell));
            t.draw(tile);
            sf::Sprite whole(*e.atlasTexture);
            // One factor for both axes, taken from the width, keeps the proportions of the atlas.
            const float s = l.grid.width / static_cast<float>(e.atlasTexture->getSize().x);
            whole.setPosition(l.grid.left, l.grid.top);
            whole.setScale(s, s);
            t.draw(whole);
            const float cw = l.grid.width / static_cast<float>(l.columns);
            const float ch = l.grid.height / static_cast<float>(l.rows);
            drawOutlinedRect(
                t, {l.grid.left + static_cast<float>(col) * cw, l.grid.top + static_cast<float>(row) * ch, cw, ch},
                sf::Color::Transparent, kivaColour("particle.tile_selected"), 2.f);
        } else {
            pass.drawText(tr("particle.editor.atlas.none", "no atlas"), l.gridArea.left + 8.f, l.gridArea.top + 28.f,
                          11, kivaColour("particle.note_text"), nullptr);
        }
        pass.drawText(formatTranslated(tr("particle.editor.atlas.cell", "col %d  row %d"), "col %d  row %d",
                                       {std::to_string(e.edited.atlas_col), std::to_string(e.edited.atlas_row)}),
                      pass.x0(), pass.y + 92.f, 11, kivaColour("particle.info_text"), nullptr);
    }
    // A fixed step, with or without an atlas, so loading one does not move the rows below.
    pass.y += 116.f;
}

void drawGroupsBlock(KivaPanelPass& pass) {
    KivaParticleEditorState& e = pass.e;
    const sf::FloatRect& p = pass.panel;
    const std::size_t count = e.edited.groups.size();
    // The two buttons are 52 px wide with 4 px between them, and the right one ends 8 px before
    // the panel's edge.
    const sf::FloatRect add{p.left + p.width - 116.f, pass.y, 52.f, 22.f};
    const sf::FloatRect remove{p.left + p.width - 60.f, pass.y, 52.f, 22.f};
    if (pass.drawing()) {
        pass.drawText(tr("particle.editor.section.groups", "Groups"), pass.x0(), pass.y, 13,
                      kivaColour("particle.section_title"), nullptr);
        drawParticleEditorButton(*pass.target, pass.drawText, add, tr("particle.editor.group.add", "+"),
                                 kivaColour("particle.button_new"));
        drawParticleEditorButton(*pass.target, pass.drawText, remove,
                                 tr("particle.editor.group.remove", "\xE2\x88\x92"),
                                 count >= 2 ? kivaColour("particle.button_remove") : kivaColour("particle.button_off"));
    }
    KivaParticleEditorHitRow addRowRec;
    addRowRec.addGroup = true;
    addRowRec.rect = add;
    addRow(pass, addRowRec);
    // With one group left the button is drawn in its off colour and gets no click area, so it
    // cannot be used to empty the list.
    if (count >= 2) {
        KivaParticleEditorHitRow removeRow;
        removeRow.removeGroup = true;
        removeRow.rect = remove;
        addRow(pass, removeRow);
    }
    pass.y += 26.f;
    for (std::size_t i = 0; i < count; ++i) {
        const KivaParticleGroup& g = e.edited.groups[i];
        const int gi = static_cast<int>(i);
        if (pass.drawing()) {
            if (gi == e.selectedGroup)
                drawRect(*pass.target, {p.left + 4.f, pass.y - 2.f, p.width - 8.f, 28.f},
                         kivaColour("particle.row_selected"), sf::Color::Transparent);
            drawRect(*pass.target, {pass.x0() + 1.f, pass.y + 4.f, 16.f, 16.f},
                     g.enabled ? kivaColour("particle.toggle_on") : kivaColour("particle.toggle_off"),
                     kivaColour("particle.toggle_outline"));
            pass.drawText(g.id + " (" + emitName(g.emit) + ")", pass.x0() + 22.f, pass.y + 3.f, 12,
                          kivaColour("particle.list_text"), nullptr);
        }
        // This hint area overlaps the start of the select area added below and comes before it in
        // the list. Presses still reach the select row because the press handler skips rows
        // without an action.
        addRow(pass, hintRow(22, {pass.x0() + 20.f, pass.y, 108.f, 26.f}));
        KivaParticleEditorHitRow toggle;
        toggle.toggleEnabled = true;
        toggle.group = gi;
        // The toggle is 18 px wide and the select area starts at 20, so a press on the box does
        // not also count as selecting by name.
        toggle.rect = {pass.x0(), pass.y + 2.f, 18.f, 22.f};
        addRow(pass, toggle);
        KivaParticleEditorHitRow select;
        select.selectGroup = true;
        select.group = gi;
        select.rect = {pass.x0() + 20.f, pass.y, p.width - 28.f, 26.f};
        addRow(pass, select);
        pass.y += 26.f;
    }
    pass.y += 4.f;
}

// The shown text of item `i` of the burst mode (2), combat_from (4) and
// combat_to (5) choices, in the closed box and in its open list alike.
std::string comboTextFor(int dropdownId, int i) {
    // Item numbers here must match the order used in openPanelDropdown and the meaning given to
    // them in applyDropdownChoice.
    switch (dropdownId) {
        case 2:
            return i == 1 ? tr("particle.editor.burst_mode.continuous", "continuous")
                          : tr("particle.editor.burst_mode.burst", "burst");
        case 4:
            return i == 1 ? tr("particle.editor.combat_from.caster_cell", "Caster cell")
                          : tr("particle.editor.combat_from.figure_center", "Figure center");
        case 5:
            if (i == 0) return tr("particle.editor.combat_to.none", "No target");
            if (i == 1) return tr("particle.editor.combat_to.facing", "Facing direction");
            if (i == 2) return tr("particle.editor.combat_to.target_figure_center", "Target center");
            return tr("particle.editor.combat_to.target_cell", "Target cell");
        default:
            return {};
    }
}

// Text of the closed box for the preset's own choices. Dropdown 3 is missing because its text
// depends on the group, and the caller takes it from emitName.
std::string comboText(const KivaParticleEditorState& e, int dropdownId) {
    const KivaParticlePreset& p = e.edited;
    switch (dropdownId) {
        case 1:
            return blendName(p.blend);
        case 2:
            return comboTextFor(2, p.continuous ? 1 : 0);
        case 4:
            return comboTextFor(4, p.combat_from == KivaCombatFrom::caster_cell ? 1 : 0);
        case 5:
            // The enum's number serves directly as the item number, so the values of KivaCombatTo
            // must run from 0 to 3 in the order of the texts.
            return comboTextFor(5, static_cast<int>(p.combat_to));
        default:
            return {};
    }
}

// Fills the list for one choice and opens it under its box, with the current value selected. The
// item order is a contract with applyDropdownChoice, which receives just the row number.
void openPanelDropdown(KivaParticleEditorState& e, int id, const sf::FloatRect& box, float lowest) {
    closeEditorDropdowns(e);
    const KivaParticlePreset& p = e.edited;
    std::vector<std::string> items;
    int selected = 0;
    switch (id) {
        case 1:
            items = {blendName("add"), blendName("alpha")};
            // A stored blend other than alpha selects the first row; the preset itself changes
            // when a row is picked.
            selected = p.blend == "alpha" ? 1 : 0;
            break;
        case 2:
            items = {comboTextFor(2, 0), comboTextFor(2, 1)};
            selected = p.continuous ? 1 : 0;
            break;
        case 3: {
            const KivaParticleGroup* g = e.selectedGroup >= 0 && e.selectedGroup < static_cast<int>(p.groups.size())
                                             ? &p.groups[static_cast<std::size_t>(e.selectedGroup)]
                                             : nullptr;
            // With no selected group there is no emit to choose, and the lists have already been
            // closed above.
            if (!g) return;
            items = {emitName(KivaParticleEmit::random), emitName(KivaParticleEmit::ray_stations),
                     emitName(KivaParticleEmit::core_glow)};
            selected = g->emit == KivaParticleEmit::ray_stations ? 1 : g->emit == KivaParticleEmit::core_glow ? 2 : 0;
            break;
        }
        case 4:
            items = {comboTextFor(4, 0), comboTextFor(4, 1)};
            // The enum number is used as the row, so figure_center has to be 0 and caster_cell 1
            // to match the items.
            selected = static_cast<int>(p.combat_from);
            break;
        case 5:
            items = {comboTextFor(5, 0), comboTextFor(5, 1), comboTextFor(5, 2), comboTextFor(5, 3)};
            selected = static_cast<int>(p.combat_to);
            break;
        default:
            return;
    }
    // Dropdown ids start at 1 and the lists at 0. The id is recorded if the list really opened, so
    // 0 keeps meaning that nothing is open.
    if (openListBox(e.lists[static_cast<std::size_t>(id - 1)], box, items, selected, lowest, 12)) e.openDropdown = id;
}

// Values that bound a range from below and from above: (start, end).
constexpr std::pair<int, int> kRangePairs[] = {{8, 9}, {35, 36}, {37, 38}};

// The other end of the range `editId` belongs to, with whether it is the end.
std::optional<std::pair<int, bool>> rangePartner(int editId) {
    // The flag tells whether the partner is the upper end: 8 gives (9, true) and 9 gives (8,
    // false). An id outside the pairs gives nothing.
    for (const auto& [start, end] : kRangePairs) {
        if (editId == start) return std::pair<int, bool>{end, true};
        if (editId == end) return std::pair<int, bool>{start, false};
    }
    return std::nullopt;
}

std::string rangeText(const KivaFieldSpec& spec) { return numberRangeText(spec.low, spec.high); }

// Rows scrolled out of the panel are still in the list, so presses and hover must skip them or
// they would react outside the visible area.
bool rowVisible(const KivaParticleEditorHitRow& row, const sf::FloatRect& panel) {
    return row.rect.intersects(panel) || panel.contains(row.rect.left, row.rect.top);
}

}  // namespace

sf::FloatRect presetPanelRect(sf::Vector2u l) {
    // Anchored to the right edge: in a window 1280 px wide the panel runs from 924 to 1272,
    // leaving 8 px. The height leaves 8 px at the bottom too.
    return {static_cast<float>(l.x) - 356.f, kParticleEditorColumnsTop, 348.f,
            static_cast<float>(l.y) - kParticleEditorColumnsTop - 8.f};
}

// Builds the translation key of a label, looking through the typed values first and then the other
// rows. An unknown id, or one without a label word, gives an empty string.
std::string fieldLabelKey(int labelId) {
    if (labelId == 1) return "particle.editor.field.atlas_tile";
    for (const KivaFieldSpec& f : kFields)
        if (f.labelId == labelId) return std::string("particle.editor.field.") + f.labelWord;
    for (const KivaLabelWords& w : kOtherLabels)
        if (w.labelId == labelId && *w.labelWord) return std::string("particle.editor.field.") + w.labelWord;
    return {};
}

// Mostly the same word as the label, but not in each case: label 5 is worded duration and its hint
// burst_duration. That is why the tables keep two columns.
std::string fieldHintKey(int labelId) {
    for (const KivaFieldSpec& f : kFields)
        if (f.labelId == labelId) return std::string("particle.editor.hint.") + f.hintWord;
    for (const KivaLabelWords& w : kOtherLabels)
        if (w.labelId == labelId) return std::string("particle.editor.hint.") + w.hintWord;
    return {};
}

// The number is read as a double and then narrowed to float, the type the preset stores.
float parseFloatOr(const std::string& text, float fallback) {
    const std::optional<double> v = readWholeNumber(text, false);
    return v ? static_cast<float>(*v) : fallback;
}

int parsePresetIntOr(const std::string& text, int fallback) {
    const std::optional<double> v = readWholeNumber(text, true);
    return v ? static_cast<int>(*v) : fallback;
}

// Replaces line breaks and the equals sign with underscores and trims blanks at both ends: " a=b "
// becomes "a_b". Blanks inside the name stay.
std::string sanitizeGroupIdText(const std::string& text, const std::string& current) {
    std::string out;
    for (char c : text) out += (c == '\n' || c == '\r' || c == '=') ? '_' : c;
    const auto first = out.find_first_not_of(" \t");
    // A name of blanks alone counts as no name, and the current one is kept.
    if (first == std::string::npos) return current;
    out = out.substr(first, out.find_last_not_of(" \t") - first + 1);
    return out.empty() ? current : out;
}

// Gives the text an edit starts from and an idle box shows. An id that names nothing, or a group
// that does not exist, gives an empty string.
std::string fieldValueText(const KivaParticleEditorState& ec, int editId, int group) {
    // The lookup helpers return pointers that can be written through and so take a mutable state.
    // Nothing is written here, and the function must stay that way to honour its const parameter.
    auto& e = const_cast<KivaParticleEditorState&>(ec);
    if (editId == 1) return e.saveAsName;
    if (editId == 16) return e.edited.atlas;
    if (editId == 17) {
        const KivaParticleGroup* g = groupAt(e, group);
        return g ? g->id : std::string();
    }
    if (editId == 34) {
        const KivaParticleGroup* g = groupAt(e, group);
        if (!g) return {};
        // Joins the indices with commas and no blanks, so 0, 2 and 5 give "0,2,5", a form
        // applyFieldText reads back to the same list.
        std::string out;
        for (std::size_t i = 0; i < g->warm_ray_indices.size(); ++i)
            out += (i ? "," : "") + std::to_string(g->warm_ray_indices[i]);
        return out;
    }
    const KivaFieldSpec* spec = nullptr;
    if (const std::int32_t* v = intField(e, editId, group, spec)) return std::to_string(*v);
    if (const float* v = realField(e, editId, group)) return printG(*v);
    return {};
}

void applyFieldText(KivaParticleEditorState& e, int editId, const std::string& text, int group) {
    // The text a value is shown with keeps it as it is, even where the file
    // holds a value outside the range typed values are held to.
    if (text == fieldValueText(e, editId, group)) return;
    if (editId == 16) {
        // Any text is taken as the path, an empty one included. The picker's cache belongs to the
        // old path and has to go with it.
        e.edited.atlas = text;
        clearAtlasPickerCache(e);
        markEditedPresetModified(e);
        return;
    }
    if (editId == 17) {
        KivaParticleGroup* g = groupAt(e, group);
        if (!g) return;
        const std::string cleaned = sanitizeGroupIdText(text, g->id);
        // The group's own index is passed along with the list. When the result differs from the
        // cleaned name, the status line tells the user which name was stored.
        const std::string unique = makeUniqueGroupId(cleaned, e.edited.groups, group);
        if (unique != cleaned)
            e.status = formatTranslated(tr("particle.editor.status.group_renamed", "Group name adjusted: %s"),
                                        "Group name adjusted: %s", {unique});
        g->id = unique;
        markEditedPresetModified(e);
        return;
    }
    if (editId == 34) {
        KivaParticleGroup* g = groupAt(e, group);
        if (!g) return;
        // The list is rebuilt from nothing, so an empty text clears it. Separators and unreadable
        // characters are skipped: "1, 3x5" gives 1, 3 and 5.
        g->warm_ray_indices.clear();
        const char* s = text.c_str();
        while (*s) {
            if (*s == ' ' || *s == ',' || *s == '\t') {
                ++s;
                continue;
            }
            char* end = nullptr;
            const long long v = std::strtoll(s, &end, 10);
            // No number starts here, so one character is skipped; without this step the loop would
            // stay on it for ever.
            if (end == s) {
                ++s;
                continue;
            }
            // strtoll stops at the limits of long long when the digits overflow, and the clamp
            // then brings the value into 32 bits, so a huge number becomes the largest index and
            // does not wrap round.
            g->warm_ray_indices.push_back(static_cast<std::int32_t>(std::clamp<long long>(
                v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
            s = end;
        }
        markEditedPresetModified(e);
        return;
    }
    const KivaFieldSpec* spec = nullptr;
    // The integer lookup comes first, because it also picks the right spec for edit id 18. At most
    // one of the two pointers is set.
    std::int32_t* intValue = intField(e, editId, group, spec);
    float* realValue = intValue ? nullptr : realField(e, editId, group);
    if (!intValue && !realValue) return;
    // Each id known to realField has one row in kFields, so spec is not null from here on.
    if (!intValue) spec = fieldByEdit(editId);
    const std::string label = labelText(spec->labelId);
    // Taken before anything is stored, so a refusal can name the value that stays.
    const std::string current = fieldValueText(e, editId, group);
    // An empty text keeps the value; a text that is not one whole number
    // keeps it too, and says so.
    if (text.find_first_not_of(" \t") == std::string::npos) return;
    if (!readWholeNumber(text, intValue != nullptr)) {
        static constexpr const char* kNotNumber = "%s: \"%s\" is not a number, the value stays %s (%s)";
        static constexpr const char* kNotWhole = "%s: \"%s\" is not a whole number, the value stays %s (%s)";
        e.status = intValue ? formatTranslated(tr("particle.editor.status.not_whole", kNotWhole), kNotWhole,
                                               {label, echoedNumberText(text), current, rangeText(*spec)})
                            : formatTranslated(tr("particle.editor.status.not_number", kNotNumber), kNotNumber,
                                               {label, echoedNumberText(text), current, rangeText(*spec)});
        return;
    }
    // The text was found readable above, so the fallbacks do not come into play. Narrowing a real
    // value to float before comparing matters: a typed 0.05 then equals the limit 0.05f exactly
    // and is not reported as outside the range.
    const double typed = intValue ? parsePresetIntOr(text, *intValue) : parseFloatOr(text, *realValue);
    // For the duration, with its range of 0.25 to 30, a typed 45 is stored as 30 and a typed 0.1
    // as 0.25.
    const double value = std::clamp(typed, static_cast<double>(spec->low), static_cast<double>(spec->high));
    // A value past the range is set to its nearest end, and the line says so.
    std::string clampedNote;
    if (value != typed) {
        static constexpr const char* kClamped = "%s: %s is outside %s, set to %s";
        clampedNote =
            formatTranslated(tr("particle.editor.status.clamped", kClamped), kClamped,
                             {label, echoedNumberText(text), rangeText(*spec), printG(static_cast<float>(value))});
    }
    // The order of the two ends is checked after clamping, with the value that would be stored.
    // With far_fade_end at 150, a typed start of 250 is first held to 200 and then refused because
    // it passes 150.
    if (const auto partner = rangePartner(editId)) {
        const float* other = realField(e, partner->first, group);
        const bool passes =
            other && (partner->second ? static_cast<float>(value) > *other : static_cast<float>(value) < *other);
        // Equal ends are accepted, since the comparisons are strict. A refused value leaves the
        // preset unchanged, and this message takes the place of the note on clamping.
        if (passes) {
            const KivaFieldSpec* otherSpec = fieldByEdit(partner->first);
            const std::string shown = printG(static_cast<float>(value));
            const std::string otherLabel = labelText(otherSpec->labelId);
            const std::string otherText = printG(*other);
            static constexpr const char* kOrder = "%s %s would pass %s %s: the range is not applied";
            std::vector<std::string> args{label, shown, otherLabel, otherText};
            // The message names the start before the end, so the pairs are swapped when the end is
            // the one being typed.
            if (!partner->second) args = {otherLabel, otherText, label, shown};
            e.status = formatTranslated(tr("particle.editor.status.range_order", kOrder), kOrder, args);
            return;
        }
    }
    if (intValue) {
        *intValue = static_cast<std::int32_t>(value);
        // The cell size decides how the atlas is cut into tiles, so the cached picker data no
        // longer fits.
        if (editId == 15) clearAtlasPickerCache(e);
    } else {
        *realValue = static_cast<float>(value);
    }
    // Written after the value is stored, so the line does not announce a change that the range
    // check turned down.
    if (!clampedNote.empty()) e.status = clampedNote;
    markEditedPresetModified(e);
}

void beginFieldEdit(KivaParticleEditorState& e, int editId, const std::string& text, const sf::FloatRect& rect,
                    int group) {
    // All fields share one text buffer. The edit already open must be stored first, or its text
    // would be lost when the buffer is filled below.
    commitFieldEdit(e);
    e.editField = editId;
    e.editGroup = group;
    e.editRect = rect;
    closeTextFieldMenu(e.editText);
    setTextFieldText(e.editText, text);
    // Restarts the blink, which drawPresetPanelFrame derives from this clock, so each edit begins
    // at the same phase.
    e.caretClock.restart();
}

void beginFieldEditAt(KivaParticleEditorState& e, int editId, const sf::FloatRect& rect, float x, float y,
                      const sf::Font* font, int group) {
    // Editing a group's value selects that group as well; preset fields pass -1 and leave the
    // selection alone.
    if (group >= 0) e.selectedGroup = group;
    beginFieldEdit(e, editId, fieldValueText(e, editId, group), rect, group);
    // The press is given relative to the box, with the same text size of 12 that the row is drawn
    // with, so the caret lands at the character under the pointer.
    pressTextFieldAt(e.editText, x - rect.left, y - rect.top, rect.width, rect.height, 12, font);
}

// Ends the open edit and stores its text; with no edit open it does nothing, so callers may call
// it freely. It must run while editGroup still points at the intended group, that is, before the
// list of groups changes.
void commitFieldEdit(KivaParticleEditorState& e) {
    if (e.editField == 0) return;
    const int id = e.editField;
    const int group = e.editGroup;
    // The edit is closed before the text is applied, so a refused value does not leave the field
    // open: the box goes back to the stored value and the status line says why.
    e.editField = 0;
    e.editGroup = -1;
    closeTextFieldMenu(e.editText);
    // Id 1 is the name for saving under, which is not part of the preset, so it goes straight to
    // the state without marking the preset as changed.
    if (id == 1)
        e.saveAsName = e.editText.text;
    else
        applyFieldText(e, id, e.editText.text, group);
}

// Decides by single characters and not by the finished text. An integer field therefore takes a
// point, and it is applyFieldText that judges the whole text at commit.
bool numericFieldCharFilter(const KivaParticleEditorState& e, std::uint32_t c) {
    if (e.editField == 16) return c < 128;
    if (e.editField == 34) return (c >= '0' && c <= '9') || c == ',' || c == ' ';
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') return true;
    // A real value may be typed with an exponent ("1e-3"), read as a whole.
    const KivaFieldSpec* spec = fieldByEdit(e.editField);
    // Integer fields refuse the exponent signs. Id 17 is not marked integer in the table but holds
    // a name, so it is excluded by hand.
    const bool real = spec && !spec->integer && e.editField != 17;
    return real && (c == 'e' || c == 'E' || c == '+');
}

namespace {

// What the field being edited says of a character it does not take; empty
// when it says nothing.
std::string charRefusal(KivaParticleEditorState& e) {
    if (e.editField == 16)
        return tr("particle.editor.status.atlas_chars", "Atlas path: Latin letters, digits and signs only");
    // Id 0 means no edit and 1 the name for saving; these and the two list or name fields refuse
    // without a message.
    if (e.editField <= 1 || e.editField == 17 || e.editField == 34) return {};
    const KivaFieldSpec* spec = nullptr;
    // The lookup is made for its side effect on spec: for id 18 it yields the label and range of
    // count or stations, depending on the group.
    if (!intField(e, e.editField, e.editGroup, spec)) spec = fieldByEdit(e.editField);
    if (!spec) return {};
    static constexpr const char* kNumbersOnly = "%s takes a number in %s";
    static constexpr const char* kWholeOnly = "%s takes a whole number in %s";
    const char* text = spec->integer ? kWholeOnly : kNumbersOnly;
    return formatTranslated(
        tr(spec->integer ? "particle.editor.status.whole_only" : "particle.editor.status.numbers_only", text), text,
        {labelText(spec->labelId), rangeText(*spec)});
}

}  // namespace

// Returns whether the character may go into the field. A refusal is stored twice, as the status
// line and as shownCharRefusal, so that dropCharRefusal can later recognise its own message.
bool typedFieldCharAccepted(KivaParticleEditorState& e, std::uint32_t c) {
    if (numericFieldCharFilter(e, c)) return true;
    if (std::string refusal = charRefusal(e); !refusal.empty()) e.status = e.shownCharRefusal = std::move(refusal);
    return false;
}

// Clears the status line just when it still shows the refusal; a newer message from elsewhere
// stays, and the remembered copy is forgotten either way.
void dropCharRefusal(KivaParticleEditorState& e) {
    // The line may speak of another field than the one now edited.
    if (!e.shownCharRefusal.empty() && e.status == e.shownCharRefusal) e.status.clear();
    e.shownCharRefusal.clear();
}

bool presetNameCharFilter(std::uint32_t c) {
    // ASCII letters, digits, underscore and hyphen. Dots, slashes and blanks are out, so a name
    // cannot carry a path or an extension.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void closeEditorDropdowns(KivaParticleEditorState& e) {
    // Closes every list and not just the recorded one, so no box stays open once openDropdown is
    // 0.
    for (KivaListBox& box : e.lists) closeListBox(box);
    e.openDropdown = 0;
}

// Returns true when the open list has used up the click, and false when the caller should let it
// act on what lies beneath. Ids 1 to 9 match lists 0 to 8.
bool handleOpenDropdownClick(KivaParticleEditorState& e, float x, float y) {
    if (e.openDropdown < 1 || e.openDropdown > 9) return false;
    KivaListBox& box = e.lists[static_cast<std::size_t>(e.openDropdown - 1)];
    const KivaListBoxHit hit = hitTestListBox(box, x, y);
    switch (hit.code) {
        case 1:
            // The list closes but the click is not used up, so one click can close it and press
            // something else.
            closeEditorDropdowns(e);
            return false;
        case 2:
            closeEditorDropdowns(e);
            return true;
        case 3:
            // The click is used up and the list stays open.
            return true;
        case 4:
            applyDropdownChoice(e, hit.row);
            return true;
        default:
            return false;
    }
}

// Applies row i of the open list. It reads openDropdown to know which choice is meant, so the
// lists must not be closed before this call; it closes them itself at the end.
void applyDropdownChoice(KivaParticleEditorState& e, int i) {
    KivaParticlePreset& p = e.edited;
    const int id = e.openDropdown;
    // Ids from 6 on set up the preview and are not saved with the preset, so they leave it
    // unmarked and refresh the flight status instead.
    if (id >= 6) {
        if (id == 6) e.previewSheet = std::clamp(i, 0, 5);
        if (id == 7) e.previewScale = std::clamp(i, 0, 5);
        if (id == 8) e.casterSitting = i == 1;
        if (id == 9) e.targetSitting = i == 1;
        updateFlightMetricsStatus(e);
        closeEditorDropdowns(e);
        return;
    }
    bool restart = false;
    switch (id) {
        case 1:
            p.blend = i == 1 ? "alpha" : "add";
            break;
        case 2: {
            const bool continuous = i == 1;
            // Worked out before the new mode is stored, as it compares the two. Picking the mode
            // that is already set does not restart a running preview.
            restart = continuous != p.continuous && e.playing;
            if (continuous != p.continuous) {
                // These are the fields the new mode switches off: duration and tail_fade when
                // going to continuous, emission_rate and max_particles when going to burst. The
                // typed text is stored before its row goes dead. The ids have to follow the
                // continuousOnly and burstOnly rows of kFields.
                const bool otherEdited =
                    continuous ? (e.editField == 4 || e.editField == 7) : (e.editField == 2 || e.editField == 3);
                if (otherEdited) commitFieldEdit(e);
            }
            p.continuous = continuous;
            break;
        }
        case 3:
            if (KivaParticleGroup* g = groupAt(e, e.selectedGroup))
                g->emit = i == 1   ? KivaParticleEmit::ray_stations
                          : i == 2 ? KivaParticleEmit::core_glow
                                   : KivaParticleEmit::random;
            break;
        case 4:
            p.combat_from = i == 1 ? KivaCombatFrom::caster_cell : KivaCombatFrom::figure_center;
            // Set even when the same row is picked again, so the value counts as chosen from then
            // on.
            p.combat_from_set = true;
            break;
        case 5:
            // Clamped before the cast, so the enum receives one of its four listed values.
            p.combat_to = static_cast<KivaCombatTo>(std::clamp(i, 0, 3));
            p.combat_to_set = true;
            break;
        default:
            break;
    }
    markEditedPresetModified(e);
    closeEditorDropdowns(e);
    // Comes last, so the preview starts with the new mode already in the preset.
    if (restart) startParticleEditorPreview(e);
}

// Walks all rows once and returns the height of the content without the scroll offset, which the
// caller needs for the scroll range. With draw off and a null target it works as a pure layout
// pass.
float drawPresetPanel(KivaParticleEditorState& e, const sf::FloatRect& panel, bool collect, bool draw,
                      sf::RenderTarget* target, const KivaDrawTextFn& drawText, const sf::Font* font, float blink) {
    static const KivaDrawTextFn kNoText = [](std::string_view, float, float, unsigned, sf::Color, const char*) {};
    // Content starts 8 px inside the panel and moves up by the scroll offset: with an offset of 40
    // the first row starts 32 px above the panel's top.
    const float top = panel.top + 8.f - e.panelScroll.offset;
    KivaPanelPass pass{e, panel, collect, draw, target, drawText ? drawText : kNoText, font, blink, top};
    drawAtlasPicker(pass);
    drawSectionTitle(pass, "particle.editor.section.preset", "Preset", kivaColour("particle.section_title"));
    if (pass.drawing()) {
        drawRect(*target, {pass.x0() + 1.f, pass.y + 4.f, 16.f, 16.f},
                 e.edited.archived ? kivaColour("particle.archived_on") : kivaColour("particle.toggle_off"),
                 kivaColour("particle.toggle_outline"));
        pass.drawText(labelText(21), pass.x0() + 22.f, pass.y + 3.f, 11, labelColor(e, 21, true), nullptr);
    }
    addRow(pass, hintRow(21, {pass.x0() + 20.f, pass.y, 108.f, 22.f}));
    KivaParticleEditorHitRow archived;
    archived.toggleArchived = true;
    archived.rect = {pass.x0(), pass.y + 2.f, 18.f, 22.f};
    addRow(pass, archived);
    pass.y += 26.f;
    // Labels 2 to 20 are drawn in numeric order, so a label's number is also its place in the
    // panel. Four of them are choices; the others are typed values.
    for (int label = 2; label <= 20; ++label) {
        switch (label) {
            case 2:
                drawChoiceFieldRow(pass, 2, 2, comboText(e, 2));
                break;
            case 16:
                drawChoiceFieldRow(pass, 16, 4, comboText(e, 4));
                break;
            case 17:
                drawChoiceFieldRow(pass, 17, 5, comboText(e, 5));
                break;
            case 20:
                drawChoiceFieldRow(pass, 20, 1, comboText(e, 1));
                break;
            default:
                // Group -1 marks a value of the preset itself, both when it is drawn and when its
                // edit is opened.
                drawValueFieldRow(pass, label, -1);
                break;
        }
    }
    if (pass.drawing()) {
        const std::string name = e.isNew ? tr("particle.editor.file.new", "(new)") : e.fileName;
        std::string file = formatTranslated(tr("particle.editor.file.line", "file: %s"), "file: %s", {name});
        if (e.modified) file += " *";
        pass.drawText(file, pass.x0(), pass.y + 3.f, 12, kivaColour("particle.info_text"), nullptr);
    }
    pass.y += 30.f;
    drawGroupsBlock(pass);
    const int g = e.selectedGroup;
    // The rows below exist for the selected group alone. If the selection points nowhere, the
    // panel ends after the list of groups.
    if (const KivaParticleGroup* group = groupAt(e, g)) {
        const KivaParticleEmit emit = group->emit;
        drawSectionTitle(pass, "particle.editor.section.group", "Group:", kivaColour("particle.group_title"));
        drawValueFieldRow(pass, 23, g);
        drawChoiceFieldRow(pass, 24, 3, emitName(emit));
        // Two labels share this place, one for each meaning of edit id 18.
        drawValueFieldRow(pass, emit == KivaParticleEmit::ray_stations ? 26 : 25, g);
        for (int label = 27; label <= 36; ++label) drawValueFieldRow(pass, label, g);
        drawColorFieldRow(pass, KivaParticleColourKind::colour, g);
        drawColorFieldRow(pass, KivaParticleColourKind::warm, g);
        drawValueFieldRow(pass, 39, g);
        drawValueFieldRow(pass, 40, g);
        // Ray rows and random rows take turns, and core_glow has neither, so the content height
        // changes with the emit.
        if (emit == KivaParticleEmit::ray_stations)
            for (int label = 41; label <= 48; ++label) drawValueFieldRow(pass, label, g);
        else if (emit == KivaParticleEmit::random)
            for (int label = 49; label <= 53; ++label) drawValueFieldRow(pass, label, g);
    }
    // Undoes the starting offset, leaving the sum of the row heights: the same number at any
    // scroll position.
    return pass.y - (panel.top + 8.f) + e.panelScroll.offset;
}

void drawPresetPanelFrame(KivaParticleEditorState& e, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                          const sf::Font* font, sf::Vector2u l) {
    const sf::FloatRect panel = presetPanelRect(l);
    drawRect(target, panel, kivaColour("particle.panel"), sf::Color::Transparent);
    // Rows are appended during the pass, so those of the last frame must go first.
    e.hitRows.clear();
    // Phase within the current second, from 0 up to 1, that the text field uses for its caret.
    const float blink = std::fmod(e.caretClock.getElapsedTime().asSeconds(), 1.f);
    float content = 0.f;
    {
        // The clip lasts until the end of this block. When nothing is visible the rows are still
        // collected and measured, though not drawn.
        KivaClipScope clip(target, panel, l);
        content = drawPresetPanel(e, panel, true, clip.visible(), &target, drawText, font, blink);
    }
    // The range follows from the height just measured, so a change in the number of rows takes
    // effect on scrolling after this draw.
    resizeScrollRange(e.panelScroll, content, panel.height - 12.f);
}

void handlePresetPanelPress(KivaParticleEditorState& e, float x, float y, sf::Vector2u l, const sf::Font* font) {
    const sf::FloatRect panel = presetPanelRect(l);
    // The rows are built anew, so the press is judged by the current scroll offset, groups and
    // emit and not by the last drawn frame.
    e.hitRows.clear();
    (void)drawPresetPanel(e, panel, true, false, nullptr, {}, font, 0.f);
    // A copy, because the actions below work on the same state and the loop must not depend on
    // e.hitRows staying as it is.
    const std::vector<KivaParticleEditorHitRow> rows = e.hitRows;
    const sf::FloatRect screen{0.f, 0.f, static_cast<float>(l.x), static_cast<float>(l.y)};
    for (const KivaParticleEditorHitRow& row : rows) {
        if (!rowVisible(row, panel) || !row.rect.contains(x, y)) continue;
        // Toggling and selecting index straight into the list, so they need this check.
        const bool validGroup = row.group >= 0 && row.group < static_cast<int>(e.edited.groups.size());
        if (row.atlasCell) {
            // The open edit is committed first here and in most branches below, so typed text is
            // not lost when the press changes something else.
            commitFieldEdit(e);
            e.edited.atlas_col = row.atlasColumn;
            e.edited.atlas_row = row.atlasRow;
            e.selectedGroup = 0;
            markEditedPresetModified(e);
            clearAtlasPickerCache(e);
            e.status = formatTranslated(tr("particle.editor.status.tile", "tile col=%d row=%d"), "tile col=%d row=%d",
                                        {std::to_string(row.atlasColumn), std::to_string(row.atlasRow)});
        } else if (row.toggleArchived) {
            commitFieldEdit(e);
            e.edited.archived = !e.edited.archived;
            e.modified = true;
        } else if (row.toggleEnabled && validGroup) {
            commitFieldEdit(e);
            KivaParticleGroup& g = e.edited.groups[static_cast<std::size_t>(row.group)];
            g.enabled = !g.enabled;
            e.selectedGroup = row.group;
            markEditedPresetModified(e);
        } else if (row.selectGroup && validGroup) {
            commitFieldEdit(e);
            e.selectedGroup = row.group;
        } else if (row.addGroup) {
            // The commit must come before the list changes, because the open edit refers to its
            // group by index.
            commitFieldEdit(e);
            closeEditorDropdowns(e);
            addPresetGroup(e);
        } else if (row.removeGroup) {
            commitFieldEdit(e);
            closeEditorDropdowns(e);
            removeSelectedGroup(e);
        } else if (row.colorKind != KivaParticleColourKind::none && row.group >= 0) {
            closeEditorDropdowns(e);
            openGroupColorPicker(e, row.colorKind, row.group, screen);
        } else if (row.dropdown) {
            commitFieldEdit(e);
            // The list may reach down to 8 px above the bottom of the window.
            openPanelDropdown(e, row.dropdownId, row.rect, static_cast<float>(l.y) - 8.f);
        } else if (row.editId != 0) {
            closeEditorDropdowns(e);
            // No commit is needed here: beginFieldEdit stores the previous edit itself.
            beginFieldEditAt(e, row.editId, row.rect, x, y, font, row.group);
        } else {
            // Hint rows and rows with a group that no longer exists have no action, so the search
            // goes on to rows lying under them, such as a group's select area.
            continue;
        }
        return;
    }
    // A press on no active row ends the edit by storing it, not by dropping it, and closes any
    // open list.
    commitFieldEdit(e);
    closeEditorDropdowns(e);
}

// Finds the label under the pointer for highlighting and hints; 0 stands for none. The pointer
// position is stored even when the search is cut short.
void updateHoveredField(KivaParticleEditorState& e, float x, float y, sf::Vector2u l) {
    e.pointerX = x;
    e.pointerY = y;
    e.hoveredField = 0;
    const sf::FloatRect panel = presetPanelRect(l);
    // While help, the colour picker or a dialog is open, labels do not react, and the hover
    // cleared above stays cleared.
    if (e.helpOpen || e.colorPicker.open || e.modal != 0 || !panel.contains(x, y)) return;
    // A layout pass without a font is enough here, since the label areas do not depend on text
    // size.
    e.hitRows.clear();
    (void)drawPresetPanel(e, panel, true, false, nullptr, {}, nullptr, 0.f);
    for (const KivaParticleEditorHitRow& row : e.hitRows)
        if (row.hint && row.hintId != 0 && rowVisible(row, panel) && row.rect.contains(x, y)) {
            e.hoveredField = row.hintId;
            return;
        }
}
