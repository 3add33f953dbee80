"""Writes the maze game's driver scripts (run from this folder: python3 make_plays.py).

A cup stands at a dead end drawn at random, so a play tries the six dead ends in turn, round after round: the
egg is led from the start point to the first dead end, from each dead end on to the next, and from the last back
to the start point. Every touch is an offset from the middle of the maze picture, which is the start point; the
grid's step is 20.5 screen units. An egg walks a step in 0.15 s, which the clock rounds up to 4 frames."""
from collections import deque

MAZE = [
    "###.###.......#######",
    "#.#.#.#.......#.....#",
    "#.#.#.#.......#.###.#",
    "#.#.#.#.......#.#.#.#",
    "#.#.#.#.......#.#.###",
    "..#.#.#.......#.#.#.#",
    "#####.#########.#.#.#",
    "#.............#.#.#..",
    "#.###.#########.#.###",
    "#.#.#.#.........#...#",
    "#.#.#.###########.###",
    "#.#.#.........#.#.#..",
    "###.#####.#####.#.###",
]
START = (6, 10)
# The dead ends in the order of the shortest round (220 steps). When an egg drops into its cup, the strokes left
# in that round begin where no egg stands and start nothing; the next egg waits at the start point for the next
# round. So each round fills one cup (every round visits all six), and three rounds fill three.
DEAD_ENDS = [(12, 10), (12, 16), (12, 20), (6, 20), (12, 8), (4, 0)]
ROUNDS = 3
NEXT_EGG = 120  # frames from a filled cup to the next egg standing at the start point (4.55 s)


def path_between(start, goal):
    prev = {start: None}
    q = deque([start])
    while q:
        r, c = q.popleft()
        for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            nr, nc = r + dr, c + dc
            if 0 <= nr < 13 and 0 <= nc < 21 and MAZE[nr][nc] == "#" and (nr, nc) not in prev:
                prev[(nr, nc)] = (r, c)
                q.append((nr, nc))
    out, p = [], goal
    while p:
        out.append(p)
        p = prev[p]
    return out[::-1]


def path_to(goal):
    return path_between(START, goal)


def off(p):
    r, c = p
    return f"{(c - START[1]) * 20.5:g} {(r - START[0]) * 20.5:g}"


def stroke(points, lines):
    """One finger along the points, a frame between moves, then the walk's time."""
    lines.append(f"down 1 maze {off(points[0])}")
    lines.append("wait 1")
    for p in points[1:]:
        lines.append(f"move 1 maze {off(p)}")
        lines.append("wait 1")
    lines.append(f"up 1 maze {off(points[-1])}")
    lines.append(f"wait {4 * len(points) + 6}")


def round_of_tries(lines):
    lines.append(f"wait {NEXT_EGG}")
    stops = [START] + DEAD_ENDS + [START]
    for a, b in zip(stops, stops[1:]):
        lines.append(f"# from {a[0]}.{a[1]} to {b[0]}.{b[1]}")
        stroke(path_between(a, b), lines)


def header(lines, text):
    lines.extend("# " + t for t in text.strip().splitlines())


def play():
    lines = []
    header(lines, """
Freeing the chicken, from its start: wrong moves first (a drag not begun on the egg, a drag across a wall,
touches while the egg comes), then the three eggs walked to their cups by trying the dead ends in turn, the
chicken's flight, the lightbox and its next button. Written by make_plays.py.""")
    lines += ["until-screen free_the_chicken 300", "wait 20", "shot chicken_01_start",
              "# a drag before any egg does nothing", "drag-item maze chicken", "wait 5",
              "tap-item chicken", "wait 10", "# a second tap while laying lays nothing", "tap-item chicken",
              "# touches while the egg comes", "down 1 maze 0 0", "move 1 maze 20.5 0", "up 1 maze 20.5 0",
              "until-log Maze > targetTile: 60", "wait 12", "shot chicken_02_egg",
              "# a drag begun away from the egg starts nothing", ]
    stroke([(6, 11), (6, 12), (6, 13)], lines)
    lines.append("# a drag across a wall: the path waits at the last point it could reach")
    stroke([(6, 10), (6, 11), (7, 11), (8, 11)], lines)
    lines.append("# (the egg stepped to 6.11; back to the start point)")
    stroke([(6, 11), (6, 10)], lines)
    lines.append("shot chicken_03_wrong")
    lines.append("# a lit path with the egg walking")
    p = path_to((12, 16))
    lines.append(f"down 1 maze {off(p[0])}")
    lines.append("wait 1")
    for q in p[1:]:
        lines.append(f"move 1 maze {off(q)}")
        lines.append("wait 1")
    lines.append(f"up 1 maze {off(p[-1])}")
    lines.append("wait 12")
    lines.append("shot chicken_04_walking")
    lines.append(f"wait {4 * len(p)}")
    stroke(p[::-1], lines)
    for k in range(ROUNDS):
        lines.append(f"# round {k + 1} of the dead ends")
        round_of_tries(lines)
    lines += ["until-log completed: free_the_chicken 600", "wait 40", "shot chicken_05_lightbox",
              "tap-item lightbox_next", "until-left free_the_chicken 300", "wait 10", "shot chicken_06_next"]
    return lines


def replay():
    lines = []
    header(lines, """
Freeing the chicken, replays: from the settings panel mid-game, on a return from the background (the next egg
needs a tap again), and during the pending completion (no lightbox follows); then the game played to its
lightbox. Written by make_plays.py.""")
    lines += ["until-screen free_the_chicken 300", "wait 20", "tap-item chicken", "until-log Maze > targetTile: 60",
              "wait 12", "# a path half drawn, then a replay from the settings panel"]
    p = path_to((12, 10))
    stroke(p[:6], lines)
    lines += ["tap-item settings", "wait 10", "tap-item btn_replay", "until-log onReplay - FreeChickenScreen 10",
              "wait 30", "shot chicken_r1_replayed", "# a replay leaves nothing pending: no egg comes by itself",
              "wait 150", "shot chicken_r2_waiting", "tap-item chicken", "until-log Maze > targetTile: 60", "wait 12",
              "# a return from the background mid-game"]
    stroke(p[:4], lines)
    lines += ["background", "wait 2", "foreground", "until-log onReplay - FreeChickenScreen 10", "wait 30",
              "tap-item chicken", "until-log Maze > targetTile: 60", "wait 12"]
    for k in range(ROUNDS):
        lines.append(f"# round {k + 1} of the dead ends")
        round_of_tries(lines)
    lines += ["until-log completed: free_the_chicken 600", "wait 40", "shot chicken_r3_lightbox",
              "# a replay from the lightbox, then the whole game again", "tap-item lightbox_replay",
              "until-log onReplay - FreeChickenScreen 60", "wait 40", "shot chicken_r4_again"]
    return lines


if __name__ == "__main__":
    for name, fn in (("free_chicken_play.txt", play), ("free_chicken_replay.txt", replay)):
        with open(name, "w") as f:
            f.write("\n".join(fn()) + "\n")
