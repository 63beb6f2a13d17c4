# kolbrix_logic_library(name SOURCES ... LIBS ...): a subsystem's logic, never Qt Widgets.
function(kolbrix_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_LIBS})
endfunction()

# kolbrix_window_library(name SOURCES ... LIBS ...): a subsystem's windows.
function(kolbrix_window_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_LIBS})
endfunction()

# The locales every test runs under: no regional setting at all, and the desktop of a Danish
# user. A test of the second kind carries the locale's name as suffix ("…@da_DK.UTF-8").
set(KOLBRIX_TEST_LOCALES "C.UTF-8;da_DK.UTF-8" CACHE STRING "Locales the tests run under")

function(kolbrix_test_environment locale out)
  set(${out} "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale};LANG=${locale};LANGUAGE=" PARENT_SCOPE)
endfunction()

# Test labels, for `ctest -L`: "logic" for the tests of the libraries, "window" for the
# offscreen window tests, "cli" for the tests that run ledgerctl or dataferry as programs
# ("scenario" as well for the scenario files).

# kolbrix_gtest(name SOURCES ... LIBS ... [LABELS ...]): a GoogleTest target for logic, run
# by ctest with the label "logic" unless LABELS names another.
function(kolbrix_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS logic)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kolbrix_testsupport ${ARG_LIBS} GTest::gtest kolbrix_gtest_main)
  target_precompile_headers(${name} REUSE_FROM kolbrix_gtest_pch)
  foreach(locale IN LISTS KOLBRIX_TEST_LOCALES)
    set(suffix "")
    if(NOT locale STREQUAL "C.UTF-8")
      set(suffix "@${locale}")
    endif()
    # Test discovery hands the properties on as one flat list, which splits a list value
    # such as the environment into pairs of its own; the locale goes as an argument that the
    # test main turns into the environment (tests/support/GTestMain.cpp).
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_SUFFIX "${suffix}"
      EXTRA_ARGS "--locale=${locale}"
      PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS ${ARG_LABELS})
  endforeach()
endfunction()

# kolbrix_qtest(name SOURCES ... LIBS ...): a Qt Test target for windows, offscreen.
function(kolbrix_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets ${ARG_LIBS})
  foreach(locale IN LISTS KOLBRIX_TEST_LOCALES)
    kolbrix_test_environment(${locale} env)
    set(test ${name})
    if(NOT locale STREQUAL "C.UTF-8")
      set(test "${name}@${locale}")
    endif()
    add_test(NAME ${test} COMMAND ${name})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" LABELS window)
  endforeach()
endfunction()
