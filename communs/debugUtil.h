// Host-side helpers for dumps and paths: the drawing's path without extension, a polyline
// printed on the command line, and a debugging pause.
#pragma once

class AcDbPolyline;

// malloc text: DWGPREFIX then DWGNAME cut at its first "."; a "" copy when a variable cannot be
// read. The caller frees it.
char* getDwgPathNoExt();
// Prints the title, "Polyline fermée|ouverte" and each vertex; the number of vertices.
int printPolyline(const char* title, const AcDbPolyline* polyline);
// acedGetInt with "  .. PAUSE .." (value discarded); the host's result.
int pauseDebug();
