# The online walk's start talks to the loopback test peer.
target_sources(app_screens_bench PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/support/wire_peer.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/loopback_listener.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/lzari_encoder.cpp)
target_include_directories(app_screens_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
