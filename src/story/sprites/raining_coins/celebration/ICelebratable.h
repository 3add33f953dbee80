#pragma once
// A member of the celebration parade: one short act along the ground line per call, and its release.
namespace story {

class ICelebratable {
public:
    virtual ~ICelebratable() = default;
    virtual void activate() = 0;
    virtual void dispose() = 0;
    // The side draw of the mascots, the egg and the chicken: above 0.5 is the right side (0.5 itself is left).
    static bool fromRight(double draw) { return draw > 0.5; }
};

}  // namespace story
