#pragma once
// The screen of a description that names no usable class: it builds its description and does nothing else.
#include "framework/screens/ScreenBase.h"

namespace framework {

class DefaultScreen : public ScreenBase {
public:
    using ScreenBase::ScreenBase;
};

}  // namespace framework
