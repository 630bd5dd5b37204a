#pragma once
// Map image numbers shared by the demo maps and the demo map art. A map cell
// showing image n holds n + 1.

namespace tavri::demo {

enum DemoMapImage : int {
    kImgGrass = 0,
    kImgRoad = 1,
    kImgWater = 2,  // four frames, 2 to 5, animated
    kImgWall = 6,
    kImgOak = 7,  // two oak crowns, 7 and 8
    kImgSign = 9,
    kImgExit = 10,
    kImgFlowers = 11,
    kImgCaveFloor = 12,
    kImgPine = 13,
    kDemoArtImageCount = 14,  // images 0 to 13 are drawn in one run
    // A birch in three pieces (labelled group): the trunk with its baked
    // shadow on layer 1, the crown and the grey bottom piece on layer 2.
    kImgBirchTrunk = 20,
    kImgBirchCrown = 21,
    kImgBirchShadow = 22,
    kImgFir = 24,  // the big fir in four parts, 24 to 27, 5 x 5 cells each
    // Images 1 to 13 count as water under the caustic overlay, so the ground
    // the player walks on uses numbers beyond them; 40, 47 and 50 are the
    // combat sparks and the figure mark the playfield reads.
    kImgGrassVariant = 28,  // three more grass tiles, 28 to 30
    kImgEarth = 31,         // four earth tiles, 31 to 34
    kImgStone = 35,         // four stone tiles, 35 to 38
    kImgHitSpark = 40,
    kImgCaveFloorStone = 41,  // four dark cave floor tiles, 41 to 44
    kImgMissSpark = 47,
    kImgFigureMark = 50,
    kImgDummy = 51,  // the training dummy, 60 x 60
    kImgBush = 52,   // two bushes, 52 and 53
    kImgRock = 54,   // two rocks, 54 and 55
    kImgTuft = 56,   // grass tufts and small stones, 56 and 57
    kImgMushrooms = 58,
    kImgStump = 59,
    kImgEarthEdge = 64,  // grass with earth on the sides of mask m (1 north, 2 east, 4 south, 8 west): 63 + m
    kImgStoneEdge = 80,  // grass with stone on the sides of mask m: 79 + m
    // The size table ends before the detail and edge images, so the
    // start-up preload (48 images a frame) is done in the first frame; the
    // later images are loaded as they are drawn, their sizes from the files.
    kDemoMapImageCount = 48,
    kImgGroundMark = 472,  // six phases, 472 to 477
    // Light art: the marker images the world's light markers show, the
    // ground that marks a dark map (cell value 350) and its lamp (367).
    // Their files are written but the size table stops before them, so the
    // start-up preload stays short; their sizes come from the files.
    kImgMarkerStone = 46,  // marker kind 3
    kImgTorch = 316,       // marker kinds 1 and 2, five frames
    kImgDarkMark = 349,
    kImgLamp = 366,
    kImgBrazier = 782,  // marker kind 6, five frames
    kImgBeacon = 787,   // marker kind 5, five frames
    kImgLantern = 792,  // marker kind 4
};

// Whether the demo draws light art for a map image number.
constexpr bool isDemoLightImage(int n) {
    return n == kImgMarkerStone || (n >= kImgTorch && n < kImgTorch + 5) || n == kImgDarkMark || n == kImgLamp ||
           (n >= kImgBrazier && n <= kImgLantern);
}

// Whether the demo draws ground, detail or effect art for a map image number.
constexpr bool isDemoTerrainImage(int n) {
    return (n >= kImgGrassVariant && n < kImgStone + 4) || n == kImgHitSpark || n == kImgMissSpark ||
           (n >= kImgCaveFloorStone && n < kImgCaveFloorStone + 4) || (n >= kImgFigureMark && n <= kImgStump) ||
           (n > kImgEarthEdge - 1 && n < kImgEarthEdge + 15) || (n > kImgStoneEdge - 1 && n < kImgStoneEdge + 15) ||
           (n >= kImgGroundMark && n < kImgGroundMark + 6);
}

constexpr int kDemoStartMap = 50;
constexpr int kDemoCaveMap = 51;

}  // namespace tavri::demo
