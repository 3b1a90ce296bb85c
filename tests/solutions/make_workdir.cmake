# SPDX-License-Identifier: GPL-3.0-or-later
# A scratch game folder for the clearing scripts: the generated pictures and sounds linked
# in, and an empty save folder, so a player's own save or key bindings never change a run.
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/セーブデータ")
foreach(folder 画像 音楽)
  file(CREATE_LINK "${GAME_DIR}/${folder}" "${WORKDIR}/${folder}" SYMBOLIC)
endforeach()
