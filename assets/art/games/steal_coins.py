"""Pictures, sound recipes and the screen description of the coin-sack game (game 10, full edition).

python3 steal_coins.py writes assets/full/gfx/steal_coins/{bg,gfx}/*.svg, assets/full/audio/steal_coins/*.json and
assets/full/screen_xml/10_coin_sack_screen.xml (the shared block of assets/SHARED_ITEMS.md pasted at its end).
Places are offsets from the bottom centre of the stage (dx right, dy down, so negative is above the bottom
edge); every game item is aligned to the bottom centre, so the scene keeps to the bottom of any stage."""
import json, math, os
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
import svgkit
from svgkit import *

HERE = os.path.dirname(os.path.abspath(__file__))
FULL = os.path.join(HERE, "..", "..", "full")
svgkit.ROOT = FULL

SKIN, SKIN_D, CHEEK = "#f7cfa6", "#e0a878", "#ff9f8a"
HAIR, HAIR_D = "#b5652f", "#8a4520"
SACK, SACK_D, SACK_IN = "#c9a06a", "#a67c48", "#5a3a22"
GOLD, GOLD_D, GOLD_L = "#ffcf3a", "#e09a12", "#fff2a8"
WOOD, WOOD_D = "#b97a45", "#8c5530"

GX = -60          # the giant's centre, from the stage centre
EYE_DX = 46       # each eye, from the giant's centre
EYE_DY = -160     # eye centres above the bottom edge, the giant shown
HOLE_RX, HOLE_RY = 18, 16
PUPIL = 20        # pupil diameter
LID_W, LID_H = 44, 30
SACK_X = 120      # the tie's centre, from the stage centre
TIE_REST = 55     # the tie's centre below the bottom edge at rest
REST = 140        # the sack's rest lies this far below its description place
SHOWN = 40        # the giant's pictures are described this far below where they show

items = []        # (id, texture, attributes) in document order


def item(id_, tex, w, h, dx, dy, pivot=(0.0, 0.0), **extra):
    """dx, dy: where the item's pivot point stands, from the stage's bottom centre. A mirrored picture turns about
    its pivot, so mirrored items are placed by their middle (pivot x 0.5)."""
    px, py = pivot
    assert "flip_h" not in extra or px == 0.5, id_
    a = dict(id=id_, atlas="gfx", asset=tex, alignh="c", alignv="b",
             x=n(dx + w / 2), y=n(dy + h))
    if px: a["pivotx"] = n(px)
    if py: a["pivoty"] = n(py)
    a.update(extra)
    items.append(a)


# ---------------------------------------------------------------- background and table

def background():
    W, H = 512, 384
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d9c7a8"/>'
            '<stop offset="1" stop-color="#bfa884"/></linearGradient>'
            '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc6ff"/>'
            '<stop offset="1" stop-color="#d8f1ff"/></linearGradient>')
    s = f'<rect width="{W}" height="{H}" fill="url(#wall)"/>'
    # big friendly stones
    for row in range(9):
        y = row * 44 - 10
        off = 0 if row % 2 == 0 else 40
        for col in range(-1, 8):
            x = col * 80 + off
            s += f'<rect x="{x + 3}" y="{y + 3}" width="74" height="38" rx="12" fill="#cdb895" stroke="#b39c78" stroke-width="2"/>'
    # an arched window with sky and a cloud, and the beanstalk's top peeking in
    wx, wy, ww, wh = 330, 40, 120, 150
    s += (f'<path d="M{wx},{wy + wh} L{wx},{wy + 60} A60,60 0 0 1 {wx + ww},{wy + 60} L{wx + ww},{wy + wh} Z" '
          f'fill="url(#sky)" stroke="{OL}" stroke-width="3"/>')
    s += path(smooth([(350, 120), (370, 100), (395, 104), (420, 96), (440, 118), (400, 128)], True, 0.6), "#ffffff", 2, 'stroke="#c8e6fb"')
    s += path("M372,190 C380,160 360,140 376,110 C386,92 380,80 388,70", "none", 6, 'stroke="#4caf50"')
    s += ellipse(398, 92, 12, 7, "#6cc95a", 2, 'transform="rotate(-30 398 92)"')
    s += f'<path d="M{wx - 8},{wy + wh} L{wx + ww + 8},{wy + wh} L{wx + ww + 8},{wy + wh + 10} L{wx - 8},{wy + wh + 10} Z" fill="#a88e68" stroke="{OL}" stroke-width="2"/>'
    # a torch-like lamp on the left, warm light
    s += dot(70, 90, 40, "#fff2b0", 'opacity="0.45"') + path("M62,110 L78,110 L74,140 L66,140 Z", "#8c5530", 2)
    s += path("M70,80 C60,92 62,104 70,108 C78,104 80,92 70,80 Z", "#ffb02e", 2)
    write("gfx/steal_coins/bg/coin_room.svg", W, H, s, defs)


