# What `cmake --install` lays out and `cpack -G DEB` packs: the game in bin/,
# everything it loads in share/sprout/ (found from bin/ as ../share/sprout, so
# the tree can move), and what a desktop needs to show it in its menu, all
# named by the application id.
include(GNUInstallDirs)

add_dependencies(sprout sprout_icons)

install(TARGETS sprout RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The whole asset folder, whatever the build puts there.
install(DIRECTORY ${SPROUT_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sprout)
install(FILES packaging/${SPROUT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${SPROUT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${SPROUT_ICON_DIR}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SPROUT_APP_ID}.png)
endforeach()
set(SPROUT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/sprout)
install(FILES LICENSE README.md packaging/copyright DESTINATION ${SPROUT_DOC_DIR})
# The section says "games" while the game stays in bin/, as in any prefix
# `cmake --install` makes; the override says so to lintian.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sprout)
# Debian wants the changelog compressed beside the copyright; a package of
# its own making (no Debian revision) calls it changelog.gz.
set(SPROUT_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${SPROUT_CHANGELOG_GZ}
  COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${SPROUT_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(SPROUT_MANUAL_GZ ${CMAKE_BINARY_DIR}/sprout.6.gz)
add_custom_command(OUTPUT ${SPROUT_MANUAL_GZ}
  COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/packaging/sprout.6 > ${SPROUT_MANUAL_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/sprout.6)
add_custom_target(sprout_compressed_docs ALL DEPENDS ${SPROUT_CHANGELOG_GZ} ${SPROUT_MANUAL_GZ})
install(FILES ${SPROUT_CHANGELOG_GZ} DESTINATION ${SPROUT_DOC_DIR})
install(FILES ${SPROUT_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME sprout)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sprout Studio")
set(CPACK_PACKAGE_CONTACT "Sprout Studio <hello@sproutstudio.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view sandbox where a strip of land lives by itself")
set(CPACK_PACKAGE_DESCRIPTION "Drop terrain, water, creatures and tools on a strip of land and
watch it live by itself through days and nights: villages grow, creatures
hunt and flee, weather and disasters pass.")
set(CPACK_PACKAGE_FILE_NAME sprout_${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://sproutstudio.games/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
