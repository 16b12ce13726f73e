# The platform the build is for, one option: VELLUTO_PLATFORM (docs/porting.md).
#   sdl  the desktop: the SDL2 window, the headless host on EGL (one program runs both), SDL2_mixer,
#        the process launcher; the default of a desktop compiler
#   web  the browser: the page's WebGL canvas and Web Audio; the default under emscripten
# A family builds engine/platform/common/ and its own folders of engine/platform/, and of the game's
# platform folders (Classes/**/<name>/) the ones of its name. A new platform is a row here, its
# engine folders (engine/platform/template/ shows every hook) and its game folders.
set(VELLUTO_PLATFORMS sdl web)
set(VELLUTO_PLATFORM_ENGINE_FOLDERS_sdl sdl headless)
set(VELLUTO_PLATFORM_GAME_FOLDER_sdl desktop)
set(VELLUTO_PLATFORM_ENGINE_FOLDERS_web web)
set(VELLUTO_PLATFORM_GAME_FOLDER_web web)
# Every name a game platform folder may have: the families', the phone's, which is on paper only
# (docs/porting.md), and the template of a new one's, which only a test builds. A game source in one
# of these folders is built by its own family alone.
set(VELLUTO_GAME_PLATFORM_FOLDERS desktop web android template)

if(EMSCRIPTEN)
  set(default_platform web)
else()
  set(default_platform sdl)
endif()
set(VELLUTO_PLATFORM ${default_platform} CACHE STRING "The platform to build for: ${VELLUTO_PLATFORMS}")
set_property(CACHE VELLUTO_PLATFORM PROPERTY STRINGS ${VELLUTO_PLATFORMS})
if(NOT VELLUTO_PLATFORM IN_LIST VELLUTO_PLATFORMS)
  message(FATAL_ERROR "VELLUTO_PLATFORM is ${VELLUTO_PLATFORM}; it is one of: ${VELLUTO_PLATFORMS}")
endif()
if(EMSCRIPTEN AND NOT VELLUTO_PLATFORM STREQUAL "web")
  message(FATAL_ERROR "emscripten builds the web platform only (VELLUTO_PLATFORM=web)")
endif()
if(NOT EMSCRIPTEN AND VELLUTO_PLATFORM STREQUAL "web")
  message(FATAL_ERROR "VELLUTO_PLATFORM=web needs emscripten: scripts/build-web builds it")
endif()

set(VELLUTO_ENGINE_PLATFORM_FOLDERS common ${VELLUTO_PLATFORM_ENGINE_FOLDERS_${VELLUTO_PLATFORM}})
set(VELLUTO_GAME_PLATFORM_FOLDER ${VELLUTO_PLATFORM_GAME_FOLDER_${VELLUTO_PLATFORM}})
list(JOIN VELLUTO_ENGINE_PLATFORM_FOLDERS ", " engine_folders)
message(STATUS "Velluto platform: ${VELLUTO_PLATFORM} (engine/platform/: ${engine_folders}; "
               "the game's ${VELLUTO_GAME_PLATFORM_FOLDER}/ folders)")
