// The drawing and editing commands of the host: LINE, PLINE, ARC, CIRCLE, POINT, TEXT, ERASE,
// MOVE, COPY. Each takes its answers one at a time (typed, picked, or passed to acedCommand),
// Enter ends it, Escape cancels it keeping what was already drawn; what it draws goes on the
// current layer (CLAYER) with the current colour (CECOLOR), and one command line is one undo step.
//
//   LINE    "Spécifiez le premier point : ", then "Spécifiez le point suivant ou [Annuler] : "
//           ("[Clore/Annuler]" from the second segment on): a line per point; Annuler takes the
//           last segment back, Clore joins the first point and ends.
//   PLINE   "Spécifiez le point de départ : ", then "Spécifiez le point suivant ou
//           [Arc/Clore/ANnuler] : " (straight sides) or "Spécifiez l'extrémité de l'arc ou
//           [Ligne/Clore/ANnuler] : " (arcs, each tangent to the side before it; the first one
//           leaves eastwards): one lightweight polyline; Arc and Ligne switch, Clore closes.
//   ARC     "Spécifiez le point de départ de l'arc : ", "Spécifiez le deuxième point de l'arc : ",
//           "Spécifiez l'extrémité de l'arc : ": the arc through the three points.
//   CIRCLE  "Spécifiez le centre du cercle : ", "Spécifiez le rayon du cercle <r> : " (a number or
//           a point on the circle; Enter takes the last radius).
//   POINT   "Spécifiez un point : ".
//   TEXT    "Spécifiez le point de départ du texte : ", "Spécifiez la hauteur <TEXTSIZE> : ",
//           "Spécifiez l'angle de rotation du texte <0> : " (degrees), "Entrez le texte : ".
//   ERASE   "Choix des objets : " until Enter (the forms of acedSSGet's own prompt).
//   MOVE    "Choix des objets : ", "Spécifiez le point de base : ", "Spécifiez le deuxième point
//           <le point de base comme déplacement> : ".
//   COPY    as MOVE, then "Spécifiez le deuxième point ou <fin> : " for each further copy.
// ERASE, MOVE and COPY ask for the interrupt key (acedUsrBrk) every 1,024 objects: stopped,
// "*Interrompu* NAME : ..." says what is left (ERASE brings back what it erased, COPY removes
// its copies, MOVE says how many it moved, which UNDO takes back), the command ends with RTCAN
// and a script stops at its line.
// Keywords are matched as at any prompt (a prefix, the capitals of a mixed-case keyword); the
// English forms "_Undo", "_Close", "_Arc", "_Line" are taken too.
#pragma once

namespace zr::ed {

// Registers the commands above (called by registerEditorCommands).
void registerDrawingCommands();

}  // namespace zr::ed
