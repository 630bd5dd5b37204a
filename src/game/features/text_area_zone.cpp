/*
 * Chooses and draws the content of two kinds of text area and computes the digests that their
 * window's image follows. For a text area, textAreaContent picks one of three kinds, and
 * drawTextAreaZone sends it to the owner's own drawing, to drawTeamMembersText or to
 * drawBoundTextArea. The digest function calls the same textAreaContent, so a new source of text
 * belongs there, where drawing and digest both see it. Item parameter areas share itemParamText
 * between drawing and digest in the same way. installTextAreaZones enters both pairs in the
 * runtime.
 */
#include "game/features/text_area_zone.hpp"

#include "base/language_scope.hpp"
#include "base/localisation.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/features/team_state.hpp"
#include "ui/runtime/bound_text_area.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/entity_value_text.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/runtime/zone_text.hpp"
#include "ui/runtime/zone_text_block.hpp"
#include "widgets/fonts.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_field_view.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

const sf::Color kFrameColour(100, 110, 130, 255);
const sf::Color kOverLimitColour(220, 70, 70, 255);

// The value-text row of a key its owner draws (the chat history), else null.
const KivaUiValueTextRow* ownerDrawnText(const KivaUiGameDrawContext& ctx, std::string_view key) {
    const KivaUiEditableOwners* owners = gameOwnedValues(ctx);
    const KivaUiValueTextRow* row = owners ? findValueTextRow(*owners, key) : nullptr;
    // A row without a draw function does not count, so its key is resolved like an ordinary value.
    return row && row->draw ? row : nullptr;
}

bool isFullCommandKey(const std::string& key) {
    return key == "Client.Admin.SilenceFullCommand" || key == "Client.Admin.BanFullCommand";
}

const KivaTeamState* teamOf(const KivaUiGameDrawContext& ctx) { return ctx.teamState; }

// What a text area shows: the team's lines, the admin's chat history, or a
// text with its colour.
struct KivaTextAreaContent {
    // Only the text kind fills text and colour; the two others are drawn from their own source and
    // leave both empty.
    enum class Kind { text, team, chatHistory } kind = Kind::text;
    std::string text;
    std::optional<sf::Color> colour;
};

// The preview item of an item viewer window, when it names one.
std::optional<KivaItemInstance> previewItemOf(const KivaUiWindowDefinition& window) {
    if (window.type != KivaUiWindowType::item_viewer || window.preview_std_id < 1) return std::nullopt;
    const KivaItemInstance item = makePreviewItemInstance(window.preview_std_id, window.preview_rarity);
    if (item.StdIdx < 1) return std::nullopt;
    return item;
}

KivaTextAreaContent textAreaContent(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                    const KivaUiZoneDefinition& zone, const KivaItemInstance* item) {
    KivaTextAreaContent content;
    const std::string& key = zone.entity_id;
    if (key == "Team.Members" && teamOf(ctx)) {
        content.kind = KivaTextAreaContent::Kind::team;
        return content;
    }
    if (ownerDrawnText(ctx, key)) {
        content.kind = KivaTextAreaContent::Kind::chatHistory;
        return content;
    }
    // The first source that answers wins, in the order item field, bound value, label. An answer
    // that is present but empty still ends the search, and the area then stays blank.
    if (auto text = itemZoneText(window, zone, item, ctx))
        content.text = std::move(*text);
    else if (auto value = zoneValueText(window, zone, ctx))
        content.text = std::move(*value);
    else
        content.text = zoneLabelText(zone);
    if (!content.text.empty() && isFullCommandKey(key)) {
        // Counted before the counter is appended, so the suffix does not count itself. A command
        // of 181 characters ends in " (181/180)" and gets the over-limit colour; at exactly 180
        // the colour is left unset.
        const std::size_t n = utf8CharCount(content.text);
        content.text += " (" + std::to_string(n) + "/" + std::to_string(kFullCommandLimit) + ")";
        if (n > kFullCommandLimit) content.colour = kOverLimitColour;
    }
    return content;
}

