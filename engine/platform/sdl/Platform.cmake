# The desktop's libraries, from the system's packages: SDL2 and SDL2_mixer for the window and the
# sound, Xlib for the window manager check, and what every engine module draws and reads with.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(X11 REQUIRED)
target_link_libraries(velluto_engine
  PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::GLES2 PkgConfig::FREETYPE ${X11_X11_LIB}
          nlohmann_json::nlohmann_json pugixml::pugixml stb)
