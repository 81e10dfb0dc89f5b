# numpy.polyfit of degree 2 through each triple of points (argument: a file of lines
# "x1 y1 x2 y2 x3 y3"); prints "a b c" per line.
import sys
import numpy
for ligne in open(sys.argv[1]):
    v = [float(x) for x in ligne.split()]
    if len(v) == 6:
        a, b, c = numpy.polyfit(v[0::2], v[1::2], 2)
        print('%.9f %.9f %.9f' % (a, b, c))