def table():
    w, h = 512, 80
    s = f'<rect x="-4" y="8" width="{w + 8}" height="{h}" fill="{WOOD}" stroke="{OL}" stroke-width="2.4"/>'
    s += f'<rect x="-4" y="0" width="{w + 8}" height="16" rx="6" fill="#cf9460" stroke="{OL}" stroke-width="2.4"/>'
    for x in range(30, w, 90):
        s += path(f"M{x},{30} C{x + 20},{36} {x + 40},{28} {x + 60},{34}", "none", 2, f'stroke="{WOOD_D}"')
        s += path(f"M{x + 30},{56} C{x + 45},{60} {x + 60},{54} {x + 75},{58}", "none", 2, f'stroke="{WOOD_D}"')
    write("gfx/steal_coins/gfx/table.svg", w, h, s)
    items.append(dict(id="table", atlas="gfx", asset="table", x="0", y="6", w="100%", alignv="b"))


# ---------------------------------------------------------------- the giant

def giant():
    hw, hh = 132, 236          # each half of the head
    top = EYE_DY - 92          # the head's top, shown
    cx = hw                    # the face's centre inside the left half's frame (its right edge)
    ex, ey = hw - EYE_DX, EYE_DY - top   # the left eye inside the left half
    holes = f'<ellipse cx="{ex}" cy="{ey}" rx="{HOLE_RX}" ry="{HOLE_RY}" fill="#000"/>'
    defs = (f'<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="{hw}" height="{hh}">'
            f'<rect width="{hw}" height="{hh}" fill="#fff"/>{holes}</mask>')
    face = smooth([(cx, 4), (cx - 56, 12), (cx - 110, 52), (cx - 128, 120), (cx - 118, 190), (cx - 80, 228), (cx, 236),
                   (cx + 10, 236), (cx + 10, 6)], True, 0.55)
    s = f'<g mask="url(#m)">' + path(face, SKIN, 3)
    # hair: a round tuft over the forehead
    s += path(smooth([(cx + 10, 5), (cx - 40, 6), (cx - 94, 26), (cx - 122, 70), (cx - 104, 64), (cx - 80, 40),
                      (cx - 50, 34), (cx - 20, 40), (cx + 10, 32)], True, 0.5), HAIR, 3)
    s += path(f"M{cx - 70},{30} C{cx - 60},{20} {cx - 40},{16} {cx - 24},{22}", "none", 2, f'stroke="{HAIR_D}"')
    s += f'<ellipse cx="{ex}" cy="{ey}" rx="{HOLE_RX + 1.5}" ry="{HOLE_RY + 1.5}" fill="none" stroke="{OL}" stroke-width="3"/>'
    s += dot(cx - 88, ey + 58, 16, CHEEK, 'opacity="0.6"')
    s += '</g>'
    left = s
    write("gfx/steal_coins/gfx/giant_head_l.svg", hw, hh, left, defs)
    right = f'<g transform="translate({hw},0) scale(-1,1)">{left.replace("url(#m)", "url(#m2)")}</g>'
    write("gfx/steal_coins/gfx/giant_head_r.svg", hw, hh, right, defs.replace('id="m"', 'id="m2"'))
    # the face seam: the left half reaches 10 past the middle under the right one
    item("giant_ear_l", "giant_ear", 44, 64, GX - hw - 14, top + 100 + SHOWN)
    item("giant_ear_r", "giant_ear", 44, 64, GX + hw - 30 + 22, top + 100 + SHOWN, pivot=(0.5, 0), flip_h="true")
    ear = path("M40,6 C14,0 2,20 4,34 C6,50 20,62 40,58 Z", SKIN, 3) + path("M34,18 C22,16 14,26 16,36 C18,44 26,48 34,46", "none", 2.4, f'stroke="{SKIN_D}"')
    write("gfx/steal_coins/gfx/giant_ear.svg", 44, 64, ear)
    item("giant_head_l", "giant_head_l", hw, hh, GX - hw, top + SHOWN)
    item("giant_head_r", "giant_head_r", hw, hh, GX, top + SHOWN)


