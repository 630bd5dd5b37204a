/*
 * Separates measuring, painting and hit testing for the rule rows. A layout value carries the
 * wrapped lines and row positions, and the row painters take it by const reference. The two hit
 * tests take no layout: they get the zone, window, rectangle and scroll offset, so these have to
 * match what was used for painting. The popup half has its own content and geometry values, which
 * the scroll bar update and the line painter both read.
 */
#pragma once
// The punishment rules an admin picks from: the checklist zone's layout and
// rows, and the pieces the ban and silence confirmation popups are made of.

#include "ui/model/window_definition.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

namespace sf {
// These two appear below only as pointers or references, so a declaration is enough. sf::FloatRect
// is held by value in the popup geometry and needs its full header.
class Font;
class RenderTarget;
}  // namespace sf

struct KivaAdminContext;
struct KivaFeatureContext;
struct KivaGame;
struct KivaPunishmentRule;
struct KivaScrollBar;
struct KivaUiFontSet;
struct KivaUiGameDrawContext;
struct KivaUiRuntime;

// Gap kinds of a rule line.
enum class KivaRuleGap : int { none = 0, wrap = 1, paragraph = 2, header = 3, item = 4 };

// One output line with its own spacing kind, so a painter can stack lines without knowing which
// title or body they came from.
struct KivaPunishmentRuleLine {
    std::string text;
    bool title = false;  // drawn bold
    KivaRuleGap gap = KivaRuleGap::none;
};

// With the default values every gap is zero and lines are spaced by the line height alone: three
// lines take 42.
struct KivaPunishmentTextMetrics {
    float lineHeight = 14.f;
    float wrapGap = 0.f;
    float paragraphGap = 0.f;
    float headerGap = 0.f;
    float itemGap = 0.f;
};

KivaPunishmentTextMetrics punishmentTextMetrics(const KivaUiZoneDefinition& zone, unsigned size);
// Metrics has a field for each of the wrap, paragraph, header and item kinds; none has no field of
// its own.
float ruleGapHeight(const KivaPunishmentTextMetrics& metrics, KivaRuleGap gap);

struct KivaPunishmentRuleRowLayout {
    std::vector<KivaPunishmentRuleLine> lines;
    std::vector<std::string> labelLines;
    float top = 0.f;
    float height = 0.f;
};

// Holds only strings and numbers, with no pointers to rules, font or zone, so it can outlive them.
// It goes stale when the width, font, zone or rule list it was measured with changes.
struct KivaPunishmentRulesLayout {
    // Rows carry no link to their rule. The row painter gets the rules as a separate vector, so
    // pass it the same list, in the same order, as the layout call.
    std::vector<KivaPunishmentRuleRowLayout> rows;
    KivaPunishmentTextMetrics metrics;
    float labelWidth = 68.f;
    float textWidth = 40.f;
    float contentHeight = 0.f;
    unsigned size = 12;
};

// Returns a new list for one title and body, while appendWrappedRuleLines extends a list the
// caller already has.
std::vector<KivaPunishmentRuleLine> punishmentRuleLines(const sf::Font* font, unsigned size, float width,
                                                        const std::string& title, const std::string& body,
                                                        KivaRuleGap firstGap);
void appendWrappedRuleLines(std::vector<KivaPunishmentRuleLine>& lines, const sf::Font* font, unsigned size,
                            float width, const std::string& text, bool title, KivaRuleGap firstGap);
KivaPunishmentRulesLayout layoutPunishmentRules(const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window,
                                                float width, const sf::Font* font, bool ban,
                                                const std::vector<const KivaPunishmentRule*>& rules,
                                                const KivaAdminContext& admin);

// One row's place and look, as the row painter takes it.
struct KivaPunishmentRuleRowPaint {
    // Both pointers are borrowed and start as null. A pointer into the layout's rows is valid only
    // while that vector is neither resized nor destroyed.
    const KivaPunishmentRule* rule = nullptr;
    const KivaPunishmentRuleRowLayout* row = nullptr;
    float x = 0.f, top = 0.f, width = 0.f;
    bool selected = false, hovered = false;
    unsigned size = 12;
    // Given as text, unlike the sf::Font pointer that the measuring functions take.
    std::string font;
};

void drawPunishmentRuleRow(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                           const KivaPunishmentRulesLayout& layout, const KivaPunishmentRuleRowPaint& paint);
void drawPunishmentRuleRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                            const std::vector<const KivaPunishmentRule*>& rules, const KivaAdminContext& admin,
                            const KivaPunishmentRulesLayout& layout, const sf::FloatRect& listArea, float offset,
                            int hovered, float rowWidth);

// The checklist zone (kind 29) with its scroll bar.
void drawPunishmentRulesZone(const KivaGame& game, const KivaUiGameDrawContext& ctx,
                             const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& rect);
// The rule row under a point, or -1; and whether the point is on that row's
// duration column.
int punishmentRuleRowAt(const KivaAdminContext& admin, const KivaUiZoneDefinition& zone,
                        const KivaUiWindowDefinition& window, const sf::FloatRect& rect, float x, float y, float offset,
                        const KivaUiFontSet* fonts);
// Answers only yes or no; the row itself comes from punishmentRuleRowAt with the same arguments.
bool punishmentRuleToggleAt(const KivaAdminContext& admin, const KivaUiZoneDefinition& zone,
                            const KivaUiWindowDefinition& window, const sf::FloatRect& rect, float x, float y,
                            float offset, const KivaUiFontSet* fonts);
// "game:admin:toggle_punishment_rule": the clicked rule is chosen, let go,
// or its duration steps on.
bool togglePunishmentRuleAtSource(KivaFeatureContext& c);

// The confirmation popups.
struct KivaPunishmentPopupContent {
    std::vector<std::string> textLines;
    float textHeight = 14.f;
    std::vector<KivaPunishmentRuleLine> ruleLines;
    float rulesHeight = 13.f;
    // The metrics type starts with a line height of 14, so the 13 has to be set when the content
    // is built.
    KivaPunishmentTextMetrics metrics;  // line height 13
};

struct KivaPunishmentPopupGeometry {
    sf::FloatRect popup, names, rules;
    float textWidth = 438.f;
    float barWidth = 10.f;
};

KivaPunishmentPopupContent buildPunishmentPopupContent(const KivaAdminContext& admin, const sf::Font* font,
                                                       const KivaUiZoneDefinition* zone, float width, bool ban);
// Depends on the screen size alone. Longer names or rules therefore can't enlarge the popup and
// have to scroll inside their rectangles.
KivaPunishmentPopupGeometry punishmentPopupGeometry(float screenWidth, float screenHeight);
// Needs finished geometry and content, and changes both bars in place; call it again after either
// input changes.
void syncPunishmentPopupScroll(const KivaPunishmentPopupGeometry& geometry, const KivaPunishmentPopupContent& content,
                               KivaScrollBar& namesBar, KivaScrollBar& rulesBar);
void drawPunishmentPopupLines(sf::RenderTarget& target, const KivaUiFontSet* fonts, const KivaDrawTextFn& drawText,
                              const KivaPunishmentPopupGeometry& geometry, const KivaPunishmentPopupContent& content,
                              float offset, unsigned size);
