zelmora_test(test_meeting_votazione_logica GTEST
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_votazione_logica.cpp
  LIBS zelmora_meeting GTest::gtest_main)
zelmora_test(test_meeting_fvodg
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_fvodg.cpp
  LIBS zelmora_meeting)
zelmora_test(test_meeting_ripresa GTEST
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ripresa.cpp
  LIBS zelmora_meeting GTest::gtest_main)
