"""Writes the art notes of the five bottom-row games (plant.md, water.md, grow.md, climb_beanstalk.md, healbird.md,
beside their scripts) from the same constants that drew the pictures."""
import os, json, math
import tunnels as T, water as Wt, plant as P, grow as G, climb_beanstalk as C, healbird as B
import sys
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))   # assets/art/: svgkit.py
from svgkit import n as n3


def n(v):
    s = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s

B.cover_clouds(); B.feathers(); B.wings(); B.body_tail_legs(); B.head_and_face(); C.nest_parts()
NOTES = {}      # file name -> its lines
out = []


def w(line):
    out.append(line)


def note(key, heading, folders):
    """Starts the notes of one game: <key>.md, about the pictures <key>.py draws into folders."""
    global out
    out = NOTES[f"{key}.md"] = []
    w(f"# {heading}: art notes")
    w("")
    w(f"`{key}.py` draws the pictures into {folders}; `python3 make_doc.py` rewrites this file from the same")
    w("constants (run both after a change and commit the SVGs). The rules every game's notes follow are in")
    w("`../README.md`.")
    w("")


def pt(p):
    return f"({n(p[0])}, {n(p[1])})"


def dx(x):   # climb description x with alignh "c" and no "w"
    return n(round(x - 256, 3))


def dy(y):   # climb description y with alignv "b" and no "h"
    return n(round(y - C.SCENE_H, 3))


# ------------------------------------------------------------------ plant
note("plant", "Game 1, plant_beans (Planting the beans)", "`assets/common/gfx/plant/`")
w("| atlas id | atlas path | textures |")
w("|---|---|---|")
w("| bg | `plant/bg` | `plant_the_beans_bg` (512 x 384, the background) |")
w(f"| gfx | `plant/gfx` | `bean_1`..`bean_5`, `bean_shadow`, `target` (all {P.BW} x {P.BH}, one bean shape), "
  f"`face_smile`, `face_giggle` ({P.FW} x {P.FH}), `star` (20 x 20) |")
w("")
w(f"- Beans 1..5 are green, pink, yellow, purple, blue; all share one outline, so `target` (the hollow) and "
  f"`bean_shadow` fit every bean at any scale and tilt, and the faces at x \"11\", y \"2\" (no alignment) sit on every bean.")
w("- Bean, shadow and target positions are ignored by the game (all hidden; the code places them). The background shows "
  "a lawn (beans at y 0.2H) above a garden bed (hollows at 0.65H and 0.8125H).")
w("")

# ------------------------------------------------------------------ water
note("water", "Game 2, water_beans (Watering the beans)", "`assets/common/gfx/water/`")
w("| atlas id | atlas path | textures |")
w("|---|---|---|")
w("| bg | `water/bg` | `water_bg` (512 x 384): sky; below y 150 the dark empty-tunnel colour #4a2c18 |")
w(f"| ground | `water/ground` | `tunnels` ({T.PIC_W} x {T.PIC_H}), `grass` (512 x 28), `hole` (32 x 14), "
  f"`bean_water_1`..`bean_water_5` ({2 * T.RX + 6} x {2 * T.RY + 6}) |")
w("| masks_a | `water/masks_a` | `tunnel_1`, `tunnel_4` |")
w("| masks_b | `water/masks_b` | `tunnel_2`, `tunnel_3` |")
w("| masks_c | `water/masks_c` | `tunnel_5` |")
w(f"| gfx | `water/gfx` | `star`, `water_stamp` (16 x 16), `earth_stamp` (18 x 18), `bean_1`..`bean_5` ({Wt.BEAN_W} x {Wt.BEAN_H}), "
  f"`face_smile`, `face_giggle`, `face_sing` ({Wt.FACE_W} x {Wt.FACE_H}), `watering_can` ({Wt.CAN_W} x {Wt.CAN_H}), "
  f"`can_shadow` (70 x 12), `spout_0001`..`spout_0004` ({Wt.SPOUT_W} x {Wt.SPOUT_H}), `splash_0001`..`splash_0004` "
  f"({Wt.SPLASH_W} x {Wt.SPLASH_H}) |")
w("")
dims = {}
for i, p in Wt.paths.items():
    dims[i] = (min(T.PIC_W, math.ceil(max(x for x, _ in p) + T.CH_W / 2 + 4)), min(T.PIC_H, math.ceil(max(y for _, y in p) + T.CH_W / 2 + 4)))
