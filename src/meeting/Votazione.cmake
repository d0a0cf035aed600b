# The voting: tallies, the texts it writes into the minutes, presence changes.
target_sources(zelmora_meeting PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Catene.cpp ${CMAKE_CURRENT_LIST_DIR}/Catene.h
  ${CMAKE_CURRENT_LIST_DIR}/FMP.cpp ${CMAKE_CURRENT_LIST_DIR}/FMP.h
  ${CMAKE_CURRENT_LIST_DIR}/GrigliaPresenze.cpp ${CMAKE_CURRENT_LIST_DIR}/GrigliaPresenze.h
  ${CMAKE_CURRENT_LIST_DIR}/FVD.cpp ${CMAKE_CURRENT_LIST_DIR}/FVD.h
  ${CMAKE_CURRENT_LIST_DIR}/FVODG.cpp ${CMAKE_CURRENT_LIST_DIR}/FVODG.h
  ${CMAKE_CURRENT_LIST_DIR}/Ripresa.cpp ${CMAKE_CURRENT_LIST_DIR}/Ripresa.h
  ${CMAKE_CURRENT_LIST_DIR}/TestiVotazione.cpp ${CMAKE_CURRENT_LIST_DIR}/TestiVotazione.h
  ${CMAKE_CURRENT_LIST_DIR}/Totali.cpp ${CMAKE_CURRENT_LIST_DIR}/Totali.h
  ${CMAKE_CURRENT_LIST_DIR}/VariazioniPresenze.cpp ${CMAKE_CURRENT_LIST_DIR}/VariazioniPresenze.h
)
# The voting opens the agenda editor and, at the end, the minutes editor.
target_link_libraries(zelmora_meeting PUBLIC zelmora_preparation zelmora_minutes zelmora_core_ui)
