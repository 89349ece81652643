# Run by cpack between staging the install tree and building the package.
# Debian keeps games' commands in /usr/games, on a user's PATH and not on
# root's, while a plain `cmake --install` keeps the launcher in bin/ so that
# ~/.local/bin stays enough. The launcher finds the program and the images
# from its own folder; games/ sits beside bin/, so the same file works there.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(stage "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(CPACK_ORVEL_BINDIR MATCHES "/")
  message(FATAL_ERROR "the launcher's paths are made for a bin folder one level below "
                      "the prefix, not for '${CPACK_ORVEL_BINDIR}'")
endif()
if(NOT EXISTS "${stage}/${CPACK_ORVEL_BINDIR}/orvel")
  message(FATAL_ERROR "no launcher staged at ${stage}/${CPACK_ORVEL_BINDIR}/orvel")
endif()
file(MAKE_DIRECTORY "${stage}/games")
file(RENAME "${stage}/${CPACK_ORVEL_BINDIR}/orvel" "${stage}/games/orvel")
file(GLOB left "${stage}/${CPACK_ORVEL_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${stage}/${CPACK_ORVEL_BINDIR}")
endif()
