# The engine's public include path: one forwarding header for each public header, generated into the
# build tree at the header's path ("engine/scene/Node.h"). The game and the host see only these; the
# engine's own sources see the internal ones too, and so do the tests, the benchmarks and the tools,
# through the interface target velluto_engine_internals. A header is public unless it is listed here
# (engine/README.md).
set(ENGINE_INTERNAL_HEADERS
  audio/PeakLimiter.h
  audio/SilentAudioBackend.h
  base/HeapRetention.h
  io/UserDirectories.h
  layout/LayoutBuilder.h
  layout/LayoutFields.h
  layout/LayoutProblems.h
  layout/LayoutResources.h
  layout/LayoutRules.h
  layout/TimelineReader.h
  layout/WidgetReader.h
  platform/common/FramePresenter.h
  platform/headless/OffscreenSurface.h
  platform/headless/StripPngWriter.h
  platform/sdl/MixerAudioBackend.h
  platform/sdl/ProcessLauncher.h
  platform/sdl/WindowManagerCheck.h
  platform/web/WebLauncher.h
  render/GLProgram.h
  render/GLRenderer.h
  render/StencilBuffer.h
  scene/FontFace.h
  scene/ParticleFile.h
  scene/TextRasterizer.h)

foreach(header ${ENGINE_INTERNAL_HEADERS})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    message(FATAL_ERROR "engine/PublicHeaders.cmake lists ${header} as internal, but there is no such header")
  endif()
endforeach()

# The public headers' forwarders are the game's and the host's include path; the internal ones are
# added for the engine's own sources and for velluto_engine_internals. Only the folders the platform
# builds have forwarders: the browser's headers are out of a desktop build's reach, and the other way round.
set(ENGINE_PUBLIC_INCLUDE_DIR ${CMAKE_CURRENT_BINARY_DIR}/public)
set(ENGINE_INTERNAL_INCLUDE_DIR ${CMAKE_CURRENT_BINARY_DIR}/internal)
set(engine_headers)
foreach(folder ${ENGINE_FOLDERS})
  file(GLOB folder_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  list(APPEND engine_headers ${folder_headers})
endforeach()
set(public_headers)
set(internal_headers)
foreach(header ${engine_headers})
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${header})
  if(relative IN_LIST ENGINE_INTERNAL_HEADERS)
    list(APPEND internal_headers ${header})
  else()
    list(APPEND public_headers ${header})
  endif()
endforeach()
velluto_forwarding_headers(${ENGINE_PUBLIC_INCLUDE_DIR} ${public_headers})
velluto_forwarding_headers(${ENGINE_INTERNAL_INCLUDE_DIR} ${internal_headers})

target_include_directories(velluto_engine PRIVATE ${ENGINE_INTERNAL_INCLUDE_DIR})
target_include_directories(velluto_engine PUBLIC ${ENGINE_PUBLIC_INCLUDE_DIR})

# Tests, benchmarks and tools see every engine header, and their own support headers by their path
# from the repository root ("tests/game/support/GameTest.h").
add_library(velluto_engine_internals INTERFACE)
target_include_directories(velluto_engine_internals INTERFACE ${ENGINE_INTERNAL_INCLUDE_DIR} ${PROJECT_SOURCE_DIR})
target_link_libraries(velluto_engine_internals INTERFACE velluto_engine)
