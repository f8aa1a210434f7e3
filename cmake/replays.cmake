# Recorded replays: input files in tests/replays, each with the digests the game is expected to
# show and play at every tick. The unit tests run them; vortan_replay makes and re-records them
# (README, Test section).
target_compile_definitions(vortan_tests PRIVATE VORTAN_REPLAY_DIR="${CMAKE_SOURCE_DIR}/tests/replays")
add_executable(vortan_replay
  ${CMAKE_SOURCE_DIR}/tools/replay/ReplayTool.cpp
  ${CMAKE_SOURCE_DIR}/tools/replay/Recipes.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/Replay.cpp)
target_include_directories(vortan_replay PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tools/replay)
target_link_libraries(vortan_replay PRIVATE vortan_core)
