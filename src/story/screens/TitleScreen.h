#pragma once
// The title: the story's name in the player's language over the beanstalk landscape; "play" leads to the
// menu. No settings panel.
#include <string>

#include "story/screens/YarnixScreenBase.h"

namespace story {

class TitleScreen : public YarnixScreenBase {
public:
    using YarnixScreenBase::YarnixScreenBase;

    // The id of the title picture item for a locale code ("en_title" for any code without its own).
    static std::string titleItemId(const std::string& locale);

protected:
    void initScreen() override;
    // Builds the title picture of the player's locale in front of the other pictures.
    virtual void translate();
    void createSettingsPanel() override {}
    // Lowers "cloud_1" to the stage's bottom edge when it ends above it.
    void fixCloud();
    std::string locale() const;
};

}  // namespace story
