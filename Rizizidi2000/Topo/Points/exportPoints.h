// The points of a table written to a text file or to an HTML page, as the drawing-points dialog
// exports them.
#pragma once

#include <vector>

class CDlgProgression;
class listePointsDuDessin;
class tableCodification;

// One line per point, the points being the table's at `positions`, in that order: name, X, Y, Z
// ("." for a point without altitude), code, the label of the code (a code the library lacks is
// added as "Code <code>") and, when its block shows one, the point's remark; tab-separated, the
// numbers right-aligned (`estLigneExportPoints` tells such a line). The file (Windows-1252, CR LF)
// replaces the former one only once it is whole. `progression` (may be null) steps once per
// point. 1; 0 after the message box "Erreur ouverture de fichier", the former file left as it was.
int exporterPointsTexte(const char* path, listePointsDuDessin& table, const std::vector<int>& positions,
                        tableCodification& codes, CDlgProgression* progression);
// The same points as an HTML page holding one table (number, X, Y, Z, code, label and remark;
// "&nbsp;" for a missing altitude or remark, a remark shown with its blanks and tabs), every text
// from the data escaped. 1; 0 after the listing writer's
// message, the former file left as it was.
int exporterPointsHtml(const char* path, listePointsDuDessin& table, const std::vector<int>& positions,
                       tableCodification& codes, CDlgProgression* progression);
