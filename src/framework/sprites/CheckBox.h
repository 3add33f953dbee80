#pragma once
// A small tick box of the layout tool: a white square with a cross that shows its state; a touch that ends on
// it flips the state and sends "onClick" with the new state and the box's id.
#include <memory>

#include "kit/display/Sprite.h"

namespace framework {

struct CheckBoxClick {
    bool state = false;
    int id = -1;
};

class CheckBox : public kit::Sprite {
public:
    explicit CheckBox(int size, int id = -1, bool state = true);
    static std::shared_ptr<CheckBox> create(int size, int id = -1, bool state = true) {
        return std::make_shared<CheckBox>(size, id, state);
    }
    int id() const { return _id; }
    bool state() const;
    void setState(bool on);  // sends nothing
    void enable(bool on);

private:
    void onTouch(kit::Event& event);
    std::shared_ptr<kit::Sprite> _cross;
    int _id;
};

}  // namespace framework
