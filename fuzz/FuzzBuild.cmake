# Compiler settings of the fuzz build: clang with libFuzzer, AddressSanitizer and UBSan. The libraries are
# instrumented for coverage (fuzzer-no-link); only the fuzz targets link libFuzzer's driver.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BUILD_FUZZERS needs clang (-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14)")
endif()
set(BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)
set(FUZZ_SANITIZERS address,undefined)
# UBSan's "function" check is left out: clang 14 cannot assemble its prologue data for the split parts of
# coroutines ("Cannot represent a difference across sections"); GCC's UBSan has no such check either.
add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,${FUZZ_SANITIZERS}
                    -fno-sanitize=function -fno-sanitize-recover=undefined)
# Classes keep fields that mirror the authored objects even where no code reads them; GCC, the main
# compiler, has no such warning.
add_compile_options(-Wno-unused-private-field)
add_link_options(-fsanitize=${FUZZ_SANITIZERS})
