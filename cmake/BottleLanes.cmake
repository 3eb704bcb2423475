# Shared build settings and the helpers every folder uses.

add_library(bl_options INTERFACE)
target_include_directories(bl_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(bl_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 at -O2 warns about std::string concatenation in its own headers
# (a known false positive of -Wrestrict); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(bl_options INTERFACE -Wno-restrict)
endif()
if(BL_WERROR)
  target_compile_options(bl_options INTERFACE -Werror)
endif()
# Debug and sanitizer builds stop at a programmer error, with its place
# named (platform/log/ProgrammerError.h); a release game logs it once.
if(BL_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_compile_definitions(bl_options INTERFACE BL_STOP_ON_PROGRAMMER_ERRORS)
endif()
if(BL_SANITIZE)
  target_compile_options(bl_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(bl_options INTERFACE -fsanitize=address,undefined)
endif()
# The source tree's place, for tests, tools and benchmarks only: the game
# finds its files from where it is installed (app/AssetLocation.h).
add_library(bl_source_tree INTERFACE)
target_compile_definitions(bl_source_tree INTERFACE BL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           BL_STAGED_ASSETS="${PROJECT_BINARY_DIR}/share/bottle-lanes/assets")

# bl_library(NAME DIR [DEPS ...]): a static library of every .cpp in DIR
# (not below it). Each folder is its own library so a half-built folder
# does not stop the others from building.
function(bl_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC bl_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE bl_options ${ARGN})
  endif()
endfunction()

# bl_library_dirs(NAME DIRS dir... DEPS dep...): one static library of the
# .cpp files of several folders that call one another.
function(bl_library_dirs name)
  cmake_parse_arguments(arg "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${arg_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC bl_options ${arg_DEPS})
endfunction()

# bl_tests(NAME DIR [DEPS ...]): one GoogleTest binary of every .cpp in DIR.
function(bl_tests name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Every test binary stops at a programmer error, whatever the build.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/StopOnProgrammerErrors.cpp)
  target_link_libraries(${name} PRIVATE bl_options bl_source_tree GTest::gtest GTest::gtest_main GTest::gmock ${ARGN} bl_log)
  # Tests that start the game start the one the build made, with its staged files.
  if(TARGET bottle-lanes)
    target_compile_definitions(${name} PRIVATE BL_GAME_EXECUTABLE="$<TARGET_FILE:bottle-lanes>")
    add_dependencies(${name} bl_assets)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

