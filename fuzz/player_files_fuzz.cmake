# Fuzzers of the files a player's character keeps and of the settings files:
# autoloot rules, auto-action options, macros, layout overrides, and the key
# bindings and chat macros of the user settings file.
tavri_add_fuzzer(autoloot_file_fuzz
  src/game/features/autoloot_rules.cpp
  src/game/core/character_file_name.cpp
  src/platform/atomic_file.cpp
  fuzz/player_files_stub.cpp)
