// definitionCode: how the points of one code look in the drawing: label, block file and scale,
// altitude decimals and the five layers (with colours) of the block and its attributes.
#pragma once

#include "compat/cstring.h"
#include "db/dbid.h"

class AcDbLayerTable;
class lecteurCodes;
class CStdioFile;

// The five layers of a code, in this order everywhere.
enum calqueCode { kCalqueBloc = 0, kCalqueAltitudes, kCalqueNumeros, kCalqueObservations, kCalqueCodes };
constexpr int kNombreCalquesCode = 5;
// The block scales a code takes, from its dialog or its file.
constexpr double kEchelleBlocMin = 1e-6;
constexpr double kEchelleBlocMax = 1e6;

class definitionCode {
 public:
  // Code 1, "Point Topo", the installation's "biblio\spotblk1.dwg", scale 1.0, colours 7, no
  // layer ids, layers "0", "_ Altitudes Points", "_ Numero Points", "_ Obs Points",
  // "_ Codes Points", 2 decimals.
  definitionCode();
  // Copies every field but the layer ids, which belong to the drawing they were made in: the copy
  // has none.
  definitionCode(const definitionCode& other);
  definitionCode& operator=(const definitionCode& other) = default;
  ~definitionCode() = default;

  // Creates the five layers in an open layer table, or, with null, in the working drawing's
  // (opened and closed here; nothing when it cannot be opened); their ids are kept.
  void creerCalques(AcDbLayerTable* table);
  // Whether every field the file holds is the same (the layer ids are not compared).
  bool memeContenu(const definitionCode& autre) const;
  // Writes the record as the 17 lines of a code file.
  void ecrire(CStdioFile* file);
  // Reads the next record of a code file into this one: 1 when a whole record was read; 0 at
  // the end of the file; -1 when the record was incomplete (said on the command line with its
  // line; the reading goes on with the next record).
  int lire(lecteurCodes& lecteur);

  int code;
  CString libelle;
  CString cheminBloc;
  double echelleBloc;
  int couleursCalques[kNombreCalquesCode];
  AcDbObjectId idsCalques[kNombreCalquesCode];
  CString nomsCalques[kNombreCalquesCode];
  int precisionAltitudes;
};

// The layer of that name (the name trimmed of " \t,;." in place; empty becomes "0") in an open
// layer table: its id, created with `colour` when absent (an existing layer keeps its colour).
void creerCalque(AcDbLayerTable* table, CString& name, AcDbObjectId& id, int colour);
