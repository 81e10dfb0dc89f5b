# ezdxf's audit of a drawing (argument: its path): its errors and fixes printed, exit status 1
# when it finds an error.
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('ERROR', e.code, e.message)
for f in auditor.fixes: print('FIX', f.code, f.message)
sys.exit(1 if auditor.has_errors else 0)
