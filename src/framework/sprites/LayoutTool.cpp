/*
 * Lets a screen's items be dragged into place and carries the result into its XML. A touch
 * beginning on an item loads that item's alignment into the boxes; its end takes a readout, shows
 * it and rewrites the item's node. The flags in _config link these steps: they pick which offsets
 * are listed and which alignment and coordinates the node gets. A box click changes the flags and,
 * using the last readout, rewrites the node again. Nothing reaches the disk until save().
 */
#include "framework/sprites/LayoutTool.h"

#include <cmath>

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/utils/DisplayUtils.h"
#include "kit/display/Button.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/services/AtomicFile.h"

namespace framework {

namespace {
// The position in this list is the box id: horizontal choices are 0 to 2 and vertical ones 3 to 5,
// which onBoxClick relies on.
const char* const KEYS[] = {"hl", "hc", "hr", "vt", "vc", "vb"};
const char* const TOUCH_KEY = "LayoutTool.touch";
const char* const WAITING = "Waiting for image to be moved...";
const char* const FOOTER = "\n\nBlue btn: copy current image info\nGreen btn: save screen XML";

std::shared_ptr<kit::TextField> label(double w, double h, const std::string& text, double size) {
    auto tf = kit::TextField::create(w, h, text, kit::BitmapFont::MINI, size, 0xFFFFFF);
    tf->setTouchable(false);
    return tf;
}
}  // namespace

// Halves go upwards, below zero too: 12.34 becomes floor(123.9) / 10 = 12.3, and -0.25 becomes
// floor(-2.0) / 10 = -0.2.
double LayoutTool::tenth(double v) { return std::floor(v * 10 + 0.5) / 10; }

// Works out the offsets for every alignment at once, taking x and y as the item's top left corner:
// edge to edge for left, right, top and bottom, middle to middle for centre. With W 512, x 100 and
// width 50, xL is 100, xC is 100 - 256 + 25 = -131 and xR is 100 + 50 - 512 = -362.
LayoutTool::ItemInfo LayoutTool::readout(const std::string& name, int type, double x, double y, double width,
                                         double height, double W, double H) {
    ItemInfo i;
    i.name = name;
    i.type = type;
    i.xL = tenth(x);
    i.xC = tenth(x - W / 2 + width / 2);
    i.xR = tenth(x + width - W);
    i.yT = tenth(y);
    i.yC = tenth(y - H / 2 + height / 2);
    i.yB = tenth(y + height - H);
    return i;
}

LayoutTool::LayoutTool(Token, Table images, Table regions, Table animations, Table buttons,
                       std::shared_ptr<ScreenData> scrData, std::optional<Config> config)
    : _images(std::move(images)), _regions(std::move(regions)), _animations(std::move(animations)),
      _buttons(std::move(buttons)), _scrData(std::move(scrData)) {
    // Without a config every flag starts on, so the readout of an item that has no record lists
    // all six offsets.
    if (config) _config = *config;
    else for (const char* k : KEYS) _config[k] = true;
}

std::shared_ptr<LayoutTool> LayoutTool::create(Table images, Table regions, Table animations, Table buttons,
                                               std::shared_ptr<ScreenData> scrData, std::optional<Config> config) {
    auto tool = std::make_shared<LayoutTool>(Token{}, std::move(images), std::move(regions), std::move(animations),
                                             std::move(buttons), std::move(scrData), std::move(config));
    // init calls sharedFromThis, which needs a shared pointer to own the tool already, so this
    // cannot move into the constructor.
    tool->init();
    return tool;
}

void LayoutTool::init() {
    if (_images.empty() && _regions.empty()) return;  // nothing to place: an empty, inert tool
    _active = true;
    _stageWidth = AppData::inst().stageW();
    _stageHeight = AppData::inst().stageH();
    _panel = kit::Quad::create(180, 120, 0x000000);
    _panel->setAlpha(0.6);
    addChild(_panel);
    _title = label(180, 10, "Layout Tool", 10);
    _title->setY(5);
    addChild(_title);
    struct Box { const char* key; int id; double x, y; } boxes[] = {
        {"hl", 0, 0, 16}, {"hc", 1, 54, 16}, {"hr", 2, 108, 16}, {"vt", 3, 150, 43}, {"vc", 4, 150, 70}, {"vb", 5, 150, 97}};
    // The listeners hold the tool weakly. The boxes and buttons belong to the tool, so a shared
    // pointer in their listeners would form a cycle that keeps it alive.
    std::weak_ptr<LayoutTool> weak = std::static_pointer_cast<LayoutTool>(sharedFromThis());
    for (const auto& b : boxes) {
        auto text = label(20, 10, b.key, 10);
        text->setPosition(b.x, b.y);
        addChild(text);
        auto box = CheckBox::create(10, b.id, false);
        box->setPosition(b.x + 22, b.y + 6);
        box->enable(true);
        box->addEventListener(Events::EVT_CLICK, this, "box", [weak](kit::Event& e) {
            if (auto self = weak.lock()) self->onBoxClick(e.dataAs<CheckBoxClick>());
        });
        addChild(box);
        _checkBoxes[b.key] = box;
    }
    _info = label(135, 85, WAITING, 8);
    _info->setHAlign("left");
    _info->setVAlign("top");
    _info->setPosition(10, 30);
    addChild(_info);
    addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [weak](kit::Event& e) {
        if (auto self = weak.lock()) self->onToolTouch(e);
    });
    auto hook = [&](Table& table, int type) {
        for (auto& [name, item] : table) {
            if (!item) continue;
            item->setTouchable(true);
            // Disabled so that dragging a button does not set off its own action as well.
            if (auto* btn = dynamic_cast<kit::Button*>(item.get())) btn->setEnabled(false);
            std::string id = name;
            item->addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [weak, id, type](kit::Event& e) {
                if (auto self = weak.lock()) self->onItemTouch(e, id, type);
            });
        }
    };
    hook(_images, TYPE_IMAGE);
    hook(_regions, TYPE_REGION);
    hook(_animations, TYPE_ANIMATION);
    hook(_buttons, TYPE_BUTTON);

    _saveBtn = RegionSprite::create();
    _copyBtn = RegionSprite::create();
    // Each button is 25 wide, so they sit side by side in the top right corner: on a 512 stage,
    // copy covers 462 to 487 and save 487 to 512.
    for (auto& [btn, colour, x] : {std::tuple{_saveBtn, 0x00FF00u, _stageWidth - 25}, std::tuple{_copyBtn, 0x00FFFFu, _stageWidth - 50}}) {
        btn->setQuadW(25);
        btn->setQuadH(10);
        btn->setQuadColour(colour);
        btn->setPosition(x, 0);
        btn->makeTouchListener();
    }
    _saveBtn->addEventListener(Events::TRIGGERED, this, "save", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->save();
    });
    _copyBtn->addEventListener(Events::TRIGGERED, this, "copy", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->copyInfo();
    });
    // The corner buttons live on the application's root object, which the tool reaches once it is shown.
    addEventListener(kit::Event::ADDED_TO_STAGE, this, "corners", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->attachCornerButtons();
    });
    // Handles a tool that is already on the stage when init runs, since the event above would not
    // come for it.
    if (stage()) attachCornerButtons();
}

