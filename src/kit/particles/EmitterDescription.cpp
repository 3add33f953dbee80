/*
 * Reads a particle emitter's settings from XML into a description whose fields already hold
 * defaults. fromFile loads the text and passes it to parse, which indexes the root's child
 * elements by lower-case name and overwrites just the fields it finds. Unreadable input is logged
 * and yields the defaults, so callers get a usable description and no error. The blend factors are
 * turned into a blend mode once both are known.
 */
#include "kit/particles/EmitterDescription.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

namespace {
constexpr int GL_ZERO = 0, GL_ONE = 1, GL_SRC_COLOR = 0x300, GL_ONE_MINUS_SRC_COLOR = 0x301, GL_SRC_ALPHA = 0x302,
              GL_ONE_MINUS_SRC_ALPHA = 0x303, GL_DST_COLOR = 0x306;

// Goes through unsigned char because tolower is undefined for negative values other than EOF.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Keeps NaN and infinity from a file out of the settings.
double finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// Maps pairs of OpenGL blend factors to the nearest mode: GL_SRC_ALPHA with GL_ONE gives Add, for
// example. A pair not listed is logged and drawn as Normal.
BlendMode EmitterDescription::blendModeFor(int src, int dst) {
    if (dst == GL_ONE && (src == GL_ONE || src == GL_SRC_ALPHA)) return BlendMode::Add;
    if (dst == GL_ONE_MINUS_SRC_ALPHA && (src == GL_ONE || src == GL_SRC_ALPHA || src == GL_SRC_COLOR))
        return BlendMode::Normal;
    if (src == GL_DST_COLOR && (dst == GL_ZERO || dst == GL_ONE_MINUS_SRC_ALPHA)) return BlendMode::Multiply;
    if (src == GL_ONE && dst == GL_ONE_MINUS_SRC_COLOR) return BlendMode::Screen;
    if (src == GL_ZERO && dst == GL_ONE_MINUS_SRC_ALPHA) return BlendMode::Erase;
    trace("EmitterDescription > blend factors ", src, "/", dst, " are not supported: drawn as normal");
    return BlendMode::Normal;
}

// A negative emissionRate means the rate is derived: 100 particles living 2 seconds give 50 per
// second, which keeps the number alive near the maximum. With a lifespan of 0 the maximum itself
// is the rate, as there is nothing to divide by.
double EmitterDescription::rate() const {
    if (emissionRate >= 0) return emissionRate;
    return lifespan > 0 ? maxParticles / lifespan : maxParticles;
}

EmitterDescription EmitterDescription::fromFile(const std::string& path) {
    auto text = AtomicFile::read(path);
    if (!text) {
        trace("EmitterDescription > cannot read ", path, ": using the defaults");
        return {};
    }
    return parse(*text, path);
}

// The source is used only to name the input in log messages.
EmitterDescription EmitterDescription::parse(const std::string& xmlText, const std::string& source) {
    const std::string where = source.empty() ? std::string("emitter description") : source;
    EmitterDescription d;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!result) {
        trace("EmitterDescription > cannot parse ", where, ": ", result.description(), " at offset ", result.offset,
              "; using the defaults");
        return d;
    }
    pugi::xml_node root = doc.document_element();
    if (lower(root.name()) != "particleemitterconfig") {
        trace("EmitterDescription > no particleEmitterConfig element in ", where, "; using the defaults");
        return d;
    }
    // Settings by lower-case name: the tools that write these files differ in capitals.
    std::map<std::string, pugi::xml_node> nodes;
    // Only elements are indexed, and emplace keeps the first when a name occurs twice. The nodes
    // are handles into doc, so doc has to outlive the map.
    for (pugi::xml_node n : root.children())
        if (n.type() == pugi::node_element) nodes.emplace(lower(n.name()), n);
    // Returns the first of the given names that is present, in lower case to match the keys, or a
    // null node, which tests as false.
    auto node = [&](std::initializer_list<const char*> names) -> pugi::xml_node {
        for (const char* n : names)
            if (auto it = nodes.find(n); it != nodes.end()) return it->second;
        return {};
    };
    // A missing element, a missing attribute or a number that is not finite leaves the present
    // value, so the defaults in d show through.
    auto value = [&](std::initializer_list<const char*> names, double& out) {
        if (auto n = node(names)) out = finite(n.attribute("value").as_double(out), out);
    };
    auto point = [&](const char* name, double& x, double& y) {
        if (auto n = node({name})) {
            x = finite(n.attribute("x").as_double(x), x);
            y = finite(n.attribute("y").as_double(y), y);
        }
    };
    // Each channel falls back on its own: a colour giving only red keeps the other three defaults.
    auto color = [&](const char* name, EmitterColor& c) {
        if (auto n = node({name})) {
            c.red = finite(n.attribute("red").as_double(c.red), c.red);
            c.green = finite(n.attribute("green").as_double(c.green), c.green);
            c.blue = finite(n.attribute("blue").as_double(c.blue), c.blue);
            c.alpha = finite(n.attribute("alpha").as_double(c.alpha), c.alpha);
        }
    };
    // Read through a double because value() writes doubles. Clamping comes before the cast, since
    // converting a number too big for int is undefined; 12.7 is cut to 12.
    double maxParticles = d.maxParticles;
    value({"maxparticles"}, maxParticles);
    d.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0, 100000.0));
    value({"particlelifespan"}, d.lifespan);
    value({"particlelifespanvariance"}, d.lifespanVariance);
    value({"startparticlesize"}, d.startSize);
    value({"startparticlesizevariance"}, d.startSizeVariance);
    value({"finishparticlesize"}, d.endSize);
    value({"finishparticlesizevariance"}, d.endSizeVariance);
    value({"speed"}, d.speed);
    value({"speedvariance"}, d.speedVariance);
    value({"angle"}, d.angle);
    value({"anglevariance"}, d.angleVariance);
    point("gravity", d.gravityX, d.gravityY);
    value({"radialacceleration"}, d.radialAcceleration);
    // Two spellings are accepted for this name and for its tangential counterpart; the shorter
    // wins if both occur.
    value({"radialaccelvariance", "radialaccelerationvariance"}, d.radialAccelerationVariance);
    value({"tangentialacceleration"}, d.tangentialAcceleration);
    value({"tangentialaccelvariance", "tangentialaccelerationvariance"}, d.tangentialAccelerationVariance);
    color("startcolor", d.startColor);
    color("startcolorvariance", d.startColorVariance);
    color("finishcolor", d.endColor);
    color("finishcolorvariance", d.endColorVariance);
    value({"rotationstart"}, d.startRotation);
    value({"rotationstartvariance"}, d.startRotationVariance);
    value({"rotationend"}, d.endRotation);
    value({"rotationendvariance"}, d.endRotationVariance);
    point("sourceposition", d.sourceX, d.sourceY);
    point("sourcepositionvariance", d.sourceVarianceX, d.sourceVarianceY);
    value({"duration"}, d.duration);
    value({"emissionrate"}, d.emissionRate);
    // The factors also take the way through doubles, starting from the defaults, so a file giving
    // only one of them is combined with the default of the other.
    double src = d.blendFuncSource, dst = d.blendFuncDestination;
    value({"blendfuncsource"}, src);
    value({"blendfuncdestination"}, dst);
    d.blendFuncSource = static_cast<int>(src);
    d.blendFuncDestination = static_cast<int>(dst);
    d.blendMode = blendModeFor(d.blendFuncSource, d.blendFuncDestination);
    // Checked after the reading is done. With 0, rate() falls back to maxParticles unless the file
    // sets an emission rate.
    if (d.lifespan < 0) {
        trace("EmitterDescription > negative particleLifeSpan ", d.lifespan, " in ", where, ": using 0");
        d.lifespan = 0;
    }
    return d;
}

}  // namespace kit
