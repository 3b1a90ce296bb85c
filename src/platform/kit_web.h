// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser build's program asks of its host page, beside the kit. Only the browser
// build has these (src/platform/kit_web_*.cpp).
#pragma once

// Tells the page that the run is over with this exit code (the test hook waits for it).
void KitWebRunFinished(int code);
// Mounts the browser's persistent storage at save_folder and waits until it is read.
void KitWebMountSaves(const char* save_folder);