void LayoutTool::attachCornerButtons() {
    auto* st = stage();
    // The parent check keeps the buttons from being placed twice when the tool is added to the
    // stage again.
    if (!st || !_saveBtn || _saveBtn->parent()) return;
    // The stage's first child is taken as the root, and the stage itself serves when that child is
    // not a container. There is at least one child, as the tool is on the stage.
    auto root = std::dynamic_pointer_cast<kit::DisplayObjectContainer>(st->getChildAt(0));
    kit::DisplayObjectContainer* parent = root ? root.get() : static_cast<kit::DisplayObjectContainer*>(st);
    parent->addChild(_copyBtn);
    parent->addChild(_saveBtn);
}

const std::string& LayoutTool::infoText() const {
    static const std::string empty;
    // An inert tool has no text field, and a reference must still be returned, hence the static
    // empty string.
    return _info ? _info->text() : empty;
}

void LayoutTool::setInfo(const std::string& text) {
    if (_info) _info->setText(text);
}

void LayoutTool::onToolTouch(kit::Event& event) {
    auto touch = kit::TouchEvent::touchOf(event, this);
    if (!touch) return;
    auto local = touch->getLocation(this);
    if (touch->phase() == kit::TouchPhase::BEGAN) {
        _startPoint = local;
    } else if (touch->phase() == kit::TouchPhase::MOVED) {
        // Both points are in the tool's own coordinates, which move along with it. Grabbed at 20
        // and now read at 27, the unscaled panel moves by 7 and the finger reads 20 again, so the
        // start point needs no update.
        setX(x() + local.x - _startPoint.x);
        setY(y() + local.y - _startPoint.y);
    }
}

// Looks the item up in the table for its type and returns the shared record, not a copy, so an
// alignment set through it in onBoxClick is what setBoxesFrom reads at the next touch. The result
// is null without screen data, for an unknown type or for a name not in the table.
std::shared_ptr<AlignableData> LayoutTool::record(const std::string& name, int type) const {
    if (!_scrData) return nullptr;
    auto find = [&](const auto& table) -> std::shared_ptr<AlignableData> {
        auto it = table.find(name);
        return it == table.end() ? nullptr : std::static_pointer_cast<AlignableData>(it->second);
    };
    switch (type) {
        case TYPE_IMAGE: return find(_scrData->images());
        case TYPE_REGION: return find(_scrData->regions());
        case TYPE_ANIMATION: return find(_scrData->animations());
        case TYPE_BUTTON: return find(_scrData->buttonData());
        default: return nullptr;
    }
}

