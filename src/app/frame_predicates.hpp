#pragma once
// The frame predicate that reads the playfield camera lives with the camera
// (render/camera.hpp: isSlideInProgress); the others live in
// world/frame_predicates.hpp.

#include "render/camera.hpp"
