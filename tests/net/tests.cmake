# Extras of the net tests.


# The account call's tests bind 127.0.0.1:80 for the account service; they get
# their own executable so only they hold the lock. The online end-to-end tests
# bind the same port and need the display, and a discovered test can hold only
# one lock, so every user of the port holds the display lock.
add_executable(test_net_account ${CMAKE_CURRENT_SOURCE_DIR}/net/account/account_call_test.cpp)
target_link_libraries(test_net_account PRIVATE tavri_demo tavri_test_support GTest::gtest_main)
gtest_discover_tests(test_net_account DISCOVERY_MODE PRE_TEST
  PROPERTIES RESOURCE_LOCK display ENVIRONMENT "ALSOFT_DRIVERS=null")

# The worker tests again under ThreadSanitizer, built only on request
# (scripts/tsan.sh): the connection code, the socket layer and the peer are
# compiled instrumented; everything else comes uninstrumented from tavri_core.
file(GLOB tsan_net_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/net/*.cpp)
add_executable(test_net_workers_tsan EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_SOURCE_DIR}/net/workers_test.cpp
  ${tsan_net_sources}
  ${CMAKE_SOURCE_DIR}/src/platform/tcp_socket.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/wire_peer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/loopback_listener.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/lzari_encoder.cpp)
target_include_directories(test_net_workers_tsan PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_compile_options(test_net_workers_tsan PRIVATE -fsanitize=thread -g -O1)
target_link_options(test_net_workers_tsan PRIVATE -fsanitize=thread)
target_link_libraries(test_net_workers_tsan PRIVATE tavri_core GTest::gtest_main Threads::Threads)

# Both test peers started by hand (see the README): build/tests/tavri_peer.
add_executable(tavri_peer ${CMAKE_CURRENT_SOURCE_DIR}/net/peer/tavri_peer.cpp)
target_link_libraries(tavri_peer PRIVATE tavri_test_support)

# The hand-run tools run as a newcomer runs them: the peer on free ports, the
# client without a display.
add_executable(test_peer_tool ${CMAKE_CURRENT_SOURCE_DIR}/net/peer/peer_tool_test.cpp)
target_include_directories(test_peer_tool PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_link_libraries(test_peer_tool PRIVATE tavri_demo tavri_test_support GTest::gtest_main)
target_compile_definitions(test_peer_tool PRIVATE TAVRI_PEER_PATH="$<TARGET_FILE:tavri_peer>"
  TAVRI_CLIENT_PATH="$<TARGET_FILE:tavri_client>" TAVRI_DEMO_DATA_PATH="$<TARGET_FILE:tavri_demo_data>")
add_dependencies(test_peer_tool tavri_peer tavri_client tavri_demo_data)
tavri_discover_gui_tests(test_peer_tool)
