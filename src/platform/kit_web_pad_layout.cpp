// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's pads: the Gamepad API's standard mapping places every pad's buttons as an
// Xbox pad's and tells nothing reliable of what is printed on them.
#include "platform/kit.h"

int KitPadLayoutUsedLast() {
  return KIT_PAD_LAYOUT_XBOX;
}

void KitSetVirtualPadLayout(int) {}
