# Read by every Python the tests start (ctest puts this folder on PYTHONPATH). A module of the
# independent references (ZR_REFERENCES_PYTHON, the list the configuration checks) that is not
# installed ends the script with one line naming its Debian package instead of a traceback; ctest
# takes that line as the reason to skip the suite (cmake/zr_references_python.cmake).
import os
import sys

_references = set(os.environ.get("ZR_REFERENCES_PYTHON", "").split())
_previous_hook = sys.excepthook


def _test_program_error_output():
    """The error output of the test program that started this script (the first parent whose
    program lies in ZR_PROGRAMMES_TESTS): a test that reads the script's output in a pipe may
    not show it, and ctest reads the program's own output."""
    folder = os.environ.get("ZR_PROGRAMMES_TESTS")
    pid = os.getppid()
    for _ in range(32):
        if not folder or pid <= 1:
            return None
        try:
            if os.path.dirname(os.readlink(f"/proc/{pid}/exe")) == folder:
                return f"/proc/{pid}/fd/2"
            with open(f"/proc/{pid}/stat") as stat:
                pid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            return None
    return None


def _say(line):
    sys.stderr.write(line)
    sys.stderr.flush()
    other = _test_program_error_output()
    try:
        mine = os.fstat(2)
        theirs = os.stat(other) if other else None
        if theirs is not None and (theirs.st_dev, theirs.st_ino) != (mine.st_dev, mine.st_ino):
            with open(other, "a") as out:
                out.write(line)
    except OSError:
        pass


def _missing_reference(kind, error, trace):
    module = (getattr(error, "name", None) or "").split(".")[0]
    if not issubclass(kind, ModuleNotFoundError) or module not in _references:
        _previous_hook(kind, error, trace)
        return
    _say(f"module Python absent : {module} (paquet Debian python3-{module.lower()} ; "
         f"scripts/setup.sh test installe toutes les références)\n")


sys.excepthook = _missing_reference
