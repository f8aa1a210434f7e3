# Builds for any Linux on x86-64 from 2020 on: this machine's clang compiles and links against a
# Debian 11 system (VORTAN_LINUX_SYSROOT, made by scripts/debian-root.sh), so that the programs
# take its glibc 2.31 symbols and its GCC 10's C++ library, never this machine's newer ones.
# VORTAN_LINUX_LIBS names the install prefix of the libraries built against it
# (scripts/linux-libraries.sh).
# Not a cross-compilation: the programs built (the icon writer, the replay tool) run here as they
# are, so the system's name stays this machine's own.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET x86_64-linux-gnu)
set(CMAKE_ASM_COMPILER_TARGET x86_64-linux-gnu)

# Test compilations read this file again: hand them the system's and the libraries' folders too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTAN_LINUX_SYSROOT VORTAN_LINUX_LIBS)
if(NOT VORTAN_LINUX_SYSROOT)
  message(FATAL_ERROR "VORTAN_LINUX_SYSROOT names the Debian 11 system to build against")
endif()
set(CMAKE_SYSROOT ${VORTAN_LINUX_SYSROOT})
# GCC 10's C++ headers and runtime, found under /usr/lib rather than through the system's /lib
# link: the headers' paths then name real folders, which the build's dependency records need
# (else every build compiles everything again). The assembler files include no header.
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_EXTERNAL_TOOLCHAIN ${VORTAN_LINUX_SYSROOT}/usr)
endforeach()
set(CMAKE_FIND_ROOT_PATH ${VORTAN_LINUX_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the old system's files alone, and its paths inside it. Our libraries are
# found by their CMake packages instead, which lie outside the old system.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VORTAN_LINUX_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${VORTAN_LINUX_SYSROOT}/usr/lib/x86_64-linux-gnu/pkgconfig:${VORTAN_LINUX_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The old system's folder, wherever it lies, is named nowhere in what is built from it.
set(CMAKE_C_FLAGS_INIT "-ffile-prefix-map=${VORTAN_LINUX_SYSROOT}=/")
set(CMAKE_CXX_FLAGS_INIT "-ffile-prefix-map=${VORTAN_LINUX_SYSROOT}=/")
# The C++ library and the compiler's runtime go into each program: a system whose own ones are
# older than GCC 10's still runs it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
