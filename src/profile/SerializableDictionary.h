// A dictionary that enumerates in insertion order and is written to JSON as two parallel
// lists, `keys` and `values`. The lists are scratch space for the writer and reader only.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace rv {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    bool Contains(const TKey& key) const { return Find(key) != nullptr; }
    TValue* Find(const TKey& key) {
        auto it = Locate(key);
        return it == entries.end() ? nullptr : &it->second;
    }
    const TValue* Find(const TKey& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
    // Appends; false and no change when the key is already there.
    bool Add(const TKey& key, TValue value) {
        if (Contains(key))
            return false;
        entries.emplace_back(key, std::move(value));
        return true;
    }
    // Replaces the value in place, or appends.
    void Set(const TKey& key, TValue value) {
        if (TValue* v = Find(key)) {
            *v = std::move(value);
        } else {
            entries.emplace_back(key, std::move(value));
        }
    }
    bool Remove(const TKey& key) {
        auto it = Locate(key);
        if (it == entries.end())
            return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    // In insertion order. Values are changed through Find or Set, so keys stay unique.
    typename std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries.end(); }

    // Fills the two lists from the entries, in enumeration order.
    void OnBeforeSerialize() const {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : entries) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    // Rebuilds the entries from the two lists; std::runtime_error when they cannot pair up.
    void OnAfterDeserialize() {
        entries.clear();
        if (keys.size() != values.size())
            throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                                     std::to_string(values.size()) +
                                     " values after deserialization. Make sure that both key and value "
                                     "types are serializable.");
        for (size_t i = 0; i < keys.size(); ++i)
            if (!Add(keys[i], values[i]))
                throw std::runtime_error("a key appears more than once after deserialization");
    }

    bool operator==(const SerializableDictionary& other) const { return entries == other.entries; }

    mutable std::vector<TKey> keys;
    mutable std::vector<TValue> values;

private:
    typename std::vector<Entry>::iterator Locate(const TKey& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries;
};

}  // namespace rv
