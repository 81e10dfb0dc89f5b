# Fresnel integrals S and C of python3-mpmath at 50 digits, for each argument read from standard
# input (a double in hexadecimal a line); prints "x S C" a line, each a double in hexadecimal.
import sys
from mpmath import mp, mpf, fresnels, fresnelc
mp.dps = 50
for line in sys.stdin:
    x = float.fromhex(line.strip())
    print(x.hex(), float(fresnels(mpf(x))).hex(), float(fresnelc(mpf(x))).hex())
