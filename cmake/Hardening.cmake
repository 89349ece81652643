# Debian's hardening, as dpkg-buildflags gives it to Debian's own packages,
# for every optimised build type: the default RelWithDebInfo, Release and
# MinSizeRel, and so the package, which is made from one of them. Debug is
# left alone (_FORTIFY_SOURCE needs optimisation and warns without it), and
# so are the sanitizer and fuzzing builds (fortified functions hide the
# accesses the sanitizers check).
#
# The flags come before the builder's own: CMake puts CFLAGS, CXXFLAGS and
# LDFLAGS (CMAKE_<LANG>_FLAGS, CMAKE_EXE_LINKER_FLAGS) ahead of compile
# options, so a builder who names _FORTIFY_SOURCE or a stack protector
# keeps their choice and ours is not added beside it.
option(ORVEL_HARDEN "Build the optimised build types with Debian's hardening flags" ON)

if(ORVEL_HARDEN AND NOT ORVEL_SANITIZE AND NOT ORVEL_FUZZ)
  set(orvel_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  set(orvel_builder_flags "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}")
  if(NOT orvel_builder_flags MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions("$<${orvel_optimised}:_FORTIFY_SOURCE=2>")
  endif()
  if(NOT orvel_builder_flags MATCHES "-f(no-)?stack-protector")
    add_compile_options("$<${orvel_optimised}:-fstack-protector-strong>")
  endif()
  add_compile_options("$<${orvel_optimised}:-Wformat;-Werror=format-security>")
  add_link_options("$<${orvel_optimised}:LINKER:-z,relro;LINKER:-z,now>")
  # PIE: -fPIE for every object and -pie at the link (policy CMP0083).
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