def giant_eyes():
    # pupils (their backing quads fill the eye holes), lids under the head
    write("gfx/steal_coins/gfx/giant_pupil.svg", PUPIL, PUPIL,
          circle(PUPIL / 2, PUPIL / 2, PUPIL / 2 - 1, "#4a3020", 0, 'stroke="none"') + dot(PUPIL / 2 - 3, PUPIL / 2 - 4, 3, "#ffffff"))
    lid_t = (f'<rect x="0" y="0" width="{LID_W}" height="{LID_H}" fill="{SKIN}"/>'
             + line([(2, LID_H - 2), (LID_W - 2, LID_H - 2)], 3) + line([(8, LID_H - 2), (5, LID_H + 0)], 2))
    lid_b = f'<rect x="0" y="0" width="{LID_W}" height="{LID_H}" fill="{SKIN}"/>' + line([(4, 2), (LID_W - 4, 2)], 2.4, SKIN_D)
    write("gfx/steal_coins/gfx/giant_eyelid_t.svg", LID_W, LID_H + 1, lid_t)
    write("gfx/steal_coins/gfx/giant_eyelid_b.svg", LID_W, LID_H, lid_b)
    for side, sx in (("l", -1), ("r", 1)):
        ecx = GX + sx * EYE_DX
        item(f"giant_pupil_{side}", "giant_pupil", PUPIL, PUPIL, ecx - PUPIL / 2, EYE_DY - PUPIL / 2 + SHOWN)
    for side, sx in (("l", -1), ("r", 1)):
        ecx = GX + sx * EYE_DX
        # the top lid rests with its edge just inside the hole's top; a blink (30) closes the hole
        item(f"giant_eyelid_t{side}", "giant_eyelid_t", LID_W, LID_H + 1, ecx - LID_W / 2, EYE_DY - 12 - LID_H + SHOWN)
        item(f"giant_eyelid_b{side}", "giant_eyelid_b", LID_W, LID_H, ecx - LID_W / 2, EYE_DY + 14 + SHOWN)


GIANT_ORDER = ["giant_pupil_l", "giant_pupil_r", "giant_eyelid_tl", "giant_eyelid_bl", "giant_eyelid_tr",
               "giant_eyelid_br", "giant_ear_l", "giant_ear_r", "giant_head_l", "giant_head_r", "giant_mouth_l",
               "giant_mouth_r", "giant_mouth_open_l", "giant_mouth_open_r", "giant_nose", "giant_eyebrow_l",
               "giant_eyebrow_r"]


def reorder_giant():
    # the giant's pictures in the order his head stacks them
    giant = sorted((a for a in items if a["id"] in GIANT_ORDER), key=lambda a: GIANT_ORDER.index(a["id"]))
    items[:] = giant + [a for a in items if a["id"] not in GIANT_ORDER]


