#pragma once
// A list shuffled once when made; next() deals its items in that order, over and over. It is also a plain
// growable list: read and write by index, read and set the length, append at the end.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/Randomise.h"
#include "kit/runtime/Log.h"

namespace framework {

template <typename T>
class RandomList {
public:
    explicit RandomList(std::vector<T> items = {}) : _items(std::move(items)) { randomise(); }

    // A list of length empty slots; length must be a whole number from 0 to 4,294,967,295.
    static RandomList withLength(double length) {
        if (!(length >= 0) || length > 4294967295.0 || std::floor(length) != length)
            throw std::range_error("Array index is not a 32-bit unsigned integer (" + kit::fmtNum(length) + ")");
        RandomList list;
        list._items.resize(static_cast<std::size_t>(length));
        return list;
    }

    // Takes the first item off the front, appends it at the end and returns it; nothing on an empty list.
    std::optional<T> next() {
        if (_items.empty()) return std::nullopt;
        T first = std::move(_items.front());
        _items.erase(_items.begin());
        _items.push_back(first);
        return first;
    }
    // Inserted anywhere from the front to just before the last item, never after it.
    void add(T item) {
        if (_items.empty()) {
            _items.push_back(std::move(item));
            return;
        }
        auto at = static_cast<std::size_t>(Randomise::fRandomInt(static_cast<double>(_items.size()) - 1));
        if (at >= _items.size()) at = _items.size() - 1;
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    }
    void randomise() { Randomise::fRandomiseContent(_items); }
    void dispose() { _items.clear(); }

    // A write just past the end appends (a list is often filled by index); further out still throws.
    T& operator[](std::size_t i) {
        if (i == _items.size()) _items.emplace_back();
        return _items.at(i);
    }
    const T& operator[](std::size_t i) const { return _items.at(i); }
    std::size_t length() const { return _items.size(); }
    void setLength(std::size_t n) { _items.resize(n); }
    void push(T item) { _items.push_back(std::move(item)); }
    bool empty() const { return _items.empty(); }
    const std::vector<T>& items() const { return _items; }

private:
    std::vector<T> _items;
};

}  // namespace framework
