/*
 * Edits the particle groups of the preset being worked on and supports the editor's colour picker,
 * atlas picker, field hints and help dialog. Everything acts on one shared editor state, and
 * changes to the groups mark the preset as modified. Choosing a colour takes two calls: opening
 * the picker records the group and which of its colours is meant, and applying the result later
 * uses that record up. The atlas layout loads its texture on demand, and the help dialog's drawing
 * and input share one layout function so that clicks match what is shown.
 */
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/image_file.hpp"
#include "platform/input_event.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/tooltip.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <system_error>

namespace {

bool sameColour(const KivaPickedColor& a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return a.color.r == r && a.color.g == g && a.color.b == b;
}

// Keeps each colour once, in the order first met; the picker would otherwise list a swatch for
// every group that shares it.
void addUsedColour(std::vector<KivaPickedColor>& used, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (const KivaPickedColor& c : used)
        if (sameColour(c, r, g, b)) return;
    KivaPickedColor c;
    c.color = KivaUiColor{r, g, b, true, 255};
    used.push_back(c);
}

}  // namespace

// An ownIndex of -1 matches no group, so the id is then checked against the whole list.
bool isGroupIdTakenByOther(const std::vector<KivaParticleGroup>& groups, int ownIndex, const std::string& id) {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (static_cast<int>(i) != ownIndex && groups[i].id == id) return true;
    return false;
}

// An empty or free id comes back unchanged. If "spark" is taken by another group the result is
// "spark_2", or "spark_3" if that is taken too.
std::string makeUniqueGroupId(const std::string& id, const std::vector<KivaParticleGroup>& groups, int ownIndex) {
    if (id.empty() || !isGroupIdTakenByOther(groups, ownIndex, id)) return id;
    for (int n = 2; n <= 999; ++n) {
        std::string candidate = id + "_" + std::to_string(n);
        if (!isGroupIdTakenByOther(groups, ownIndex, candidate)) return candidate;
    }
    return id + "_copy";
}

void addPresetGroup(KivaParticleEditorState& e) {
    KivaParticleGroup group;
    group.enabled = true;
    group.emit = KivaParticleEmit::random;
    auto& groups = e.edited.groups;
    // Counting starts past the list's size and goes on while the id is taken: with "group_1" and
    // "group_3" present it tries 3, then settles on "group_4". The loop ends because a finite list
    // cannot hold every number.
    for (std::size_t n = groups.size() + 1;; ++n) {
        group.id = "group_" + std::to_string(n);
        if (!isGroupIdTakenByOther(groups, -1, group.id)) break;
    }
    groups.push_back(group);
    e.selectedGroup = static_cast<int>(groups.size()) - 1;
    markEditedPresetModified(e);
    e.status =
        formatTranslated(tr("particle.editor.status.group_added", "Added group: %s"), "Added group: %s", {group.id});
}

void removeSelectedGroup(KivaParticleEditorState& e) {
    auto& groups = e.edited.groups;
    // A preset always keeps one group here, which also keeps the upper bound of the clamp below
    // from going under 0.
    if (groups.size() <= 1) {
        e.status = tr("particle.editor.status.last_group", "Cannot remove the last group");
        return;
    }
    int index = e.selectedGroup;
    // A selection outside the list means the last group.
    if (index < 0 || index >= static_cast<int>(groups.size())) index = static_cast<int>(groups.size()) - 1;
    // Copied, not referenced, because erase destroys the group while the status text still needs
    // its id.
    const std::string id = groups[static_cast<std::size_t>(index)].id;
    groups.erase(groups.begin() + index);
    // The same index now names the group that followed. If the last of three was removed, 2 is
    // clamped to 1.
    e.selectedGroup = std::clamp(e.selectedGroup, 0, static_cast<int>(groups.size()) - 1);
    markEditedPresetModified(e);
    e.status =
        formatTranslated(tr("particle.editor.status.group_removed", "Removed group: %s"), "Removed group: %s", {id});
}

void openGroupColorPicker(KivaParticleEditorState& e, KivaParticleColourKind kind, int group, const sf::FloatRect&) {
    if (group < 0 || group >= static_cast<int>(e.edited.groups.size())) return;
    // Done before any group's colours are read, so the picker starts from the values the commit
    // leaves.
    commitFieldEdit(e);
    KivaColorPickerRequest request;
    clearColorSwatches(request);
    for (const KivaParticleGroup& g : e.edited.groups) {
        addUsedColour(request.usedColors, g.color_r, g.color_g, g.color_b);
        addUsedColour(request.usedColors, g.warm_color_r, g.warm_color_g, g.warm_color_b);
    }
    e.pickerTarget = kind;
    e.pickerGroup = group;
    e.selectedGroup = group;
    const KivaParticleGroup& g = e.edited.groups[static_cast<std::size_t>(group)];
    request.title = (kind == KivaParticleColourKind::warm ? tr("particle.editor.picker.warm_color", "Warm color")
                                                          : tr("particle.editor.picker.color", "Particle color"))
                        .c_str();
    request.color = kind == KivaParticleColourKind::warm
                        ? KivaUiColor{g.warm_color_r, g.warm_color_g, g.warm_color_b, true, 255}
                        : KivaUiColor{g.color_r, g.color_g, g.color_b, true, 255};
    // Only red, green and blue are copied back to the group, so an alpha choice would be lost.
    request.alphaAllowed = false;
    openColorPicker(e.colorPicker, request);
    e.colorPicker.clearAllowed = false;
}

