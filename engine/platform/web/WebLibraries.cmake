# The engine's libraries for the browser build. emscripten's own ports download at build time, so they
# are not used: FreeType and pugixml are compiled from Debian's source packages (scripts/build-web
# fetches them into VELLUTO_WEB_SOURCES), nlohmann-json and stb are Debian's headers. docs/web.md says why.

set(VELLUTO_WEB_SOURCES "" CACHE PATH "Folder with Debian's freetype-* and pugixml-* source trees")
file(GLOB freetype_source LIST_DIRECTORIES true "${VELLUTO_WEB_SOURCES}/freetype-*")
file(GLOB pugixml_source LIST_DIRECTORIES true "${VELLUTO_WEB_SOURCES}/pugixml-*")
if(NOT freetype_source OR NOT pugixml_source)
  message(FATAL_ERROR "The browser build needs the FreeType and pugixml sources in VELLUTO_WEB_SOURCES "
                      "(${VELLUTO_WEB_SOURCES}); scripts/build-web fetches them")
endif()
list(GET freetype_source 0 freetype_source)
list(GET pugixml_source 0 pugixml_source)

# FreeType with its own build, reduced to what reads a TrueType file.
foreach(optional ZLIB BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${optional} ON CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${freetype_source} ${CMAKE_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)

add_library(velluto_web_pugixml STATIC ${pugixml_source}/src/pugixml.cpp)
target_include_directories(velluto_web_pugixml SYSTEM PUBLIC ${pugixml_source}/src)
add_library(pugixml::pugixml ALIAS velluto_web_pugixml)

# Only the nlohmann folder of /usr/include: the rest of it is the desktop's C library.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK /usr/include/nlohmann ${web_include}/nlohmann SYMBOLIC)
add_library(velluto_web_json INTERFACE)
target_include_directories(velluto_web_json SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json ALIAS velluto_web_json)

# stb's implementations (the desktop links Debian's libstb instead).
set(stb_source ${CMAKE_BINARY_DIR}/web-stb.c)
file(WRITE ${stb_source} "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
                         "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(stb STATIC ${stb_source})
target_include_directories(stb SYSTEM PUBLIC /usr/include/stb)
