# Pictures of the game in play for the documentation: `vortan_snapshots docs/`.
pkg_check_modules(SNAPSHOT_CAIRO REQUIRED IMPORTED_TARGET cairo)
add_executable(vortan_snapshots tools/snapshots/Snapshots.cpp)
target_include_directories(vortan_snapshots PRIVATE tests)
target_link_libraries(vortan_snapshots PRIVATE vortan_core PkgConfig::SNAPSHOT_CAIRO)
