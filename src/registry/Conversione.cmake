# The import of owners from another program's listing: file picker, conversion window,
# their logic, and the drive and folder lists they need.
target_sources(zelmora_registry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Conversione.cpp ${CMAKE_CURRENT_LIST_DIR}/Conversione.h
  ${CMAKE_CURRENT_LIST_DIR}/FLRDC.cpp ${CMAKE_CURRENT_LIST_DIR}/FLRDC.h
  ${CMAKE_CURRENT_LIST_DIR}/FSF.cpp ${CMAKE_CURRENT_LIST_DIR}/FSF.h
)
# The drive and folder lists belong to the platform library (no moc needed: they
# announce changes through callbacks).
target_sources(zelmora_platform PRIVATE
  ${PROJECT_SOURCE_DIR}/src/platform/ListaUnita.cpp ${PROJECT_SOURCE_DIR}/src/platform/ListaUnita.h
  ${PROJECT_SOURCE_DIR}/src/platform/ListaCartelle.cpp ${PROJECT_SOURCE_DIR}/src/platform/ListaCartelle.h
)

# Optional libFuzzer target (clang only, off by default).
if(ZELMORA_FUZZ)
  include(${PROJECT_SOURCE_DIR}/fuzz/conversione.cmake)
endif()
