# zelmora_test(<name> SOURCES ... LIBS ... [GTEST])
# One executable, one ctest entry, always on the offscreen platform so that
# window tests run headless and logic tests never need a display.
function(zelmora_test nome)
  cmake_parse_arguments(T "GTEST" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nome} ${T_SOURCES})
  target_link_libraries(${nome} PRIVATE ${T_LIBS} zelmora_test_support)
  if(T_GTEST)
    target_link_libraries(${nome} PRIVATE GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${nome} PRIVATE Qt6::Test)
  endif()
  target_compile_definitions(${nome} PRIVATE
    ZELMORA_DATI_TEST="${PROJECT_SOURCE_DIR}/tests/dati")
  if(CMAKE_CROSSCOMPILING AND NOT T_GTEST)
    # Under wine Qt Test's output reaches no pipe: into a file, which the emulator prints.
    add_test(NAME ${nome} COMMAND ${nome} -o ${nome}.txt,txt)
  else()
    add_test(NAME ${nome} COMMAND ${nome})
  endif()
  set_tests_properties(${nome} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 300)
endfunction()
