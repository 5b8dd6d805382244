# calc_add_test(NAME <target> SOURCES <files...> LIBS <libs...> [SANITIZE])
#
# Adds one GoogleTest program as one ctest test. In the sanitizer build only the
# programs marked SANITIZE exist; they are collected in the target `sanitize_tests`.
find_package(GTest REQUIRED)

if(NOT TARGET sanitize_tests)
  add_custom_target(sanitize_tests)
endif()

function(calc_add_test)
  cmake_parse_arguments(T "SANITIZE" "NAME" "SOURCES;LIBS" ${ARGN})
  if(CALC_SANITIZE AND NOT T_SANITIZE)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE CALC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALCULATOR_HOME=${CMAKE_BINARY_DIR}/test-home/${T_NAME};ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT 900)
  if(T_SANITIZE)
    add_dependencies(sanitize_tests ${T_NAME})
  endif()
endfunction()
