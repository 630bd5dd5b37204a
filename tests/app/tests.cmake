# The sound output's way out is watched in the client itself, run as a player
# runs it: the audio library reads its configuration once per process.
target_compile_definitions(test_app_gui PRIVATE TAVRI_CLIENT_PATH="$<TARGET_FILE:tavri_client>")
add_dependencies(test_app_gui tavri_client)

# The reconnect left behind again under ThreadSanitizer, built only on request
# (scripts/tsan.sh): the sign-in and connection code, the net layer with its
# workers, the socket layer and the peer are compiled instrumented; everything
# else comes uninstrumented from tavri_core.
file(GLOB tsan_reconnect_net_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/net/*.cpp)
add_executable(test_app_reconnect_tsan EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_SOURCE_DIR}/app/reconnect_left_behind_gui_test.cpp
  ${CMAKE_SOURCE_DIR}/src/app/sign_in.cpp
  ${CMAKE_SOURCE_DIR}/src/app/connection.cpp
  ${tsan_reconnect_net_sources}
  ${CMAKE_SOURCE_DIR}/src/platform/tcp_socket.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/wire_peer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/loopback_listener.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/lzari_encoder.cpp)
target_include_directories(test_app_reconnect_tsan PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_compile_options(test_app_reconnect_tsan PRIVATE -fsanitize=thread -g -O1)
target_link_options(test_app_reconnect_tsan PRIVATE -fsanitize=thread)
target_link_libraries(test_app_reconnect_tsan PRIVATE tavri_demo tavri_test_support GTest::gtest_main
  Threads::Threads)
