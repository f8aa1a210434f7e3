# The inputs that fuzzing once found to hurt a decoder; the unit tests feed them to the loaders.
target_compile_definitions(vortan_tests PRIVATE
  VORTAN_FUZZ_REGRESSIONS_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz/regressions")

# The soak: a long run of the whole game under random commands. It is a program of its own,
# run by bench/soak.sh, not one of the benchmarks.
if(TARGET vortan_bench)
  get_target_property(bench_sources vortan_bench SOURCES)
  list(FILTER bench_sources EXCLUDE REGEX ".*/Soak\\.cpp$")
  set_target_properties(vortan_bench PROPERTIES SOURCES "${bench_sources}")
endif()
add_executable(vortan_soak ${CMAKE_SOURCE_DIR}/bench/Soak.cpp)
target_include_directories(vortan_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(vortan_soak PRIVATE vortan_core)
