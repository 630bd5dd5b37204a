tavri_add_fuzzer(player_stats_fuzz
  src/world/player_stats.cpp
  src/world/world_snapshot.cpp
  src/world/entity_id.cpp
  src/world/map_file.cpp
  src/platform/image_file.cpp src/platform/png_decode.cpp
  src/platform/code_pages.cpp
  src/platform/cp1251.cpp)
target_link_libraries(player_stats_fuzz PRIVATE sfml-graphics sfml-window sfml-system)
