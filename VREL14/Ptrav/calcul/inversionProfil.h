// A work profile's plan alignment reversed with what is measured along it: the stations stay where
// they are on the ground (chainage d becomes L - d), the project line is the same line seen from
// the other end, and a road profile's sets follow, mirrored, at L - chainage. What cannot follow
// exactly is named before anything changes, so that the person can keep the profile as it is.
#pragma once

class profilTravail;

// What reversing the profile keeps and what it cannot.
struct bilanInversion {
  double longueur = 0.0;      // the alignment's length L
  int pointsCotes = 0;        // stations kept at their place
  bool projet = false;        // a project line to reverse
  int affectations = 0;       // entries of the assignment
  int jeuxRoute = 0;          // road sets of a road profile
  int sectionsCalculees = 0;  // stations of the computed sections, which go (Calculer makes them again)
  // Why the assignment cannot follow (then it goes, with the road sets): "" when it can.
  // The cross-section types of a standard profile are drawn shapes that no reversal mirrors; the
  // road sets follow unless two neighbours differ in their ditches, slopes or berms, which the
  // stretch between them takes from the set before it (the other one once reversed).
  const char* raisonPerte = "";
  double pkPerte = 0.0;  // for road sets: the chainage of the first of two such neighbours
  bool perteAffectation() const { return raisonPerte[0] != '\0'; }
};

// What reversing the profile would do, nothing changed.
bilanInversion evaluerInversion(const profilTravail& profil);

// Reverses the alignment (profilTravail::inverserAxe), the stations and the project line at the
// alignment's length; the assignment and road sets follow when they can (evaluerInversion), and
// otherwise are removed; the computed sections are removed. The ground lines are left for the
// caller to sample again, and the stations' labels to number again.
bilanInversion inverserProfil(profilTravail& profil);
