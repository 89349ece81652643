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

# XScreenSaver puts its own hacks folder on the PATH of every hack it starts,
# whatever the PATH it was started with (systemd's user manager leaves
# /usr/games out), so a link there lets the programs line "orvel --root"
# work with any PATH. The launcher follows links to itself. Both ends are
# under /usr, so the link is relative, as Debian wants it.
set(hacks "${stage}/libexec/xscreensaver")
file(MAKE_DIRECTORY "${hacks}")
file(CHMOD "${stage}/libexec" "${hacks}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CREATE_LINK "../../games/orvel" "${hacks}/orvel" SYMBOLIC)
