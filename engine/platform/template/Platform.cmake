# A platform folder's Platform.cmake links what the engine needs on that platform (engine/CMakeLists.txt
# includes it when the platform is built): the platform's own libraries and those every module draws
# and reads with (OpenGL ES 2, FreeType, nlohmann-json, pugixml, stb), however the platform gets them.
# engine/platform/sdl/Platform.cmake takes them from the system's packages, web/ builds them.
#
#   find_package(PkgConfig REQUIRED)
#   pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
#   target_link_libraries(velluto_engine PRIVATE PkgConfig::GLES2 ...)
