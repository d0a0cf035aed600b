zelmora_test(test_griglia SOURCES test_griglia.cpp LIBS zelmora_platform)
zelmora_test(test_lista_file SOURCES test_lista_file.cpp LIBS zelmora_platform)
