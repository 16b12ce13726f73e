# Installs the build into a fresh prefix and runs the installed program from there.
# -D BUILD=<build folder> -D PREFIX=<temporary prefix> -D SCRIPT=<script> [-D DESKTOP_VALIDATE=...]
# [-D APPSTREAM=...]
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()

set(expected
  bin/velluto
  share/velluto/ios/fonts/Quicksand.ttf
  share/applications/velluto.desktop
  share/metainfo/example.velluto.Velluto.metainfo.xml
  share/icons/hicolor/scalable/apps/velluto.svg
  share/doc/velluto/README.md
  share/doc/velluto/LICENSE
  share/doc/velluto/credits.md
  share/doc/velluto/licences/fluent-emoji-flat.txt
  share/doc/velluto/licences/quicksand.txt)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velluto.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${PREFIX}/share/applications/velluto.desktop RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the desktop entry does not validate")
  endif()
endif()
if(APPSTREAM)
  execute_process(COMMAND ${APPSTREAM} validate --no-net ${PREFIX}/share/metainfo/example.velluto.Velluto.metainfo.xml
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the AppStream file does not validate")
  endif()
endif()

# A home of its own, so nothing of the user running the tests is read or written.
set(environment HOME=${PREFIX}/home XDG_CONFIG_HOME=${PREFIX}/home/.config XDG_PICTURES_DIR=${PREFIX}/home/Pictures
    SDL_AUDIODRIVER=dummy)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${PREFIX}/bin/velluto --help
                OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT help MATCHES "resources +${PREFIX}/share/velluto\n")
  message(FATAL_ERROR "the installed program does not name its installed resources:\n${help}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${PREFIX}/bin/velluto --headless --seed 1
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program failed its script (${status})")
endif()
