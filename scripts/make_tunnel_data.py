#!/usr/bin/env python3
"""Writes src/story/sprites/water/TunnelData.cpp from the tunnel geometry that also draws the tunnel art
(assets/art/games/tunnels.py), so the paths and the pictures agree. Points are stored in 1/80 units."""
import os, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "assets", "art", "games"))
import tunnels as T  # noqa: E402

out = []
out.append('#include "story/sprites/water/TunnelData.h"\n')
out.append('// Made by scripts/make_tunnel_data.py from assets/art/games/tunnels.py: do not edit by hand.\n')
out.append('namespace story {\n')
out.append('namespace {\n')
out.append('// Coordinates in 1/80 units (every point lies on a 0.0125 grid).')
out.append('std::vector<kit::Point> unpack(const int (&v)[TunnelData::POINTS * 2]) {')
out.append('    std::vector<kit::Point> points;')
out.append('    points.reserve(TunnelData::POINTS);')
out.append('    for (int i = 0; i < TunnelData::POINTS; ++i) points.emplace_back(v[2 * i] / 80.0, v[2 * i + 1] / 80.0);')
out.append('    return points;')
out.append('}\n')
for i, p in T.all_paths().items():
    errs, _ = T.check(i, p)
    if errs:
        raise SystemExit(f"tunnel {i}: {errs}")
    nums = []
    for x, y in p:
        nums += [round(x * 80), round(y * 80)]
    out.append(f'const int TUNNEL_{i}[TunnelData::POINTS * 2] = {{')
    for k in range(0, len(nums), 16):
        out.append('    ' + ', '.join(str(v) for v in nums[k:k + 16]) + ',')
    out.append('};\n')
out.append('}  // namespace\n')
for i in range(5):
    out.append(f'std::vector<kit::Point> TunnelData::getTunnel{i}() {{ return unpack(TUNNEL_{i}); }}')
out.append('''
std::optional<std::vector<kit::Point>> TunnelData::getTunnelData(int id) {
    switch (id) {
        case 0: return getTunnel0();
        case 1: return getTunnel1();
        case 2: return getTunnel2();
        case 3: return getTunnel3();
        case 4: return getTunnel4();
        default: return std::nullopt;
    }
}

}  // namespace story''')
path = os.path.join(ROOT, "src", "story", "sprites", "water", "TunnelData.cpp")
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path, "w") as f:
    f.write("\n".join(out) + "\n")
print("wrote", path)
