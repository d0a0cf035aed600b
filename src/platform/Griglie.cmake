# The grid and the file list.
target_sources(zelmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GrigliaFlex.cpp ${CMAKE_CURRENT_LIST_DIR}/GrigliaFlex.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaFile.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaFile.h
)
