# libFuzzer target for the listing reader of the import, included by fuzz/CMakeLists.txt:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZELMORA_FUZZ=ON
#   cmake --build build-fuzz --target fuzz_conversione
#   build-fuzz/fuzz/fuzz_conversione -max_total_time=300 -max_len=300000 \
#       tests/dati/import/fuzz_corpus
add_executable(fuzz_conversione
  ${PROJECT_SOURCE_DIR}/fuzz/conversione_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/fuzz/conversione_caso.cpp
  ${PROJECT_SOURCE_DIR}/src/registry/Conversione.cpp)
target_include_directories(fuzz_conversione PRIVATE ${PROJECT_SOURCE_DIR}/src/registry)
target_compile_options(fuzz_conversione PRIVATE -fsanitize=fuzzer,address,undefined -g -O1)
target_link_options(fuzz_conversione PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_conversione PRIVATE zelmora_core zelmora_platform)
