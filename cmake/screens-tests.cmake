# The screens driven in a real window on a bare X server, as a player would: the splash, the
# menu and its tint, play, Esc, Exit and the close box. The pictures on the screen are checked
# against the committed assets, so the tests hold whatever the artwork. They use the window
# tests' close-request helper.
pkg_check_modules(X11 IMPORTED_TARGET x11)
find_program(XVFB_RUN xvfb-run)
find_package(Python3 COMPONENTS Interpreter)
if(NOT (X11_FOUND AND XVFB_RUN AND Python3_FOUND))
  message(WARNING "xvfb-run, libx11-dev or python3 missing: the screens' window tests are left out")
  return()
endif()

set(vortan_screens_xvfb ${XVFB_RUN} -a -s "-screen 0 1024x768x24")
add_test(NAME window.screens_walkthrough
  COMMAND ${vortan_screens_xvfb} ${Python3_EXECUTABLE}
          ${CMAKE_SOURCE_DIR}/tests/window/walkthrough.py $<TARGET_FILE:vortan>
          ${CMAKE_SOURCE_DIR}/src/data/assets)
set(vortan_close_box_tests)
foreach(state splash menu play pause landed)
  add_test(NAME window.close_box_in_${state}
    COMMAND ${vortan_screens_xvfb} ${Python3_EXECUTABLE}
            ${CMAKE_SOURCE_DIR}/tests/window/close_box.py $<TARGET_FILE:vortan>
            $<TARGET_FILE:close_request> ${state})
  list(APPEND vortan_close_box_tests window.close_box_in_${state})
endforeach()
set_tests_properties(window.screens_walkthrough ${vortan_close_box_tests}
  PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;VORTAN_NO_ERROR_BOX=1" TIMEOUT 120
  RUN_SERIAL TRUE)
# Landing takes a mission's flight, longer still in the sanitizer build.
set_tests_properties(window.close_box_in_landed PROPERTIES TIMEOUT 240)
