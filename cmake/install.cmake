# Installing: the game and the tools of its directory behind launchers that give
# each player a game directory of their own, the other tools, the picture files
# the build draws, a desktop entry and an icon.
include(GNUInstallDirs)

set(TRUV_PICTURE_FILES
    BOARD.001 BOARD.002 BOARD.003 BOARD.004 BUBBLE.001 BUBBLE.002 BUBBLE.003 BUBBLE.004
    NPH.FCE NPY.FCE TRUV/CHARS.SET)
set(TRUV_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/truv)
set(TRUV_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/truv)

# The game and the tools that read its game directory are started by launchers,
# which stand in their place on the PATH; truv-headless and truv-art take the
# directory they are given.
install(TARGETS truv truv-reg truv-mail RUNTIME DESTINATION ${TRUV_LIBEXEC_DIR})
install(TARGETS truv-headless truv-art truv-ai RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only the pictures: a game directory in the build may hold a registry and games too.
foreach(picture ${TRUV_PICTURE_FILES})
  get_filename_component(folder ${picture} DIRECTORY)
  install(FILES ${CMAKE_BINARY_DIR}/game/${picture} DESTINATION ${TRUV_SHARE_DIR}/${folder})
endforeach()

# The launchers find their program and the pictures from where they stand, so
# that an installed tree can be moved as a whole.
file(RELATIVE_PATH TRUV_BIN_TO_LIBEXEC ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/truv)
file(RELATIVE_PATH TRUV_BIN_TO_PICTURES ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/truv)
list(JOIN TRUV_PICTURE_FILES " " TRUV_PICTURE_LIST)
foreach(TRUV_PROGRAM truv truv-reg truv-mail)
  if(TRUV_PROGRAM STREQUAL "truv")
    set(TRUV_ENTERS_DRIVE 1)
  else()
    set(TRUV_ENTERS_DRIVE 0)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/packaging/truv-launcher.sh.in
                 ${CMAKE_BINARY_DIR}/packaging/${TRUV_PROGRAM} @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/${TRUV_PROGRAM} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/truv.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/truv.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
