#pragma once
// The settings of a gravity particle emitter, read from the particle-designer style XML description
// (<particleEmitterConfig> with one element per setting: value="..", or x/y, or red/green/blue/alpha).
// Missing settings keep their defaults; a malformed description logs its path and gives the defaults.
#include <string>

#include "kit/display/BlendMode.h"

namespace kit {

struct EmitterColor {
    double red = 1, green = 1, blue = 1, alpha = 1;
};

struct EmitterDescription {
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;  // seconds
    double startSize = 16, startSizeVariance = 0, endSize = 16, endSizeVariance = 0;
    double speed = 100, speedVariance = 0;
    double angle = 0, angleVariance = 0;  // degrees, 0 = to the right, clockwise on screen
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    EmitterColor startColor, startColorVariance{0, 0, 0, 0};
    EmitterColor endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    double startRotation = 0, startRotationVariance = 0, endRotation = 0, endRotationVariance = 0;  // degrees
    double sourceX = 0, sourceY = 0, sourceVarianceX = 0, sourceVarianceY = 0;
    double duration = -1;        // seconds of emission for start() without a time; < 0: forever
    double emissionRate = -1;    // particles a second; < 0: maxParticles / lifespan
    int blendFuncSource = 0x302;       // GL blend factors as the description gives them
    int blendFuncDestination = 0x303;
    BlendMode blendMode = BlendMode::Normal;  // what they map to

    // Reads the description text; `source` names it in log lines.
    static EmitterDescription parse(const std::string& xmlText, const std::string& source = "");
    static EmitterDescription fromFile(const std::string& path);
    // The kit blend mode for a pair of GL blend factors (straight-alpha textures: ONE/ONE draws as add).
    static BlendMode blendModeFor(int source, int destination);
    // Particles a second: the description's rate, else maxParticles / lifespan.
    double rate() const;
};

}  // namespace kit
