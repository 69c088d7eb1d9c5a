# The browser's build (emcmake, scripts/web): what the whole tree needs
# before any target. The SDL2 family comes from the prefix scripts/web
# builds; the build-time tools come built for this machine.

# The game reports failures by exceptions, which emscripten leaves off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The static add-ons name their targets X::X-static only.
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  add_library(${lib}::${lib} INTERFACE IMPORTED)
  set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
endforeach()

set(SPROUT_HOST_TOOLS "" CACHE PATH "A native build tree whose artc and sfxgen the browser's build runs")
if(NOT SPROUT_HOST_TOOLS)
  message(FATAL_ERROR "The browser's build needs SPROUT_HOST_TOOLS (scripts/web sets it)")
endif()
foreach(tool artc sfxgen)
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${SPROUT_HOST_TOOLS}/tools/${tool}/${tool})
endforeach()
