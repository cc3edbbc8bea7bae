# A layer is a static library over one folder of src/. Its include root holds that
# folder alone, so a layer sees only its own headers and those of the layers it
# links: an include of a layer above fails to compile.
function(truv_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${root})
  set_property(GLOBAL APPEND PROPERTY TRUV_LAYERS ${target})
endfunction()
