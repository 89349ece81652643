# Install rules and the Debian package.
#
# Layout under the prefix P:
#   P/bin/orvel                     launcher: cds into P/share/orvel, execs the program
#                                   (the .deb moves it to /usr/games: DebianGamesLayout.cmake)
#   P/lib/orvel/orvel               the program (not on PATH: it needs the launcher's cd)
#   P/share/orvel/                  font1.bmp, petal.bmp (read from the working directory)
#   P/share/applications/orvel.desktop
#   P/share/icons/hicolor/<n>x<n>/apps/orvel.png
#   P/share/man/man6/orvel.6.gz
#   P/share/metainfo/orvel.metainfo.xml   AppStream, for software centres
#   P/share/xscreensaver/config/orvel.xml  the entry XScreenSaver's settings dialog reads
#   P/share/doc/orvel/copyright, changelog.gz
#   (.deb only) /usr/libexec/xscreensaver/orvel, a link to the launcher in
#                                   /usr/games, where XScreenSaver looks for its hacks
# The launcher finds the data and the program relative to its own folder, so
# `cmake --install build --prefix P`, a moved P and the .deb (P = /usr) all
# work without rebuilding.

include(GNUInstallDirs)

set(ORVEL_PROGRAM_DIR "${CMAKE_INSTALL_LIBDIR}/orvel")
if(CMAKE_INSTALL_LIBDIR MATCHES "/")
  # A multiarch libdir (lib/x86_64-linux-gnu under /usr) is for libraries;
  # a private program goes to lib/orvel.
  set(ORVEL_PROGRAM_DIR "lib/orvel")
endif()
set(ORVEL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/orvel")

# Directories in the package must be 0755 whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The launcher, with the paths from bin/ to the data and the program.
file(RELATIVE_PATH ORVEL_BIN_TO_DATA_DIR "/p/${CMAKE_INSTALL_BINDIR}" "/p/${ORVEL_DATA_DIR}")
file(RELATIVE_PATH ORVEL_BIN_TO_PROGRAM_DIR "/p/${CMAKE_INSTALL_BINDIR}" "/p/${ORVEL_PROGRAM_DIR}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/orvel.sh.in ${CMAKE_BINARY_DIR}/packaging/orvel @ONLY)

install(TARGETS orvel RUNTIME DESTINATION ${ORVEL_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/orvel DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORVEL_ASSETS_DIR}/font1.bmp ${ORVEL_ASSETS_DIR}/petal.bmp
        DESTINATION ${ORVEL_DATA_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvel.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installs SOURCE as DESTINATION/NAME.gz, compressed as the files are
# installed so that the tree holds the page and changelog of that moment.
# -n leaves out the name and time, so the same text gives the same bytes.
function(orvel_install_gzipped source destination name)
  set(gz "${CMAKE_BINARY_DIR}/packaging/${name}.gz")
  install(CODE "
    execute_process(COMMAND gzip -9 -n -c \"${source}\" OUTPUT_FILE \"${gz}\"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"gzip ${source}: \${status}\")
    endif()")
  install(FILES "${gz}" DESTINATION "${destination}")
endfunction()
orvel_install_gzipped(${CMAKE_SOURCE_DIR}/packaging/orvel.6 ${CMAKE_INSTALL_MANDIR}/man6 orvel.6)
# A package without a Debian revision is native: lintian wants changelog.gz.
orvel_install_gzipped(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_INSTALL_DOCDIR} changelog)
set(ORVEL_ICON_SIZES 48 64 128 256)
foreach(size IN LISTS ORVEL_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/orvel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME orvel.png)
endforeach()

# Debian package: `cpack -G DEB` in the build folder gives orvel_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME orvel)
set(CPACK_PACKAGE_VENDOR "The Orvel developers")
# The project has no domain of its own; .invalid is reserved for names that
# never resolve, so the default claims nobody else's.
set(ORVEL_DEBIAN_MAINTAINER "The Orvel developers <orvel@orvel.invalid>" CACHE STRING
    "Maintainer of the Debian package when DEBFULLNAME and DEBEMAIL do not name one")
set(CPACK_PACKAGE_CONTACT "${ORVEL_DEBIAN_MAINTAINER}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/CPackOptions.cmake.in ${CMAKE_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackOptions.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turning, breathing 3-D flower to watch and steer")
set(CPACK_PACKAGE_DESCRIPTION "\
Orvel is a real-time OpenGL desktop simulation: a flower with a green stem,
thorns and a spiral of translucent textured petals turns in front of a
circling light with a flare, over two star fields, with optional fog,
letterbox bars and trails. Keyboard, mouse and a popup control panel
steer it. The ? key shows every control.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A flower to watch and play with, its page in section 6: a game, so its
# command goes to /usr/games in the package.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_ORVEL_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianGamesLayout.cmake)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (freeglut, GLU, the GL dispatch, libpng) come from
# dpkg-shlibdeps with their versions; libgl1 (which brings the Mesa driver) is what GLX
# needs at run time and is named here because nothing links it directly.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)

if(ORVEL_TESTS)
  add_subdirectory(tests/package)
endif()
