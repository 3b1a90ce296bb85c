// SPDX-License-Identifier: GPL-3.0-or-later
// zelvane-replay's whole command: options, then a replay, a stage dump or stage pictures.
#pragma once

int ReplayMain(int argc, char** argv);
