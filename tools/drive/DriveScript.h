#pragma once
// A driver script: one command a line ("wait 25", "tap 100 200", "until-screen title 200", ...), "#" to the
// end of a line is a comment.
#include <optional>
#include <string>
#include <vector>

namespace drive {

struct DriveCommand {
    std::string verb;                 // "wait", "tap", "drag", "down", "move", "up", "tap-item", "drag-item",
                                      // "shot", "until-screen", "until-log", "background", "foreground",
                                      // "memory"
    std::vector<double> numbers;      // the numeric arguments in order
    std::string name;                 // item (also of down, move, up), screen id, shot name or log text
    std::string name2;                // drag-item's target item, when it names one (numbers: an offset from it)
    int line = 0;                     // in the script file
    std::string text;                 // the line as written
};

class DriveScript {
public:
    // The commands of a script text; a line that is not a command is reported in errors and skipped.
    static DriveScript parse(const std::string& text);
    static std::optional<DriveScript> load(const std::string& path);

    std::vector<DriveCommand> commands;
    std::vector<std::string> errors;

    static constexpr int DEFAULT_MAX_FRAMES = 250;  // ten seconds at 25 frames a second
};

}  // namespace drive
