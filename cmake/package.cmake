# `cpack -G DEB` in the build tree makes vortan_<version>-1_<arch>.deb from the install rules: the
# game in /usr/bin, its menu entry, icon and description, and the licences in /usr/share/doc.
# The libraries it depends on come from dpkg-shlibdeps (package dpkg-dev), read off the binary,
# and the two it opens by name while it runs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortan)
set(CPACK_PACKAGE_VENDOR "Brass Owl Studio")
set(CPACK_PACKAGE_CONTACT "Brass Owl Studio <games@owl.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "biplane arcade game: bomb a way down to the ground")
set(CPACK_PACKAGE_DESCRIPTION
    "A biplane crosses the field from right to left over a row of city buildings, one row lower \
on every pass. Drop bombs to flatten the stacks of storeys ahead of it, and touch down on the \
ground row to complete the mission. Five missions, each with more and taller stacks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://owl.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The mixer and the font engine are opened by name once the splash shows, so the binary does not
# list them: named here, each at the lowest version that has every function the game looks up in
# it. Mix_MasterVolume came with SDL_mixer 2.6.0; the font engine's five functions are all in
# 2.0.15, the oldest its package's symbols file knows. The package's test checks both against the
# symbols files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.0.15)")
set(CPACK_VORTAN_SOURCE_DIR ${PROJECT_SOURCE_DIR})  # for package-time.cmake
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-time.cmake)
include(CPack)
