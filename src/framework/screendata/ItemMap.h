#pragma once
// The items of one kind of a description keyed by id, read once and then looked up and walked in id
// order: a sorted array (one block for all entries, binary search) with the lookups of a std::map. A key
// is its item's own id, which an item never changes, held by reference: the entry keeps the item alive.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

template <typename T>
class ItemMap {
public:
    struct Entry {
        const std::string& first;  // the item's id
        std::shared_ptr<T> second;
    };
    using value_type = Entry;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    ItemMap() = default;
    // From the items in reading order, each keyed by its itemId(); of several with one id the last one
    // read is kept.
    explicit ItemMap(std::vector<std::shared_ptr<T>> items) {
        // Sorted by id and, among equal ids, by reading order.
        std::vector<std::pair<std::string_view, std::size_t>> order;  // views of the ids the items hold
        order.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) order.emplace_back(items[i]->itemId(), i);
        std::sort(order.begin(), order.end());
        _entries.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k + 1 < order.size() && order[k + 1].first == order[k].first) continue;  // a later one wins
            auto& item = items[order[k].second];
            const std::string& id = item->itemId();
            _entries.push_back(Entry{id, std::move(item)});
        }
    }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    const_iterator find(std::string_view id) const {
        auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                   [](const value_type& e, std::string_view key) { return std::string_view(e.first) < key; });
        return it != _entries.end() && it->first == id ? it : _entries.end();
    }
    std::size_t count(std::string_view id) const { return find(id) == end() ? 0 : 1; }
    // Throws std::out_of_range for an id that is not there.
    const std::shared_ptr<T>& at(std::string_view id) const {
        auto it = find(id);
        if (it == end()) throw std::out_of_range("ItemMap::at: no item " + std::string(id));
        return it->second;
    }

private:
    std::vector<value_type> _entries;
};

}  // namespace framework
