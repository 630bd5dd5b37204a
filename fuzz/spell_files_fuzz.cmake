tavri_add_fuzzer(spell_catalog_fuzz src/game/spells/spell_catalog.cpp src/platform/code_pages.cpp
  src/platform/cp1251.cpp src/platform/atomic_file.cpp)
tavri_add_fuzzer(known_spells_fuzz src/game/spells/spell_catalog.cpp src/platform/code_pages.cpp
  src/platform/cp1251.cpp src/platform/atomic_file.cpp)
tavri_add_fuzzer(spell_binds_fuzz
  src/game/spells/spell_binds.cpp
  src/game/spells/spell_hud_model.cpp
  src/game/core/character_file_name.cpp
  src/base/settings.cpp
  src/base/settings_files.cpp
  src/base/settings_hooks.cpp
  src/base/settings_schema.cpp
  src/base/config_line.cpp
  src/base/data_root.cpp
  src/base/startup_log.cpp
  src/base/localisation.cpp
  src/base/logical_screen.cpp
  src/platform/atomic_file.cpp
  src/platform/executable_folder.cpp
  src/platform/window_chrome.cpp)
target_link_libraries(spell_binds_fuzz PRIVATE sfml-graphics sfml-window sfml-system X11::X11)
