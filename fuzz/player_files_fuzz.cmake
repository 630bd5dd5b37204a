# Fuzzers of the files a player's character keeps and of the settings files:
# autoloot rules, auto-action options, macros, layout overrides, and the key
# bindings and chat macros of the user settings file.
tavri_add_fuzzer(autoloot_file_fuzz
  src/game/features/autoloot_rules.cpp
  src/game/core/character_file_name.cpp
  src/platform/atomic_file.cpp
  fuzz/player_files_stub.cpp)
tavri_add_fuzzer(macro_file_fuzz
  src/game/macros/macro_files.cpp
  src/game/macros/macro_state.cpp
  src/platform/atomic_file.cpp
  fuzz/macro_file_stub.cpp)
target_link_libraries(macro_file_fuzz PRIVATE sfml-graphics)
tavri_add_fuzzer(layout_overrides_fuzz
  src/ui/model/layout_overrides.cpp
  src/ui/model/definition_fields.cpp
  src/ui/model/profile_values.cpp
  src/ui/model/window_definition.cpp
  src/base/localisation.cpp
  src/base/config_line.cpp
  src/base/data_root.cpp
  src/platform/atomic_file.cpp)
tavri_add_fuzzer(auto_action_file_fuzz
  src/game/macros/auto_action_file.cpp
  src/game/core/character_file_name.cpp
  src/platform/atomic_file.cpp
  fuzz/auto_action_file_stub.cpp)
target_link_libraries(auto_action_file_fuzz PRIVATE sfml-graphics)
