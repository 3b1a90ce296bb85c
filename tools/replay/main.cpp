// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_app.h"

// Hands the whole command line to ReplayMain and returns its exit code unchanged.
int main(int argc, char** argv) {
  return ReplayMain(argc, argv);
}
