tavri_add_fuzzer(world_snapshot_fuzz
  src/world/world_snapshot.cpp
  src/world/remote_motion.cpp
  src/world/entity_id.cpp
  src/world/map_file.cpp
  src/platform/image_file.cpp src/platform/png_decode.cpp
  src/platform/code_pages.cpp
  src/platform/cp1251.cpp)
# The map file's whole-map picture is a texture.
target_link_libraries(world_snapshot_fuzz PRIVATE sfml-graphics sfml-window sfml-system)
