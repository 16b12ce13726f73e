# The headless host draws into an EGL surface without a window.
find_package(PkgConfig REQUIRED)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
target_link_libraries(velluto_engine PRIVATE PkgConfig::EGL)
# Its screenshots are written a row at a time with libpng.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(velluto_engine PRIVATE PkgConfig::PNG)
