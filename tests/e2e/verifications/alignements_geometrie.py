# The shared geometry: a line from (0, 0) to (100, 0); a clothoid of parameter 100 from there,
# straight at its start, turning right to radius 100 at its end E; an arc of radius 100 going
# on clockwise by 0.6 rad to F, drawn about a normal pointing down; a line of 80 on to G.
import math, mpmath
mpmath.mp.dps = 30
A = 100.0
R = 100.0
ECHELLE = A * mpmath.sqrt(mpmath.pi)
def clothoide_mp(s):
    t = s / ECHELLE
    return 100 + ECHELLE * mpmath.fresnelc(t), -ECHELLE * mpmath.fresnels(t)
def clothoide(s):
    x, y = clothoide_mp(s)
    return float(x), float(y)
E = clothoide(100)
aE = -100 * 100 / (2 * A * A)
centre = (E[0] + R * math.sin(aE), E[1] - R * math.cos(aE))
sommet_x = E[0] - E[1] / math.tan(aE)
SWEEP = 0.6
thetaE = math.atan2(E[1] - centre[1], E[0] - centre[0])
thetaF = thetaE - SWEEP
F = (centre[0] + R * math.cos(thetaF), centre[1] + R * math.sin(thetaF))
aF = aE - SWEEP
G = (F[0] + 80 * math.cos(aF), F[1] + 80 * math.sin(aF))
def proche(p, q, tol):
    return math.hypot(p[0] - q[0], p[1] - q[1]) <= tol
