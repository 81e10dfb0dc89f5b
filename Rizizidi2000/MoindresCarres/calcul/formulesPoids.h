// The weight formulas of a least-squares network: one formula for angles from a reference point,
// one for bearings (angles from north), one for distances, and a fourth kept in the file only;
// the variables they use (built-in: ang, d1, d2, d3, set per observation; user constants); and
// their ".fmc" file, written with the tagged binary file:
//
//   'i' 12345 (the mark)   then the fourth, angle, bearing and distance formulas (strings)
//   'i' N                  then N user variables: name (string), value ('d'), comment (string)
//
// A string is 'c', 'i' L, then 'b' and L + 1 bytes (Windows-1252 characters and a zero).
#pragma once

#include <string>

#include "analyseurFormule.h"
#include "compat/cstring.h"
#include "tableVariables.h"

// Marks a weight, coordinate or height without value; a weight of this value is computed from the
// formulas.
constexpr double VALEUR_INCONNUE = 1e38;

class formulesPoids : public tableVariables {
 public:
  // The value the built-in variables hold when the weighing has not set them.
  static constexpr double kValeurNonDefinie = -999.0;
  // The mark that starts a formula file.
  static constexpr int kMarqueFichier = 12345;

  // initialiser().
  formulesPoids();
  formulesPoids(const formulesPoids& autre);
  formulesPoids& operator=(const formulesPoids& autre);

  // The angle, bearing and distance formulas "1.0" (the fourth is kept); the variables table
  // emptied, then the built-in variables "Ang", "d1", "d2", "d3" (stored in lower case) with the
  // value -999 and flag 1.
  void initialiser();
  // Parses the fourth, distance, angle and bearing formulas again; a formula that does not parse
  // has no tree, and weighs 0.
  void compiler();
  // The weight of a distance of d1 metres: d1 set, ang, d2 and d3 back to -999, then the distance
  // formula (with cached variable indexes).
  double poidsDistance(double d1);
  // The weight of a bearing: ang (grades, from the angle in radians) and d1 set, d2 and d3 back to
  // -999, then the bearing formula.
  double poidsGisement(double d1, double angle);
  // The weight of an angle from a reference point: ang, d1 (station - target), d2 (station -
  // reference), d3 (target - reference) set, then the angle formula.
  double poidsAngle(double d1, double d2, double d3, double angle);

  // Results of the file operations.
  enum class resultatFichier {
    ok,
    ouvertureImpossible,  // the file cannot be opened for reading
    creationImpossible,   // the file cannot be created or written whole
    fichierIncorrect,     // the file is not a formula file, or is damaged
    texteTropLong,        // a formula, name or comment is too long to be read back
  };
  // Writes the ".fmc" file (through a temporary file that replaces it only once whole). With
  // texteTropLong, `texteFautif` names what is too long and nothing is written.
  // With creationImpossible, `raison` names the file and the system's reason.
  resultatFichier enregistrerFichier(const char* chemin, CString* texteFautif = nullptr,
                                     std::string* raison = nullptr) const;
  // Reads a ".fmc" file into this set; on any failure the set is left as it was.
  // With fichierIncorrect, `raison` says where (the byte) and what is wrong; with
  // ouvertureImpossible, the system's reason.
  resultatFichier chargerFichier(const char* chemin, std::string* raison = nullptr);
  // The longest formula, name or comment (in characters) that a formula file can give back.
  static int longueurMaxTexte();

  CString formuleQuatre;
  CString formuleAngle;
  CString formuleGisement;
  CString formuleDistance;

 private:
  void definirSysteme(const char* nom, double valeur);

  analyseurFormule analyseurQuatre_;
  analyseurFormule analyseurAngle_;
  analyseurFormule analyseurGisement_;
  analyseurFormule analyseurDistance_;
};