def giant_face():
    # mouth halves: a calm smile, and an open "oh!"
    mw, mh = 48, 30
    shut = path(f"M2,8 C14,20 34,22 {mw},20", "none", 3.4) + path(f"M2,8 C0,6 0,4 2,2", "none", 2.4)
    # filled as a closed shape, outlined without its edge at the seam, so the two halves join smoothly
    open_ = path(f"M{mw + 1},2 C28,2 8,6 4,14 C8,26 28,30 {mw + 1},28 Z", "#7a2e2e", 0, 'stroke="none"')
    open_ += path(f"M{mw + 1},22 C36,20 24,22 18,26 C28,30 40,30 {mw + 1},28 Z", "#ff8a8a", 0, 'stroke="none"')
    open_ += path(f"M{mw + 1},2 C28,2 8,6 4,14 C8,26 28,30 {mw + 1},28", "none", 3)
    for nm, body in (("giant_mouth", shut), ("giant_mouth_open", open_)):
        write(f"gfx/steal_coins/gfx/{nm}.svg", mw, mh, body)
    my = EYE_DY + 62
    # the halves overlap by 2 in the middle, so no seam shows between them
    item("giant_mouth_l", "giant_mouth", mw, mh, GX - mw + 1, my + SHOWN)
    item("giant_mouth_r", "giant_mouth", mw, mh, GX + mw / 2 - 1, my + SHOWN, flip_h="true", pivot=(0.5, 0))
    item("giant_mouth_open_l", "giant_mouth_open", mw, mh, GX - mw + 1, my - 4 + SHOWN, hidden="true")
    item("giant_mouth_open_r", "giant_mouth_open", mw, mh, GX + mw / 2 - 1, my - 4 + SHOWN, flip_h="true", pivot=(0.5, 0),
         hidden="true")
    nw, nh = 52, 42
    nose = path(smooth([(26, 2), (38, 10), (48, 26), (40, 38), (26, 40), (12, 38), (4, 26), (14, 10)], True, 0.5), "#f4b58a", 3)
    nose += dot(19, 30, 3, "#c07a52") + dot(33, 30, 3, "#c07a52") + dot(20, 14, 4, "#ffe0c4", 'opacity="0.8"')
    write("gfx/steal_coins/gfx/giant_nose.svg", nw, nh, nose)
    item("giant_nose", "giant_nose", nw, nh, GX - nw / 2, EYE_DY + 14 + SHOWN)
    bw, bh = 52, 16
    # darker than the hair, so a raised (worried) brow still shows against it
    brow = path(smooth([(3, 12), (14, 4), (32, 2), (49, 7), (46, 12), (30, 10), (14, 12)], True, 0.5), "#5e2c10", 2.4)
    write("gfx/steal_coins/gfx/giant_eyebrow.svg", bw, bh, brow)
    for side, sx in (("l", -1), ("r", 1)):
        extra = {"flip_h": "true"} if side == "r" else {}
        item(f"giant_eyebrow_{side}", "giant_eyebrow", bw, bh, GX + sx * EYE_DX, EYE_DY - 34 + SHOWN, pivot=(0.5, 0.5), **extra)


# ---------------------------------------------------------------- sack, coins, star

