// SPDX-License-Identifier: GPL-3.0-or-later
// Where the system's sockets are not known: no connection, and the game plays on.
#include "platform/net_line.h"

bool NetLineOpen(const char*, int) {
  return false;
}
bool NetLineSend(const char*) {
  return false;
}
void NetLinePump() {}
int NetLineConnected() {
  return 0;
}
void NetLineClose() {}
