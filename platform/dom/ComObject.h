#pragma once

// What every object of the XML document component shares: its counted references and its
// QueryInterface, and the one policy for a failed allocation. Inside the component only.

#include "platform/dom/ComBase.h"

#include <atomic>
#include <new>
#include <stdexcept>
#include <utility>

namespace pendrake::dom::detail {

// Runs an interface call's work. A failed allocation anywhere in it answers E_OUTOFMEMORY, as
// the component's interfaces do on Windows; nothing is thrown across an interface.
template <class Action> HRESULT GuardAllocation(Action&& action) noexcept {
    try {
        return action();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) { // a size no allocation can give
        return E_OUTOFMEMORY;
    }
}

// An object's own count of references: one for its creator; the last Release destroys it.
class OwnCount {
public:
    static constexpr bool kDestroysAtZero = true;
    ULONG Add() { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG Drop() { return m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    ULONG Current() const { return m_refs.load(std::memory_order_relaxed); }

private:
    std::atomic<ULONG> m_refs{1};
};

// The count of a part of another object (an attribute map, an element's attribute node): its
// references are its owner's, so it lives as long as either is held.
class OwnerCount {
public:
    static constexpr bool kDestroysAtZero = false;
    explicit OwnerCount(IUnknown& owner) : m_owner(owner) {}
    ULONG Add() { return m_owner.AddRef(); }
    ULONG Drop() { return m_owner.Release(); } // may destroy the owner, and the part with it

private:
    IUnknown& m_owner;
};

// Counted references and QueryInterface for an object whose first interface is `Primary`;
// `Count` says whose references they are. The object answers the interfaces it has through
// Answer; QueryInterface's rules (E_POINTER, E_NOINTERFACE, a reference taken) are here once.
template <class Primary, class Count = OwnCount> class ComObject : public Primary {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) final {
        if (object == nullptr)
            return E_POINTER;
        *object = Answer(iid);
        if (*object == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return m_count.Add(); }
    ULONG Release() override {
        const ULONG left = m_count.Drop();
        if constexpr (Count::kDestroysAtZero) {
            if (left == 0)
                delete this;
        }
        return left;
    }

protected:
    template <class... CountArgs>
    explicit ComObject(CountArgs&&... countArgs) : m_count(std::forward<CountArgs>(countArgs)...) {}
    virtual ~ComObject() = default;

    // The interface `iid` names on this object (IUnknown included), or null.
    virtual void* Answer(REFIID iid) = 0;

    // How many references there are now: exact only for whoever holds all of them.
    ULONG References() const { return m_count.Current(); }

private:
    Count m_count;
};

} // namespace pendrake::dom::detail
