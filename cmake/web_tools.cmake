# SPDX-License-Identifier: GPL-3.0-or-later
# Host tools of the browser build: the text atlas, drawn with the desktop's own text code.
# The web preset builds them natively in a folder of its own (cmake/web.cmake).
add_executable(web_atlas tools/web_atlas/main.cpp)
target_link_libraries(web_atlas PRIVATE core PNG::PNG)
