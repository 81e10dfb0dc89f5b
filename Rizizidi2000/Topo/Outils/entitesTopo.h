// Texts, lines and rectangles drawn in model space by the survey points, and the model-space
// append they go through.
#pragma once

#include "db/dbid.h"
#include "db/errorstatus.h"
#include "ge/gepnt3d.h"

class AcDbDatabase;
class AcDbEntity;

// Single-line texts of the current text style, colour BYLAYER, normal (0, 0, 1), in model space
// of the working drawing; the id goes to `id` when it is not null. Left-aligned on the baseline
// at the position; centred on the baseline; right-aligned on the bottom; middle of the text.
Acad::ErrorStatus creerTexte(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id);
Acad::ErrorStatus creerTexteCentre(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id);
Acad::ErrorStatus creerTexteDroite(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id);
Acad::ErrorStatus creerTexteMilieu(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id);
// The line (x1, y1, 0) - (x2, y2, 0).
Acad::ErrorStatus creerLigne(double x1, double y1, double x2, double y2, AcDbObjectId* id);
void tracerLigne(double x1, double y1, double x2, double y2);
// The closed polyline (x1, y1), (x2, y1), (x2, y2), (x1, y2).
Acad::ErrorStatus creerRectangle(double x1, double y1, double x2, double y2, AcDbObjectId* id);
void tracerRectangle(double x1, double y1, double x2, double y2);
// Appends the entity to "*Model_Space" of `database` (null: the working drawing) and closes it.
// The first failing status; the entity then stays the caller's.
Acad::ErrorStatus ajouterEntiteId(AcDbEntity* entity, AcDbObjectId& id, AcDbDatabase* database);
// The same, leaving the entity open for write for the caller.
Acad::ErrorStatus ajouterEntiteOuverte(AcDbEntity* entity, AcDbObjectId& id, AcDbDatabase* database);
Acad::ErrorStatus ajouterEntite(AcDbEntity* entity, AcDbDatabase* database);
