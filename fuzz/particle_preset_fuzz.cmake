tavri_add_fuzzer(particle_preset_fuzz
  src/render/particle_preset.cpp
  src/render/particle_system.cpp
  src/render/frame_timing.cpp
  src/ui/model/profile_values.cpp
  src/platform/atomic_file.cpp
  src/base/localisation.cpp
  src/base/config_line.cpp
  src/base/data_root.cpp
  src/base/settings.cpp
  src/base/settings_files.cpp
  src/base/settings_hooks.cpp
  src/base/settings_schema.cpp
  src/base/logical_screen.cpp
  src/platform/executable_folder.cpp
  src/world/texture_store.cpp
  src/world/figure_sheet_preload.cpp
  src/world/item_sprite_cleanup.cpp
  src/platform/window_chrome.cpp
  src/platform/image_file.cpp src/platform/png_decode.cpp)
target_link_libraries(particle_preset_fuzz PRIVATE sfml-graphics sfml-window sfml-system X11::X11)
