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
  # One at a time: each starts a program that draws as fast as the display lets it.
  set_tests_properties(window.${name} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;VORTAN_NO_ERROR_BOX=1"
    TIMEOUT 60 RUN_SERIAL TRUE)
endforeach()
