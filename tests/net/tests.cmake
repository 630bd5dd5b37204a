# Extras of the net tests.

# The source folder, for test data beside the clone, in case the test's
# environment does not carry TAVRI_SOURCE_DIR.
target_compile_definitions(test_net PRIVATE TAVRI_SOURCE_DIR_BUILT_IN="${CMAKE_SOURCE_DIR}")

# The account call's tests bind 127.0.0.1:80 for the account service; they get
# their own executable so only they hold the port lock.
add_executable(test_net_account ${CMAKE_CURRENT_SOURCE_DIR}/net/account/account_call_test.cpp)
target_link_libraries(test_net_account PRIVATE tavri_demo tavri_test_support GTest::gtest_main)
gtest_discover_tests(test_net_account DISCOVERY_MODE PRE_TEST
  PROPERTIES RESOURCE_LOCK loopback_port_80 ENVIRONMENT "ALSOFT_DRIVERS=null")
