# The programs of the web build that run on the build machine: the resource compiler and the
# font converter (build steps), and quorvane-calc (what the browser tests hold the batch page
# against). They come from a native build of the same sources in host/ of the web build's
# folder, configured with the native compiler, without tests, and built again whenever the web
# build is (Ninja there finds quickly that nothing changed).
include(ExternalProject)

set(QUORVANE_HOST_DIR ${PROJECT_BINARY_DIR}/host)
# Each: the name of the native target, the name it has here, its place in the native build.
set(host_programs
  resc resc tools/resc/resc
  fontc fontc tools/fontc/fontc
  quorvane-calc quorvane_calc_host bin/quorvane-calc)

set(host_targets)
set(host_names)
set(host_byproducts)
while(host_programs)
  list(POP_FRONT host_programs target name path)
  list(APPEND host_targets ${target})
  list(APPEND host_names ${name})
  list(APPEND host_byproducts ${QUORVANE_HOST_DIR}/${path})
endwhile()

ExternalProject_Add(quorvane_host
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${QUORVANE_HOST_DIR}
  CMAKE_GENERATOR Ninja
  # Nothing of the Emscripten toolchain reaches the native build.
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -UCMAKE_TOOLCHAIN_FILE
             -UCMAKE_CROSSCOMPILING_EMULATOR
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${QUORVANE_HOST_DIR} --target ${host_targets}
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${host_byproducts}
  USES_TERMINAL_BUILD TRUE)

# The native programs under the names the build steps use.
foreach(name path IN ZIP_LISTS host_names host_byproducts)
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${path})
  add_dependencies(${name} quorvane_host)
endforeach()
