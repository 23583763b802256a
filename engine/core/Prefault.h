#pragma once
#include <cstddef>

namespace engine {

// Has the system map the pages under [data, data + bytes) now, ready to be written, in one
// call. A buffer of megabytes written for the first time otherwise stops at each of its pages,
// and on a virtual machine each such fault costs microseconds: a saved world's store and text
// are a thousand pages or more. Contents do not change. Advice only: small buffers, and
// systems without the call, are left as they are.
void PrefaultForWrite(const void* data, std::size_t bytes) noexcept;

}  // namespace engine
