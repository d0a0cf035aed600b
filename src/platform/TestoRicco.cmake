# Rich text (RTF writer and reader), the rich-text box and printing.
target_sources(zelmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RtfLettore.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfLettore.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfDocumento.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfDocumento.h
  ${CMAKE_CURRENT_LIST_DIR}/TestoRicco.cpp ${CMAKE_CURRENT_LIST_DIR}/TestoRicco.h
  ${CMAKE_CURRENT_LIST_DIR}/Stampa.cpp ${CMAKE_CURRENT_LIST_DIR}/Stampa.h
)
