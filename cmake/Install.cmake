# What `cmake --install` lays out under the prefix, and the .deb CPack builds from it:
#   bin/pawlish, bin/pawlish-driver          share/pawlish/content/   (found from the binary)
#   share/applications/, share/metainfo/, share/icons/hicolor/{scalable,256x256}/apps/
#   lib/systemd/user/                        (the units in dist/systemd/, when there are any)
include(GNUInstallDirs)

set(PAWLISH_APP_ID com.pawlish.petsalon)
file(STRINGS ${CMAKE_SOURCE_DIR}/game/base/GameVersion.h PAWLISH_VERSION_LINE REGEX "GAME_VERSION = \"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" PAWLISH_VERSION "${PAWLISH_VERSION_LINE}")

install(TARGETS pawlish pawlish-driver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The binary looks for ../share/pawlish/content; a different datadir would need PAWLISH_CONTENT_DIR.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content DESTINATION share/pawlish
  PATTERN "README.md" EXCLUDE)

set(PAWLISH_DIST ${CMAKE_SOURCE_DIR}/dist)
configure_file(${PAWLISH_DIST}/${PAWLISH_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${PAWLISH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PAWLISH_DIST}/${PAWLISH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${PAWLISH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PAWLISH_DIST}/${PAWLISH_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The bitmap icon, rasterised by the art preview exactly as the game draws its SVGs.
set(PAWLISH_ICON_PNG ${CMAKE_BINARY_DIR}/dist/${PAWLISH_APP_ID}.png)
add_custom_command(OUTPUT ${PAWLISH_ICON_PNG}
  COMMAND pawlish-artpreview ${PAWLISH_ICON_PNG} ${PAWLISH_DIST}/${PAWLISH_APP_ID}.svg --size 256x256
  DEPENDS pawlish-artpreview ${PAWLISH_DIST}/${PAWLISH_APP_ID}.svg
  COMMENT "Rasterising the 256 px icon")
add_custom_target(pawlish-icon ALL DEPENDS ${PAWLISH_ICON_PNG})
install(FILES ${PAWLISH_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

file(GLOB PAWLISH_USER_UNITS CONFIGURE_DEPENDS ${PAWLISH_DIST}/systemd/*.service ${PAWLISH_DIST}/systemd/*.timer)
if(PAWLISH_USER_UNITS)
  install(FILES ${PAWLISH_USER_UNITS} DESTINATION lib/systemd/user)
endif()

# The .deb: `scripts/package`.  Library dependencies come from dpkg-shlibdeps; the rest is what
# the game opens at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pawlish)
set(CPACK_PACKAGE_VERSION ${PAWLISH_VERSION})
set(CPACK_PACKAGE_CONTACT "Pawlish <support@pawlish.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cosy time-management game set in a pet salon")
set(CPACK_PACKAGE_DESCRIPTION "Visitors bring their pets and an order: a bath, a trim, a toy, a bag of food.
Tap the stations; your assistant runs the salon and hands everything back
before the visitor's patience runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pawlish.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)

add_subdirectory(${CMAKE_SOURCE_DIR}/tests/install ${CMAKE_BINARY_DIR}/tests/install)
