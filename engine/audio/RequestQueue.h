#pragma once
#include <array>
#include <atomic>
#include <cstddef>

#include "engine/audio/AudioRequest.h"

namespace engine {

// A bounded queue with one producer (the main thread) and one consumer (the mixer), free of
// locks: each side owns one index and publishes it with release order, so neither ever waits
// for the other. A full queue refuses the request (a sound is dropped, the game never stalls).
class RequestQueue {
public:
    static constexpr std::size_t kCapacity = 1024;  // a power of two

    bool Push(const AudioRequest& request) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head - _tail.load(std::memory_order_acquire) == kCapacity) return false;
        _items[head & (kCapacity - 1)] = request;
        _head.store(head + 1, std::memory_order_release);
        return true;
    }
    bool Pop(AudioRequest& request) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail == _head.load(std::memory_order_acquire)) return false;
        request = _items[tail & (kCapacity - 1)];
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<AudioRequest, kCapacity> _items{};
    // Apart, so the two threads do not share a cache line.
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine
