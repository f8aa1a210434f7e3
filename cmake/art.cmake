# The art generator: draws every picture and synthesises every sound the game embeds. Its
# output is committed in src/data/assets; a test runs it again and compares byte for byte.
# After changing the art, regenerate the files and the contact sheet with
#   build/vortan_artgen src/data/assets docs/contact-sheet.png [<preview-directory>]
pkg_check_modules(ARTGEN_LIBS REQUIRED IMPORTED_TARGET cairo cairo-ft freetype2)
file(GLOB artgen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artgen/*.cpp)
add_executable(vortan_artgen ${artgen_sources})
target_link_libraries(vortan_artgen PRIVATE PkgConfig::ARTGEN_LIBS JPEG::JPEG)

add_test(NAME ArtGeneratorReproducesCommittedAssets
  COMMAND ${CMAKE_COMMAND}
    -DGENERATOR=$<TARGET_FILE:vortan_artgen>
    -DCOMMITTED=${CMAKE_SOURCE_DIR}/src/data/assets
    -DWORK=${CMAKE_BINARY_DIR}/artgen-check
    -P ${CMAKE_SOURCE_DIR}/tools/artgen/CheckReproduction.cmake)
set_tests_properties(ArtGeneratorReproducesCommittedAssets PROPERTIES TIMEOUT 300)

# The asset tests read the committed files.
target_compile_definitions(vortan_tests PRIVATE VORTAN_ASSET_DIR="${CMAKE_SOURCE_DIR}/src/data/assets")
