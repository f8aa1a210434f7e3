# The game rules and the screens reach SDL, and the web page's emscripten, only through the
# platform's interfaces.
add_test(NAME layering.game_and_screens_do_not_include_sdl
  COMMAND sh -c "! grep -rnE '#include [<\"](SDL|emscripten)' src/game src/screens"
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
