# Installing: the game behind a launcher that gives each player a game directory
# of their own, the player tools, the picture files the build draws, a desktop
# entry and an icon.
include(GNUInstallDirs)

set(TRUV_PICTURE_FILES
    BOARD.001 BOARD.002 BOARD.003 BOARD.004 BUBBLE.001 BUBBLE.002 BUBBLE.003 BUBBLE.004
    NPH.FCE NPY.FCE TRUV/CHARS.SET)
set(TRUV_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/truv)
set(TRUV_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/truv)

# The game itself is started by the launcher, which stands in its place on the PATH.
install(TARGETS truv RUNTIME DESTINATION ${TRUV_LIBEXEC_DIR})
install(TARGETS truv-headless truv-art truv-reg truv-mail RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only the pictures: a game directory in the build may hold a registry and games too.
foreach(picture ${TRUV_PICTURE_FILES})
  get_filename_component(folder ${picture} DIRECTORY)
  install(FILES ${CMAKE_BINARY_DIR}/game/${picture} DESTINATION ${TRUV_SHARE_DIR}/${folder})
endforeach()

# The launcher finds the game and the pictures from where it stands, so that an
# installed tree can be moved as a whole.
file(RELATIVE_PATH TRUV_BIN_TO_GAME ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/truv/truv)
file(RELATIVE_PATH TRUV_BIN_TO_PICTURES ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/truv)
list(JOIN TRUV_PICTURE_FILES " " TRUV_PICTURE_LIST)
configure_file(${CMAKE_SOURCE_DIR}/packaging/truv-launcher.sh.in
               ${CMAKE_BINARY_DIR}/packaging/truv @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/truv DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/truv.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/truv.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
