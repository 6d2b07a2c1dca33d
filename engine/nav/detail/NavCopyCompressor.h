#pragma once
// Tile layers are a few kilobytes each and a restaurant has a couple of hundred of them, so the
// layer "compressor" only copies: decompressing before every tile rebuild then costs a memcpy.
#include <DetourTileCacheBuilder.h>

#include <cstring>

namespace engine::navdetail {

class NavCopyCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }

    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        return copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }

    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        return copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }

private:
    static dtStatus copy(const unsigned char* from, int size, unsigned char* to, int capacity, int* written) {
        if (size < 0 || size > capacity) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        if (size > 0) std::memcpy(to, from, static_cast<std::size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

}  // namespace engine::navdetail