w("Items (suggested places; tunnels picture at x 0, y 152):")
w("")
w("| item | texture | place | notes |")
w("|---|---|---|---|")
w(f"| `tunnels` | tunnels | top-left ({Wt.TUN_X}, {Wt.TUN_Y}) | soil, transparent where the tunnels and cavities are |")
for i in range(5):
    k = i + 1
    w(f"| `tunnel_{k}` | tunnel_{k} ({dims[i][0]} x {dims[i][1]}) | top-left ({Wt.TUN_X}, {Wt.TUN_Y}) | mask; same left edge and top as `tunnels`, cut on the right and bottom |")
w("| `water_1`..`water_5` | water_stamp | any (taken off the screen) | stamp diameter 16 > channel 12 and > point spacing |")
w("| `earth_1`..`earth_5` | earth_stamp | any | the empty-tunnel colour, same as the background behind |")
for i in range(5):
    cx, cy = T.cavity(i)
    cw, ch = 2 * T.RX + 6, 2 * T.RY + 6
    w(f"| `bean_water_{i + 1}` | bean_water_{i + 1} | top-left ({n(round(Wt.TUN_X + cx - cw / 2, 2))}, {n(round(Wt.TUN_Y + cy - ch / 2, 2))}), alpha \"0\" | cavity {i + 1}, centre ({n(round(Wt.TUN_X + cx, 2))}, {n(round(Wt.TUN_Y + cy, 2))}) |")
w(f"| `grass` | grass | top-left (0, 138) | the splash lands at its surface; narrower than a wide stage, so the layout fix stretches it there |")
for i in range(5):
    x, y = Wt.paths[i][0]
    w(f"| `hole_{i + 1}` | hole | top-left ({n(Wt.TUN_X + x - 16)}, {n(round(Wt.TUN_Y + y - 9, 4))}) | over the first point of tunnel {i} |")
for i in range(5):
    cx, cy = T.cavity(i)
    w(f"| `bean_{i + 1}` | bean_{i + 1} | pivot 0.5/0.5 at ({n(round(Wt.TUN_X + cx, 2))}, {n(round(Wt.TUN_Y + cy, 2))}), rotation 0, scale 1 | lies in cavity {i + 1} |")
w(f"| `face_k` / `giggle_k` / `sing_k` | face_smile / face_giggle / face_sing | x \"{Wt.FACE_X}\", y \"{Wt.FACE_Y}\" (offset from the bean's top-left, no alignment) | giggle and sing hidden |")
w(f"| `watering_can` | watering_can | top-left ({Wt.CAN_X}, {Wt.CAN_Y}) (resting centre ({Wt.CAN_X + Wt.CAN_W // 2}, {Wt.CAN_Y + Wt.CAN_H // 2})) | spout to the right |")
w("| `can_shadow` | can_shadow | top-left (33, 148) | on the grass below the resting can |")
w(f"| animation `spout` | spout_ | x 0, y 0 (the code places it), hidden, paused, looped | frames {Wt.SPOUT_W} x {Wt.SPOUT_H} |")
w(f"| animation `splash` | splash_ | x 0, y \"{Wt.SPLASH_Y}\", hidden, paused, looped | its y is the splash's resting height |")
w("")
w("Can and stream geometry (all in the can's unscaled frame): the can's centre is the picture's centre; the spout tip "
  "is at (+41, -7) from it, which the pouring tilt of 0.436 rad turns to (+40, +11): the stream's x (`spoutX` = x + 40) "
  "and the point that the stream placement keeps fixed (can y + 11). The stream frames are empty above y 22, leave the "
  "spout at (4, 22) and land 52 units to the right at their bottom, under the splash (`splashX` = x + 92). Frame height "
  f"{Wt.SPOUT_H} > 22, so the stream height converges; with the can at rest (centre y {Wt.CAN_Y + Wt.CAN_H // 2}) and the "
  f"splash at y {Wt.SPLASH_Y} the stream settles at vertical scale 1.5.")
w("")
w(f"Tunnel paths (`TunnelData`): 149 points each, in \"tunnels\" picture coordinates, multiples of 0.0125, evenly "
  f"spaced (every cumulative distance within 2 units of i/148 of the length). Checked facts: first, second, "
  f"second-last and last points, lengths and ranges as required. The channel drawn in `tunnels` and each mask "
  f"`tunnel_k` is this polyline stroked {T.CH_W} wide ({T.CH_W + 3} for the mask) with round joins and caps.")
