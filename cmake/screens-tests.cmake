# The screens driven in a real window on a bare X server, as a player would: the splash, the
# menu and its tint, play, Esc, Exit and the close box. The pictures on the screen are checked
# against the committed assets, so the tests hold whatever the artwork.
find_package(X11 REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A bare X server has no window manager to turn a close box into a close request; this sends
# the request itself.
add_executable(vortan_close_request tests/window/close_request.c)
target_link_libraries(vortan_close_request PRIVATE X11::X11)

set(vortan_xvfb xvfb-run -a -s "-screen 0 1024x768x24")
set(vortan_window_env SDL_AUDIODRIVER=dummy VORTAN_NO_ERROR_BOX=1)

add_test(NAME window.screens_walkthrough
  COMMAND ${vortan_xvfb} ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/window/walkthrough.py
          $<TARGET_FILE:vortan> ${CMAKE_SOURCE_DIR}/src/data/assets)
foreach(state menu play)
  add_test(NAME window.close_box_in_${state}
    COMMAND ${vortan_xvfb} ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/window/close_box.py
            $<TARGET_FILE:vortan> $<TARGET_FILE:vortan_close_request> ${state})
endforeach()
set_tests_properties(window.screens_walkthrough window.close_box_in_menu window.close_box_in_play
  PROPERTIES ENVIRONMENT "${vortan_window_env}" TIMEOUT 120)
