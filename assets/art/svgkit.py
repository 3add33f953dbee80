"""Small helpers for writing the hand-drawn SVG pictures of the shell and the games.

Every picture is an SVG whose width/height are its size in stage units (a 512 x 384 stage). The shell's scripts
build a whole SVG text with svg() and write it below assets/; the games' scripts draw with the shape helpers
(path, ellipse, line, star ...) and write a body below their edition folder ROOT.
"""
import math
import os
import re
import subprocess
import tempfile

OL = "#3b2b4f"          # the soft dark outline every picture shares
FONT = "DejaVu Sans"    # fonts-dejavu-core: Latin, Cyrillic, Arabic
LOCALES = ["en", "fr", "es", "ru", "tr", "it", "ar"]

# The bird of the title, the menu and the healing game keeps one look on every screen: its body, belly, beak and
# legs; its wing is shade(body, 0.8) and its tail shade(body, 0.75).
BIRD = {"body": "#35c6c0", "belly": "#c8f5ef", "beak": "#ffb020", "legs": "#f39c12"}

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOT = os.path.join(ASSETS, "common")   # the edition folder of a game's pictures; a full-edition script sets it


def n(v):
    """A number as short as it reads: 3 decimals at most, no trailing zeros."""
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- whole pictures and files

def svg(w, h, body, defs="", pivot=None):
    """pivot: the (x, y) the code turns the picture about, noted for the atlas description."""
    d = f"<defs>{defs}</defs>\n" if defs else ""
    pv = f' data-pivot-x="{pivot[0]}" data-pivot-y="{pivot[1]}"' if pivot else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"{pv}>\n{d}{body}\n</svg>\n')


def _save(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def write(rel, picture, h=None, body=None, defs=""):
    """Writes one picture and gives back its path, in one of two ways:
    write(rel, svg_text): a whole SVG (from svg()), rel below assets/ ("common/gfx/title/title_gfx/bird.svg");
    write(rel, w, h, body, defs=""): a w x h picture of body, rel below ROOT ("gfx/heal/gfx/head.svg")."""
    if h is None:
        return _save(os.path.join(ASSETS, rel), picture)
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return _save(os.path.join(ROOT, rel),
                 f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(picture)}" height="{n(h)}" '
                 f'viewBox="0 0 {n(picture)} {n(h)}">\n{d}{body}\n</svg>\n')


def strip_svg(s):
    """The inner body of an SVG written by svg(), for nesting."""
    s = re.sub(r"^<svg[^>]*>\n", "", s)
    return s.replace("\n</svg>\n", "")


# ---------------------------------------------------------------- words

def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill="#ffffff", stroke=OL, sw=None, anchor="middle", rtl=False,
         weight="bold", extra=""):
    """One line of text; the outline is drawn under the fill (paint-order)."""
    sw = size * 0.16 if sw is None else sw
    direction = ' direction="rtl" unicode-bidi="embed"' if rtl else ""
    st_ = (f' stroke="{stroke}" stroke-width="{sw:.2f}" stroke-linejoin="round" paint-order="stroke"'
           if stroke else "")
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{size:.2f}" '
            f'text-anchor="{anchor}" fill="{fill}"{st_}{direction}{extra}>{esc(s)}</text>')


def ink_width(svg_text):
    """Width and height in stage units of the drawn ink of an SVG (rendered at 1x, trimmed)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "m.svg")
        png = os.path.join(tmp, "m.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-z", "2", "-o", png, src], check=True)
        out = subprocess.run(["convert", png, "-trim", "-format", "%w %h %X %Y", "info:"],
                             check=True, capture_output=True, text=True).stdout
        w, h, x, y = out.split()[:4]
        return int(w) / 2.0, int(h) / 2.0


def fit_size(s, size, max_w, rtl=False, sw=None, weight="bold"):
    """Largest font size <= size at which the line s is at most max_w wide."""
    while size > 6:
        probe = svg(1200, 300, text(600, 200, s, size, "#000", OL, sw, rtl=rtl, weight=weight))
        w, _ = ink_width(probe)
        if w <= max_w:
            return size
        size *= max(0.8, min(0.97, max_w / w))
    return size


# ---------------------------------------------------------------- colours

def shade(hex_colour, f):
    """Darken (f < 1) or lighten (f > 1) a colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


# ---------------------------------------------------------------- shapes (outlined in OL unless told)

def st(fill, sw=2.0, stroke=OL, extra=""):
    """The fill and outline attributes of a shape; extra may name its own stroke."""
    if 'stroke="' in extra.replace("stroke-", ""):
        return (f'fill="{fill}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round" {extra}').strip()
    return (f'fill="{fill}" stroke="{stroke}" stroke-width="{n(sw)}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}').strip()


def poly(pts, close=False):
    s = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)
    return s + (" Z" if close else "")


def smooth(pts, close=True, t=0.5):
    """Closed (or open) Catmull-Rom curve through pts as a cubic-bezier path."""
    P = list(pts)
    m = len(P)
    if close:
        get = lambda i: P[i % m]
        segs = range(m)
    else:
        get = lambda i: P[max(0, min(m - 1, i))]
        segs = range(m - 1)
    d = f"M{n(P[0][0])},{n(P[0][1])}"
    for i in segs:
        p0, p1, p2, p3 = get(i - 1), get(i), get(i + 1), get(i + 2)
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += f" C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])}"
    return d + (" Z" if close else "")


def star_pts(cx, cy, ro, ri, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_path(cx, cy, r_out, r_in, points=5, rot=-90.0):
    """A sharp star as path data (the shell's stars)."""
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in star_pts(cx, cy, r_out, r_in, points, rot)) + " Z"


def star(cx, cy, ro, ri, fill, sw=2.0, k=5, rot=-90):
    """A soft-cornered, outlined star (the games' stars)."""
    return f'<path d="{smooth(star_pts(cx, cy, ro, ri, k, rot), True, 0.12)}" {st(fill, sw)}/>'


def ellipse(cx, cy, rx, ry, fill, sw=2.0, extra=""):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" {st(fill, sw, extra=extra)}/>'


def circle(cx, cy, r, fill, sw=2.0, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" {st(fill, sw, extra=extra)}/>'


def dot(cx, cy, r, fill, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}" {extra}/>'


def path(d, fill, sw=2.0, extra=""):
    return f'<path d="{d}" {st(fill, sw, extra=extra)}/>'


def line(pts, sw=2.0, stroke=OL, extra=""):
    return (f'<path d="{poly(pts)}" fill="none" stroke="{stroke}" stroke-width="{n(sw)}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def heart_d(cx, cy, s):
    """heart of width ~2s centred at cx, cy"""
    return (f"M{n(cx)},{n(cy + 0.85 * s)} C{n(cx - 1.3 * s)},{n(cy + 0.05 * s)} {n(cx - 1.0 * s)},{n(cy - 1.05 * s)} "
            f"{n(cx)},{n(cy - 0.45 * s)} C{n(cx + 1.0 * s)},{n(cy - 1.05 * s)} {n(cx + 1.3 * s)},{n(cy + 0.05 * s)} "
            f"{n(cx)},{n(cy + 0.85 * s)} Z")
