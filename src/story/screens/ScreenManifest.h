#pragma once
// The registry of the story's screen classes: each class under the type name its descriptions write, below
// the prefix that the manifest's "screens" attribute names ("story.screens.").
#include <algorithm>
#include <string>
#include <vector>

#include "framework/screens/ScreenFactory.h"

namespace story {

class ScreenManifest {
public:
    static inline const std::string PACKAGE = "story.screens.";

    // The story's classes (the games included, as far as they are built). Repeated calls change nothing.
    static void registerScreens();
    // The Lite edition's title and end screens, added by its entry object.
    static void registerLiteScreens();
    // Type names registered here so far.
    static const std::vector<std::string>& registered();

    // Registers T under PACKAGE + typeName.
    template <class T>
    static void add(const std::string& typeName) {
        framework::ScreenFactory::registerClass<T>(PACKAGE + typeName);
        auto& list = names();
        if (std::find(list.begin(), list.end(), typeName) == list.end()) list.push_back(typeName);
    }

private:
    static std::vector<std::string>& names();
};

}  // namespace story