// The item a text area reads: the given one, else an item viewer's preview.
std::optional<KivaItemInstance> textAreaItem(const KivaUiWindowDefinition& window, const KivaItemInstance* item) {
    // A given item wins even when its slot is empty, unlike in itemParamItem, which passes over an
    // id below 1.
    if (item) return *item;
    return previewItemOf(window);
}

// The item an item parameter area describes, none when it has nothing to show.
std::optional<KivaItemInstance> itemParamItem(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                              const KivaItemInstance* item) {
    // Three sources are tried in turn: the given item, the window's preview, then the item the
    // window type shows. An empty one is passed over, so an empty slot in the first place does not
    // hide the others.
    if (item && item->StdIdx >= 1) return *item;
    if (auto preview = previewItemOf(window)) return preview;
    const KivaUiWindowTypeTable* types = gameWindowTypes(ctx);
    std::optional<KivaItemInstance> shown = types ? windowTypeShownItem(*types, window.type) : std::nullopt;
    if (shown && itemSlotOccupied(*shown)) return shown;
    return std::nullopt;
}

std::string itemParamText(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                          const KivaUiZoneDefinition& zone, const KivaItemInstance* item) {
    if (!ctx.itemCatalog || !ctx.itemCatalog->loaded) return {};
    const std::optional<KivaItemInstance> shown = itemParamItem(ctx, window, item);
    if (!shown) return {};
    // The override goes before the interface language, and the last argument tells the tooltip
    // builder which of the two it was given.
    const int language = ctx.languageOverride.value_or(getUiLanguage());
    return buildItemTooltip(*shown, *ctx.itemCatalog, zone.show_durability, zone.show_description, language,
                            ctx.languageOverride.has_value());
}

void clearZoneTextField(const KivaUiGameDrawContext& ctx, const std::string& zoneKey) {
    if (!ctx.runtime || zoneKey.empty()) return;
    KivaTextField& field = zoneTextField(*ctx.runtime, zoneKey);
    if (!field.text.empty()) setTextFieldText(field, std::string());
}

std::string leaderPrefixOf(const KivaUiZoneDefinition& zone) {
    const std::string& localized = localizedText(zone.team_leader_prefix_texts);
    return localized.empty() ? zone.team_leader_prefix : localized;
}

// Mixes one more text into a digest. With XOR alone two equal texts would cancel out and their
// order would not count; the multiplication after each step makes both matter. std::hash promises
// equal results only within one run of the program, so a digest must not be stored beyond it.
std::uint64_t foldText(std::uint64_t digest, std::string_view text) {
    return (digest ^ std::hash<std::string_view>{}(text)) * 1099511628211ull;
}

}  // namespace

void drawTeamMembersText(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                         const KivaItemInstance* item, const std::string& zoneKey) {
    const KivaTeamState* team = teamOf(ctx);
    if (!ctx.window || !ctx.fonts || !team) return;
    const std::string prefix = leaderPrefixOf(zone);
    // The same test as in teamPanelText, which therefore returns its no-team text here and ignores
    // the prefix.
    if (!team->inParty || team->members.empty()) {
        const std::string text = teamPanelText(*team, prefix);
        if (text.empty()) clearZoneTextField(ctx, zoneKey);
        drawBoundTextArea(ctx, zone, rect, item, zoneKey, text, std::nullopt);
        return;
    }
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // The lines below go straight to the target, so text left in the field from the no-team state
    // has to go.
    clearZoneTextField(ctx, zoneKey);
    const KivaTextStyle member = zoneTextStyleWithRarity(zone, item);
    KivaTextStyle leader = zoneTextBlockStyle(zone.team_leader, zone);
    leader.anchor = clampAnchor(zone.team_leader.align_set ? zone.team_leader.align : zone.align);
    // With no colour set for the leader or the zone, the leader's line takes the members' colour
    // and alpha instead of its own block's.
    if (!zone.team_leader.text_color.set && !zone.text_color.set) {
        leader.color = member.color;
        leader.alpha = member.alpha;
        leader.alphaSet = member.alphaSet;
    }
    // A size of 0 means unset: members fall back to 14 and the leader to the members' size, so 0
    // and 18 give 14 and 18.
    const unsigned memberSize = member.size ? member.size : 14u;
    const unsigned leaderSize = leader.size ? leader.size : memberSize;
    const float bottom = rect.top + rect.height - 4.f;
    float top = rect.top + 4.f;
    for (std::size_t i = 0; i < team->members.size(); ++i) {
        KivaTextStyle style = i == 0 ? leader : member;
        style.size = i == 0 ? leaderSize : memberSize;
        const float size = static_cast<float>(style.size);
        // Lines that would cross the lower margin are left out whole. In a zone 60 high with its
        // top at 0 and size 14, bottom is 56 and lines start at 4, 21 and 38; a fourth from 55
        // would end at 72.
        if (top + size + 3.f > bottom) break;
        const std::string line = i == 0 ? prefix + team->members[0] : team->members[i];
        drawStyledTextLine(*target, *ctx.fonts, rect, line, style, top, 4.f);
        top += size + 3.f;
    }
}

void drawTextAreaZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item,
                      const std::string& zoneKey) {
    const std::optional<KivaItemInstance> shown = textAreaItem(window, item);
    const KivaItemInstance* shownItem = shown ? &*shown : nullptr;
    LanguageScope language(ctx.languageOverride);
    const KivaTextAreaContent content = textAreaContent(ctx, window, zone, shownItem);
    // The history draws its own frame under its rows.
    if (content.kind == KivaTextAreaContent::Kind::chatHistory) {
        // Not null here: textAreaContent chose this kind because the same lookup found a row with
        // a draw function.
        ownerDrawnText(ctx, zone.entity_id)->draw(ctx, window, zone, rect);
        return;
    }
    drawZoneFrame(ctx, rect, zone, window, kFrameColour);
    if (content.kind == KivaTextAreaContent::Kind::team) {
        drawTeamMembersText(ctx, zone, rect, shownItem, zoneKey);
        return;
    }
    // Nothing will be drawn into the field, so the last text is removed rather than kept for later
    // frames.
    if (content.text.empty() || !ctx.window) {
        clearZoneTextField(ctx, zoneKey);
        return;
    }
    drawBoundTextArea(ctx, zone, rect, shownItem, zoneKey, content.text, content.colour);
}

void drawItemParamZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item,
                       const std::string& zoneKey) {
    drawZoneFrame(ctx, rect, zone, window, kFrameColour);
    LanguageScope language(ctx.languageOverride);
    const std::string text = itemParamText(ctx, window, zone, item);
    if (text.empty()) return;
    const std::optional<KivaItemInstance> shown = itemParamItem(ctx, window, item);
    drawBoundTextArea(ctx, zone, rect, shown ? &*shown : nullptr, zoneKey, text, std::nullopt);
}

void installTextAreaZones(KivaUiRuntime& runtime) {
    KivaUiZoneKindRow area;
    area.draw = drawTextAreaZone;
    // The window's image follows the shown text, its colour and the team.
    area.digest = [](const KivaUiRuntime&, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone) {
        const std::optional<KivaItemInstance> item = textAreaItem(window, nullptr);
        LanguageScope language(ctx.languageOverride);
        const KivaTextAreaContent content = textAreaContent(ctx, window, zone, item ? &*item : nullptr);
        std::uint64_t digest = foldText(static_cast<std::uint64_t>(content.kind), content.text);
        // One fixed word is enough, because kOverLimitColour is the one colour textAreaContent
        // sets.
        if (content.colour) digest = foldText(digest, "over");
        if (content.kind == KivaTextAreaContent::Kind::team) {
            const KivaTeamState& team = *teamOf(ctx);
            // content.text is empty for a team, so its state is folded in piece by piece. Order
            // counts in foldText, so swapping two names shows up too.
            digest = foldText(digest, team.inParty ? "in" : "out");
            digest = foldText(digest, team.teamName);
            for (const std::string& name : team.members) digest = foldText(digest, name);
        }
        return digest;
    };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::text_area, "features", std::move(area));
    KivaUiZoneKindRow param;
    param.draw = drawItemParamZone;
    param.digest = [](const KivaUiRuntime&, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone) {
        LanguageScope language(ctx.languageOverride);
        return foldText(0, itemParamText(ctx, window, zone, nullptr));
    };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::text_area_item_param, "features", std::move(param));
}
