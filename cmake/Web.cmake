# The browser build (Emscripten): the libraries scripts/web-deps built from Debian's sources,
# under the target names the desktop build gets from pkg-config and find_package.  There is no
# libcurl, D-Bus or GoogleTest in a browser; what needs them stays out.
set(PAWLISH_WEB_PREFIXES "" CACHE STRING "Prefixes of the Emscripten libraries (scripts/web-deps prints them)")

function(pawlish_web_library target file)
  foreach(prefix IN LISTS PAWLISH_WEB_PREFIXES)
    if(EXISTS ${prefix}/lib/${file})
      add_library(${target} INTERFACE IMPORTED GLOBAL)
      target_link_libraries(${target} INTERFACE ${prefix}/lib/${file} ${ARGN})
      target_include_directories(${target} INTERFACE ${prefix}/include)
      if(EXISTS ${prefix}/include/SDL2)
        target_include_directories(${target} INTERFACE ${prefix}/include/SDL2)
      endif()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${file} is in none of PAWLISH_WEB_PREFIXES; scripts/build web builds it")
endfunction()

pawlish_web_library(PkgConfig::SDL2 libSDL2.a)
pawlish_web_library(pawlish_web_freetype libfreetype.a)
pawlish_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a PkgConfig::SDL2)
pawlish_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a PkgConfig::SDL2 pawlish_web_freetype)
pawlish_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a PkgConfig::SDL2)

# nlohmann/json is header-only: the host's headers alone, without the rest of /usr/include.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/host-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-include)

# No threads in the page: the services answer from the browser's event loop.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
set(PAWLISH_SKIPPED_SOURCES "/engine/services/CurlRemoteConfig\\.cpp$")

# The driver's commands and the content reader throw and catch.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
