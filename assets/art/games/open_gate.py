"""Game 7, opening the gate: the castle wall with its arch and window, the portcullis, the chain, the giant's
face, torches, locks and clouds. Writes SVGs into assets/full/gfx/open_gate/<atlas>/ and prints the image
items of the description (centre-aligned to the stage, so the scene keeps to the middle of every stage).

Scene coordinates: a 512 x 384 frame whose centre is the stage centre; x right, y down. Run:
    python3 assets/art/games/open_gate.py
"""
import os, sys, math

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import n, st, path, line, circle, ellipse, dot, smooth, star, OL

svgkit.ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "full")
write = svgkit.write

FW, FH = 512, 384          # the scene frame
GROUND = 300               # the foot of the wall and of the shut gate
ARCH_L, ARCH_R, ARCH_TOP = 181, 331, 100
ARCH_R_ = (ARCH_R - ARCH_L) / 2
ARCH_SPRING = ARCH_TOP + ARCH_R_            # where the round top meets the straight sides
WIN_C, WIN_R = (100, 96), 28                 # the giant's window
GATE = (176, 88, 160, 212)                   # x, y, w, h of the shut portcullis
CHAIN_X, CHAIN_Y, CHAIN_W, CHAIN_H = 384, 66, 28, 730   # period 720
LINK = 24                                    # one link every 24 units, face-on and edge-on in turn
CASTLE_H = 700                               # the wall picture, centred on the frame
CASTLE_TOP = FH / 2 - CASTLE_H / 2

STONE, STONE_D, STONE_L = "#b9aa9a", "#8f7f70", "#d3c6b8"
IRON, IRON_L = "#4a4550", "#6e6878"
WOOD, WOOD_D = "#8a5a34", "#6b4226"
CLOUD, CLOUD_S = "#ffffff", "#dfe9f7"

items = []


def put(id_, atlas, asset, x, y, w, h, extra=""):
    """An image item placed by its top left in frame coordinates, centre-aligned to the stage."""
    cx, cy = x + w / 2 - FW / 2, y + h / 2 - FH / 2
    items.append(f'<image id="{id_}" atlas="{atlas}" asset="{asset}" alignh="c" alignv="c" x="{n(cx)}" y="{n(cy)}"{extra}/>')


def sky():
    defs = ('<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc4f2"/>'
            '<stop offset="1" stop-color="#d7f0ff"/></linearGradient>')
    s = f'<rect width="{FW}" height="{FH}" fill="url(#s)"/>'
    for cx, cy, r in ((60, 40, 18), (430, 60, 22), (300, 24, 14)):
        s += ellipse(cx, cy, r * 2.2, r, "#ffffff", 0, 'stroke="none" opacity="0.8"')
    write("gfx/open_gate/bg/sky.svg", FW, FH, s, defs)


