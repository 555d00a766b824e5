/*
 * Wraps a std::vector of 32-bit values behind signed indexes. Element access throws
 * std::out_of_range for a bad index, whereas the growing operations fill gaps with zeros. Index
 * rejects negative values before they reach the vector. Growth may move the storage, so pointers
 * from GetData and references from ElementAt hold only until the array next grows.
 */
#pragma once

// CUIntArray: the framework's growable array of UINT, with its bounds rules (GetAt and SetAt
// within 0..GetUpperBound, SetAtGrow and InsertAt growing the array).

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

class CUIntArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    // Is -1 for an empty array, so a loop from 0 up to and including it runs zero times.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    // A negative size empties the array. Growing appends zeros, shrinking drops the tail, and the
    // growth hint has no effect.
    void SetSize(INT_PTR size, INT_PTR /*growBy*/ = -1) {
        m_items.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    }
    void RemoveAll() { m_items.clear(); }

    UINT GetAt(INT_PTR index) const { return m_items.at(Index(index)); }
    void SetAt(INT_PTR index, UINT value) { m_items.at(Index(index)) = value; }
    UINT& ElementAt(INT_PTR index) { return m_items.at(Index(index)); }
    UINT operator[](INT_PTR index) const { return GetAt(index); }
    UINT& operator[](INT_PTR index) { return ElementAt(index); }
    const UINT* GetData() const { return m_items.data(); }
    UINT* GetData() { return m_items.data(); }

    INT_PTR Add(UINT value) {
        m_items.push_back(value);
        return GetUpperBound();
    }
    // With two elements, SetAtGrow(4, 7) makes the size 5: elements 2 and 3 become 0 and element 4
    // becomes 7.
    void SetAtGrow(INT_PTR index, UINT value) {
        const std::size_t i = Index(index, true);
        if (i >= m_items.size())
            m_items.resize(i + 1);
        m_items[i] = value;
    }
    // An index past the end is first padded with zeros. With two elements, InsertAt(4, 7, 2) pads
    // to four and ends with six. A count of zero or less inserts nothing, but the padding still
    // happens.
    void InsertAt(INT_PTR index, UINT value, INT_PTR count = 1) {
        const std::size_t i = Index(index, true);
        if (i > m_items.size())
            m_items.resize(i);
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(i),
                       count > 0 ? static_cast<std::size_t>(count) : 0, value);
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        const std::size_t i = Index(index);
        const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
        if (n > m_items.size() - i)
            throw std::out_of_range("CUIntArray::RemoveAt");
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i),
                      m_items.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    INT_PTR Append(const CUIntArray& other) {
        // The old size is the index where the first appended element lands, so it is taken before
        // the insertion.
        const INT_PTR first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CUIntArray& other) { m_items = other.m_items; }

private:
    // Checks the lower bound only, since a cast of -1 would become a huge index. The upper bound
    // is left to the caller: at() for plain access, a resize for the growing operations.
    static std::size_t Index(INT_PTR index, bool mayGrow = false) {
        if (index < 0)
            throw std::out_of_range("CUIntArray index");
        (void)mayGrow;
        return static_cast<std::size_t>(index);
    }
    std::vector<UINT> m_items;
};
