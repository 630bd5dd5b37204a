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
};

constexpr int kDemoStartMap = 50;
constexpr int kDemoCaveMap = 51;

}  // namespace tavri::demo
