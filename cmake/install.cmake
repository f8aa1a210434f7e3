# Installing puts the game where the desktop finds it: the executable, its menu entry, its icon
# in the icon theme and its software-centre description.
include(GNUInstallDirs)
find_package(PNG REQUIRED)

# The icon theme's picture is the window icon the game embeds, written out at build time.
add_executable(vortan_iconpng tools/iconpng/IconPng.cpp)
target_link_libraries(vortan_iconpng PRIVATE vortan_core PNG::PNG)
set(vortan_icon_png ${CMAKE_BINARY_DIR}/vortan.png)
add_custom_command(OUTPUT ${vortan_icon_png}
  COMMAND vortan_iconpng ${vortan_icon_png}
  DEPENDS vortan_iconpng
  COMMENT "Writing the desktop icon")
add_custom_target(vortan_desktop_icon ALL DEPENDS ${vortan_icon_png})

set(vortan_app_id example.owl.vortan)
install(TARGETS vortan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/${vortan_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vortan_icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES dist/${vortan_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Installs into a scratch prefix and checks each file where the desktop looks for it.
add_test(NAME install.desktop_files
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/install-check ${CMAKE_SOURCE_DIR}/src/data/assets/icon.bmp)
