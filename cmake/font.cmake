# The text font: read from Debian's console font at build time, never committed.
# Gives the target fontgen and the glyph table ${TRUV_FONT_TABLE}.
set(TRUV_FONT_PSF_GZ "/usr/share/consolefonts/Uni2-VGA14.psf.gz" CACHE FILEPATH "8 x 14 PSF1 font")
set(TRUV_FONT_TABLE ${CMAKE_BINARY_DIR}/generated/cp437_font.cpp)
add_executable(fontgen ${CMAKE_CURRENT_LIST_DIR}/../tools/fontgen/fontgen.cpp)
add_custom_command(
  OUTPUT ${TRUV_FONT_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND gzip -dc ${TRUV_FONT_PSF_GZ} > ${CMAKE_BINARY_DIR}/generated/font.psf
  COMMAND fontgen ${CMAKE_BINARY_DIR}/generated/font.psf ${TRUV_FONT_TABLE}
  DEPENDS fontgen ${TRUV_FONT_PSF_GZ}
  COMMENT "Generating the code page 437 glyph table")
