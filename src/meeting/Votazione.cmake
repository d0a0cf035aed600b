# The voting: tallies, the texts it writes into the minutes, presence changes.
target_sources(zelmora_meeting PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FVD.cpp ${CMAKE_CURRENT_LIST_DIR}/FVD.h
  ${CMAKE_CURRENT_LIST_DIR}/FVODG.cpp ${CMAKE_CURRENT_LIST_DIR}/FVODG.h
  ${CMAKE_CURRENT_LIST_DIR}/Ripresa.cpp ${CMAKE_CURRENT_LIST_DIR}/Ripresa.h
  ${CMAKE_CURRENT_LIST_DIR}/TestiVotazione.cpp ${CMAKE_CURRENT_LIST_DIR}/TestiVotazione.h
  ${CMAKE_CURRENT_LIST_DIR}/Totali.cpp ${CMAKE_CURRENT_LIST_DIR}/Totali.h
  ${CMAKE_CURRENT_LIST_DIR}/VariazioniPresenze.cpp ${CMAKE_CURRENT_LIST_DIR}/VariazioniPresenze.h
)
