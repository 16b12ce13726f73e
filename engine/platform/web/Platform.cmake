# The browser's libraries, built from sources (WebLibraries.cmake says why).
include(${CMAKE_CURRENT_LIST_DIR}/WebLibraries.cmake)
target_link_libraries(velluto_engine PRIVATE freetype nlohmann_json::nlohmann_json pugixml::pugixml stb)
