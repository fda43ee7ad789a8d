# Installing as a Linux game: the executable in bin/, its assets in share/shatterhouse (where
# the game looks first, relative to itself), the desktop entry and the hicolor icons.
include(GNUInstallDirs)

install(TARGETS shatterhouse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/shatterhouse)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/shatterhouse.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/icons/${size}x${size}/shatterhouse.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# A Debian package of the installed game (scripts/package.sh): its shared-library
# dependencies are read off the executable; what it opens at run time by name is listed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shatterhouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Shatterhouse developers")
set(CPACK_PACKAGE_CONTACT "Shatterhouse developers <games@shatterhouse.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person game of breaking household items")
set(CPACK_PACKAGE_DESCRIPTION
    "Each level is a furnished interior played as waves: smash the listed household items and, where they stand, the enemy characters, before the clock runs out, and spare the friendlies. Stars, cash and head shots pay for guns in the weapon shop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menus are Chinese, drawn in Noto Sans CJK found through fontconfig; OpenGL is loaded by
# libepoxy at run time, so the drivers do not show up among the linked libraries; libcurl is
# opened by name when the first download starts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, libgl1, libgl1-mesa-dri, libcurl4 (>= 7.85)")
set(CPACK_STRIP_FILES ON)
include(CPack)
