# A project of two source files of which a target compiles one: configuring it must stop, naming
# the other (tests/mur/CMakeLists.txt copies this file as the CMakeLists.txt of a folder of the
# build tree and configures it there).
cmake_minimum_required(VERSION 3.25)
project(orphelins LANGUAGES CXX)
include(${ZR_SOURCE}/cmake/zr.cmake)
file(WRITE ${CMAKE_SOURCE_DIR}/Module/compile.cpp "int compile() { return 1; }\n")
file(WRITE ${CMAKE_SOURCE_DIR}/Module/calcul/oublie.cpp "int oublie() { return 2; }\n")
add_library(greffon STATIC ${CMAKE_SOURCE_DIR}/Module/compile.cpp)
zr_refuser_fichiers_sans_cible(${CMAKE_SOURCE_DIR}/Module)
