#pragma once
// What the screen base needs of a description's image to bind its handlers: touch switched on or off.
// Handlers themselves are ordinary event listeners ("onPress", "onRelease").

namespace framework {

class IImage {
public:
    virtual ~IImage() = default;
    virtual void enableTouch(bool enable) = 0;
};

}  // namespace framework
