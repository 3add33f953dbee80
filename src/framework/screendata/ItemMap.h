#pragma once
// The items of one kind of a description keyed by id, read once and then looked up and walked in id
// order: a sorted array (one block for all entries, binary search) with the lookups of a std::map. A key
// is its item's own id, which an item never changes, held by reference: the entry keeps the item alive.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

[[noreturn]] void throwNoItem(std::string_view id);  // std::out_of_range, naming the id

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
        // Sorted by id and, among equal ids, by reading order; most ids are told apart by their first
        // eight bytes, compared as one number.
        struct Key {
            std::uint64_t prefix;
            std::string_view id;  // a view of the id the item holds
            std::size_t index;
            bool operator<(const Key& o) const {
                if (prefix != o.prefix) return prefix < o.prefix;
                if (const int c = id.compare(o.id)) return c < 0;
                return index < o.index;
            }
        };
        std::vector<Key> order;
        order.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string& id = items[i]->itemId();
            std::uint64_t prefix = 0;
            for (std::size_t b = 0; b < 8; ++b)
                prefix = prefix << 8 | (b < id.size() ? static_cast<unsigned char>(id[b]) : 0u);
            order.push_back(Key{prefix, id, i});
        }
        std::sort(order.begin(), order.end());
        _entries.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k + 1 < order.size() && order[k + 1].id == order[k].id) continue;  // a later one wins
            auto& item = items[order[k].index];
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
        if (it == end()) throwNoItem(id);
        return it->second;
    }

private:
    std::vector<value_type> _entries;
};

}  // namespace framework
