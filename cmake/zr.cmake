# Build helpers shared by every folder: host modules, plug-ins, tests and benchmarks.

set(ZR_WARNINGS -Wall -Wextra)
if(ZR_WERROR)
  list(APPEND ZR_WARNINGS -Werror)
endif()
# The engines also refuse a name that hides another (a local over a member, a parameter or an
# outer local): in long computations the hidden one is read where the other was meant.
set(ZR_WARNINGS_CALCUL ${ZR_WARNINGS} -Wshadow)

# add_subdirectory() every direct child of DIR that has a CMakeLists.txt, so a folder
# joins the build by holding one, without anyone editing a parent list.
function(zr_add_children dir)
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A plug-in's folder joins the build by holding a CMakeLists.txt; a folder without one adds its
# children that hold one (a plug-in whose parts are built in folders of their own).
function(zr_add_plugin_folder dir)
  if(EXISTS ${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  else()
    zr_add_children(${dir})
  endif()
endfunction()

# A module of the platform layer: the .cpp files of its folder compiled once (host_NAME_obj),
# packed both into the static library host_NAME (unit tests may link a module alone) and into
# the shared library libhost.
#   zr_host_module(db DEPS host_ge host_core LIBS some_system_lib)
function(zr_host_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(host_${name}_obj OBJECT ${srcs})
  target_include_directories(host_${name}_obj PUBLIC ${ZR_HOST_INCLUDE})
  target_compile_options(host_${name}_obj PRIVATE ${ZR_WARNINGS})
  # The support folder's path is given only to the files that read it, so that every other
  # object compiles the same in any checkout and the compiler cache is shared between them.
  foreach(src ${srcs})
    file(STRINGS ${src} uses REGEX "ZR_SUPPORT_DIR" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS ZR_SUPPORT_DIR="${ZR_SUPPORT_DIR}")
    endif()
  endforeach()
  target_link_libraries(host_${name}_obj PUBLIC ${M_LIBS})
  add_library(host_${name} STATIC $<TARGET_OBJECTS:host_${name}_obj>)
  target_include_directories(host_${name} PUBLIC ${ZR_HOST_INCLUDE})
  target_link_libraries(host_${name} PUBLIC ${M_DEPS} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY ZR_HOST_MODULES host_${name}_obj)
  set_property(GLOBAL APPEND PROPERTY ZR_HOST_LIBS ${M_LIBS})
endfunction()

# The host's internals, one mangled name a line (host/CMakeLists.txt): what a plug-in may not name.
set(ZR_INTERNES_HOTE ${CMAKE_BINARY_DIR}/host/internes_hote.txt)

# A plug-in: a shared library with hidden visibility, driven by the host through acrxEntryPoint.
#   zr_plugin(Rizizidi2000 SOURCE_DIRS a b LIBS communs)
function(zr_plugin name)
  cmake_parse_arguments(P "" "" "SOURCE_DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${P_SOURCE_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  add_library(${name} SHARED ${srcs})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name} PRIVATE ${ZR_WARNINGS})
  # The host's public headers and libhost.so, which exports its public interface alone
  # (host/CMakeLists.txt).
  target_include_directories(${name} PRIVATE ${ZR_RACINE_PUBLIQUE})
  target_link_libraries(${name} PRIVATE ${P_LIBS} host)
  # Every symbol must resolve at link time, not when the host loads the plug-in; not in a clang
  # fuzz build, whose sanitizer run-time lives in the programs only (see CMakeLists.txt).
  if(NOT (ZR_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT ZR_SHARED_SANITIZER_RUNTIME))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  # What links nevertheless: a weak declaration of an internal of the host (left null where it is
  # missing) and a lookup by name (dlsym). The symbols of the plug-in just linked are read and the
  # build stops on either, naming it (cmake/mur_symboles.py).
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cmake/mur_symboles.py --internes ${ZR_INTERNES_HOTE}
                             --greffons $<TARGET_FILE:${name}>
                     VERBATIM)
endfunction()

# What an engine is, written once for the build and for the wall's checks: a source file in a
# folder named calcul or in any folder below one. The rule is a regular expression on the file's
# path from the source root with a leading "/" ("/VREL14/Ptrav/calcul/sous/essai.cpp"), read the
# same way by CMake and by Python (cmake/mur_calcul.py gets it from tests/mur/CMakeLists.txt).
set(ZR_MOTIF_CALCUL "/calcul/")
# The host's modules an engine may use, the only ones its include root and its link check hold.
set(ZR_MODULES_CALCUL core compat ge)

# Whether FILE (an absolute path in the source tree) is an engine by that rule.
function(zr_est_calcul fichier sortie)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${fichier})
  if("/${rel}" MATCHES "${ZR_MOTIF_CALCUL}")
    set(${sortie} TRUE PARENT_SCOPE)
  else()
    set(${sortie} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Moves the engines of the list variable SOURCES into the list variable CALCULS: how a plug-in
# parts its sources between its calculation library and its glue.
#   zr_extraire_calculs(topo_srcs calcul_srcs)
function(zr_extraire_calculs sources calculs)
  set(engins)
  set(autres)
  foreach(src ${${sources}})
    zr_est_calcul(${src} engin)
    if(engin)
      list(APPEND engins ${src})
    else()
      list(APPEND autres ${src})
    endif()
  endforeach()
  set(${sources} ${autres} PARENT_SCOPE)
  set(${calculs} ${engins} PARENT_SCOPE)
endfunction()

# The host's public headers: the folder host/include, one folder a module ("db/dbmain.h"), apart
# from the module's own files in host/<module>. A header is public by lying there: it declares of
# the platform's names only those a plug-in may use and those the host's classes stand on
# (cmake/mur_noms_hote.py --entetes; the module's other names in its private headers, beside its
# sources), and includes public headers only. The folder is the include root of the plug-ins and
# the common library, so that a plug-in including any other header of the host fails to compile,
# naming the header; the host's modules, tests, benchmarks, fuzz targets and the program add host/
# itself (zr_entetes_hote_internes).
# (host/ beside this file: a small project including it for its functions has none of its own)
get_filename_component(ZR_RACINE_PUBLIQUE ${CMAKE_CURRENT_LIST_DIR}/../host/include ABSOLUTE)

# The host as a calculation library sees it: an include root holding only the public headers of
# the host's core, compat and geometry modules (links to their folders of host/include, made in
# the build tree). A calculation library compiles against it and not against host/include, so that
# a computation including a drawing, editor, dialog, application, LISP or DXF header fails to
# compile, naming the header.
set(ZR_RACINE_CALCUL ${CMAKE_BINARY_DIR}/racine_calcul)
file(MAKE_DIRECTORY ${ZR_RACINE_CALCUL})
foreach(module ${ZR_MODULES_CALCUL})
  file(CREATE_LINK ${ZR_RACINE_PUBLIQUE}/${module} ${ZR_RACINE_CALCUL}/${module} SYMBOLIC)
endforeach()

# A program of the host's own side (a test, a benchmark, a fuzz target, the program) reads the
# host's private headers too: the public root and the whole of host/ on its include path.
#   zr_entetes_hote_internes(test_host_db)
function(zr_entetes_hote_internes cible)
  target_include_directories(${cible} PRIVATE ${ZR_RACINE_PUBLIQUE} ${CMAKE_SOURCE_DIR}/host)
endfunction()

# A calculation library stays free of the host's drawing, editor, dialog and application
# modules: a program holding every object of LIB and linking only the host's core, compat and
# geometry archives (host_calcul) is built with everything else, so a computation that calls
# acutPrintf, acedUsrBrk or an AcDb class fails the build, naming the symbol.
#   zr_verifier_calcul(vrel_calcul)
function(zr_verifier_calcul lib)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${lib}_verification.cpp)
  file(WRITE ${src} "// Links every object of ${lib} with the host's core, compat and geometry only.\nint main() { return 0; }\n")
  add_executable(${lib}_verification ${src})
  target_link_libraries(${lib}_verification PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>" host_calcul)
endfunction()

# A calculation library: a static library of engines (hidden visibility, the build's warnings),
# with its link check, marked with the target property ZR_CALCUL so that the wall's tests find it
# without a list (zr_bibliotheques_calcul). DOSSIERS: folders whose every file is an engine
# though not in a calcul/ folder (the TIN kernel, VREL14/Mnt/). More sources may be added later
# with target_sources (vrel_calcul takes every calcul/ folder of VREL14/).
#   zr_bibliotheque_calcul(rizizidi_calcul SOURCES ${calcul_srcs})
function(zr_bibliotheque_calcul name)
  cmake_parse_arguments(C "" "" "SOURCES;DOSSIERS" ${ARGN})
  add_library(${name} STATIC ${C_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                        ZR_CALCUL ON)
  target_compile_options(${name} PRIVATE ${ZR_WARNINGS_CALCUL})
  # The host as an engine sees it (ZR_RACINE_CALCUL), for this library's own files only: a glue
  # library or a plug-in linking it keeps its own include root (the public headers).
  target_include_directories(${name} PRIVATE ${ZR_RACINE_CALCUL})
  set(dossiers)
  foreach(d ${C_DOSSIERS})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${d})
    list(APPEND dossiers ${rel})
  endforeach()
  set_property(TARGET ${name} PROPERTY ZR_DOSSIERS_CALCUL ${dossiers})
  zr_verifier_calcul(${name})
endfunction()

# Every target of the build defined so far, in the folders under DIR.
function(zr_cibles dir sortie)
  get_property(cibles DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(enfants DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(enfant ${enfants})
    zr_cibles(${enfant} sous)
    list(APPEND cibles ${sous})
  endforeach()
  set(${sortie} ${cibles} PARENT_SCOPE)
endfunction()

# The calculation libraries of the build (the targets marked ZR_CALCUL) and the folders their
# engines may read: every calcul/ folder by the rule, the DOSSIERS they declared, and the public
# headers of the host's core, compat and geometry modules.
function(zr_bibliotheques_calcul bibliotheques permis)
  zr_cibles(${CMAKE_SOURCE_DIR} cibles)
  set(libs)
  set(dossiers)
  foreach(module ${ZR_MODULES_CALCUL})
    list(APPEND dossiers host/include/${module})
  endforeach()
  foreach(cible ${cibles})
    get_target_property(calcul ${cible} ZR_CALCUL)
    if(calcul)
      list(APPEND libs ${cible})
      get_target_property(d ${cible} ZR_DOSSIERS_CALCUL)
      if(d)
        list(APPEND dossiers ${d})
      endif()
    endif()
  endforeach()
  set(${bibliotheques} ${libs} PARENT_SCOPE)
  set(${permis} ${dossiers} PARENT_SCOPE)
endfunction()

# The glue of the system: the libraries and plug-ins outside tests/ that link the host's public
# interface (host_publique, host), whose files may read the host's public headers only.
function(zr_bibliotheques_colle sortie)
  zr_cibles(${CMAKE_SOURCE_DIR} cibles)
  set(libs)
  foreach(cible ${cibles})
    get_target_property(liens ${cible} LINK_LIBRARIES)
    get_target_property(dossier ${cible} SOURCE_DIR)
    if(liens AND ("host_publique" IN_LIST liens OR "host" IN_LIST liens)
       AND NOT dossier MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      list(APPEND libs ${cible})
    endif()
  endforeach()
  set(${sortie} ${libs} PARENT_SCOPE)
endfunction()

# The build refuses an engine compiled as glue: a library of the system (not a test's) that is
# not a calculation library and holds a source that the rule calls an engine stops the
# configuration, naming the file. Run once every folder of the system is added.
function(zr_refuser_calculs_hors_bibliotheque)
  zr_cibles(${CMAKE_SOURCE_DIR} cibles)
  foreach(cible ${cibles})
    get_target_property(type ${cible} TYPE)
    get_target_property(calcul ${cible} ZR_CALCUL)
    get_target_property(dossier ${cible} SOURCE_DIR)
    if(calcul OR NOT type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$" OR dossier MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      continue()
    endif()
    get_target_property(sources ${cible} SOURCES)
    foreach(src ${sources})
      if(NOT IS_ABSOLUTE ${src})
        set(src ${dossier}/${src})
      endif()
      if(NOT src MATCHES "^${CMAKE_SOURCE_DIR}/")
        continue()
      endif()
      zr_est_calcul(${src} engin)
      if(engin)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
        message(FATAL_ERROR "${rel} est un calcul (dossier calcul/) compilé dans ${cible}, qui n'est pas une "
                            "bibliothèque de calcul : rangez-le dans la bibliothèque de calcul de son module.")
      endif()
    endforeach()
  endforeach()
endfunction()

# The names of C and C++ sources, in any case: every ending the compilers take for them (.c, .cc,
# .cp, .cxx, .cpp, .c++, .C, .CPP...) and the modules' (.cppm, .ixx).
set(ZR_MOTIF_SOURCE "\\.(c|cc|cp|cxx|cpp|c\\+\\+|cppm|ixx)$")

# The places of a source tree whose source files a target must compile: every folder at its top
# (a new one too) and its own source files, but .git, the build trees (the build's own and any
# folder holding a CMakeCache.txt at its top or one level down) and the folders named after
# SAUF (those not built this time).
#   zr_dossiers_sources(${CMAKE_SOURCE_DIR} dossiers SAUF bench fuzz)
function(zr_dossiers_sources racine sortie)
  cmake_parse_arguments(D "" "" "SAUF" ${ARGN})
  file(GLOB entrees LIST_DIRECTORIES true ${racine}/*)
  set(places)
  foreach(entree ${entrees})
    get_filename_component(nom ${entree} NAME)
    if(NOT IS_DIRECTORY ${entree})
      string(TOLOWER "${nom}" minuscule)
      if(minuscule MATCHES "${ZR_MOTIF_SOURCE}")
        list(APPEND places ${entree})
      endif()
      continue()
    endif()
    if(nom STREQUAL ".git" OR nom IN_LIST D_SAUF)
      continue()
    endif()
    string(FIND "${CMAKE_BINARY_DIR}/" "${entree}/" position)
    file(GLOB caches ${entree}/CMakeCache.txt ${entree}/*/CMakeCache.txt)
    if(position EQUAL 0 OR caches)
      continue()
    endif()
    list(APPEND places ${entree})
  endforeach()
  set(${sortie} ${places} PARENT_SCOPE)
endfunction()

# The build refuses a source file that no target compiles (a file dropped into a folder no target
# takes, or beside a plug-in's folders): configuration stops, listing them. Run once every folder
# of the build is added, over the folders and files given (absolute paths, zr_dossiers_sources);
# the folders are globbed again at each build, so a file added later stops the next build. A
# source compiled only with an optional package says so when the package is absent:
#   set_property(GLOBAL APPEND PROPERTY ZR_SOURCES_OPTIONNELLES ${CMAKE_CURRENT_SOURCE_DIR}/x.cpp)
#   zr_refuser_fichiers_sans_cible(${CMAKE_SOURCE_DIR}/host ...)
function(zr_refuser_fichiers_sans_cible)
  zr_cibles(${CMAKE_SOURCE_DIR} cibles)
  set(compiles)
  foreach(cible ${cibles})
    get_target_property(type ${cible} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(dossier ${cible} SOURCE_DIR)
    get_target_property(sources ${cible} SOURCES)
    foreach(src ${sources})
      if(NOT IS_ABSOLUTE ${src})
        set(src ${dossier}/${src})
      endif()
      list(APPEND compiles ${src})
    endforeach()
  endforeach()
  # Sources a folder keeps for a target built only where an optional package is installed.
  get_property(optionnelles GLOBAL PROPERTY ZR_SOURCES_OPTIONNELLES)
  list(APPEND compiles ${optionnelles})
  set(orphelins)
  foreach(place ${ARGN})
    if(IS_DIRECTORY ${place})
      file(GLOB_RECURSE fichiers CONFIGURE_DEPENDS ${place}/*)
    else()
      set(fichiers ${place})
    endif()
    foreach(fichier ${fichiers})
      get_filename_component(nom ${fichier} NAME)
      string(TOLOWER "${nom}" nom)
      if(nom MATCHES "${ZR_MOTIF_SOURCE}" AND NOT fichier IN_LIST compiles)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${fichier})
        list(APPEND orphelins ${rel})
      endif()
    endforeach()
  endforeach()
  if(orphelins)
    list(JOIN orphelins "\n  " liste)
    message(FATAL_ERROR "Fichiers sources qu'aucune cible ne compile :\n  ${liste}\nRangez chacun là où une "
                        "cible prend ses sources (docs/plugins.md), ou retirez-le.")
  endif()
endfunction()

# What the tests run by ctest leave alone: the user's own folder (a folder of the build instead)
# and the desktop's clipboard (a copied text goes to that folder's file).
set(ZR_TEST_USER_ENV "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/config-tests|DISPLAY=|WAYLAND_DISPLAY=")

# A GoogleTest executable from the .cpp files of the calling folder.
#   zr_gtest(test_host_db LIBS host_db)
function(zr_gtest name)
  cmake_parse_arguments(T "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${T_SOURCES})
  # A test program's files are compiled a few at a time as one unit (the test framework's and
  # the host's headers read once for each batch rather than for each file): the test files are
  # most of the build's compile time.
  # Files whose file-local names clash with another file's of the same program stand alone
  # (ZR_UNITY_SEULS, tests/CMakeLists.txt); a file-local fixture in a batch is not a fault.
  if(ZR_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    foreach(src ${srcs} ${T_SOURCES})
      if(src IN_LIST ZR_UNITY_SEULS)
        set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  # The test code itself is compiled unoptimised in a debug build (half the compile time of the
  # sanitizer build) and at -O1 in an optimised one (a third less than -O3): the code under
  # test keeps the build's flags, its warnings and its optimisation.
  target_compile_options(${name} PRIVATE ${ZR_WARNINGS} $<$<CONFIG:Debug>:-O0> $<$<CONFIG:Release>:-O1>)
  target_compile_definitions(${name} PRIVATE ZR_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                             ZR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # tests/support's header-only helpers (temporary folder, reference scripts) for every test.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  zr_entetes_hote_internes(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # One ctest test a test suite (cmake/zr_gtest_suites.cmake), listed when the program is linked:
  # `ctest -R Suite` runs a suite, `bin/PROGRAM --gtest_filter=Suite.Test` one test.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D OUT=${listing}
                             -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D TIMEOUT=60
                             -D "ENV=ZR_PYTHON=/usr/bin/python3|${ZR_TEST_USER_ENV}|${ZR_TEST_PYTHON_ENV}"
                             -D "SKIP=${ZR_TEST_SAUT}"
                             -P ${CMAKE_SOURCE_DIR}/cmake/zr_gtest_suites.cmake
                     BYPRODUCTS ${listing} VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include} "if(EXISTS [==[${listing}]==])\n  include([==[${listing}]==])\n"
                        "else()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# A Google Benchmark program from the .cpp files of the calling folder, or from SOURCES when
# given (a folder holding programs that link different libraries).
function(zr_bench name)
  cmake_parse_arguments(B "" "" "LIBS;SOURCES" ${ARGN})
  if(B_SOURCES)
    set(srcs ${B_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${ZR_WARNINGS})
  zr_entetes_hote_internes(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
