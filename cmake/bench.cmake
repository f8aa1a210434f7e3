# bench/minimal_present.cpp is a program of its own, the yardstick of bench/cpu_usage.sh: it is
# kept out of the Google Benchmark executable.
set(minimal_present_source ${CMAKE_SOURCE_DIR}/bench/minimal_present.cpp)
if(TARGET vortan_bench)
  get_target_property(bench_target_sources vortan_bench SOURCES)
  list(REMOVE_ITEM bench_target_sources ${minimal_present_source})
  set_property(TARGET vortan_bench PROPERTY SOURCES ${bench_target_sources})
endif()
add_executable(minimal_present ${minimal_present_source})
target_link_libraries(minimal_present PRIVATE PkgConfig::SDL2)