def sack():
    # one frame for both top pieces: 120 x 84, turned about its bottom middle (the neck)
    tw, th = 120, 84
    mx, my = tw / 2 + 13, th - 61     # the mouth: 13 right of and 65 above the tie (the neck is 4 above it)
    back = path(smooth([(tw / 2 - 20, th), (14, 44), (4, 16), (30, 8), (mx, 6), (tw - 10, 8), (tw - 2, 30), (tw / 2 + 26, th)], True, 0.45), SACK, 2.6)
    back += ellipse(mx, my + 2, 44, 14, SACK_IN, 2.4)
    front = path(smooth([(tw / 2 - 20, th), (14, 46), (10, 30), (mx - 30, my + 14), (mx, my + 16), (mx + 34, my + 12),
                         (tw - 6, 32), (tw / 2 + 26, th)], True, 0.45), SACK, 2.6)
    front += path(f"M{mx - 40},{my + 6} C{mx - 20},{my + 18} {mx + 20},{my + 18} {mx + 42},{my + 4}", "none", 2.6)
    front += path(f"M30,52 C40,58 52,60 62,58", "none", 2, f'stroke="{SACK_D}"')
    write("gfx/steal_coins/gfx/sack_top.svg", tw, th, back)
    write("gfx/steal_coins/gfx/sack_top_front.svg", tw, th, front)
    sw, sh = 150, 156
    body = path(smooth([(sw / 2 - 22, 4), (sw / 2 + 22, 4), (sw / 2 + 40, 26), (sw - 6, 80), (sw - 14, 134), (sw / 2, 152),
                        (14, 134), (6, 80), (sw / 2 - 40, 26)], True, 0.5), SACK, 3)
    body += path(f"M40,70 C52,90 54,112 48,132", "none", 2.4, f'stroke="{SACK_D}"') + path(f"M110,60 C104,84 108,104 116,122", "none", 2.4, f'stroke="{SACK_D}"')
    # a gold coin sign on the sack
    body += circle(sw / 2, 92, 22, GOLD, 2.6) + f'<text x="{sw / 2}" y="101" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="{GOLD_D}">$</text>'
    write("gfx/steal_coins/gfx/sack.svg", sw, sh, body)
    kw, kh = 64, 20
    tie = f'<rect x="3" y="4" width="{kw - 6}" height="{kh - 8}" rx="6" fill="#e0524a" stroke="{OL}" stroke-width="2.4"/>'
    tie += ellipse(kw / 2, kh / 2, 9, 8, "#ff6b5e", 2.4) + path(f"M{kw / 2 - 4},{kh - 4} L{kw / 2 - 10},{kh + 0}", "none", 2.4)
    write("gfx/steal_coins/gfx/sack_tie.svg", kw, kh, tie)
    ty = TIE_REST - REST          # the tie's centre, described
    item("sack_top", "sack_top", tw, th, SACK_X, ty - 4, pivot=(0.5, 1.0))
    item("sack", "sack", sw, sh, SACK_X, ty - 6, pivot=(0.5, round(6 / sh, 4) or 0.04))
    item("sack_top_front", "sack_top_front", tw, th, SACK_X, ty - 4, pivot=(0.5, 1.0))
    item("sack_tie", "sack_tie", kw, kh, SACK_X, ty, pivot=(0.5, 0.5))


def coins_and_star():
    c = 32
    coin = circle(c / 2, c / 2, c / 2 - 1.5, GOLD, 2.4) + circle(c / 2, c / 2, c / 2 - 6, "none", 1.8, f'stroke="{GOLD_D}"')
    coin += path(f"M{c / 2 - 4},{c / 2 - 6} L{c / 2 + 3},{c / 2 - 6} L{c / 2 - 2},{c / 2 + 7}", "none", 2.4, f'stroke="{GOLD_D}"')
    coin += dot(c / 2 - 6, c / 2 - 7, 2.6, GOLD_L)
    write("gfx/steal_coins/gfx/coin.svg", c, c, coin)
    write("gfx/steal_coins/gfx/coin_shadow.svg", c, c, f'<ellipse cx="{c / 2}" cy="{c / 2}" rx="{c / 2 - 1}" ry="{c / 2 - 1}" fill="{OL}" opacity="0.3"/>')
    items.append(dict(id="coin_shadow", atlas="gfx", asset="coin_shadow", x="3", y="5", load="false"))
    items.append(dict(id="coin", atlas="gfx", asset="coin", x="0", y="0", load="false"))
    write("gfx/steal_coins/gfx/star.svg", 20, 20, star(10, 10.5, 9, 4, "#fff36b", 1.5))


# ---------------------------------------------------------------- sounds

