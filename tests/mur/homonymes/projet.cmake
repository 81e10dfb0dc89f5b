# A host whose public root holds three headers: one private header has the name of a public one
# of its module, another the name of a public one of another module, a third a name of its own.
# Configuring it must stop, naming the first alone (tests/mur/CMakeLists.txt copies this file as
# the CMakeLists.txt of a folder of the build tree and configures it there).
cmake_minimum_required(VERSION 3.25)
project(homonymes LANGUAGES CXX)
include(${ZR_SOURCE}/cmake/zr.cmake)
foreach(entete include/db/dbmain.h include/ed/userio.h include/ge/gepnt3d.h
               db/dbmain.h core/userio.h ed/edinternal.h)
  file(WRITE ${CMAKE_SOURCE_DIR}/hote/${entete} "#pragma once\n")
endforeach()
zr_refuser_entetes_homonymes(${CMAKE_SOURCE_DIR}/hote/include ${CMAKE_SOURCE_DIR}/hote)
