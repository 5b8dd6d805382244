# calc_add_test(NAME <target> SOURCES <files...> LIBS <libs...>
#               [INCLUDES <dirs...>] [DEFINITIONS <defs...>] [SANITIZE] [TSAN])
#
# Adds one GoogleTest program as one ctest test. In the sanitizer build only the
# programs marked SANITIZE exist; they are collected in the target `sanitize_tests`.
# In the ThreadSanitizer build only those marked TSAN exist (target `tsan_tests`).
# Every program gets tests/support: a temporary home of its own and a fresh
# process state around every test (ProcessStateScope).
find_package(GTest REQUIRED)

if(NOT TARGET sanitize_tests)
  add_custom_target(sanitize_tests)
  add_custom_target(tsan_tests)
endif()

function(calc_add_test)
  cmake_parse_arguments(T "SANITIZE;TSAN" "NAME" "SOURCES;LIBS;INCLUDES;DEFINITIONS" ${ARGN})
  if((CALC_SANITIZE AND NOT T_SANITIZE) OR (CALC_TSAN AND NOT T_TSAN))
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES}
    ${PROJECT_SOURCE_DIR}/tests/support/FullDisk.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/ProcessStateScope.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/TemporaryFolder.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/TestProcessListener.cpp)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${T_INCLUDES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE CALC_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ${T_DEFINITIONS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  # The mail and link tests start helper programs from a process with threads; the child
  # only execs, which ThreadSanitizer refuses unless told die_after_fork=0.
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp"
    TIMEOUT 900)
  if(T_SANITIZE)
    add_dependencies(sanitize_tests ${T_NAME})
  endif()
  if(T_TSAN)
    add_dependencies(tsan_tests ${T_NAME})
  endif()
endfunction()
