#pragma once
// The fifteen games in story order, as the game table (assets/games.txt) lists them: the one place that names
// a game's id, screen class, description, menu button, folder key and editions.
#include <string>
#include <vector>

namespace story {

struct GameRow {
    int order;
    std::string id;           // the screen id of its description
    std::string screenClass;  // empty while the game is not built
    std::string description;  // its file in screen_xml/, empty while the game is not built
    std::string button;       // prefix of its menu button pictures
    std::string key;          // its folder key
    bool lite;
    bool full;

    bool built() const { return !screenClass.empty() && !description.empty(); }
    bool shippedBy(bool liteEdition) const { return built() && (liteEdition ? lite : full); }
};

class GameTable {
public:
    static const std::vector<GameRow>& rows();
    // The row of that screen id, or nullptr.
    static const GameRow* find(const std::string& id);
    // The games an edition ships, in story order.
    static std::vector<GameRow> shipped(bool liteEdition);
    // The game an edition ships after that one in story order; empty after the last (or for an unknown id).
    static std::string nextShipped(const std::string& id, bool liteEdition);
};

}  // namespace story
