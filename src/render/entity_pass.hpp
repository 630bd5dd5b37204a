#pragma once
// What stands on the map: the world's figures with their names and bars,
// the map markers, the local player, the training dummy and the bow shots.
// The frame calls bodies and labels apart so that the upper terrain layer
// can go between them.

#include "render/figure_frames.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <string_view>
#include <vector>

struct KivaPlayfieldDrawContext;
struct KivaMotionRecord;
struct KivaVrEntity;

// One drawn name tag or bar, in world pixels; the overhead bubbles hang here.
struct KivaPlayfieldLabelAnchor {
    int entityId = 0;
    float x = 0.f;
    float labelTop = 0.f;
    float secondTop = 0.f;
    // The tag block's left and right edges and its lower edge (none when left == right).
    float left = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    // The figure's head point the block hangs from.
    float headY = 0.f;
};

using KivaLabelAnchors = std::vector<KivaPlayfieldLabelAnchor>;

void drawEntityPass(const KivaPlayfieldDrawContext& context, KivaLabelAnchors& anchors, bool bodies, bool labels);
void drawLocalPlayer(const KivaPlayfieldDrawContext& context, KivaLabelAnchors& anchors, bool bodies, bool labels);
// The offline training dummy's name tag and bar.
void drawTrainingDummy(const KivaPlayfieldDrawContext& context, KivaLabelAnchors& anchors);
// The bow shots of the others, then the local player's, rebased onto the camera.
void drawBowShots(const KivaPlayfieldDrawContext& context);

// Bar kinds: 0 normal, 1 selected target, 2 attack target.
int entityBarKind(const KivaPlayfieldDrawContext& context, int id);
// -1 unless 0 <= timer < 0.5; otherwise the attack's frame 0..9.
int attackFrameIndex(const KivaMotionRecord& record);

// The frame lookup for an entity and, when asked, its sprite.
KivaFigureFrame drawFigure(const KivaPlayfieldDrawContext& context, const KivaVrEntity& entity, sf::Vector2f position,
                           int pose, int facing, float walkProgress, const KivaMotionRecord* record, bool draw);
// Name, bar and guild stacked upward from (x, y), then the label anchor.
void drawNameTag(const KivaPlayfieldDrawContext& context, KivaLabelAnchors& anchors, std::string_view name,
                 std::string_view guild, int id, float x, float y, int hp, int maxHp, int barKind);
// Returns the y above the bar.
float drawHpBar(const KivaPlayfieldDrawContext& context, float x, float y, int hp, int maxHp, int barKind);
void drawBowShot(const KivaPlayfieldDrawContext& context, const KivaMotionRecord& record, bool rebase);
void drawHitSpark(const KivaPlayfieldDrawContext& context, const KivaMotionRecord& record, sf::Vector2f point,
                  bool rebase);
// Onto the camera centre relative to the local player's drawn position.
sf::Vector2f rebasePoint(const KivaPlayfieldDrawContext& context, sf::Vector2f point, bool rebase);
