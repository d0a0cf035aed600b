# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the -posix
# compilers, whose std::thread and std::mutex use winpthreads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELMORA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELMORA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELMORA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELMORA_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ZELMORA_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZELMORA_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come only from the mingw sysroot and from the
# prefixes given in CMAKE_PREFIX_PATH (the cached Qt, GoogleTest, minizip);
# programs (moc, rcc, uic) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELMORA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Prefixes built for Windows outside the sysroot (scripts/windows.sh keeps them
# in its cache): searched like the sysroot. Taken from the environment so that
# CMake's own trial builds see them too.
if(DEFINED ENV{ZELMORA_MINGW_PREFISSI})
  string(REPLACE ":" ";" _zelmora_prefissi "$ENV{ZELMORA_MINGW_PREFISSI}")
  list(APPEND CMAKE_FIND_ROOT_PATH ${_zelmora_prefissi})
  list(APPEND CMAKE_PREFIX_PATH ${_zelmora_prefissi})
endif()
