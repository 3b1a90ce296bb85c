// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launch.h"

// Hands the launch's exit code straight back to the system unchanged.
int main(int argc, char** argv) {
  return ZelvaneMain(argc, argv);
}
