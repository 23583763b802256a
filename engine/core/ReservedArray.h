#pragma once
#include <cstddef>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

// Address space for bytes, backed by memory only where it is touched: null when the system
// gives none. Given back whole.
void* ReserveAddressSpace(std::size_t bytes) noexcept;
void ReleaseAddressSpace(void* base, std::size_t bytes) noexcept;

// A list that never moves. Room for its largest size is reserved as address space at once
// and memory comes in page by page as it grows, so growing copies nothing and faults in only
// the new pages. A list on the ordinary heap doubles instead, copying everything it holds and
// faulting in a fresh block each time: for the slots of a generated 2048 x 2048 world's objects
// that was about 8 % of making the world. Elements stay where they were made until the list is
// cleared.
template <class T>
class ReservedArray {
public:
    explicit ReservedArray(std::size_t maxSize)
        : _data(static_cast<T*>(ReserveAddressSpace(maxSize * sizeof(T)))), _max(maxSize) {
        if (!_data) throw std::bad_alloc();
    }
    ~ReservedArray() {
        clear();
        ReleaseAddressSpace(_data, _max * sizeof(T));
    }
    ReservedArray(const ReservedArray&) = delete;
    ReservedArray& operator=(const ReservedArray&) = delete;

    std::size_t size() const { return _size; }
    std::size_t max_size() const { return _max; }
    bool empty() const { return _size == 0; }
    T& operator[](std::size_t i) {
        HOMESTEAD_ASSERT(i < _size, "an index inside the list");
        return _data[i];
    }
    const T& operator[](std::size_t i) const {
        HOMESTEAD_ASSERT(i < _size, "an index inside the list");
        return _data[i];
    }
    T& back() { return (*this)[_size - 1]; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (_size == _max) throw std::length_error("a reserved list is full");
        T* made = ::new (static_cast<void*>(_data + _size)) T(std::forward<Args>(args)...);
        ++_size;
        return *made;
    }
    void push_back(const T& value) { emplace_back(value); }
    void pop_back() {
        HOMESTEAD_ASSERT(_size > 0, "a list with something to take");
        _data[--_size].~T();
    }
    // In order, as a vector's; the size holds until the last is gone, so what an element's
    // destructor reads of the list is still there. The memory stays.
    void clear() noexcept {
        for (std::size_t i = 0; i < _size; ++i) _data[i].~T();
        _size = 0;
    }

private:
    T* _data;
    std::size_t _size = 0;
    std::size_t _max;
};

}  // namespace engine