w("")
for i, p in Wt.paths.items():
    e, L = T.check(i, p)
    xs = [q[0] for q in p]; ys = [q[1] for q in p]
    w(f"Tunnel {i} (`getTunnel{i}`, pictures k = {i + 1}): length {L:.3f}, x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}"
      f"{'' if not e else ' PROBLEMS: ' + ', '.join(e)}")
    w("")
    w("```")
    for r in range(0, 149, 8):
        w(" ".join(f"{n(x)},{n(y)}" for x, y in p[r:r + 8]))
    w("```")
    w("")

# ------------------------------------------------------------------ grow
note("grow", "Game 3, grow_bean (Growing a bean by song)", "`assets/common/gfx/grow/`")
w("| atlas id | atlas path | textures |")
w("|---|---|---|")
w("| bg | `grow/bg` | `grow_bg` (512 x 384, background), `note_1`..`note_12` (26 x 30), `star` |")
w(f"| gfx | `grow/gfx` | `bean_1`..`bean_5` ({G.BW} x {G.BH}), `face_smile`, `face_giggle`, `face_sing` ({G.FW} x {G.FH}), "
  f"`mega_bean` ({G.MB_W} x {G.MB_H}), `mega_bean_smile`, `mega_bean_sing` (90 x 50), `soil_front` (512 x 130) |")
w(f"| sprout | `grow/sprout` | `sprout` ({G.SPROUT_W} x {G.SPROUT_H}), `mega_sprout` ({G.MEGA_LEN} x {G.MEGA_W}) |")
w("")
w("Suggested document order and places:")
w("")
w("| item | texture | place | notes |")
w("|---|---|---|---|")
w("| background | grow_bg | fit | two side hills, valley floor at y 268 |")
w("| `sprout` | sprout | top-left (226, 180) | rises 0.8 x 160 = 128 in 15 steps; its lower part hides behind the mega bean and `soil_front` |")
w(f"| `mega_sprout` | mega_sprout | any x, y (the code puts it at x -23, y = its height inside the sprout group), rotation \"-1.57\", hidden | "
  f"stored lying on its side (tip at the texture's right end), so at -1.57 it stands upright, {G.MEGA_W} wide and {G.MEGA_LEN} tall, centred over the sprout (226 - 23 + 53 = 256) |")
w("| `mega_bean` | mega_bean | pivot 0.5/0.5 at (256, 236) | asleep (closed eyes drawn in) |")
w("| `mega_bean_smile` | mega_bean_smile | top-left (211, 208), hidden | covers the sleeping face: open eyes, smile |")
w("| `mega_bean_sing` | mega_bean_sing | top-left (211, 208), hidden | happy closed eyes, round singing mouth |")
w("| `soil_front` (decorative) | soil_front | top-left (0, 254) | after the sprout and the mega bean: hides the sprout's foot |")
for k, (x, y) in enumerate([(450, 128), (436, 300), (256, 344), (76, 300), (62, 128)]):
    w(f"| `bean_{k + 1}` | bean_{k + 1} | pivot 0.5/0.5 at ({x}, {y}) | mouth about {int(math.dist((x - 28 + G.FX + G.FW / 2, y - 19 + G.FY + G.FH / 2), [(346, 132), (316, 202), (256, 217), (196, 212), (166, 132)][k]))} units from its note target |")
w(f"| `face_k` / `giggle_k` / `sing_k` | face_smile / face_giggle / face_sing | x \"{G.FX}\", y \"{G.FY}\" from the bean's top-left, no alignment | giggle and sing hidden |")
w("")
w("With these places the group rises to y 52 after 15 steps; the mega sprout tween then lifts it by 0.4 x 400 = 160, so "
  "the stalk's top leaves the stage while its foot stays behind the mega bean.")
w("")

# ------------------------------------------------------------------ climb
L = C.layout()
note("climb_beanstalk", "Game 4, climb_beanstalk (Climbing the beanstalk)",
     "`assets/common/gfx/climb/` and `assets/common/skeleton_parts/nest/`")
