#pragma once
// What stands on the map: the world's figures with their names and bars,
// the map markers, the local player, the training dummy and the bow shots.
// The frame calls bodies and labels apart so that the upper terrain layer
// can go between them.

#include <vector>

struct KivaPlayfieldDrawContext;

// One drawn name tag or bar, in world pixels; the overhead bubbles hang here.
struct KivaPlayfieldLabelAnchor {
    int entityId = 0;
    float x = 0.f;
    float labelTop = 0.f;
    float secondTop = 0.f;
};

using KivaLabelAnchors = std::vector<KivaPlayfieldLabelAnchor>;

void drawEntityPass(const KivaPlayfieldDrawContext& context, KivaLabelAnchors& anchors, bool bodies, bool labels);
void drawLocalPlayer(const KivaPlayfieldDrawContext& context, KivaLabelAnchors& anchors, bool bodies, bool labels);
// The offline training dummy's name tag and bar.
void drawTrainingDummy(const KivaPlayfieldDrawContext& context, KivaLabelAnchors& anchors);
// The bow shots of the others, then the local player's, rebased onto the camera.
void drawBowShots(const KivaPlayfieldDrawContext& context);
