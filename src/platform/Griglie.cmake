# The grid, the file list, the drive and folder lists.
target_sources(zelmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GrigliaFlex.cpp ${CMAKE_CURRENT_LIST_DIR}/GrigliaFlex.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaFile.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaFile.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaUnita.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaUnita.h
  ${CMAKE_CURRENT_LIST_DIR}/ListaCartelle.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaCartelle.h
)
