# The chat window's layout of hostile lines: wrapping, the lines a view
# keeps between frames, the cut of long lines.
tavri_add_fuzzer(chat_layout_fuzz
  src/game/chat/chat_messages.cpp
  src/game/chat/chat_history.cpp
  src/ui/model/zone_definition.cpp
  src/widgets/fonts.cpp
  src/widgets/rect_draw.cpp
  src/widgets/widget_clip.cpp
  src/widgets/scroll_bar.cpp
  src/widgets/popup_menu.cpp
  src/widgets/widget_clock.cpp
  src/widgets/widget_text.cpp
  src/widgets/drawn_text_observer.cpp
  src/ui/model/ui_color.cpp
  src/base/colour_table.cpp
  src/platform/clip.cpp
  fuzz/chat_layout_stub.cpp)
target_link_libraries(chat_layout_fuzz PRIVATE sfml-graphics sfml-window sfml-system)
