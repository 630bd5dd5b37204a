# Fuzzers of the files a player's character keeps and of the settings files:
# autoloot rules, auto-action options, macros, layout overrides, and the key
# bindings and chat macros of the user settings file.
tavri_add_fuzzer(autoloot_file_fuzz
  src/game/features/autoloot_rules.cpp
  src/game/core/character_file_name.cpp
  src/platform/atomic_file.cpp
  fuzz/notice_stub.cpp
  fuzz/text_stub.cpp)
tavri_add_fuzzer(macro_file_fuzz
  src/game/macros/macro_files.cpp
  src/game/macros/macro_state.cpp
  src/platform/atomic_file.cpp
  fuzz/macro_file_stub.cpp
  fuzz/text_stub.cpp)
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
  fuzz/auto_action_file_stub.cpp
  fuzz/notice_stub.cpp
  fuzz/text_stub.cpp)
target_link_libraries(auto_action_file_fuzz PRIVATE sfml-graphics)
tavri_add_fuzzer(settings_keys_fuzz
  src/game/controls/control_bindings.cpp
  src/game/controls/control_settings.cpp
  src/game/controls/hotkey_registry.cpp
  src/game/controls/key_combo.cpp
  src/game/controls/mouse_gestures.cpp
  src/game/chat/chat_macros.cpp
  src/game/chat/chat_composer.cpp
  src/game/chat/chat_history.cpp
  src/game/chat/chat_text_rules.cpp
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
  src/platform/window_chrome.cpp
  fuzz/settings_keys_stub.cpp
  fuzz/notice_stub.cpp)
target_link_libraries(settings_keys_fuzz PRIVATE sfml-graphics sfml-window sfml-system X11::X11)
