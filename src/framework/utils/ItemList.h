#pragma once
// A copy of a list dealt in a fixed (optionally shuffled) cycle by a wrapping cursor; the first
// fNextItem returns the second item, so the first item comes last in every pass.
#include <optional>
#include <vector>

#include "framework/utils/Randomise.h"

namespace framework {

template <typename T>
class ItemList {
public:
    explicit ItemList(const std::vector<T>& items, bool shuffle = true) : _aItems(items) {
        if (shuffle) _aItems = Randomise::fRandomise(_aItems);
    }

    std::optional<T> fNextItem() {
        if (_aItems.empty()) return std::nullopt;
        if (_nItem < static_cast<int>(_aItems.size()) - 1) ++_nItem;
        else _nItem = 0;
        return _aItems[static_cast<std::size_t>(_nItem)];
    }
    void fRandomise() { _aItems = Randomise::fRandomise(_aItems); }
    void fAddItem(T item) { _aItems.push_back(std::move(item)); }
    void fAddItemAtStart(T item) { _aItems.insert(_aItems.begin(), std::move(item)); }
    void fDispose() { _aItems.clear(); _nItem = 0; }

    const std::vector<T>& items() const { return _aItems; }
    int cursor() const { return _nItem; }

private:
    std::vector<T> _aItems;
    int _nItem = 0;
};

}  // namespace framework
