# libFuzzer target for the listing reader of the import, included by fuzz/CMakeLists.txt:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZELMORA_FUZZ=ON
#   cmake --build build-fuzz --target fuzz_conversione
#   mkdir -p build-fuzz/corpus/conversione
#   build-fuzz/fuzz/fuzz_conversione -max_total_time=300 -rss_limit_mb=512 -max_len=300000 \
#       build-fuzz/corpus/conversione tests/dati/import/fuzz_corpus
zelmora_fuzz(fuzz_conversione zelmora_condominii
  ${PROJECT_SOURCE_DIR}/fuzz/conversione_fuzz.cpp ${PROJECT_SOURCE_DIR}/fuzz/conversione_caso.cpp)
