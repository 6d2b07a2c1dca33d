#pragma once
// Gives every generated polygon the flags the query filters look for (polygons without flags are
// skipped by Detour's default filter).
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace engine::navdetail {

inline constexpr unsigned short kNavFlagWalk = 0x01;
inline constexpr unsigned char kNavAreaGround = 0;

class NavMeshProcess final : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
                polyAreas[i] = kNavAreaGround;
                polyFlags[i] = kNavFlagWalk;
            } else {
                polyFlags[i] = 0;
            }
        }
    }
};

}  // namespace engine::navdetail
