/*
 * Registers the story's screen classes with the framework's factory through add(), which also
 * records each type name once in a shared list.
 */
#include "story/screens/ScreenManifest.h"

#include "framework/screens/ScreenFactory.h"
#include "story/GameScreens.inc"
#include "story/screens/EndLite.h"
#include "story/screens/LoopTestScreen.h"
#include "story/screens/MenuScreen.h"
#include "story/screens/TempScreen.h"
#include "story/screens/TitleLite.h"
#include "story/screens/TitleScreen.h"
#include "story/screens/ZQScreen.h"

namespace story {

// A function-local static is built at its first use, so the list exists however early a
// registration runs.
std::vector<std::string>& ScreenManifest::names() {
    static std::vector<std::string> list;
    return list;
}

const std::vector<std::string>& ScreenManifest::registered() { return names(); }

void ScreenManifest::registerScreens() {
    // The shell's screens, then every built game of the game table.
    add<ZQScreen>("ZQScreen");
    add<TitleScreen>("TitleScreen");
    add<MenuScreen>("MenuScreen");
    add<LoopTestScreen>("LoopTestScreen");
    add<TempScreen>("TempScreen");
// Turns each row of the table into a registration: a row for MenuScreen would become
// add<MenuScreen>("MenuScreen").
#define POMKINS_GAME_SCREEN(cls) add<cls>(#cls);
#include "story/GameScreens.inc"
#undef POMKINS_GAME_SCREEN
}

void ScreenManifest::registerLiteScreens() {
    add<TitleLite>("TitleLite");
    add<EndLite>("EndLite");
}

}  // namespace story
