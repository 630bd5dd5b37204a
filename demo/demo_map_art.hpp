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
    // the player walks on uses numbers beyond them.
    kImgRoadStone = 40,
    kImgCaveStone = 47,
    kDemoMapImageCount = 48,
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

constexpr int kDemoStartMap = 50;
constexpr int kDemoCaveMap = 51;

}  // namespace tavri::demo
