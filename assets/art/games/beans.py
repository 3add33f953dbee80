"""Bean bodies and faces shared by the plant, water and grow games."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import *

# bright bean colours: (fill, light, dark)
BEAN_COLS = [("#6fd04a", "#b4f08c", "#3f9a2a"),   # green
             ("#ff7eb6", "#ffc0dc", "#d44f8c"),   # pink
             ("#ffd23c", "#fff09a", "#d9a51c"),   # yellow
             ("#b07cf0", "#dcc2ff", "#7d4cc4"),   # purple
             ("#4fb3ff", "#b2e0ff", "#2a7ed0")]   # blue


def bean_d(w, h, m=2.0):
    """kidney-bean outline filling a w x h box (margin m)"""
    x0, y0, x1, y1 = m, m, w - m, h - m
    W, H = x1 - x0, y1 - y0
    P = lambda u, v: (x0 + u * W, y0 + v * H)
    pts = [P(0.10, 0.22), P(0.30, 0.04), P(0.52, 0.10), P(0.72, 0.02), P(0.93, 0.16), P(1.0, 0.50),
           P(0.90, 0.84), P(0.62, 1.0), P(0.30, 0.98), P(0.06, 0.82), P(0.0, 0.50)]
    return smooth(pts, True, 0.55)


def bean_body(w, h, col, sw=2.2):
    fill, light, dark = col
    d = bean_d(w, h)
    return (f'<path d="{d}" {st(fill, sw)}/>'
            f'<path d="{smooth([(w*0.2, h*0.3), (w*0.34, h*0.17), (w*0.5, h*0.2)], False)}" fill="none" '
            f'stroke="{light}" stroke-width="{n(h*0.09)}" stroke-linecap="round"/>'
            f'<path d="{smooth([(w*0.25, h*0.86), (w*0.55, h*0.9), (w*0.82, h*0.72)], False)}" fill="none" '
            f'stroke="{dark}" stroke-width="{n(h*0.06)}" stroke-linecap="round" opacity="0.6"/>')


def face(w, h, kind):
    """a face in a w x h box: 'smile', 'giggle' (eyes shut, laughing) or 'sing' (round open mouth)"""
    ex1, ex2, ey = w * 0.27, w * 0.73, h * 0.32
    er = h * 0.16
    s = ""
    if kind == "giggle":
        for ex in (ex1, ex2):
            s += line([(ex - er * 1.1, ey + er * 0.4), (ex, ey - er * 0.7), (ex + er * 1.1, ey + er * 0.4)], sw=h * 0.09)
    elif kind == "sing":
        for ex in (ex1, ex2):
            s += line([(ex - er * 1.1, ey), (ex, ey - er * 0.8), (ex + er * 1.1, ey)], sw=h * 0.09)
    else:
        for ex in (ex1, ex2):
            s += dot(ex, ey, er, OL) + dot(ex + er * 0.35, ey - er * 0.35, er * 0.35, "#ffffff")
    # cheeks
    s += dot(w * 0.1, h * 0.6, h * 0.11, "#ff6f8f", 'opacity="0.55"') + dot(w * 0.9, h * 0.6, h * 0.11, "#ff6f8f", 'opacity="0.55"')
    mx, my = w * 0.5, h * 0.62
    if kind == "smile":
        s += (f'<path d="M{n(mx - w*0.17)},{n(my - h*0.04)} Q{n(mx)},{n(my + h*0.3)} {n(mx + w*0.17)},{n(my - h*0.04)}" '
              f'fill="none" stroke="{OL}" stroke-width="{n(h*0.09)}" stroke-linecap="round"/>')
    elif kind == "giggle":
        s += (f'<path d="M{n(mx - w*0.19)},{n(my - h*0.08)} Q{n(mx)},{n(my + h*0.45)} {n(mx + w*0.19)},{n(my - h*0.08)} Z" '
              f'{st("#c2324e", h*0.07)}/>'
              f'<path d="M{n(mx - w*0.08)},{n(my + h*0.16)} Q{n(mx)},{n(my + h*0.07)} {n(mx + w*0.08)},{n(my + h*0.16)}" '
              f'fill="#ff8fa8"/>')
    else:
        s += ellipse(mx, my + h * 0.08, w * 0.09, h * 0.2, "#c2324e", h * 0.07)
    return s
