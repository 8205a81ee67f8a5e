# The programs of the web build that run on the build machine: the resource compiler and the
# font converter (build steps), and quorvane-calc (what the browser tests hold the batch page
# against). They come from a native build of the same sources in host/ of the web build's
# folder, configured with the native compiler, without tests, and built again whenever the web
# build is (Ninja there finds quickly that nothing changed). quorvane-calc is a step of its own,
# so that the pages build whatever state the batch tool is in.
include(ExternalProject)

set(QUORVANE_HOST_DIR ${PROJECT_BINARY_DIR}/host)
set(host_resc ${QUORVANE_HOST_DIR}/tools/resc/resc)
set(host_fontc ${QUORVANE_HOST_DIR}/tools/fontc/fontc)
set(host_calc ${QUORVANE_HOST_DIR}/bin/quorvane-calc)

ExternalProject_Add(quorvane_host
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${QUORVANE_HOST_DIR}
  CMAKE_GENERATOR Ninja
  # Nothing of the Emscripten toolchain reaches the native build.
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -UCMAKE_TOOLCHAIN_FILE
             -UCMAKE_CROSSCOMPILING_EMULATOR
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${QUORVANE_HOST_DIR} --target resc fontc
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${host_resc} ${host_fontc}
  USES_TERMINAL_BUILD TRUE)

add_custom_target(quorvane_host_calc ALL
  COMMAND ${CMAKE_COMMAND} --build ${QUORVANE_HOST_DIR} --target quorvane-calc
  BYPRODUCTS ${host_calc}
  USES_TERMINAL
  COMMENT "Building quorvane-calc natively")
add_dependencies(quorvane_host_calc quorvane_host)

# The native programs under the names the build steps use.
set(host_names resc fontc quorvane_calc_host)
set(host_paths ${host_resc} ${host_fontc} ${host_calc})
set(host_steps quorvane_host quorvane_host quorvane_host_calc)
foreach(name path step IN ZIP_LISTS host_names host_paths host_steps)
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${path})
  add_dependencies(${name} ${step})
endforeach()
