# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE): the packed files carry
# SOURCE_DATE_EPOCH as their time, and without one the newest release's day, never the
# time of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ZELVANE_RELEASE_EPOCH}")
endif()
