#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the colour (RRGGBB) of one pixel of an X11 window.
Usage: window_pixel.py WINDOW_ID X Y   (the DISPLAY environment variable names the display)."""
import ctypes
import ctypes.util
import sys


def main():
    window, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    image = x11.XGetImage(display, window, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        sys.exit("cannot read the window")
    print("%06x" % (x11.XGetPixel(image, 0, 0) & 0xFFFFFF))


if __name__ == "__main__":
    main()
