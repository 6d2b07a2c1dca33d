# Third-party libraries, all from Debian packages (see scripts/setup).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(msgpack REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
# The tests' local HTTP(S) servers: Debian's cpp-httplib is a compiled library built with TLS, zlib and
# brotli support; tests/support/LocalHttpServer.h sets the matching switches before including it (passing
# them as compile flags would keep the tests' shared precompiled header from being used).
find_library(HTTPLIB_LIBRARY NAMES cpp-httplib REQUIRED)
add_library(httplib INTERFACE)
target_link_libraries(httplib INTERFACE ${HTTPLIB_LIBRARY} Threads::Threads)

# xxHash (libxxhash-dev): the state hash of replays and the content hash of recorded runs.
find_path(XXHASH_INCLUDE_DIR xxhash.h REQUIRED)
find_library(XXHASH_LIBRARY NAMES xxhash REQUIRED)
add_library(xxhash INTERFACE)
target_include_directories(xxhash SYSTEM INTERFACE ${XXHASH_INCLUDE_DIR})
target_link_libraries(xxhash INTERFACE ${XXHASH_LIBRARY})

# Debian's librecast-dev ships headers and shared libraries but no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY NAMES ${lib} REQUIRED)
endforeach()
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE
  ${RECAST_DetourTileCache_LIBRARY} ${RECAST_DetourCrowd_LIBRARY}
  ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

if(BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
