/*
 * Builds the table of games once, on first use, from the included rows; every lookup walks it in
 * row order.
 */
#include "story/GameTable.h"

namespace story {

const std::vector<GameRow>& GameTable::rows() {
    static const std::vector<GameRow> table = {
#include "story/GameTableRows.inc"
    };
    return table;
}

const GameRow* GameTable::find(const std::string& id) {
    for (const auto& row : rows())
        if (row.id == id) return &row;
    return nullptr;
}

std::vector<GameRow> GameTable::shipped(bool liteEdition) {
    std::vector<GameRow> out;
    for (const auto& row : rows())
        if (row.shippedBy(liteEdition)) out.push_back(row);
    return out;
}

std::string GameTable::nextShipped(const std::string& id, bool liteEdition) {
    bool found = false;
    for (const auto& row : rows()) {
        if (!row.shippedBy(liteEdition)) continue;
        // With a, b and c shipped, asking for b returns c. The last shipped id, or one not
        // shipped, gives an empty string.
        if (found) return row.id;
        if (row.id == id) found = true;
    }
    return "";
}

}  // namespace story
