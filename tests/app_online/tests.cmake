# The end-to-end online test signs in through the account service on
# 127.0.0.1:80; the display lock also keeps the account call's tests off the port.
add_executable(test_app_online_gui ${CMAKE_CURRENT_SOURCE_DIR}/app_online/e2e_online_gui.cpp)
target_include_directories(test_app_online_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_link_libraries(test_app_online_gui PRIVATE tavri_demo tavri_test_support GTest::gtest_main)
tavri_discover_gui_tests(test_app_online_gui ACCOUNT_PORT)

# Leaving and reconnecting against hostile game servers: a window, a loopback
# game server, no account service.
add_executable(test_app_session_gui ${CMAKE_CURRENT_SOURCE_DIR}/app_online/session_end_gui.cpp)
target_include_directories(test_app_session_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_link_libraries(test_app_session_gui PRIVATE tavri_demo tavri_test_support GTest::gtest_main)
tavri_discover_gui_tests(test_app_session_gui)

# The README's online hour against the scenario the hand-run peer plays.
add_executable(test_app_online_hour_gui ${CMAKE_CURRENT_SOURCE_DIR}/app_online/online_hour_gui.cpp)
target_include_directories(test_app_online_hour_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_link_libraries(test_app_online_hour_gui PRIVATE tavri_demo tavri_test_support GTest::gtest_main)
tavri_discover_gui_tests(test_app_online_hour_gui)

# "Акк" against a slow or silent game server, and an entry whose connection
# drops: a window, a loopback game server.
add_executable(test_app_slow_server_gui ${CMAKE_CURRENT_SOURCE_DIR}/app_online/slow_server_gui.cpp)
target_include_directories(test_app_slow_server_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_link_libraries(test_app_slow_server_gui PRIVATE tavri_demo tavri_test_support GTest::gtest_main)
tavri_discover_gui_tests(test_app_slow_server_gui)
