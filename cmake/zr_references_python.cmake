# The independent references the tests compare with (tests/e2e/verifications and the scripts
# beside the tests) run on /usr/bin/python3 with modules of Debian packages, each module's
# package being python3-<module>. They are checked here, once: a missing one is named with the
# packages to install. Without ZR_REFERENCES_OBLIGATOIRES the suites that need it are skipped,
# each saying in one line which module it lacks (tests/support/python/sitecustomize.py); with
# it (./scripts/test.sh, hence CI, which installs them first) a missing module stops the
# configuration, so that every suite runs.
option(ZR_REFERENCES_OBLIGATOIRES
       "Stop the configuration when a Python module the tests compare with is missing (else its suites are skipped)" OFF)
set(ZR_REFERENCES_PYTHON ezdxf lxml matplotlib mpmath numpy scipy shapely)

set(absents ${ZR_REFERENCES_PYTHON})
if(EXISTS /usr/bin/python3)
  execute_process(COMMAND /usr/bin/python3 -c
                          "import importlib.util, sys\nprint(';'.join(m for m in sys.argv[1:] if importlib.util.find_spec(m) is None), end='')"
                          ${ZR_REFERENCES_PYTHON}
                  OUTPUT_VARIABLE absents RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(absents ${ZR_REFERENCES_PYTHON})
  endif()
endif()
if(absents)
  list(TRANSFORM absents PREPEND python3- OUTPUT_VARIABLE paquets)
  list(JOIN paquets " " paquets)
  list(JOIN absents ", " noms)
  if(NOT EXISTS /usr/bin/python3)
    set(paquets "python3 ${paquets}")
  endif()
  string(CONCAT texte "Modules Python des références de test absents de /usr/bin/python3 : ${noms}.\n"
                "Installez-les : sudo apt-get install ${paquets}   (ou ./scripts/setup.sh test)\n")
  if(ZR_REFERENCES_OBLIGATOIRES)
    message(FATAL_ERROR "${texte}")
  endif()
  message(WARNING "${texte}Les suites qui en ont besoin seront sautées, chacune disant « module Python absent : ... ».")
endif()

# What every test process gets: the module check above, and where the test programs are (the one
# that started a script hears of the missing module too).
list(JOIN ZR_REFERENCES_PYTHON " " liste)
set(ZR_TEST_PYTHON_ENV "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/support/python|ZR_REFERENCES_PYTHON=${liste}"
                       "|ZR_PROGRAMMES_TESTS=${CMAKE_BINARY_DIR}/bin")
string(JOIN "" ZR_TEST_PYTHON_ENV ${ZR_TEST_PYTHON_ENV})
# The line that makes ctest take a suite as skipped; none when the references are required.
set(ZR_TEST_SAUT "")
if(NOT ZR_REFERENCES_OBLIGATOIRES)
  set(ZR_TEST_SAUT "module Python absent : ")
endif()

# A test run by ctest directly (a Python script) gets the same.
function(zr_test_references name)
  string(REPLACE "|" ";" env "${ZR_TEST_PYTHON_ENV}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(ZR_TEST_SAUT)
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "${ZR_TEST_SAUT}")
  endif()
endfunction()
