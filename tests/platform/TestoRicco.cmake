# Rich text: the RTF reader and writer.
zelmora_test(test_rtf GTEST SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_rtf.cpp
             LIBS zelmora_platform)
