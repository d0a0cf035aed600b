# The import of owners from another program's listing.
zelmora_test(test_conversione_logica GTEST
             SOURCES test_conversione_logica.cpp
                     ${PROJECT_SOURCE_DIR}/fuzz/conversione_caso.cpp
                     ${PROJECT_SOURCE_DIR}/fuzz/conversione_caso.h
             LIBS zelmora_registry GTest::gtest_main)
target_include_directories(test_conversione_logica PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
zelmora_test(test_conversione_finestre SOURCES test_conversione_finestre.cpp
             LIBS zelmora_registry zelmora_core_ui)