void applyColorPickerResult(KivaParticleEditorState& e) {
    const KivaParticleColourKind target = e.pickerTarget;
    const int group = e.pickerGroup;
    // The record is cleared before the checks, so a cancelled or stale pick cannot be applied by a
    // later call. The copies above carry it through this one.
    e.pickerTarget = KivaParticleColourKind::none;
    e.pickerGroup = -1;
    // The index dates from when the picker opened, so it is tested against the list as it is now.
    if (e.colorPicker.result != 1 || group < 0 || group >= static_cast<int>(e.edited.groups.size())) return;
    KivaParticleGroup& g = e.edited.groups[static_cast<std::size_t>(group)];
    const KivaUiColor& c = e.colorPicker.resultColor.color;
    if (target == KivaParticleColourKind::warm) {
        g.warm_color_r = c.r;
        g.warm_color_g = c.g;
        g.warm_color_b = c.b;
    } else {
        g.color_r = c.r;
        g.color_g = c.g;
        g.color_b = c.b;
    }
    markEditedPresetModified(e);
}

// Forgetting both the name and the attempt makes the next ensureAtlasPickerTexture read the file
// again, even if the name has not changed.
void clearAtlasPickerCache(KivaParticleEditorState& e) {
    e.atlasFor.clear();
    e.atlasTried = false;
}

// Tries each atlas name once and remembers a failure, so repeated layout calls do not go back to
// the disk. A new name in the preset allows another try.
bool ensureAtlasPickerTexture(KivaParticleEditorState& e) {
    if (e.atlasFor != e.edited.atlas) {
        e.atlasFor = e.edited.atlas;
        e.atlasTried = false;
    }
    if (!e.atlasTried) {
        e.atlasTried = true;
        // Failure is assumed until a load succeeds, so a refused path or missing file also hides a
        // texture left from the previous atlas.
        e.atlasFailed = true;
        const std::filesystem::path relative(e.atlasFor);
        // Only files inside the data root are read: an absolute path or one
        // that climbs out of the root shows no atlas.
        bool inside = !e.root.empty() && !e.atlasFor.empty() && relative.is_relative() && !relative.has_root_name();
        // Whole path parts are compared: "a/../b.png" is refused although it would stay inside,
        // while "a..b.png" is accepted.
        for (const auto& part : relative)
            if (part == "..") inside = false;
        std::error_code ec;
        if (inside && std::filesystem::is_regular_file(e.root / relative, ec)) {
            if (!e.atlasTexture) e.atlasTexture = std::make_unique<sf::Texture>();
            // Through the bounded reader, as every other picture of the data root.
            e.atlasFailed = !loadBoundedTextureFile(*e.atlasTexture, e.root / relative);
        }
    }
    return !e.atlasFailed && e.atlasTexture && e.atlasTexture->getSize().x > 0;
}

KivaAtlasPickerLayout computeAtlasPickerLayout(KivaParticleEditorState& e, const sf::FloatRect& panel, float y) {
    KivaAtlasPickerLayout l;
    const float x0 = panel.left + 8.f;
    l.tileBox = {x0, y + 14.f, 72.f, 72.f};
    l.gridArea = {panel.left + 88.f, y + 14.f, std::max(panel.width - 96.f, 48.f), 72.f};
    l.grid = l.gridArea;
    // Without a texture the grid keeps the whole area and the valid flag is not set.
    if (!ensureAtlasPickerTexture(e)) return l;
    const sf::Vector2u size = e.atlasTexture->getSize();
    // At least 1, to avoid dividing by zero. Partial cells at the edge are dropped: 256 x 128 with
    // cells of 32 gives 8 columns and 4 rows.
    const int cell = std::max(1, e.edited.atlas_cell_px);
    l.columns = std::max(1, static_cast<int>(size.x) / cell);
    l.rows = std::max(1, static_cast<int>(size.y) / cell);
    l.valid = true;
    const float a = static_cast<float>(size.x) / std::max(static_cast<float>(size.y), 1.f);
    const sf::FloatRect& area = l.gridArea;
    // Fits the picture inside the area without distortion and centres it. A 2:1 atlas in a 200 x
    // 72 area is limited by the height, so the grid becomes 144 wide and starts 28 further right.
    if (a > area.width / std::max(area.height, 1.f)) {
        l.grid.width = area.width;
        l.grid.height = area.width / a;
        l.grid.top = area.top + (area.height - l.grid.height) / 2.f;
    } else {
        l.grid.height = area.height;
        l.grid.width = area.height * a;
        l.grid.left = area.left + (area.width - l.grid.width) / 2.f;
    }
    return l;
}