def tone(wave, f, dur, start=0.0, to=None, gain=0.4, att=0.005, dec=0.05, sus=0.6, rel=0.05, **kw):
    t = dict(wave=wave, frequency=round(f, 2), start=round(start, 3), duration=round(dur, 3), gain=gain,
             envelope=dict(attack=att, decay=dec, sustain=sus, release=rel))
    if wave == "noise": del t["frequency"]
    if to: t["to"] = round(to, 2); t["glide"] = "exp"
    t.update(kw)
    return t


def sounds():
    out = os.path.join(FULL, "audio", "steal_coins")
    os.makedirs(out, exist_ok=True)
    rec = {}
    rec["music"] = dict(channels=2, gain=0.7, loop=True, melodies=[
        dict(tempo=104, wave="triangle", gain=0.26, notes="E4 G4 A4 G4 E4 D4 C4:2 D4 E4 G4 E4 D4:2 r:2 "
             "A4 G4 E4 G4 A4 C5 B4:2 A4 G4 E4 D4 C4:4", envelope=dict(attack=0.01, decay=0.1, sustain=0.6, release=0.12)),
        dict(tempo=104, wave="sine", gain=0.22, pan=-0.2, notes="C3:4 G2:4 A2:4 E2:4 F2:4 C3:4 G2:4 C3:4",
             envelope=dict(attack=0.02, decay=0.2, sustain=0.6, release=0.3)),
        dict(tempo=104, wave="triangle", gain=0.08, pan=0.3, notes="r G5:0.5 r:1.5 r G5:0.5 r:1.5 " * 4,
             envelope=dict(attack=0.002, decay=0.05, sustain=0.2, release=0.05))])
    rec["select"] = dict(channels=2, gain=0.8, tones=[tone("sine", 880, 0.08, to=1320), tone("triangle", 1320, 0.1, 0.06, gain=0.3)])
    rec["wrong"] = dict(channels=2, gain=0.8, tones=[tone("triangle", 330, 0.18, to=262, gain=0.35), tone("triangle", 262, 0.3, 0.18, to=196, gain=0.35)])
    for i, f in enumerate((1900, 2200, 2500), 1):   # coin clinks on the table
        rec[f"bounce{i}"] = dict(channels=2, gain=0.6, tones=[tone("sine", f, 0.12, gain=0.3, dec=0.04, sus=0.3, rel=0.06),
                                                            tone("sine", f * 1.5, 0.08, gain=0.15, dec=0.03, sus=0.2, rel=0.04),
                                                            tone("noise", 0, 0.02, gain=0.1, lowpass=5000)])
    for i, f in enumerate((700, 620, 560), 1):      # a dull drop
        rec[f"drop{i}"] = dict(channels=2, gain=0.8, tones=[tone("sine", f, 0.2, to=f / 2.2, gain=0.4, dec=0.06, sus=0.3, rel=0.08),
                                                          tone("noise", 0, 0.05, gain=0.15, lowpass=1500)])
    for i, base in enumerate((1318, 1397, 1568, 1175, 1480), 1):   # coins into the sack
        rec[f"collect{i}"] = dict(channels=2, gain=0.8, tones=[tone("sine", base, 0.1, gain=0.3), tone("sine", base * 1.26, 0.12, 0.07, gain=0.3),
                                                             tone("sine", base * 1.5, 0.2, 0.14, gain=0.25, rel=0.1)])
    for i in range(1, 9):                           # the sparkle of the burst
        f = 2000 + 180 * i
        rec[f"particle{i}"] = dict(channels=2, gain=0.6, tones=[tone("triangle", f, 0.06, j * 0.05, to=f * 1.2, gain=0.18, pan=(-0.4 if j % 2 else 0.4))
                                                              for j in range(4)])
    # the giant's voice: low, round and a little silly, never scary
    rec["appear1"] = dict(channels=2, gain=0.8, tones=[tone("triangle", 110, 0.5, to=165, gain=0.45, att=0.05, rel=0.1),
                                                       tone("triangle", 165, 0.4, 0.5, to=130, gain=0.45, att=0.03, rel=0.15)])
    rec["appear2"] = dict(channels=2, gain=0.8, tones=[tone("triangle", 98, 0.35, to=147, gain=0.45, att=0.05),
                                                       tone("triangle", 147, 0.25, 0.35, gain=0.4), tone("triangle", 131, 0.4, 0.6, to=110, gain=0.4, rel=0.15)])
    for i, (f0, f1, f2) in enumerate(((147, 196, 131), (131, 175, 117), (165, 220, 147), (123, 165, 110), (156, 208, 139), (139, 185, 123)), 1):
        rec[f"angry{i}"] = dict(channels=2, gain=0.8, tones=[tone("saw", f0, 0.18, to=f1, gain=0.25, att=0.02, lowpass=900),
                                                           tone("saw", f1, 0.3, 0.18, to=f2, gain=0.25, att=0.01, rel=0.1, lowpass=900),
                                                           tone("triangle", f0 / 2, 0.45, gain=0.3, att=0.02, rel=0.1)])
    for i, (f0, f1) in enumerate(((220, 165), (196, 147), (247, 185), (208, 156), (233, 175), (185, 139), (262, 196)), 1):
        rec[f"worried{i}"] = dict(channels=2, gain=0.8, tones=[tone("triangle", f0, 0.22, to=f0 * 1.12, gain=0.4, att=0.03),
                                                             tone("triangle", f0 * 1.12, 0.4, 0.22, to=f1, gain=0.4, att=0.02, rel=0.15)])
    for name, r in rec.items():
        with open(os.path.join(out, f"{name}.ogg.json"), "w") as f:
            json.dump(r, f, indent=2)
            f.write("\n")
    return list(rec)