w("| atlas id | atlas path | textures |")
w("|---|---|---|")
w("| gfx1 | `climb/gfx1` | `star`; `stem_a` (46 x 30), `stem_b` (62 x 30), `stem_c` (34 x 30); `leaf_a` (88 x 42), `leaf_b` (78 x 38), "
  "`leaf_c` (96 x 46); `flower_a`, `flower_b` (28 x 28); `yellow_star`, `yellow_heart`, `yellow_fish`, `blue_star`, `blue_heart`, "
  "`blue_fish`, `pink_star`, `pink_heart`, `pink_fish` (24 x 24); `character` (36 x 44), `character_jump` (40 x 44, facing right), "
  "`eyes_open`, `eyes_blink` (20 x 10), `character_shadow` (32 x 8); `ground` (512 x 100); `cloud_1` (100 x 44), `cloud_2` "
  "(80 x 35), `cloud_3` (120 x 52); `pod_0001`..`pod_0006` (40 x 170: closed to open); `sign` (48 x 44); `nest_branch` |")
w("| gfx2 | `climb/gfx2` | `climb_bg` (512 x 384, sky; fit, does not scroll) |")
w(f"| gfx3 | `climb/gfx3` | `stalk_1`..`stalk_4` ({C.STALK_PIECE_W} x {C.STALK_PIECE_H} each: the main stalk, `stalk_1` at the bottom) |")
w("")
w("Coordinates: scene coordinates run from y 0 (scene top) to 1484 (scene bottom = stage bottom at the start); the "
  "images layer at the start has y = scene y - 1484 + H (scene y - 1100 on a 384 stage). In the description use "
  "alignh \"c\", alignv \"b\" and no \"w\"/\"h\": then x = scene x - 256 and y = scene y - 1484 (columns \"desc\").")
w("")
w("Scene pieces (decorative, not touchable):")
w("")
w("| item | texture | scene top-left | desc x, y |")
w("|---|---|---|---|")
for k in range(4):
    y0 = k * C.STALK_PIECE_H
    w(f"| stalk piece | stalk_{4 - k} | ({C.STALK_X0}, {y0}) | {dx(C.STALK_X0)}, {dy(y0)} |")
nb = (C.NEST_BRANCH[0], C.NEST_ORIGIN[1] + 4)
w(f"| `ground` | ground | (0, 1384) | {dx(0)}, {dy(1384)} (grass top at about scene y 1400) |")
w(f"| nest branch | nest_branch | ({C.NEST_BRANCH[0]}, {C.NEST_ORIGIN[1] + 4}) | {dx(C.NEST_BRANCH[0])}, {dy(C.NEST_ORIGIN[1] + 4)} |")
w(f"| `sign` | sign | ({C.SIGN_POS[0]}, {C.SIGN_POS[1]}) | {dx(C.SIGN_POS[0])}, {dy(C.SIGN_POS[1])} |")
w(f"| animation `pod` | pod_ | ({C.POD_POS[0]}, {C.POD_POS[1]}) | {dx(C.POD_POS[0])}, {dy(C.POD_POS[1])} (hangs 170 down) |")
w(f"| `pink_star` | pink_star | pivot 0.5/0.5 at ({C.POD_POS[0] + 20}, {C.POD_POS[1] + 178}) | {dx(C.POD_POS[0] + 20)}, {dy(C.POD_POS[1] + 178)} (the pod's foot) |")
w("| `cloud_1`..`cloud_3` | cloud_1..3 | stage (not scene) top-left (20, 40), (370, 80), (190, 14) | fixed on screen |")
w("")
w("Suggested order: background, clouds, nest branch, the stems (each followed by its leaf, flower and item), then the "
  "four stalk pieces (so stems grow out from under the stalk), ground, sign, pink_star, pod, jumper pictures. Stems "
  "are drawn from the stalk (left end) to their tip (right end, vertical middle); leaves from their stem end (left, "
  f"at {C.LEAF_ATTACH} of their height) to their tip (right). Left-side stems and leaves carry flip_h \"true\".")
w("")
w("Leaves in climb order (scene coordinates). Stem: no pivot; for an unmirrored stem x is its left edge, for a "
  "mirrored one its right edge (it covers x - w .. x). Leaf: pivotx \"1\", pivoty \"0.35\" (tip, attach height). "
  "Item and flower: pivot 0.5/0.5. Origin and hit are what `Leaf` computes from these.")