void drawHoveredFieldHint(KivaParticleEditorState& e, sf::RenderTarget& target, const KivaDrawTextFn& drawText) {
    if (e.hoveredField == 0) return;
    const std::string key = fieldHintKey(e.hoveredField);
    if (key.empty()) return;
    KivaHintStyle style;
    // The empty fallback means a field without a translated hint shows no tooltip.
    style.text = tr(key, "");
    if (style.text.empty()) return;
    drawTooltip(target, drawText, e.pointerX, e.pointerY, style);
}

// Turns the two-character sequences \n and \t into a line feed and a tab. Other backslashes,
// including one at the very end, are copied as they are.
std::string unescapeHelpText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Centres a 520 x 480 box in the window: at 1280 x 720 its corner is at (380, 120). The other
// rectangles are placed relative to it.
KivaParticleEditorDialogLayout helpDialogLayout(sf::Vector2u l) {
    KivaParticleEditorDialogLayout d;
    d.box = {static_cast<float>(l.x) / 2.f - 260.f, static_cast<float>(l.y) / 2.f - 240.f, 520.f, 480.f};
    d.title = {d.box.left + 14.f, d.box.top + 12.f, 400.f, 20.f};
    d.field = {d.box.left + 14.f, d.box.top + 44.f, 492.f, 422.f};  // the text body
    d.cancel = {d.box.left + 428.f, d.box.top + 10.f, 80.f, 26.f};  // Close
    return d;
}

void drawParticleEditorHelp(KivaParticleEditorState& e, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            const sf::Font* font, sf::Vector2u l) {
    drawRect(target, {0.f, 0.f, static_cast<float>(l.x), static_cast<float>(l.y)}, kivaColour("particle.shade"),
             sf::Color::Transparent);
    const KivaParticleEditorDialogLayout d = helpDialogLayout(l);
    drawRect(target, d.box, kivaColour("particle.help_fill"), kivaColour("particle.help_outline"));
    drawText(tr("particle.editor.help.title", "Particle preset reference"), d.title.left, d.title.top, 15,
             kivaColour("particle.help_title"), nullptr);
    drawParticleEditorButton(target, drawText, d.cancel, tr("particle.editor.help.close", "Close"),
                             kivaColour("particle.button"));
    const sf::FloatRect body = d.field;
    drawRect(target, body, kivaColour("particle.help_body"), kivaColour("particle.help_body_outline"));
    // The wrap width is the body's 492 less 8 on either side, matching the indent used when the
    // lines are drawn.
    const std::vector<std::string> lines =
        wrapTextLines(unescapeHelpText(tr("particle.editor.help.body", "See lang file for full parameter reference.")),
                      476.f, 11, font);
    // Set on each draw before the offset is used, since the line count depends on the translated
    // text. Thirty lines need 30 * 14 + 8 = 428 against a visible 422.
    resizeScrollRange(e.helpScroll, static_cast<float>(lines.size()) * 14.f + 8.f, 422.f);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const float y = body.top + 6.f - e.helpScroll.offset + 14.f * static_cast<float>(k);
        // Only lines wholly outside the body are skipped; one that overlaps an edge is still
        // drawn.
        if (y + 14.f <= body.top || y >= body.top + body.height) continue;
        drawText(lines[k], body.left + 8.f, y, 11, kivaColour("particle.help_text"), nullptr);
    }
}

// Returns true for every event, including those it ignores, so a caller can keep input from what
// lies under the open dialog. Pointer moves are still recorded, which keeps the stored position
// current when the dialog closes.
bool handleParticleEditorHelpEvent(KivaParticleEditorState& e, const KivaInputEvent& ev, sf::Vector2u l) {
    const sf::Vector2f p(static_cast<float>(ev.x), static_cast<float>(ev.y));
    if (ev.kind == KivaInputKind::KeyPressed && ev.key == sf::Keyboard::Escape) {
        e.helpOpen = false;
    } else if (ev.kind == KivaInputKind::MouseWheel && helpDialogLayout(l).field.contains(p)) {
        (void)scrollRangeByWheel(e.helpScroll, ev.wheelDelta, 14.f);
    } else if (ev.kind == KivaInputKind::MouseButtonPressed && ev.button == sf::Mouse::Left &&
               helpDialogLayout(l).cancel.contains(p)) {
        e.helpOpen = false;
    } else if (ev.kind == KivaInputKind::MouseMoved) {
        e.pointerX = p.x;
        e.pointerY = p.y;
    }
    return true;
}
