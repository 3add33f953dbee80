"""Small helpers for writing the game pictures as SVG text (sizes in stage units)."""
import os, math

OUT = "#3d2b3f"          # soft dark outline used everywhere
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "common")

def n(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s

def write(path, w, h, body, defs=""):
    """path is relative to assets/common/, e.g. gfx/plant/gfx/bean_1.svg"""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    d = f"<defs>{defs}</defs>\n" if defs else ""
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(w)}" height="{n(h)}" '
                f'viewBox="0 0 {n(w)} {n(h)}">\n{d}{body}\n</svg>\n')

def st(fill, sw=2.0, stroke=OUT, extra=""):
    if 'stroke="' in extra.replace("stroke-", ""):
        return (f'fill="{fill}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round" {extra}').strip()
    return (f'fill="{fill}" stroke="{stroke}" stroke-width="{n(sw)}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}').strip()

def poly(pts, close=False):
    s = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)
    return s + (" Z" if close else "")

def smooth(pts, close=True, t=0.5):
    """Closed (or open) Catmull-Rom curve through pts as a cubic-bezier path."""
    P = list(pts); m = len(P)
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

def star(cx, cy, ro, ri, fill, sw=2.0, k=5, rot=-90):
    return f'<path d="{smooth(star_pts(cx, cy, ro, ri, k, rot), True, 0.12)}" {st(fill, sw)}/>'

def ellipse(cx, cy, rx, ry, fill, sw=2.0, extra=""):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" {st(fill, sw, extra=extra)}/>'

def circle(cx, cy, r, fill, sw=2.0, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" {st(fill, sw, extra=extra)}/>'

def dot(cx, cy, r, fill, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}" {extra}/>'

def path(d, fill, sw=2.0, extra=""):
    return f'<path d="{d}" {st(fill, sw, extra=extra)}/>'

def line(pts, sw=2.0, stroke=OUT, extra=""):
    return (f'<path d="{poly(pts)}" fill="none" stroke="{stroke}" stroke-width="{n(sw)}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')

def heart_d(cx, cy, s):
    """heart of width ~2s centred at cx, cy"""
    return (f"M{n(cx)},{n(cy + 0.85 * s)} C{n(cx - 1.3 * s)},{n(cy + 0.05 * s)} {n(cx - 1.0 * s)},{n(cy - 1.05 * s)} "
            f"{n(cx)},{n(cy - 0.45 * s)} C{n(cx + 1.0 * s)},{n(cy - 1.05 * s)} {n(cx + 1.3 * s)},{n(cy + 0.05 * s)} "
            f"{n(cx)},{n(cy + 0.85 * s)} Z")
