tavri_add_fuzzer(map_art_fuzz
  src/world/map_art.cpp
  src/world/map_file.cpp
  src/world/texture_store.cpp
  src/world/figure_sheet_preload.cpp
  src/world/item_sprite_cleanup.cpp
  src/render/tree_profiles.cpp
  src/render/tree_shaders.cpp
  src/render/tree_wind_log.cpp
  src/base/settings.cpp
  src/base/settings_files.cpp
  src/base/settings_hooks.cpp
  src/base/settings_schema.cpp
  src/base/config_line.cpp
  src/base/data_root.cpp
  src/base/startup_log.cpp
  src/base/localisation.cpp
  src/base/logical_screen.cpp
  src/platform/image_file.cpp src/platform/png_decode.cpp
  src/platform/atomic_file.cpp
  src/platform/executable_folder.cpp
  src/platform/code_pages.cpp
  src/platform/cp1251.cpp
  src/platform/window_chrome.cpp)
target_link_libraries(map_art_fuzz PRIVATE sfml-graphics sfml-window sfml-system X11::X11)