void LayoutTool::setBoxesFrom(const std::string& name, int type) {
    auto rec = record(name, type);
    if (!rec) return;
    const std::string h = rec->alignH(), v = rec->alignV();
    // An alignment that is none of these letters leaves its three flags off, and rewriteNode then
    // keeps that axis's coordinate and alignment as they are.
    const std::pair<const char*, bool> flags[] = {{"hl", h == "l"}, {"hc", h == "c"}, {"hr", h == "r"},
                                                  {"vt", v == "t"}, {"vc", v == "c"}, {"vb", v == "b"}};
    for (const auto& [key, on] : flags) {
        // Flag and box are set together because setState sends no click that would bring _config
        // up to date.
        _config[key] = on;
        _checkBoxes[key]->setState(on);
    }
}

void LayoutTool::onItemTouch(kit::Event& event, const std::string& name, int type) {
    auto* item = dynamic_cast<kit::DisplayObject*>(event.currentTarget());
    if (!item) return;
    auto touch = kit::TouchEvent::touchOf(event, item);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        DisplayUtils::bringToFront(*item);
        setBoxesFrom(name, type);
    } else if (phase == kit::TouchPhase::MOVED) {
        auto delta = touch->getMovement(item->parent());
        item->setX(item->x() + delta.x);
        item->setY(item->y() + delta.y);
    } else if (phase == kit::TouchPhase::ENDED) {
        // The readout is kept after the release, so later box clicks and copyInfo work from this
        // position without needing the item itself.
        _currItemInfo = readout(name, type, item->x(), item->y(), item->width(), item->height(), _stageWidth,
                                _stageHeight);
        showInfo();
        rewriteNode();
    }
}

// Builds the readout text from the flags that are on, with first placed before the id and choice
// before each offset. For an item bg with hl and vt on, the panel gets three lines: the id,
// alignh:L with xL and alignv:T with yT. Without a readout the result is empty.
std::string LayoutTool::recordLines(const std::string& first, const std::string& choice) const {
    if (!_currItemInfo) return "";
    const auto& i = *_currItemInfo;
    std::string s = first + "id: " + i.name;
    const std::pair<const char*, std::string> lines[] = {
        {"hl", "alignh:L, x:" + kit::fmtNum(i.xL)}, {"hc", "alignh:C, x:" + kit::fmtNum(i.xC)},
        {"hr", "alignh:R, x:" + kit::fmtNum(i.xR)}, {"vt", "alignv:T, y:" + kit::fmtNum(i.yT)},
        {"vc", "alignv:C, y:" + kit::fmtNum(i.yC)}, {"vb", "alignv:B, y:" + kit::fmtNum(i.yB)}};
    for (const auto& [key, text] : lines) {
        auto it = _config.find(key);
        if (it != _config.end() && it->second) s += choice + text;
    }
    return s;
}

void LayoutTool::showInfo() { setInfo(recordLines("\n", "\n") + FOOTER); }

// Finds the item's node by id among the sections for its type and sets its position and alignment
// in the document that save() writes out. The clipboard is replaced each time a node is found, so
// a box click copies the node anew just as a release does.
void LayoutTool::rewriteNode() {
    if (!_currItemInfo || !_scrData || !_scrData->xData()) return;
    const auto& i = *_currItemInfo;
    static const std::map<int, const char*> containers = {
        {TYPE_IMAGE, "images"}, {TYPE_REGION, "regions"}, {TYPE_ANIMATION, "animations"}, {TYPE_BUTTON, "btns"}};
    std::optional<kit::XmlNode> node;
    for (const auto& section : _scrData->xData()->root().children(containers.at(i.type))) {
        for (const auto& child : section.children()) {
            if (child.attribute("id") == i.name) {
                node = child;
                break;
            }
        }
        // The break above leaves only the inner loop; this one ends the search, so the first match
        // wins.
        if (node) break;
    }
    if (!node) return;
    // Missing coordinates are filled with 0 first, so the node has both even when no flag is on
    // for an axis.
    if (!node->hasAttribute("x")) node->setAttribute("x", 0.0);
    if (!node->hasAttribute("y")) node->setAttribute("y", 0.0);
    auto get = [&](const char* key) { auto it = _config.find(key); return it != _config.end() && it->second; };
    // The first flag that is on decides. With the default config, where all are on, that means
    // left here and top below.
    if (get("hl")) { node->setAttribute("x", i.xL); node->setAttribute("alignh", std::string("l")); }
    else if (get("hc")) { node->setAttribute("x", i.xC); node->setAttribute("alignh", std::string("c")); }
    else if (get("hr")) { node->setAttribute("x", i.xR); node->setAttribute("alignh", std::string("r")); }
    if (get("vt")) { node->setAttribute("y", i.yT); node->setAttribute("alignv", std::string("t")); }
    else if (get("vc")) { node->setAttribute("y", i.yC); node->setAttribute("alignv", std::string("c")); }
    else if (get("vb")) { node->setAttribute("y", i.yB); node->setAttribute("alignv", std::string("b")); }
    if (i.type == TYPE_REGION)
        for (const char* k : KEYS) kit::trace("_config.", k, " ", get(k));
    kit::Runtime::setClipboardText(node->toString() + "\n");
}

