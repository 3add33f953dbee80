#pragma once
// A singing bean of the watering and growing games, put together from the screen's pictures: the group takes
// the bean picture's place, turn and scale, and the face pictures, which the description places from the bean
// picture's top-left corner, move into the group's centred coordinates.
#include <memory>
#include <string>
#include <utility>

#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"

namespace story {

struct BeanPictures {
    std::shared_ptr<kit::DisplayObject> bean, face, giggle, sing;

    // Nests the pictures in group, which owner places; who names the sprite in the log lines of missing ones.
    void nestIn(kit::Sprite& owner, kit::Sprite& group, const std::string& who, const std::string& k) const {
        owner.addChild(group.sharedFromThis());
        if (!bean) {
            kit::trace(who, " > missing picture bean_", k);
        } else {
            owner.setPosition(bean->x(), bean->y());
            group.setRotation(bean->rotation());
            group.setScaleX(bean->scaleX());
            group.setScaleY(bean->scaleY());
            bean->setPosition(0, 0);
            bean->setRotation(0);
            bean->setScale(1);
            group.addChild(bean);
        }
        const double halfW = bean ? bean->width() / 2 : 0;
        const double halfH = bean ? bean->height() / 2 : 0;
        for (const auto& [name, picture] : {std::pair{"face_", face}, std::pair{"giggle_", giggle},
                                            std::pair{"sing_", sing}}) {
            if (!picture) {
                kit::trace(who, " > missing picture ", name, k);
                continue;
            }
            picture->setPosition(picture->x() - halfW, picture->y() - halfH);
            group.addChild(picture);
        }
    }
};

}  // namespace story
