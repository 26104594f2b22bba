#pragma once
// The entries a dataset or a data source tells, in the order they were added, while a telling may add or
// remove entries: one that leaves is blanked (and skipped) until the outermost telling ends; one added
// meanwhile is told from the next telling on, as a signal's new receivers are. An entry is blank when it
// tests false.
#include <cstddef>
#include <utility>
#include <vector>

namespace bde {

template <class T> class ListenerList {
public:
    // Held for the length of a telling; the entries that left meanwhile go when the last one ends, even
    // by an exception.
    class Telling {
    public:
        explicit Telling(ListenerList& list) : m_list(list) { ++list.m_telling; }
        ~Telling() {
            if (--m_list.m_telling == 0 && m_list.m_left) m_list.compact();
        }
        Telling(const Telling&) = delete;
        Telling& operator=(const Telling&) = delete;

    private:
        ListenerList& m_list;
    };

    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    T& operator[](std::size_t i) { return m_items[i]; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

    void add(T item) { m_items.push_back(std::move(item)); }
    // Blanks the entries `which` picks.
    template <class Pred> void remove(Pred which) {
        for (T& item : m_items)
            if (item && which(item)) item = T{};
        m_left = true;
        if (m_telling == 0) compact();
    }

private:
    void compact() {
        std::erase_if(m_items, [](const T& item) { return !item; });
        m_left = false;
    }

    std::vector<T> m_items;
    int m_telling = 0;   // tellings under way, nested
    bool m_left = false; // an entry was blanked during one
};

} // namespace bde
