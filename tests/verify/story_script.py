#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a whole story run, round 1 to the all clear, as one input script: each round's
clearing script (tests/solutions/stageNN.txt) from its first play frame, the round clear
screens left with a key now and then. Usage: story_script.py SOLUTIONS OUT"""
import re
import sys

START = re.compile(r"until round_timer (== 3599|< 3600)")


def main():
    solutions, out_path = sys.argv[1], sys.argv[2]
    out = ["5", "1 Z", "5", "1 Z", "until scene == 2 max 10"]  # title, a new game
    for n in range(1, 16):
        with open(f"{solutions}/stage{n:02d}.txt", encoding="utf-8") as f:
            lines = f.read().split("\n")
        start = max(i for i, line in enumerate(lines) if START.match(line.strip()))
        body = [line for line in lines[start + 1:] if line.strip()]
        if n == 15:  # the last goal leads to the all clear, not a round clear
            last = max(i for i, line in enumerate(body) if line.startswith("until scene == 3"))
            body[last] = body[last].replace("until scene == 3", "until scene == 4", 1)
        out.append(f"until round_timer < 3600 max 900    # round {n}")
        out.extend(body)
        if n < 15:
            # The clear screen takes a key once its jingle has played; the next round's intro
            # ignores the taps that come after.
            out.append("until scene == 3 max 1200")
            out.extend(["20", "1 Z"] * 14)
    out.append("120")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
