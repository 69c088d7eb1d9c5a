# Sound-cue synthesiser tests; included from tests/CMakeLists.txt.
if(NOT TARGET GTest::gtest_main)
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

add_executable(sfxgen_tests ${CMAKE_CURRENT_LIST_DIR}/sfxgen_test.cpp)
target_link_libraries(sfxgen_tests PRIVATE sfxgen_lib sprout_warnings GTest::gtest_main)
gtest_discover_tests(sfxgen_tests)

# The build must stop on a cue name the table lacks, not ship without it.
add_test(NAME sfxgen_rejects_unknown_cue
  COMMAND sfxgen ${CMAKE_CURRENT_BINARY_DIR}/sfxgen_unknown no_such_cue)
set_tests_properties(sfxgen_rejects_unknown_cue PROPERTIES WILL_FAIL TRUE)