// Makes each group of three boxes act like radio buttons, then carries the choice into _config,
// the item's record and its node. It runs after the box has flipped itself, so click.state is
// already the new state; the id must be 0 to 5, as it indexes KEYS.
void LayoutTool::onBoxClick(const CheckBoxClick& click) {
    const bool horizontal = click.id <= 2;
    const int first = horizontal ? 0 : 3;
    auto box = _checkBoxes[KEYS[click.id]];
    if (click.state) {
        // Turning on vc, id 4, switches off ids 3 and 5 and leaves the horizontal boxes alone.
        // setState sends nothing, so this does not call the handler again.
        for (int k = first; k < first + 3; ++k)
            if (k != click.id) _checkBoxes[KEYS[k]]->setState(false);
    } else {
        bool any = false;
        for (int k = first; k < first + 3; ++k) any = any || _checkBoxes[KEYS[k]]->state();
        if (!any) {
            // The box has already switched itself off, so it is switched back on to keep one
            // choice in the group.
            box->setState(true);
            kit::trace("Sorry, you can't deselect that one!");
        }
    }
    // Read from the box rather than from the click, because a refused deselection has just turned
    // it on again.
    const bool on = box->state();
    _config[KEYS[click.id]] = on;
    if (on)
        for (int k = first; k < first + 3; ++k)
            if (k != click.id) _config[KEYS[k]] = false;
    if (_currItemInfo) {
        if (auto rec = record(_currItemInfo->name, _currItemInfo->type)) {
            // Indexed by box id. Both 1 and 4 give "c", so the horizontal flag decides which axis
            // receives it.
            static const char* const codes[] = {"l", "c", "r", "t", "c", "b"};
            if (horizontal) rec->setAlignH(codes[click.id]);
            else rec->setAlignV(codes[click.id]);
            // The last readout holds the offsets for all alignments, so no new drag is needed:
            // going from hl to hr writes xR where xL was, and the item stays where it is on
            // screen.
            rewriteNode();
        } else {
            kit::trace("updateScreenData > ERROR data not found: ", _currItemInfo->name);
        }
        showInfo();
    }
}

// Wraps the readout in an XML comment, which can be pasted into a description without changing its
// layout. Before the first release the comment is empty.
void LayoutTool::copyInfo() {
    std::string text = "<!--";
    if (_currItemInfo) text += recordLines("\n\t", "\n\t\t");
    text += "\n-->";
    kit::Runtime::setClipboardText(text);
}

bool LayoutTool::save() {
    if (!_scrData || !_scrData->xData()) return false;
    // Only the description's own file inside the asset folder is written, and through a temporary file,
    // so a failed write never leaves a half-written description behind.
    const std::string& rel = _scrData->screenXmlPath();
    auto file = Assets::getFile(rel);
    std::string error;
    bool ok = !file.empty() && kit::AtomicFile::write(file, _scrData->xData()->toString(), {}, &error);
    if (!ok) {
        // With an empty path the write was skipped and left no error text, so one is made here for
        // the log and the panel.
        if (file.empty()) error = "refused path " + rel;
        kit::trace("onSaveWriteIOError: ", error);
        setInfo("onSaveWriteIOError: " + error);
        return false;
    }
    setInfo("Screen XML saved for " + _scrData->screenId());
    return true;
}

void LayoutTool::dispose() {
    if (!isDisposed()) {
        // The corner buttons sit on the root object: they go with the tool.
        for (auto* btn : {&_saveBtn, &_copyBtn}) {
            // Both pointers are null in an inert tool, where init returned before making the
            // buttons.
            if (*btn) {
                (*btn)->removeFromParent(true);
                btn->reset();
            }
        }
        auto unhook = [this](Table& table) {
            // The items are shared and may outlive the tool, so its touch listeners have to come
            // off them before the tables let go.
            for (auto& [name, item] : table)
                if (item) item->removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
            table.clear();
        };
        unhook(_images);
        unhook(_regions);
        unhook(_animations);
        unhook(_buttons);
        _checkBoxes.clear();
        _scrData.reset();
    }
    kit::Sprite::dispose();
}

}  // namespace framework
