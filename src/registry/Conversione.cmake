# The import of owners from another program's listing: file picker, conversion window,
# their logic (the drive and folder lists they use are in the platform library).
target_sources(zelmora_registry PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Conversione.cpp ${CMAKE_CURRENT_LIST_DIR}/Conversione.h
  ${CMAKE_CURRENT_LIST_DIR}/FLRDC.cpp ${CMAKE_CURRENT_LIST_DIR}/FLRDC.h
  ${CMAKE_CURRENT_LIST_DIR}/FSF.cpp ${CMAKE_CURRENT_LIST_DIR}/FSF.h
)

# Optional libFuzzer target (clang only, off by default).
if(ZELMORA_FUZZ)
  include(${PROJECT_SOURCE_DIR}/fuzz/conversione.cmake)
endif()
