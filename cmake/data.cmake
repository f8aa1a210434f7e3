# The pictures and sounds are embedded by src/data/Assets.S with .incbin. The assembler finds
# them on its include path, and the object depends on every asset file, so that an edited
# picture or sound is embedded again on the next build.
set(vortan_asset_dir ${CMAKE_SOURCE_DIR}/src/data/assets)
file(GLOB vortan_asset_files CONFIGURE_DEPENDS ${vortan_asset_dir}/*)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/data/Assets.S PROPERTIES
  OBJECT_DEPENDS "${vortan_asset_files}"
  COMPILE_OPTIONS "-Wa,-I${vortan_asset_dir}")
