# Cross-compiling the Windows programs (64-bit) on Debian with mingw-w64.
# The posix thread model gives std::thread and std::jthread; the runtime is
# linked in statically, so the programs import only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEMRA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEMRA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEMRA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VEMRA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VEMRA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under wine: add_test and gtest_discover_tests prefix it.
find_program(VEMRA_WINE wine)
if(VEMRA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VEMRA_WINE})
endif()
