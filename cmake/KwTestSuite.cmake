# kw_test_suite(<target>
#   [SOURCES <file>...]           test sources; without SOURCES every *_test.cpp of the folder
#   LIBS <target>...              libraries to link besides GoogleTest's main
#   [PREFIX <text>]               put before every discovered test name
#   [TIMEOUT <seconds>]           per test (default 60)
#   [INCLUDES <dir>...]           private include folders
#   [DEFINITIONS <def>...]        private compile definitions
#   [DEPENDS <target>...]         targets that must be built first (executables the tests start)
#   [PROPERTIES <prop> <value>...]  further test properties (fixtures, environment)
#   [PRECOMPILE <header>...]      headers to precompile for the suite (e.g. <nlohmann/json.hpp>))
#
# One test executable whose GoogleTest cases are each registered with CTest.
function(kw_test_suite target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;TIMEOUT"
                        "SOURCES;LIBS;INCLUDES;DEFINITIONS;DEPENDS;PROPERTIES;PRECOMPILE")
  if(NOT arg_SOURCES)
    file(GLOB arg_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  if(arg_INCLUDES)
    target_include_directories(${target} PRIVATE ${arg_INCLUDES})
  endif()
  if(arg_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE ${arg_PRECOMPILE})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${target} ${arg_DEPENDS})
  endif()
  set(discover_args DISCOVERY_TIMEOUT 30)
  if(arg_PREFIX)
    list(APPEND discover_args TEST_PREFIX "${arg_PREFIX}")
  endif()
  gtest_discover_tests(${target} ${discover_args} PROPERTIES TIMEOUT ${arg_TIMEOUT} ${arg_PROPERTIES})
endfunction()
