"""Pictures of the climbing-down game (stage units; notes in descend.md). The scene itself is the climbing
game's beanstalk, from its atlases; this adds the coins, the giant's hand and the watching chicken."""
import json, os
import svgkit
from svgkit import *
import chop

svgkit.ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "full")
GOLD, GOLD_D, GOLD_L = "#ffcc33", "#e0a000", "#fff2a8"


def coin():
    s = circle(13, 13, 11.5, GOLD, 2.2) + circle(13, 13, 7.5, "none", 1.5, 'stroke="#e0a000"')
    s += path(poly([(11, 8.5), (15, 8.5), (15, 17.5), (11, 17.5)], True), GOLD_D, 0, 'stroke="none"')
    s += dot(9, 8.5, 2, GOLD_L)
    write("gfx/descend/descend/coin.svg", 26, 26, s)


def chicken():
    d = "animation/descend_chicken"
    write(f"{d}/body.svg", 56, 44, path(smooth([(4, 22), (14, 6), (38, 4), (54, 16), (48, 38), (20, 42)], True, 0.6), "#ffffff", 2.5))
    write(f"{d}/head.svg", 26, 28, circle(13, 15, 11, "#ffffff", 2.5) + dot(9, 13, 2.4, "#3d2b3f"))
    write(f"{d}/comb.svg", 18, 12, path(smooth([(2, 11), (4, 3), (9, 6), (12, 1), (16, 10)], True, 0.5), "#ff5a5a", 2))
    write(f"{d}/beak.svg", 12, 10, path(poly([(1, 2), (11, 5), (1, 8)], True), "#ffb02e", 1.8))
    write(f"{d}/wing.svg", 30, 20, path(smooth([(2, 4), (20, 2), (28, 10), (16, 18), (4, 14)], True, 0.5), "#f1ece4", 2))
    write(f"{d}/leg.svg", 12, 18, line([(6, 1), (6, 14)], 2.5, "#e07a10") + line([(1, 16), (6, 14), (11, 16)], 2.2, "#e07a10"))
    recipe = {
        "armature": "chicken",
        "bones": [
            {"name": "root", "x": 40, "y": 80},
            {"name": "leg_l", "parent": "root", "x": -8, "y": -16},
            {"name": "leg_r", "parent": "root", "x": 8, "y": -16},
            {"name": "body", "parent": "root", "x": 0, "y": -36},
            {"name": "wing", "parent": "body", "x": 4, "y": -2},
            {"name": "head", "parent": "body", "x": -22, "y": -18},
            {"name": "comb", "parent": "head", "x": 0, "y": -13},
            {"name": "beak", "parent": "head", "x": -12, "y": 1},
        ],
        "slots": [
            {"name": "leg_l", "bone": "leg_l", "part": "leg", "pivot": {"x": 6, "y": 1}, "z": 0},
            {"name": "leg_r", "bone": "leg_r", "part": "leg", "pivot": {"x": 6, "y": 1}, "z": 0},
            {"name": "body", "bone": "body", "pivot": {"x": 28, "y": 22}, "z": 1},
            {"name": "wing", "bone": "wing", "pivot": {"x": 6, "y": 6}, "z": 2},
            {"name": "head", "bone": "head", "pivot": {"x": 13, "y": 15}, "z": 3},
            {"name": "comb", "bone": "comb", "pivot": {"x": 9, "y": 10}, "z": 2},
            {"name": "beak", "bone": "beak", "pivot": {"x": 11, "y": 5}, "z": 4},
        ],
        "motions": [
            {"name": "chicken_idle", "duration": 1.6, "loop": True, "bones": {
                "head": [{"t": 0, "y": -18, "rotation": 0}, {"t": 0.4, "y": -16, "rotation": -0.12},
                         {"t": 0.8, "y": -18, "rotation": 0}, {"t": 1.6, "y": -18, "rotation": 0}],
                "body": [{"t": 0, "y": -36}, {"t": 0.8, "y": -35}, {"t": 1.6, "y": -36}]}},
            {"name": "chicken_down", "duration": 1.2, "loop": False, "bones": {
                "root": [{"t": 0, "y": 80}, {"t": 0.3, "y": 62}, {"t": 0.6, "y": 80}, {"t": 0.9, "y": 66}, {"t": 1.2, "y": 80}],
                "wing": [{"t": 0, "rotation": 0}, {"t": 0.15, "rotation": -0.9}, {"t": 0.3, "rotation": 0},
                         {"t": 0.45, "rotation": -0.9}, {"t": 0.6, "rotation": 0}, {"t": 0.75, "rotation": -0.9},
                         {"t": 0.9, "rotation": 0}, {"t": 1.2, "rotation": 0}],
                "head": [{"t": 0, "rotation": 0}, {"t": 0.3, "rotation": 0.25}, {"t": 0.9, "rotation": 0.25},
                         {"t": 1.2, "rotation": 0}]}},
        ],
    }
    full = os.path.join(svgkit.ROOT, "animation", "descend_chicken.skel.json")
    with open(full, "w") as f:
        json.dump(recipe, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    coin()
    chop.hand("gfx/descend/descend/hand.svg")
    chicken()
