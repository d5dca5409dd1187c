#pragma once
// Standard reflected CRC-32 (polynomial 0xEDB88320), as zlib and PNG use it.
#include <cstddef>
#include <cstdint>

namespace core {

uint32_t crc32(const void* data, size_t len);

}  // namespace core
