# SPDX-License-Identifier: GPL-3.0-or-later
# The build flags a distribution expects. CMake takes CFLAGS, CXXFLAGS and LDFLAGS from the
# environment at the first configure; CPPFLAGS it does not, so it is read here, once, the
# same way. On top of them, unless those flags already choose, every program is built
# position-independent with stack protection, _FORTIFY_SOURCE (optimised builds: it needs
# the optimiser) and full RELRO. The sanitizer and fuzz builds keep their own flags, and the
# browser build its sandbox (these flags are for native programs).
set(ZELVANE_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING
  "Preprocessor flags, taken from CPPFLAGS at the first configure")
separate_arguments(zelvane_cppflags UNIX_COMMAND "${ZELVANE_CPPFLAGS}")
add_compile_options(${zelvane_cppflags})

option(ZELVANE_HARDEN "Build hardened: PIE, stack protector, _FORTIFY_SOURCE, full RELRO" ON)
if(ZELVANE_HARDEN AND NOT ZELVANE_SANITIZE AND NOT ZELVANE_FUZZ AND NOT EMSCRIPTEN)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  set(chosen "${ZELVANE_CPPFLAGS} ${CMAKE_CXX_FLAGS}")
  if(NOT chosen MATCHES "-f(no-)?stack-protector")
    add_compile_options(-fstack-protector-strong)
  endif()
  if(NOT chosen MATCHES "-f(no-)?stack-clash-protection")
    add_compile_options(-fstack-clash-protection)
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$" AND NOT chosen MATCHES "-fcf-protection")
    add_compile_options(-fcf-protection)
  endif()
  if(NOT chosen MATCHES "_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  if(NOT "${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-z,now")
    add_link_options(-Wl,-z,relro -Wl,-z,now)
  endif()
endif()

# No build folder in any output (the debug information of a -g build included), so that two
# builds of one commit in two folders give the same files.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
