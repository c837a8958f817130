# The layer order, bottom to top, shared with scripts/check-layers.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layers.txt PAWLISH_LAYER_LINES REGEX "^[^#]")
string(REGEX MATCHALL "[^ \t;]+" PAWLISH_LAYER_FOLDERS "${PAWLISH_LAYER_LINES}")

# One static library per source folder, sources globbed so new files need no CMake edit.
# A folder without .cpp files becomes a header-only INTERFACE library.
function(pawlish_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  if(NOT dir IN_LIST PAWLISH_LAYER_FOLDERS)
    message(FATAL_ERROR "${dir} is not in cmake/layers.txt; give it its place in the layer order")
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PAWLISH_MODULES ${name})
  set_property(GLOBAL PROPERTY PAWLISH_MODULE_DIR_${name} ${dir})
endfunction()

# Game subsystems call each other through scene singletons, so every game library may
# use every other one; the linker resolves the cycle between static libraries.
function(pawlish_link_game_modules)
  foreach(m IN LISTS PAWLISH_GAME_MODULES)
    get_target_property(type ${m} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      foreach(other IN LISTS PAWLISH_GAME_MODULES)
        if(NOT other STREQUAL m)
          get_target_property(otype ${other} TYPE)
          if(otype STREQUAL "STATIC_LIBRARY")
            target_link_libraries(${m} PUBLIC ${other})
          endif()
        endif()
      endforeach()
      set_target_properties(${m} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
    endif()
  endforeach()
  add_library(pawlish_game INTERFACE)
  target_link_libraries(pawlish_game INTERFACE ${PAWLISH_GAME_MODULES})
endfunction()

# tests/<module dir>/*.cpp becomes test_<module>, one GoogleTest binary per module.
function(pawlish_tests)
  get_property(mods GLOBAL PROPERTY PAWLISH_MODULES)
  foreach(m IN LISTS mods)
    get_property(dir GLOBAL PROPERTY PAWLISH_MODULE_DIR_${m})
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(tsrcs)
      add_executable(test_${m} ${tsrcs})
      target_link_libraries(test_${m} PRIVATE ${m} GTest::gtest GTest::gtest_main GTest::gmock)
      if(m MATCHES "^game_")
        target_link_libraries(test_${m} PRIVATE pawlish_game)
      endif()
      target_include_directories(test_${m} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      gtest_discover_tests(test_${m} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "PAWLISH_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content")
    endif()
  endforeach()
endfunction()
include(GoogleTest)

# Includes may only go down the layer order; the allow file lists the known exceptions.
function(pawlish_layer_test)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME layers_include_downward_only
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-layers
      --root ${CMAKE_SOURCE_DIR} --allow ${CMAKE_SOURCE_DIR}/cmake/layers-allowed.txt)
endfunction()
