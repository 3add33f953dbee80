#pragma once
// A small skeleton file made in memory: a box whose lid turns open on an arm, for the armature tests.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "kit/bones/BonesFixture.h"
#include "kit/bones/PngTextChunk.h"
#include "kit/bones/SkeletonData.h"

namespace bones_test {

// At scale 2: "box" has a root bone at (100, 50) and an arm at (10, 0) on it; slots "base" (z 0), "lid"
// (z 1, on the arm) and "flag" (z 2, on the arm). Motions: "idle" loops over 1 s, "open" runs 0.5 s and
// puts the lid behind the base from 0.25 s, "tick" lasts no time.
inline nlohmann::json boxJson() {
    return nlohmann::json::parse(R"({
      "version": 1, "scale": 2,
      "armatures": [{
        "name": "box",
        "bones": [{"name": "root", "x": 100, "y": 50}, {"name": "arm", "parent": "root", "x": 10, "y": 0}],
        "slots": [
          {"name": "base", "bone": "root", "region": {"x": 0, "y": 0, "w": 16, "h": 16}, "pivot": {"x": 8, "y": 16}, "z": 0},
          {"name": "lid", "bone": "arm", "region": {"x": 16, "y": 0, "w": 16, "h": 8}, "pivot": {"x": 0, "y": 4}, "z": 1},
          {"name": "flag", "bone": "arm", "region": {"x": 32, "y": 0, "w": 8, "h": 8}, "z": 2, "alpha": 0.5}
        ],
        "motions": [
          {"name": "idle", "duration": 1.0, "loop": true,
           "bones": {"arm": [{"t": 0, "rotation": 0}, {"t": 0.5, "rotation": 1}]}},
          {"name": "open", "duration": 0.5,
           "bones": {"arm": [{"t": 0, "rotation": 0}, {"t": 0.5, "rotation": -1.5}]},
           "slots": {"lid": [{"t": 0.25, "z": -1}]}},
          {"name": "tick", "duration": 0}
        ]
      }]
    })");
}

inline std::vector<std::uint8_t> boxPng(const nlohmann::json& skeleton = boxJson()) {
    return *kit::PngTextChunk::insert(makePng(64, 32), kit::SkeletonData::CHUNK_KEYWORD, skeleton.dump());
}

}  // namespace bones_test
