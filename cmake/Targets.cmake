# Short forms for the two kinds of target that the project is made of.

include(GoogleTest)

set(RIDA_BUNDLE_DIR ${PROJECT_BINARY_DIR}/bundle)

# Sets `result` to the sources that lie directly in the given folders.
function(rida_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# rida_library(<name> FOLDERS <folder>... [USES <target>...] [HIDES <target>...])
# One layer. Its users see what it USES, and not what it HIDES.
function(rida_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;HIDES")
    rida_sources(sources ${arg_FOLDERS})
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/sources ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
endfunction()

# rida_tests(<name> FOLDERS <folder>... USES <target>... [LABEL <label>])
# One test program, tests/<name>_tests in the build folder.
function(rida_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "FOLDERS;USES")
    rida_sources(sources ${arg_FOLDERS})
    if(NOT sources)
        return()
    endif()
    if(NOT arg_LABEL)
        set(arg_LABEL ${name})
    endif()
    add_executable(${name}_tests ${sources})
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${arg_USES} rida_test_support GTest::gmock_main)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        TEST_PREFIX ${name}. PROPERTIES LABELS ${arg_LABEL})
endfunction()
