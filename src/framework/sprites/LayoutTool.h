#pragma once
// An in-app editor for content authors: items of a screen in layout mode can be dragged; each release shows
// the item's offsets for every alignment, rewrites its node in the description held in memory and copies the
// node to the clipboard; six boxes choose the alignment; corner buttons copy a readout or save the description.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/sprites/CheckBox.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/display/TextField.h"
#include "kit/geom/Point.h"

namespace framework {

class ScreenData;
class AlignableData;

class LayoutTool : public kit::Sprite {
protected:
    // Made only through create(), which wires it up; the token keeps the constructor to it and subclasses.
    struct Token {
        explicit Token() = default;
    };

public:
    using Table = std::map<std::string, std::shared_ptr<kit::DisplayObject>>;
    using Config = std::map<std::string, bool>;  // "hl", "hc", "hr", "vt", "vc", "vb"

    struct ItemInfo {
        std::string name;
        int type = 0;
        double xL = 0, xC = 0, xR = 0, yT = 0, yC = 0, yB = 0;
    };

    static constexpr int TYPE_IMAGE = 1;
    static constexpr int TYPE_REGION = 2;
    static constexpr int TYPE_ANIMATION = 3;
    static constexpr int TYPE_BUTTON = 4;

    LayoutTool(Token, Table images, Table regions, Table animations, Table buttons, std::shared_ptr<ScreenData> scrData,
               std::optional<Config> config = std::nullopt);
    // Makes the panel and hooks up the items (create() calls it).
    void init();
    static std::shared_ptr<LayoutTool> create(Table images, Table regions, Table animations, Table buttons,
                                              std::shared_ptr<ScreenData> scrData,
                                              std::optional<Config> config = std::nullopt);

    // The readout of an item at x, y with its displayed size, each value to the nearest tenth.
    static ItemInfo readout(const std::string& name, int type, double x, double y, double width, double height,
                            double stageW, double stageH);
    static double tenth(double v);

    const std::optional<ItemInfo>& currentItem() const { return _currItemInfo; }
    const std::string& infoText() const;
    const Config& config() const { return _config; }
    // What the corner buttons do (also reachable for tests).
    void copyInfo();
    bool save();
    void dispose() override;

private:
    void onToolTouch(kit::Event& event);
    void onItemTouch(kit::Event& event, const std::string& name, int type);
    void onBoxClick(const CheckBoxClick& click);
    void setBoxesFrom(const std::string& name, int type);
    void showInfo();
    std::string recordLines(const std::string& first, const std::string& choice) const;
    void rewriteNode();
    std::shared_ptr<AlignableData> record(const std::string& name, int type) const;
    void attachCornerButtons();
    void setInfo(const std::string& text);

    Table _images, _regions, _animations, _buttons;
    std::shared_ptr<ScreenData> _scrData;
    int _stageWidth = 512, _stageHeight = 384;
    Config _config;
    std::map<std::string, std::shared_ptr<CheckBox>> _checkBoxes;
    std::optional<ItemInfo> _currItemInfo;
    std::shared_ptr<kit::Quad> _panel;
    std::shared_ptr<kit::TextField> _title, _info;
    kit::Point _startPoint;
    std::shared_ptr<RegionSprite> _saveBtn, _copyBtn;
    bool _active = false;
};

}  // namespace framework
