# Precompiled headers: the standard library and GLM (and GoogleTest for the tests) are parsed once per build
# instead of once per unity batch. Only headers of other projects go in, so editing our own headers never
# rebuilds them. GCC takes a precompiled header only when the flags match, so one is built for the engine
# and shared by the game's libraries and executables, and one built for the engine tests is shared by
# every test executable.
set(SHARED_PRECOMPILED_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# use_precompiled_headers(<target> [TESTS]): the first target of each kind builds the header, later ones
# reuse it.
function(use_precompiled_headers target)
  cmake_parse_arguments(arg "TESTS" "" "" ${ARGN})
  if(arg_TESTS)
    set(owner_property PRECOMPILED_HEADERS_FOR_TESTS)
    set(headers ${SHARED_PRECOMPILED_HEADERS} <gtest/gtest.h>)
  else()
    set(owner_property PRECOMPILED_HEADERS_FOR_GAME)
    set(headers ${SHARED_PRECOMPILED_HEADERS})
  endif()
  get_property(owner GLOBAL PROPERTY ${owner_property})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY ${owner_property} ${target})
  endif()
endfunction()
