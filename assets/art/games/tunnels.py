"""The five watering tunnels: one source geometry for the paths (TunnelData), the cut-through picture,
the masks and the cavities.  Coordinates are in the full "tunnels" picture (stage units)."""
import math

G = 0.0125                      # coordinate grid of the path points
PIC_W, PIC_H = 512, 232         # the full "tunnels" picture
CH_W = 12                       # open channel width
RX, RY = 24, 16                 # cavity half-axes

FIX = {   # first, second, second-last, last, length, (xmin, xmax), (ymin, ymax)
    0: ((140.3125, 10.5875), (140.4125, 14.775), (338.6375, 102.45), (342.2625, 104.6875), 629.36,
        (38.9875, 342.2625), (10.5875, 212.3375)),
    1: ((190.35, 8.85), (190.35, 11.3125), (381.8875, 183.9125), (383.375, 181.8875), 370.52,
        (177.7875, 383.375), (8.85, 216.7)),
    2: ((239.625, 6), (239.675, 8.6625), (266.3375, 188.1625), (264.025, 186.7625), 396.61,
        (239.625, 398.5625), (6.0, 197.7625)),
    3: ((284.4, 9.775), (284.2875, 13.1375), (91.75, 166.6125), (91.1625, 163.2125), 507.36,
        (7.5, 284.4), (9.775, 211.95)),
    4: ((332.3125, 10.05), (332.05, 13.65), (195.675, 134.9875), (192.2875, 136.5625), 557.75,
        (192.2875, 452.9375), (10.05, 212.5875)),
}

# Interior waypoints of each centre line, and the waypoint moved (index, direction) to meet the length.
WAY = {
    0: ([(138, 40), (112, 54), (80, 62), (52, 86), (38.5, 122), (44, 170), (82, 203), (130, 212.8),
         (172, 192), (210, 163), (240, 141), (264, 122), (274, 90), (294, 70), (318, 74), (330, 90)],
        (13, (0.0, -1.0))),
    1: ([(182, 28), (177.3, 46), (205, 98), (212, 136), (212, 166), (224, 193), (256, 209), (298, 217.2),
         (347, 210)], (8, (-0.5, -0.866))),
    2: ([(256, 22), (300, 32), (360, 42), (399.1, 64), (396, 110), (384, 140), (350, 150), (318, 165),
         (300, 185), (292, 198.3), (278, 195)], (5, (-0.7, -0.7))),
    3: ([(280, 30), (252, 48), (215, 70), (165, 80), (120, 88), (70, 96), (22, 112), (7.0, 150),
         (14, 190), (45, 212.4), (75, 204), (89, 184)], (4, (0.0, 1.0))),
    4: ([(350, 24), (400, 34), (440, 58), (453.4, 105), (449, 170), (432, 213.1), (400, 209), (360, 203),
         (334, 178), (300, 150), (262, 138), (230, 127)], (10, (0.0, 1.0))),
}


def cavity(i):
    """centre of cavity i: a little beyond the last point, along the tunnel's last step"""
    f = FIX[i]
    (ax, ay), (bx, by) = f[2], f[3]
    dx, dy = bx - ax, by - ay
    l = math.hypot(dx, dy); ux, uy = dx / l, dy / l
    r = 1 / math.sqrt((ux / RX) ** 2 + (uy / RY) ** 2)
    return (bx + ux * (r - 3), by + uy * (r - 3))


def catmull(pts, samples=60):
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in (0, 1)))
    out.append(pts[-2])
    return out


def plen(p):
    return sum(math.dist(p[i], p[i + 1]) for i in range(len(p) - 1))


def snap(v):
    return round(round(v / G) * G, 4)


def build(i, shift):
    f = FIX[i]
    way, (wi, (dx, dy)) = WAY[i]
    way = list(way)
    way[wi] = (way[wi][0] + dx * shift, way[wi][1] + dy * shift)
    ctrl = [f[0], f[1]] + way + [f[2], f[3]]
    dense = catmull(ctrl, 80)            # from the second point to the second-last
    # even resampling of the dense curve into 146 steps
    cum = [0.0]
    for k in range(1, len(dense)):
        cum.append(cum[-1] + math.dist(dense[k - 1], dense[k]))
    total = cum[-1]
    pts = [f[0]]
    j = 0
    for s in range(147):
        target = total * s / 146
        while j < len(cum) - 2 and cum[j + 1] < target:
            j += 1
        t = 0 if cum[j + 1] == cum[j] else (target - cum[j]) / (cum[j + 1] - cum[j])
        x = dense[j][0] + (dense[j + 1][0] - dense[j][0]) * t
        y = dense[j][1] + (dense[j + 1][1] - dense[j][1]) * t
        pts.append((x, y))
    pts[1] = f[1]; pts[147] = f[2]
    pts.append(f[3])
    (x0, x1), (y0, y1) = f[5], f[6]
    out = []
    for k, (x, y) in enumerate(pts):
        if 0 < k < 148 and k not in (1, 147):
            x = min(max(x, x0), x1); y = min(max(y, y0), y1)
        out.append((snap(x), snap(y)))
    return out


def path(i):
    target = FIX[i][4]
    f0 = plen(build(i, 0)) - target
    br = None
    for k in range(1, 31):
        for sgn in (1, -1):
            s = sgn * k * 1.5
            fs = plen(build(i, s)) - target
            if fs * f0 <= 0:
                br = (0.0, f0, s); break
        if br: break
    if not br:
        raise SystemExit(f"tunnel {i}: length not bracketed (off by {f0:.2f})")
    lo, flo, hi = br
    for _ in range(60):
        mid = (lo + hi) / 2
        fm = plen(build(i, mid)) - target
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return build(i, (lo + hi) / 2)


def check(i, p):
    f = FIX[i]
    errs = []
    if len(p) != 149: errs.append("count")
    for k, want in ((0, f[0]), (1, f[1]), (147, f[2]), (148, f[3])):
        if abs(p[k][0] - want[0]) > 1e-9 or abs(p[k][1] - want[1]) > 1e-9: errs.append(f"point {k}")
    L = plen(p)
    if abs(L - f[4]) > 0.05: errs.append(f"length {L:.3f}")
    xs = [q[0] for q in p]; ys = [q[1] for q in p]
    for got, want, nm in ((min(xs), f[5][0], "xmin"), (max(xs), f[5][1], "xmax"),
                          (min(ys), f[6][0], "ymin"), (max(ys), f[6][1], "ymax")):
        if round(got, 2) != round(want, 2): errs.append(f"{nm} {got}")
    cum = 0
    for k in range(1, 149):
        cum += math.dist(p[k - 1], p[k])
        if abs(cum - k / 148 * L) > 2: errs.append(f"spacing at {k}"); break
    for x, y in p:
        if abs(x / G - round(x / G)) > 1e-6 or abs(y / G - round(y / G)) > 1e-6: errs.append("grid"); break
    return errs, L


def all_paths():
    return {i: path(i) for i in range(5)}


if __name__ == "__main__":
    for i, p in all_paths().items():
        e, L = check(i, p)
        print(i, f"L={L:.3f}", "OK" if not e else e)
