#!/usr/bin/python3
"""Writes the two point blocks the survey points insert by default, as drawings whose model
space is the block (base point at the origin, everything on layer "0" so that a reference
shows on its own layer):

  support/biblio/spotblk1.dxf   a surveyed point: a small circle and a cross
  support/biblio/spotblk3.dxf   a station: a triangle around a small circle

The attributes (number, altitude, code, observation) are not part of the blocks: the plug-in
adds them to each reference. Run from the repository: /usr/bin/python3 scripts/blocs_points.py
"""
import os

import ezdxf

DOSSIER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support', 'biblio')


def dessin(nom, tracer):
    doc = ezdxf.new('R2010')
    doc.header['$INSBASE'] = (0, 0, 0)
    tracer(doc.modelspace())
    doc.saveas(os.path.join(DOSSIER, nom))


def point_leve(msp):
    msp.add_circle((0, 0), 0.2)
    msp.add_line((-0.3, 0), (0.3, 0))
    msp.add_line((0, -0.3), (0, 0.3))


def station(msp):
    msp.add_lwpolyline([(0, 0.45), (-0.39, -0.225), (0.39, -0.225)], close=True)
    msp.add_circle((0, 0), 0.1)


if __name__ == '__main__':
    os.makedirs(DOSSIER, exist_ok=True)
    dessin('spotblk1.dxf', point_leve)
    dessin('spotblk3.dxf', station)
