#pragma once
// Draws every frame of a vector clip, merges identical frames, packs the distinct pictures into one
// power-of-two atlas image and describes it in the atlas XML format.
#include <memory>
#include <string>
#include <vector>

#include "framework/spritesheet/FrameData.h"
#include "kit/services/VectorClip.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/textures/TextureFactory.h"

namespace framework {

class SpritesheetMaker {
public:
    static constexpr int PAD = 1;
    static constexpr int MAX_SIZE = 2048;

    struct Sheet {
        kit::Bitmap image;     // the atlas picture
        std::string xml;       // its description
        int binWidth = 0, binHeight = 0;
        bool complete = false;  // every distinct picture found a place
    };

    // Lays frames out (duplicates marked, packed widest first, growing as needed) and writes the description.
    static Sheet layout(std::vector<FrameData>& frames);
    // The frames of clip rendered at scale (pixels per stage unit), named prefix0001, prefix0002, ...
    static std::vector<FrameData> capture(const kit::VectorClip& clip, const std::string& prefix, double scale);
    // The atlas of a clip; the texture is made at the same scale so sizes stay in stage units.
    static std::shared_ptr<kit::TextureAtlas> makeSpriteSheet(const kit::VectorClip& clip, const kit::TextureFactory& factory,
                                                              const std::string& prefix = "frame", double scale = 1);
    static int getNextPowerOfTwo(double n);
};

}  // namespace framework
