# The game rules and the screens reach SDL only through the platform's interfaces.
add_test(NAME layering.game_and_screens_do_not_include_sdl
  COMMAND sh -c "! grep -rnE '#include [<\"]SDL' src/game src/screens"
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
