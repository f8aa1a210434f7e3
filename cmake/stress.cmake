# The inputs that fuzzing once found to hurt a decoder; the unit tests feed them to the loaders.
target_compile_definitions(vortan_tests PRIVATE
  VORTAN_FUZZ_REGRESSIONS_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz/regressions")
