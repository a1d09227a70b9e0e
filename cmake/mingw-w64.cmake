# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the win32 thread
# model). Libraries built for Windows beside the project (freeglut) are found
# under BENZENE_WINDOWS_PREFIX, and only there or in MinGW's own tree: the
# Linux host's headers, libraries and pkg-config files must never leak in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc)
set(CMAKE_CXX_COMPILER ${mingw}-g++)
set(CMAKE_RC_COMPILER ${mingw}-windres)

# Try-compile projects read this file again; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BENZENE_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
if(BENZENE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${BENZENE_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${BENZENE_WINDOWS_PREFIX}/lib/pkgconfig)
else()
  set(ENV{PKG_CONFIG_LIBDIR} /usr/${mingw}/lib/pkgconfig)
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
