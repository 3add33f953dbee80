/*
 * Works out a point's position and its "row.col" id once, at construction, and later swaps its dot
 * between two textures; a point without an image ignores highlighting.
 */
#include "story/sprites/free_chicken/MazeTile.h"

#include "story/sprites/free_chicken/ChickenStatics.h"

namespace story {

MazeTile::MazeTile(int row, int col, bool walkable)
    : _x(col * ChickenStatics::STEP),
      _y(row * ChickenStatics::STEP),
      _row(row),
      _col(col),
      _walkable(walkable),
      _sId(std::to_string(row) + "." + std::to_string(col)) {}

void MazeTile::highlight(bool on) {
    if (!img) return;
    _bHighlight = on;
    if (auto tx = on ? txLight : txDark) img->setTexture(tx);
}

void MazeTile::dispose() {
    img.reset();
    txLight.reset();
    txDark.reset();
}

}  // namespace story
