"""Pictures of the climbing-down game (stage units; notes in descend.md). The scene itself is the climbing
game's beanstalk, from its atlases; this adds the coins and the giant's hand."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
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


if __name__ == "__main__":
    coin()
    chop.hand("gfx/descend/descend/hand.svg")