# ---------------------------------------------------------------- the description

def description(sound_ids):
    order = [k for k in ("id", "atlas", "asset", "x", "y", "w", "alignh", "alignv", "pivotx", "pivoty", "flip_h", "hidden", "load")]
    lines = []
    for a in items:
        lines.append("\t\t<image " + " ".join(f'{k}="{a[k]}"' for k in order if k in a) + "/>")
    audio = ['\t\t<!-- looped and starting by itself; not music-flagged, so replay and fades find it by its id -->',
             '\t\t<item id="music" looped="true" autoplay="true">steal_coins/music.ogg</item>']
    audio += [f'\t\t<item id="{s}">steal_coins/{s}.ogg</item>' for s in sound_ids if s != "music"]
    xml = f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Taking the giant's coin sack: drag the nine bouncing coins into the sack; the giant watches.
     The places follow the art of assets/art/games/steal_coins.py, which lays this file out with the pictures
     (edit the script, not this file, when the art moves). Every game item is aligned to the bottom centre. The sack's
     pictures rest 140 below their places here (the tie's middle 55 below the bottom edge) and rise while a coin is
     held; the mouth is drawn 13 right of and 65 above the tie. The giant's pictures are described 40 below where they
     show; the table covers his chin. -->
<screen id="coin_sack" layout="false">
	<type>StealCoinScreen</type>
	<bg atlas="bg" alignh="c" alignv="b" fit="true">coin_room</bg>
	<textures>
		<atlas id="bg">steal_coins/bg.xml</atlas>
		<atlas id="gfx">steal_coins/gfx.xml</atlas>
	</textures>
	<images>
{chr(10).join(lines)}
	</images>
	<transitions>
		<item id="next_screen" target="end" type="load"/>
	</transitions>
	<audio>
{chr(10).join(audio)}
	</audio>
	<!-- shared items -->
</screen>
"""
    path_ = os.path.join(FULL, "screen_xml", "10_coin_sack_screen.xml")
    open(path_, "w").write(xml)


if __name__ == "__main__":
    background()
    giant()
    giant_eyes()
    giant_face()
    reorder_giant()
    table()
    sack()
    coins_and_star()
    description(sounds())
