#!/usr/bin/env python3
"""Writes the castle game's driver plays, play.txt and replay.txt, next to this file.

Every wipe is one three-finger stroke about "castle_hit": the fingers come down on the fog over the castle,
then sweep it row by row. The castle group lands at a drawn place (0.35 of the stage's width +-130, 0.4 of its
height +-50, the hit area's middle 15 above the castle's), so the stroke keeps within WIPE_X and WIPE_Y of the
hit area's middle: that stays inside the window on every stage of the matrix (the narrowest, 480 x 270, puts the
middle at least 38 from the left and 43 from the top) whatever the seed draws, and still crosses every puff that
covers more than a sliver of the hit area (90 x 70, puffs 72 x 54). Run it after changing a stroke:
    python3 tests/e2e/reveal_castle/make_plays.py
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent
WIPE_X = 36
WIPE_Y = 40
STEP_X = 8
STEP_Y = 10
# where the three fingers come down: side by side, so the stroke begins on a puff wherever the fog lies thin
DOWNS = [(0, 0), (-30, -22), (32, 20)]
FINGERS = (1, 2, 3)


def wipe_rows():
    """The stroke's rows, top to bottom, each a list of offsets in the order the fingers pass them."""
    xs = list(range(-WIPE_X, WIPE_X + 1, STEP_X))
    if xs[-1] != WIPE_X:
        xs.append(WIPE_X)
    rows = []
    for i, y in enumerate(range(-WIPE_Y, WIPE_Y + 1, STEP_Y)):
        rows.append([(x, y) for x in (xs if i % 2 == 0 else reversed(xs))])
    return rows


def down():
    lines = [f"down {k} castle_hit {dx} {dy}" for k, (dx, dy) in zip(FINGERS, DOWNS)]
    return lines + ["wait 1"]


def sweep(rows, after_row=None):
    """The fingers' moves along rows, a frame each; after_row maps a row's index to lines put after it."""
    lines = []
    for i, row in enumerate(rows):
        for dx, dy in row:
            lines += [f"move {k} castle_hit {dx} {dy}" for k in FINGERS] + ["wait 1"]
        lines += (after_row or {}).get(i, [])
    return lines


def up(rows):
    dx, dy = rows[-1][-1]
    return [f"up {k} castle_hit {dx} {dy}" for k in FINGERS] + ["wait 1"]


def stroke(after_row=None):
    rows = wipe_rows()
    return down() + sweep(rows, after_row) + up(rows)


def far_wipe():
    """A stroke along the far right edge of a 512 x 384 stage, away from wherever the castle stands."""
    lines = ["down 1 470 120", "down 2 480 220", "down 3 490 320", "wait 1"]
    last = None
    for i in range(1, 16):
        odd = i % 2 == 1
        last = [(480 if odd else 470, 120 + 4 * i), (490 if odd else 480, 220 + 4 * i),
                (480 if odd else 490, 320 - 4 * i)]
        lines += [f"move {k} {x} {y}" for k, (x, y) in zip(FINGERS, last)] + ["wait 1"]
    lines += [f"up {k} {x} {y}" for k, (x, y) in zip(FINGERS, last)] + ["wait 1"]
    return lines


def play():
    rows = wipe_rows()
    middle = len(rows) // 2
    return [
        "# Revealing the castle, from its start: the fogged field; one stroke that begins on the fog over the castle and",
        "# wipes it row by row (three fingers side by side, so the stroke begins on a puff wherever the fog lies thin);",
        "# the lift that reveals it, the show, the big bird's arrival, the lightbox and its next button.",
        "# Written by make_plays.py.",
        "until-screen reveal_castle 300",
        "wait 10",
        "shot rc_01_fogged",
        *stroke({middle: ["shot rc_02_half_wiped"]}),
        "until-log Castle revealed! 5",
        "shot rc_03_revealed",
        "wait 40",
        "shot rc_04_show",
        "until-log endScreen 200",
        "until-log Game Completed: reveal_castle 20",
        "wait 30",
        "shot rc_05_lightbox",
        "tap-item lightbox_next",
        "until-left reveal_castle 300",
        "wait 10",
        "shot rc_06_end",
    ]


def replay():
    rows = wipe_rows()
    top = rows[:2]  # the castle's upper part only: its lower part stays fogged
    return [
        "# Revealing the castle, wrong moves and replays on a 512 x 384 stage: a wipe along the far right edge and the",
        "# regeneration after it never reveal; a return from the background in the 0.75-s wait before the show; the",
        "# settings panel's replay during the big bird's flight; a return from the background while the lightbox is",
        "# pending; one in the middle of a wipe; then closing the settings panel during the show leaves the fog still",
        "# (a stroke moves nothing) and the game completes once. The counts of the log lines are checked after the play.",
        "# Written by make_plays.py.",
        "until-screen reveal_castle 300",
        "wait 10",
        *far_wipe(),
        "wait 100",
        "shot rc_r1_far_wipe",
        "# the 0.75-s wait",
        *stroke(),
        "until-log Castle revealed! 3",
        "background",
        "foreground",
        "until-log onReplay - RevealCastleScreen 5",
        "wait 40",
        "shot rc_r2_replayed_in_wait",
        "# the flight",
        *stroke(),
        "until-log Castle revealed! 3",
        "wait 60",
        "shot rc_r3_flight",
        "tap-item settings",
        "wait 12",
        "tap-item btn_replay",
        "until-log onReplay - RevealCastleScreen 5",
        "wait 220",
        "shot rc_r4_replayed_in_flight",
        "# the pending completion",
        *stroke(),
        "until-log Castle revealed! 3",
        "until-log endScreen 200",
        "background",
        "foreground",
        "until-log onReplay - RevealCastleScreen 5",
        "wait 60",
        "shot rc_r5_replayed_before_lightbox",
        "# mid-wipe (the castle's lower part still fogged): the fingers stay down through the replay, which moves",
        "# the castle; they sweep its new upper part and lift",
        *down(),
        *sweep(top),
        "background",
        "foreground",
        "until-log onReplay - RevealCastleScreen 5",
        *sweep(top),
        *up(top),
        "wait 20",
        "shot rc_r6_replayed_mid_wipe",
        "# the settings panel during the show, then the completion",
        *stroke(),
        "until-log Castle revealed! 3",
        "wait 25",
        "tap-item settings",
        "wait 12",
        "tap-item btn_close",
        "wait 12",
        *stroke(),
        "until-log endScreen 250",
        "until-log Game Completed: reveal_castle 20",
        "wait 30",
        "shot rc_r7_lightbox",
        "tap-item lightbox_next",
        "until-left reveal_castle 300",
    ]


def main():
    for name, lines in (("play.txt", play()), ("replay.txt", replay())):
        (HERE / name).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
