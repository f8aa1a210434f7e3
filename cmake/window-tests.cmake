# Tests of the real program in a virtual X display (Xvfb): the scripts in tests/window/ drive it
# with xdotool and read its windows with xwininfo and xprop. Each gets the game and a helper that
# asks a window to close, as a window manager would.
pkg_check_modules(X11 IMPORTED_TARGET x11)
find_program(XVFB_RUN xvfb-run)
if(NOT (X11_FOUND AND XVFB_RUN))
  message(WARNING "xvfb-run or libx11-dev missing: the window tests are left out")
  return()
endif()

add_executable(close_request tests/window/close_request.c)
target_link_libraries(close_request PRIVATE PkgConfig::X11)

file(GLOB window_test_scripts CONFIGURE_DEPENDS tests/window/*.sh)
list(FILTER window_test_scripts EXCLUDE REGEX "/lib\\.sh$")
foreach(script IN LISTS window_test_scripts)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME window.${name}
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
      bash ${script} $<TARGET_FILE:vortan> $<TARGET_FILE:close_request>)
  # One at a time: each measures the game's pace on a shared machine.
  set_tests_properties(window.${name} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;VORTAN_NO_ERROR_BOX=1"
    TIMEOUT 60 RUN_SERIAL TRUE)
endforeach()

# The game started as a hostile desktop would: each case in an X server of its own, with the
# screen the case needs.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  foreach(launch IN ITEMS deep_colour:1024x768x30 high_colour:1024x768x16
                          stderr_closed:1024x768x24 stderr_dead_pipe:1024x768x24
                          small_screen:640x480x24 unreachable_display:1024x768x24
                          sigterm_in_play:1024x768x24 sigint_in_play:1024x768x24)
    string(REPLACE ":" ";" launch ${launch})
    list(GET launch 0 case)
    list(GET launch 1 screen)
    add_test(NAME window.launch_${case}
      COMMAND ${XVFB_RUN} -a -s "-screen 0 ${screen}" ${Python3_EXECUTABLE}
              ${CMAKE_SOURCE_DIR}/tests/window/launch.py $<TARGET_FILE:vortan>
              $<TARGET_FILE:close_request> ${CMAKE_SOURCE_DIR}/src/data/assets ${case})
    set_tests_properties(window.launch_${case} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;VORTAN_NO_ERROR_BOX=1" TIMEOUT 120 RUN_SERIAL TRUE)
  endforeach()
endif()

# Full screen by Alt+Enter and F11: a screen where the picture fits twice (sharp pixels) and one
# where it is scaled smoothly.
if(Python3_FOUND)
  foreach(screen IN ITEMS 1700x1300x24 1024x768x24)
    add_test(NAME window.full_screen_${screen}
      COMMAND ${XVFB_RUN} -a -s "-screen 0 ${screen}" ${Python3_EXECUTABLE}
              ${CMAKE_SOURCE_DIR}/tests/window/full_screen.py $<TARGET_FILE:vortan>
              $<TARGET_FILE:close_request> ${CMAKE_SOURCE_DIR}/src/data/assets)
    set_tests_properties(window.full_screen_${screen} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;VORTAN_NO_ERROR_BOX=1" TIMEOUT 120 RUN_SERIAL TRUE)
  endforeach()
endif()
