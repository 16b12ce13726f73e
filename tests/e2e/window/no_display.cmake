# Without a display, velluto says so in one line, points to --headless, and exits with status 2.
# -D VELLUTO=...
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${VELLUTO}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 2)
  message(FATAL_ERROR "exit status ${status}, expected 2")
endif()
string(STRIP "${out}${err}" said)
if(said MATCHES "\n" OR NOT said MATCHES "no display.*velluto --headless")
  message(FATAL_ERROR "expected one line about the missing display that points to --headless")
endif()