def cloud_bank(y0, w, h, seed=0):
    """Puffy clouds filling a band from y0 down to y0 + h."""
    s = f'<rect x="0" y="{n(y0 + 22)}" width="{n(w)}" height="{n(h - 22)}" fill="{CLOUD_S}"/>'
    x = -20
    i = seed
    while x < w + 40:
        r = 26 + (i * 37 % 17)
        s += circle(x, y0 + 26 + (i * 13 % 9), r, CLOUD, 2)
        x += r * 1.3
        i += 1
    s += f'<rect x="0" y="{n(y0 + 34)}" width="{n(w)}" height="{n(h - 34)}" fill="{CLOUD}"/>'
    for k in range(int(h // 60)):
        yy = y0 + 70 + k * 60
        for j in range(0, int(w), 90):
            s += ellipse(j + (k % 2) * 45 + 30, yy, 34, 12, CLOUD_S, 0, 'stroke="none"')
    return s


def castle_front():
    top = CASTLE_TOP
    Y = lambda y: y - top          # frame y -> picture y
    wall_top = -40   # high enough to hide the raised gate
    # the wall with its arch and window cut out (even-odd fill)
    arch = (f"M{ARCH_L},{n(Y(GROUND))} L{ARCH_L},{n(Y(ARCH_SPRING))} "
            f"A{n(ARCH_R_)},{n(ARCH_R_)} 0 0 1 {ARCH_R},{n(Y(ARCH_SPRING))} L{ARCH_R},{n(Y(GROUND))} Z")
    wx, wy = WIN_C
    win = (f"M{wx - WIN_R},{n(Y(wy))} A{WIN_R},{WIN_R} 0 1 1 {wx + WIN_R},{n(Y(wy))} "
           f"A{WIN_R},{WIN_R} 0 1 1 {wx - WIN_R},{n(Y(wy))} Z")
    wall = f"M0,{n(Y(wall_top))} L{FW},{n(Y(wall_top))} L{FW},{n(Y(GROUND + 6))} L0,{n(Y(GROUND + 6))} Z"
    s = ""
    # towers at both ends, rising above the wall
    for tx in (0, FW - 74):
        s += f'<rect x="{tx}" y="{n(Y(-130))}" width="74" height="{n(GROUND + 6 + 130)}" {st(STONE_D, 2.4)}/>'
        s += path(f"M{tx - 8},{n(Y(-130))} L{tx + 37},{n(Y(-156))} L{tx + 82},{n(Y(-130))} Z", "#c0504d", 2.4)
        for k in range(4):
            s += f'<rect x="{tx + 4 + k * 18}" y="{n(Y(-144))}" width="12" height="14" {st(STONE_D, 2)}/>'
        s += f'<rect x="{tx + 30}" y="{n(Y(-100))}" width="14" height="24" rx="7" {st("#3b2a2a", 2)}/>'
    s += f'<path d="{wall} {arch} {win}" fill-rule="evenodd" {st(STONE, 2.6)}/>'
    # battlements
    for k in range(0, FW, 32):
        s += f'<rect x="{k + 4}" y="{n(Y(wall_top - 20))}" width="22" height="22" {st(STONE, 2.2)}/>'
    # brick courses, not across the openings
    bricks = ""
    for row, y in enumerate(range(wall_top + 18, GROUND, 22)):
        bricks += line([(70, Y(y)), (FW - 70, Y(y))], 1.4, STONE_D)
        for x in range(70 + (row % 2) * 24, FW - 70, 48):
            bricks += line([(x, Y(y)), (x, Y(y + 22))], 1.4, STONE_D)
    clip = (f'<clipPath id="c"><path d="{wall} {arch} {win}" clip-rule="evenodd"/></clipPath>')
    s += f'<g clip-path="url(#c)" opacity="0.7">{bricks}</g>'
    # the arch's stones and the window's frame
    cx, cy = (ARCH_L + ARCH_R) / 2, Y(ARCH_SPRING)
    for k in range(9):
        a0 = math.pi + k * math.pi / 9
        a1 = a0 + math.pi / 9
        r0, r1 = ARCH_R_, ARCH_R_ + 16
        p = [(cx + r0 * math.cos(a0), cy + r0 * math.sin(a0)), (cx + r1 * math.cos(a0), cy + r1 * math.sin(a0)),
             (cx + r1 * math.cos(a1), cy + r1 * math.sin(a1)), (cx + r0 * math.cos(a1), cy + r0 * math.sin(a1))]
        s += path(svgkit.poly(p, True), STONE_L, 2)
    for side in (ARCH_L - 16, ARCH_R):
        for k, y in enumerate(range(int(ARCH_SPRING), GROUND, 25)):
            s += f'<rect x="{side}" y="{n(Y(y))}" width="16" height="25" {st(STONE_L if k % 2 else STONE, 2)}/>'
    s += (f'<circle cx="{wx}" cy="{n(Y(wy))}" r="{WIN_R + 5}" fill="none" stroke="{OL}" stroke-width="12"/>'
          f'<circle cx="{wx}" cy="{n(Y(wy))}" r="{WIN_R + 5}" fill="none" stroke="{STONE_L}" stroke-width="8"/>')
    s += f'<rect x="{wx - 38}" y="{n(Y(wy + WIN_R + 2))}" width="76" height="10" rx="3" {st(STONE_L, 2)}/>'
    # ivy and a banner for some colour
    s += path(f"M40,{n(Y(60))} C20,{n(Y(120))} 60,{n(Y(180))} 34,{n(Y(260))}", "none", 5, 'stroke="#4f9a48"')
    for k in range(7):
        s += ellipse(34 + (k % 2) * 14, Y(70 + k * 28), 9, 6, "#66b85c", 1.6)
    # the clouds the castle stands on
    s += f'<rect x="0" y="{n(Y(GROUND + 4))}" width="{FW}" height="30" {st(STONE_D, 2.4)}/>'  # the footing
    s += cloud_bank(Y(GROUND + 34), FW, CASTLE_H - Y(GROUND + 34))
    # the threshold
    s += f'<rect x="{ARCH_L - 20}" y="{n(Y(GROUND - 2))}" width="{ARCH_R - ARCH_L + 40}" height="10" rx="4" {st(STONE_D, 2)}/>'
    defs = clip
    write("gfx/open_gate/bg/castle_front.svg", FW, CASTLE_H, s, defs)
    put("castle_front", "bg", "castle_front", 0, top, FW, CASTLE_H)


def castle_back():
    x, y, w, h = ARCH_L - 10, ARCH_TOP - 12, ARCH_R - ARCH_L + 20, GROUND - ARCH_TOP + 16
    defs = ('<linearGradient id="d" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1e1522"/>'
            '<stop offset="0.7" stop-color="#3a2a33"/><stop offset="1" stop-color="#6b5a4a"/></linearGradient>')
    s = f'<rect width="{w}" height="{h}" fill="url(#d)"/>'
    s += path(f"M0,{h} L{w * 0.3},{h * 0.72} L{w * 0.7},{h * 0.72} L{w},{h} Z", "#7d6b58", 0, 'stroke="none"')
    s += dot(w / 2, h * 0.45, 18, "#ffd37a", 'opacity="0.25"')
    write("gfx/open_gate/gfx/castle_back.svg", w, h, s, defs)
    put("castle_back", "gfx", "castle_back", x, y, w, h)


def gate():
    x, y, w, h = GATE
    s = ""
    bars = 6
    for k in range(bars):
        bx = 8 + k * (w - 16) / (bars - 1)
        s += f'<rect x="{n(bx - 5)}" y="0" width="10" height="{h - 18}" {st(WOOD, 2.2)}/>'
        s += path(f"M{n(bx - 6)},{h - 20} L{n(bx)},{h - 1} L{n(bx + 6)},{h - 20} Z", IRON_L, 2.2)
    for k in range(6):
        yy = 14 + k * (h - 50) / 5
        s += f'<rect x="2" y="{n(yy)}" width="{w - 4}" height="9" rx="2" {st(WOOD_D, 2.2)}/>'
        for j in range(bars):
            bx = 8 + j * (w - 16) / (bars - 1)
            s += dot(bx, yy + 4.5, 2, IRON)
    write("gfx/open_gate/gfx/gate.svg", w, h, s)
    put("gate", "gfx", "gate", x, y, w, h)


def giant():
    wx, wy = WIN_C
    x, y, w, h = wx - WIN_R - 4, wy - WIN_R - 4, 2 * WIN_R + 8, 2 * WIN_R + 8
    s = f'<rect width="{w}" height="{h}" fill="#1e1522"/>' + dot(w * 0.7, h * 0.3, 6, "#ffd37a", 'opacity="0.3"')
    write("gfx/open_gate/gfx/giant_hole.svg", w, h, s)
    put("giant_hole", "gfx", "giant_hole", x, y, w, h)
    fw, fh = 56, 50
    f = ellipse(28, 30, 26, 22, "#f2b98e", 2.4)
    f += path("M4,22 C6,2 50,2 52,22 C44,12 12,12 4,22 Z", "#7a4a2a", 2.2)   # hair
    for ex in (18, 38):
        f += ellipse(ex, 27, 6, 7, "#ffffff", 1.8) + dot(ex + 1, 29, 3, OL)
        f += line([(ex - 7, 16 + (3 if ex < 28 else 0)), (ex + 6, 16 + (0 if ex < 28 else 3))], 2.6)  # worried brows
    f += ellipse(28, 36, 5, 4, "#e09a72", 1.8)
    f += path("M20,44 Q28,39 36,44", "none", 2.2)
    write("gfx/open_gate/gfx/giant_face.svg", fw, fh, f)
    put("giant_face", "gfx", "giant_face", wx - 26, wy - 20, fw, fh)


def chain():
    w, h = CHAIN_W, CHAIN_H
    s = ""
    # links centred every LINK units, repeating with period h - 10 (a whole number of link pairs)
    period = h - 10
    assert period % (2 * LINK) == 0
    for k in range(-2, h // LINK + 3):
        cy = k * LINK
        if k % 2 == 0:   # face-on oval
            s += (f'<rect x="3" y="{n(cy - 15)}" width="{w - 6}" height="30" rx="11" fill="none" stroke="{OL}" stroke-width="7.5"/>'
                  f'<rect x="3" y="{n(cy - 15)}" width="{w - 6}" height="30" rx="11" fill="none" stroke="#9aa0ad" stroke-width="4.5"/>'
                  f'<path d="M8,{n(cy - 8)} Q9,{n(cy - 12)} 13,{n(cy - 12.5)}" fill="none" stroke="#e4e8f0" stroke-width="1.6"/>')
        else:            # edge-on bar
            s += (f'<rect x="{w / 2 - 4.5}" y="{n(cy - 16)}" width="9" height="32" rx="4.5" {st("#7d8391", 2.2)}/>'
                  f'<rect x="{w / 2 - 1.5}" y="{n(cy - 12)}" width="2.5" height="20" rx="1.2" fill="#c4c9d4"/>')
    write("gfx/open_gate/gfx/chain.svg", w, h, s)
    put("chain", "gfx", "chain", CHAIN_X, CHAIN_Y, w, h)
    # the cover fading the chain into the hole, over the strip's width
    fw, fh = CHAIN_W, 26
    defs = ('<linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1e1522" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#1e1522" stop-opacity="0"/></linearGradient>')
    write("gfx/open_gate/gfx/hole_fade.svg", fw, fh, f'<rect width="{fw}" height="{fh}" fill="url(#f)"/>', defs)
    put("hole_fade", "gfx", "hole_fade", CHAIN_X, CHAIN_Y, fw, fh)
    hw, hh = 52, 30
    hs = f'<rect x="1" y="1" width="{hw - 2}" height="{hh - 2}" rx="8" {st(IRON_L, 2.4)}/>'
    hs += ellipse(hw / 2, hh / 2 + 2, 17, 9, "#1e1522", 2)
    for bx in (7, hw - 7):
        hs += dot(bx, 8, 2.4, IRON)
    write("gfx/open_gate/gfx/hole.svg", hw, hh, hs)
    put("hole", "gfx", "hole", CHAIN_X + CHAIN_W / 2 - hw / 2, CHAIN_Y - hh / 2 - 2, hw, hh)


def torches():
    w, h = 28, 44
    s = path("M3,6 L25,6 L19,20 L9,20 Z", "#5a4a3a", 2.4)               # the cup
    s += f'<rect x="11" y="20" width="6" height="22" rx="2" {st(WOOD_D, 2.2)}/>'
    s += f'<rect x="1" y="2" width="26" height="6" rx="3" {st(IRON_L, 2.2)}/>'
    write("gfx/open_gate/gfx/torch_l.svg", w, h, s)
    write("gfx/open_gate/gfx/torch_r.svg", w, h, s)
    put("torch_l", "gfx", "torch_l", 146, 138, w, h)
    put("torch_r", "gfx", "torch_r", 338, 138, w, h)
    anims = []
    fw, fh = 24, 40
    for k in range(4):
        sway = (-3, 0, 3, 1)[k]
        tall = (0, 4, 1, 5)[k]
        d = (f"M12,{fh} C0,{fh - 8} 2,{20 + tall} {12 + sway},{2 + tall} "
             f"C22,{18 + tall} 24,{fh - 8} 12,{fh} Z")
        f = path(d, "#ff8a2a", 2)
        f += path(f"M12,{fh - 2} C6,{fh - 8} 8,{28 + tall} {12 + sway / 2},{16 + tall} C16,{28 + tall} 18,{fh - 8} 12,{fh - 2} Z",
                  "#ffd84a", 0, 'stroke="none"')
        write(f"gfx/open_gate/gfx/flame_{k}.svg", fw, fh, f)
        gw = 70
        defs = ('<radialGradient id="g"><stop offset="0" stop-color="#ffd46a" stop-opacity="0.75"/>'
                '<stop offset="1" stop-color="#ffb040" stop-opacity="0"/></radialGradient>')
        r = (31, 34, 32, 35)[k]
        write(f"gfx/open_gate/gfx/flicker_{k}.svg", gw, gw, f'<circle cx="35" cy="35" r="{r}" fill="url(#g)"/>', defs)
    for side, tx in (("l", 146), ("r", 338)):
        fx, fy = tx + 2, 138 - fh + 8
        gx, gy = tx + 14 - 35, fy + 20 - 35
        anims.append((f"flame_{side}", "flame_", fx, fy, fw, fh, 10))
        anims.append((f"flicker_{side}", "flicker_", gx, gy, 70, 70, 6))
    return anims


def locks():
    w, h = 32, 40
    for name, body, shade in (("lock_grey", "#9a9aa4", "#6f6f7a"), ("lock_gold", "#ffd23c", "#d19a10")):
        s = path("M8,20 L8,12 C8,2 24,2 24,12 L24,20", "none", 6) + path("M8,20 L8,12 C8,2 24,2 24,12 L24,20", "none", 3, f'stroke="{shade}"')
        s += f'<rect x="2" y="18" width="28" height="20" rx="5" {st(body, 2.4)}/>'
        s += dot(16, 26, 3, OL) + f'<rect x="14.6" y="27" width="2.8" height="6" fill="{OL}"/>'
        if name == "lock_gold":
            s += path("M6,22 L10,22", "none", 2, 'stroke="#fff6b0"')
        write(f"gfx/open_gate/gfx/{name}.svg", w, h, s)
        put(name, "gfx", name, 90, 202, w, h, ' hidden="true"' if name == "lock_gold" else "")


def particles_and_clouds():
    write("gfx/open_gate/gfx/star.svg", 24, 24, star(12, 12, 11, 5, "#fff27a", 1.6))
    defs = ('<radialGradient id="c"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
            '<stop offset="0.6" stop-color="#f4eee4" stop-opacity="0.5"/><stop offset="1" stop-color="#e8e0d0" stop-opacity="0"/></radialGradient>')
    write("gfx/open_gate/gfx/cloud.svg", 32, 32, '<circle cx="16" cy="16" r="16" fill="url(#c)"/>', defs)
    w, h = FW, 50
    s = ""
    x, i = -10, 0
    while x < w + 30:
        r = 22 + (i * 29 % 13)
        s += circle(x, 30 - (i % 3) * 3, r, CLOUD, 2)
        x += r * 1.4
        i += 1
    s += f'<rect x="0" y="30" width="{w}" height="{h - 30}" fill="{CLOUD}"/>'
    write("gfx/open_gate/gfx/clouds_fg.svg", w, h, s)
    items.append(f'<image id="clouds_fg" atlas="gfx" asset="clouds_fg" alignh="c" alignv="b" x="0" y="20"/>')


if __name__ == "__main__":
    sky()
    castle_back()
    giant()
    gate()
    castle_front()
    particles_and_clouds()
    chain()
    anims = torches()
    locks()
    order = ["castle_back", "giant_hole", "giant_face", "gate", "castle_front", "clouds_fg", "hole", "chain",
             "hole_fade", "torch_l", "torch_r", "lock_grey", "lock_gold"]
    by_id = {it.split('"')[1]: it for it in items}
    for id_ in order:
        print("\t\t" + by_id[id_])
    for id_, prefix, x, y, w, h, fps in anims:
        cx, cy = x + w / 2 - FW / 2, y + h / 2 - FH / 2
        print(f'\t\t<anim id="{id_}" atlas="gfx" texture_id="{prefix}" alignh="c" alignv="c" x="{n(cx)}" y="{n(cy)}" '
              f'fps="{fps}" looped="true" paused="true" hidden="true"/>')
    print(f'\t\t<region id="chain_mask" alignh="c" alignv="c" x="{n(CHAIN_X + (CHAIN_W + 10) / 2 - FW / 2 - 5)}" '
          f'y="0" w="{CHAIN_W + 10}" h="10"/>')
