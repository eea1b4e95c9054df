# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian asks of a package, on unless CONTARELLE_HARDENING is
# turned off (the sanitizer build does): what dpkg-buildflags gives with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all on Debian 12 (the strong stack
# protector, fortified C library calls, format checks, read-only relocations
# bound at start, a position-independent program), and stack clash and
# control-flow protection, which hardening-check looks for as well.
option(CONTARELLE_HARDENING "Build with Debian's hardening flags" ON)
if(NOT CONTARELLE_HARDENING)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The fortified calls need the optimiser; a build with no build type takes its
# flags, _FORTIFY_SOURCE among them, from the packager's environment.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "CONTARELLE_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(LINKER:-z,relro LINKER:-z,now)
