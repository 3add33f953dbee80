/*
 * Adds the background to a parsed text item and swaps the default font for INPUT_FONT.
 */
#include "framework/screendata/TxtInputData.h"

namespace framework {

TxtInputData::TxtInputData(const ItemNode& node) : TxtData(node) {
    _bgColor = readColor(node, "bgcolor", 0xFFFFFF);
    _bgAlpha = readNumber(node, "bgalpha", 0.3);
    if (_font == DEFAULT_FONT) _font = INPUT_FONT;
}

}  // namespace framework