w("")
w("| # | stem (texture) | stem x, y | desc | flip | leaf (texture) | leaf x, y | desc | origin | hit x, y | flower / item at |")
w("|---|---|---|---|---|---|---|---|---|---|---|")
for i, e in enumerate(L):
    extra = []
    if "flower" in e:
        extra.append(f"`{e['flower']}` ({e['flower_tex']}) {pt(e['flower_xy'])} desc {dx(e['flower_xy'][0])}, {dy(e['flower_xy'][1])}")
    if "item" in e:
        extra.append(f"`{e['item']}` {pt(e['item_xy'])} desc {dx(e['item_xy'][0])}, {dy(e['item_xy'][1])}")
    tag = " (start)" if i == 0 else (" (\"alt\")" if i == 15 else (" (final)" if i == 16 else ""))
    w(f"| {i + 1}{tag} | `{e['stem']}` ({e['stem_tex']}) | {n(e['stem_x'])}, {n(e['stem_y'])} | {dx(e['stem_x'])}, {dy(e['stem_y'])} | "
      f"{'flip_h' if e['side'] < 0 else '-'} | `{e['leaf']}` ({e['leaf_tex']}) | {n(e['leaf_x'])}, {n(e['leaf_y'])} | "
      f"{dx(e['leaf_x'])}, {dy(e['leaf_y'])} | {pt(e['origin'])} | {pt(e['hit'])} | {'; '.join(extra) or '-'} |")
hits = [e["hit"][1] for e in L]
steps = [round(a - b, 2) for a, b in zip([C.JUMPER_START[1]] + hits[:-1], hits)]
w("")
w(f"Reach check (scene y): jumper start y {C.JUMPER_START[1]} (layer y 309 on a 384 stage = H - 75); consecutive hit "
  f"distances {', '.join(n(s) for s in steps)} (all < 210), all hit y distinct; the top leaf's hit y {n(hits[-1])} is "
  f"below the scene top (layer y {n(hits[-1] - 1100)} > -1100), so the camera never stops for good. Without the \"alt\" "
  f"leaf (pod on) leaf 15 to 17 is {n(hits[14] - hits[16])} < 210.")
w("")
w("Jumper pictures (offsets from the feet, no alignment; the code raises body, eyes and jump body by half the body height, 22):")
w("")
w("| item | texture | pivot | x, y | shown |")
w("|---|---|---|---|---|")
w("| `character_shadow` | character_shadow | 0.5/0.5 | 0, 0 | yes |")
w("| `character` | character | 0.5/0.5 | 0, 0 | yes (front view) |")
w("| `eyes_open` | eyes_open | 0.5/0.5 | 0, -3 | yes |")
w("| `eyes_blink` | eyes_blink | 0.5/0.5 | 0, -3 | hidden |")
w("| `character_jump` | character_jump | 0.5/0.5 | 0, 0 | hidden (faces right at scaleX +1) |")
w("")
ox, oy = C.NEST_ORIGIN
w(f"Nest (skeleton \"nest\", parts in `assets/common/skeleton_parts/nest/`): its jump target (the Nest's origin) "
  f"should be scene ({ox}, {oy}) (desc {dx(ox)}, {dy(oy)}); that is {n(oy - L[9]['hit'][1])} below the hit of leaf 10 and "
  f"{n(L[8]['hit'][1] - oy)} above leaf 9, and {n(oy - L[16]['hit'][1])} below the top leaf. The whole unhatched drawing is a box of {C.NEST_W} x {C.NEST_H} (egg top at y 0, "
  f"nest rim at y 30, nest bottom at y 64). Intended: the target at the rim's centre, i.e. the drawing box from "
  f"(-45, -30) to (45, 34) around the origin. Since `Nest` shifts the armature by (-0.6 w, -1.375 h) with w x h = "
  f"90 x 64, the skeleton's own bounds should be x 9..99, y 58..122 (0.1 w..1.1 w, 0.906 h..1.906 h); a skeleton "
  f"tool that prefers the notes' default (bottom centre at the target, bounds x 0.1w..1.1w, y 0.375h..1.375h) puts "
  f"the jumper's feet at the nest's bottom instead, which also works.")
w("")
w("| part | size | top-left in the drawing box | bone pivot (in the part) | use |")
w("|---|---|---|---|---|")
for k, v in C.NEST_PARTS.items():
    w(f"| `{k}` | {v['size'][0]} x {v['size'][1]} | {pt(v['top_left_in_drawing'])} | {pt(v['pivot'])} | {v['note']} |")
w("")
w("Draw order, back to front: nest_back, chick_wing_left, chick_wing_right, chick_body, shell_bottom, chick_beak_closed/open, "
  "egg, shell_top, nest_front. Motions: \"unhatched\" (egg only; shell parts and chick hidden), \"hatch\" (about 1 s: the egg "
  "rocks +-10 deg about its pivot twice, then is swapped for shell_bottom + shell_top, shell_top flies up 20 and turns 40 deg "
  "while fading, the chick rises 8 from inside), \"cheep\" (loop, about 0.6 s: chick bobs 2 units, beak closed/open swap, "
  "wings turn +-25 deg about their shoulders).")
