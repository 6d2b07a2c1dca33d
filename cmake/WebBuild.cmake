# The WebAssembly build (emcmake cmake, Debian's emscripten): the same engine, game and content libraries as
# the desktop, with the browser page (app/web) and the headless runner for node. No tests, benchmarks or
# fuzzers: those run natively. Debian's emscripten works offline, so nothing here downloads a port; the
# header-only libraries come from their Debian packages and Recast/Detour is built from its source.

# Wasm exceptions: smaller and faster than emscripten's JavaScript-based ones (which are off by default, so
# a throw would abort).
# The programs sit at the top of the build folder: node build-web/game-headless.js, build-web/index.html.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# -O3 and link-time optimisation across the libraries: the node runner then plays a long session in
# about 1.4 times the desktop runner's CPU time (1.65 times at -O2 without it). No wasm SIMD: phones'
# browsers before Safari 16.4 lack it.
string(REPLACE "-O2" "-O3" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
add_compile_options(-flto)
add_link_options(-flto -O3)
# Same arithmetic as the desktop build: no fused multiply-adds (wasm has none, but say so), so a seeded
# run gives the same dump on both.
add_compile_options(-ffp-contract=off)
# libc++ 13 lacks a few C++20 pieces the code uses (<coroutine>, std::bit_cast, floating-point
# to_chars/from_chars) and the GL header the backend includes; small headers of our own stand in for them
# here, and only here.
include_directories(BEFORE ${PROJECT_SOURCE_DIR}/engine/platform/web/compat)
# Clang 14 takes the coroutine types the compatibility header puts under the standard names, and warns
# that they come from std::experimental; it also warns of private fields that nothing reads, which gcc
# does not.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-private-field)

# CMake 3.25 knows no whole-archive link feature for emscripten; wasm-ld takes the GNU options.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Threads: one main thread in the browser; the engine's uses of <thread> need no library.
add_library(Threads::Threads INTERFACE IMPORTED)

# Header-only libraries from their Debian include folders, through a folder of links to them alone (never
# all of /usr/include, whose C library headers would shadow emscripten's).
set(WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE_DIR})
foreach(entry glm nlohmann msgpack msgpack.hpp stb xxhash.h xxh3.h)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/setup --packages-only")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${WEB_INCLUDE_DIR}/${entry} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${WEB_INCLUDE_DIR})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_INCLUDE_DIR})
add_library(msgpackc-cxx INTERFACE IMPORTED)
target_include_directories(msgpackc-cxx SYSTEM INTERFACE ${WEB_INCLUDE_DIR})
target_compile_definitions(msgpackc-cxx INTERFACE MSGPACK_NO_BOOST)
# xxHash compiled into each user (no library to link on the web).
add_library(xxhash INTERFACE)
target_include_directories(xxhash SYSTEM INTERFACE ${WEB_INCLUDE_DIR})
target_compile_definitions(xxhash INTERFACE XXH_INLINE_ALL)

# Recast/Detour from the source of the commit Debian's librecast-dev is built from, so paths and agents
# match the desktop build's: RECAST_SOURCE names a folder or a .tar.gz of it; otherwise it is fetched.
set(RECAST_COMMIT e75adf86f91eb3082220085e42dda62679f9a3ea)
set(RECAST_SOURCE "" CACHE PATH "Recast/Detour source at commit ${RECAST_COMMIT}: a folder or a .tar.gz")
if(RECAST_SOURCE MATCHES "\\.tar\\.gz$")
  set(recast_unpacked ${CMAKE_BINARY_DIR}/_deps/recast-src)
  if(NOT EXISTS ${recast_unpacked}/.unpacked OR ${RECAST_SOURCE} IS_NEWER_THAN ${recast_unpacked}/.unpacked)
    file(REMOVE_RECURSE ${recast_unpacked})
    file(ARCHIVE_EXTRACT INPUT ${RECAST_SOURCE} DESTINATION ${recast_unpacked})
    file(TOUCH ${recast_unpacked}/.unpacked)
  endif()
  file(GLOB recast_top LIST_DIRECTORIES true ${recast_unpacked}/*/Recast)
  if(NOT recast_top)
    message(FATAL_ERROR "${RECAST_SOURCE} holds no Recast folder")
  endif()
  get_filename_component(recast_dir ${recast_top} DIRECTORY)
elseif(RECAST_SOURCE)
  set(recast_dir ${RECAST_SOURCE})
else()
  include(FetchContent)
  FetchContent_Declare(recastnavigation
    GIT_REPOSITORY https://github.com/recastnavigation/recastnavigation.git
    GIT_TAG ${RECAST_COMMIT})
  FetchContent_Populate(recastnavigation)
  set(recast_dir ${recastnavigation_SOURCE_DIR})
endif()
add_library(recastnavigation STATIC)
foreach(part Recast Detour DetourCrowd DetourTileCache)
  if(NOT EXISTS ${recast_dir}/${part}/Include)
    message(FATAL_ERROR "${recast_dir} has no ${part}/Include: not a recastnavigation source tree")
  endif()
  file(GLOB part_sources ${recast_dir}/${part}/Source/*.cpp)
  target_sources(recastnavigation PRIVATE ${part_sources})
  target_include_directories(recastnavigation SYSTEM PUBLIC ${recast_dir}/${part}/Include)
endforeach()
set_target_properties(recastnavigation PROPERTIES UNITY_BUILD OFF)
# Its own code, built as upstream builds it: without the project's warning options.
set_property(TARGET recastnavigation PROPERTY COMPILE_OPTIONS -fwasm-exceptions -ffp-contract=off -flto)
# Its licence travels with the page's notices.
set(RECAST_LICENSE_FILE ${recast_dir}/License.txt)

# web_font(<font> <into>): the font cut down to the glyphs the game writes (printable ASCII), so the page's
# data stays small; fontTools' pyftsubset (Debian's fonttools) does the cutting.
find_program(PYFTSUBSET pyftsubset REQUIRED)
function(web_font font into)
  get_filename_component(folder ${into} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  if(NOT EXISTS ${into} OR ${font} IS_NEWER_THAN ${into})
    execute_process(COMMAND ${PYFTSUBSET} ${font} --unicodes=U+0020-007E --layout-features=kern
                            --no-hinting --desubroutinize --output-file=${into}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "pyftsubset could not cut ${font}")
    endif()
  endif()
endfunction()
