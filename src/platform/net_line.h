// SPDX-License-Identifier: GPL-3.0-or-later
// One outgoing TCP connection for lines of text (the timing server's commands), which never
// holds the game up: the connection is made in the background, lines wait in a small buffer
// until it takes them, and a line that finds the buffer full, or no connection, is dropped.
// A connection refused or lost is tried again now and then.
#pragma once

// Names the server (a host name is looked up once, here); false when it has no address.
// The connection itself is made by NetLinePump.
bool NetLineOpen(const char* host, int port);
// Queues "line\r\n"; false when it was dropped.
bool NetLineSend(const char* line);
// Moves the connection on: connects, sends what waits, notices a drop. Call once a frame;
// it returns at once.
void NetLinePump();
// 1 while connected.
int NetLineConnected();
void NetLineClose();
