# A project of source files of which a target compiles one: configuring it must stop, naming the
# others, whatever their ending's case or spelling and in a folder of its own at the top too
# (tests/mur/CMakeLists.txt copies this file as the CMakeLists.txt of a folder of the build tree
# and configures it there, its build tree inside it).
cmake_minimum_required(VERSION 3.25)
project(orphelins LANGUAGES CXX)
include(${ZR_SOURCE}/cmake/zr.cmake)
file(WRITE ${CMAKE_SOURCE_DIR}/Module/compile.cpp "int compile() { return 1; }\n")
file(WRITE ${CMAKE_SOURCE_DIR}/Module/compile.h "int compile();\n")
file(WRITE ${CMAKE_SOURCE_DIR}/Module/calcul/oublie.cpp "int oublie() { return 2; }\n")
file(WRITE ${CMAKE_SOURCE_DIR}/Module/Majuscule.C "int majuscule() { return 3; }\n")
file(WRITE ${CMAKE_SOURCE_DIR}/Module/plus.c++ "int plus() { return 4; }\n")
file(WRITE ${CMAKE_SOURCE_DIR}/Nouveau/nouveau.cpp "int nouveau() { return 5; }\n")
add_library(greffon STATIC ${CMAKE_SOURCE_DIR}/Module/compile.cpp)
zr_dossiers_sources(${CMAKE_SOURCE_DIR} dossiers)
zr_refuser_fichiers_sans_cible(${dossiers})