w("")

# ------------------------------------------------------------------ heal
note("healbird", "Game 5, heal_bird (Healing the bird)", "`assets/common/gfx/heal/`")
w("| atlas id | atlas path | textures |")
w("|---|---|---|")
w("| bg | `heal/bg` | `bg_clouds` (512 x 384; alignv \"t\") |")
w("| gfx | `heal/gfx` | every texture below, plus `star` |")
w("")
w("The bird faces the viewer on a cloud bank. Wings turn about their shoulder (the pivot): at rotation 0 they spread "
  "sideways; the right wing closes clockwise (+65 deg), the left mirrors it. Every feather texture has the same shape "
  f"and size ({B.FW} x {B.FH}, pointing away from the bird, no pivot), so the colour shuffle can swap textures "
  "between slots. The head has transparent eye openings; the eye pictures go beneath it.")
w("")
w("It is the title's and the menu's bird (`svgkit.BIRD`: teal body, mint belly, wings in `shade(body, 0.8)`, tail and "
  "tuft in `shade(body, 0.75)`, orange beak and legs) seen from the front. The sad pictures show it hurt: "
  "`beak_sad_closed` (its resting face) droops with its corners turned down in a frown, `beak_sad_open` cries out, "
  "`eye_lids_sad_*` close under a worried crease with a tear at the outer corner. The happy ones show it healed: a "
  "smiling beak, open with its tongue, and eyes closed in a smile.")
w("")
w("Suggested document order and places (stage; pivot fractions where given, else top-left):")
w("")
w("| item | texture | size | x, y | pivot | notes |")
w("|---|---|---|---|---|---|")
ORDER = (["tail", "legs", "wing_left", "wing_right", "body"] + [f"feather_{c}_left" for c in ["red", "purple", "blue", "orange", "yellow"]]
         + ["teardrop"] + [f"{p}{s}" for s in ("left", "right") for p in ("eye_white_", "eye_pupil_", "eye_shine_", "eye_lids_happy_", "eye_lids_sad_")]
         + ["head", "beak_happy_open", "beak_happy_closed", "beak_sad_open", "beak_sad_closed", "cover_clouds"]
         + [f"feather_{c}_right" for c in ["red", "purple", "blue", "orange", "yellow"]])
for k in ORDER:
    e = B.L[k]
    piv = f"{n(e['pivotx'])} / {n(e['pivoty'])}" if "pivotx" in e else "-"
    notes = []
    if k == "wing_right": notes.append(f"shoulder at {pt(B.WING_R_PIVOT)}")
    if k == "wing_left": notes.append(f"shoulder at {pt(B.WING_L_PIVOT)}")
    if k == "head": notes.append("neck: the head turns about this point")
    if "slot" in e:
        notes.append(f"slot {e['slot']}" + (f", hit point {pt(B.HIT[e['slot']])} from the right shoulder (its snap place)" if k.endswith("_right") else ", mirrored place on the left wing"))
    if e.get("drag"): notes.append("drag=\"true\"")
    if e.get("hidden") == "true": notes.append("hidden")
    w(f"| `{k}` | {e['texture']} | {e['w']} x {e['h']} | {n(e['x'])}, {n(e['y'])} | {piv} | {'; '.join(notes) or '-'} |")
w("")
w(f"Checks: the right feathers' places are exactly the shoulder plus the hit points, so a feather dropped on its own "
  f"place is 0 from its hit point. Fallen feathers rest at y = 384 - 35 - 11 = 338 (on `cover_clouds`, top y 296), "
  f"spaced (512 - 10 - 60) / 4 = 110.5. Eye openings are {2 * B.HOLE_RX} x {2 * B.HOLE_RY}; the whites are 28 x 32 and "
  f"the pupils 12 x 14, so `_nMaxPupil` = 14 - 6 = 8.")
w("")
HERE = os.path.dirname(os.path.abspath(__file__))
NOTES["climb_beanstalk.md"] += ["## What is not here", "",
                                "- The nest skeleton itself (bones, motions, the packed `animation/nest.png`): the "
                                "skeleton tool assembles it from the parts above.", ""]
for name, lines in NOTES.items():
    while lines and lines[-1] == "":
        lines.pop()
    with open(os.path.join(HERE, name), "w") as f:
        f.write("\n".join(lines) + "\n")
