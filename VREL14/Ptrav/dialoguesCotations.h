// The title-block dialogs of the cross sections: the lines of the title block (153) and one line's
// settings (160). Their templates and control identifiers.
#pragma once

// Registers both templates under the module's resources (each dialog does it before it opens).
void enregistrerModelesCotations();

namespace idCotations {
enum : int {
  // 153 "Cotations sur les profils en travers".
  kIddCotations = 153, kChoisies = 1284, kDisponibles = 1285, kAjouter = 1185, kEnlever = 1193, kModifier = 1084,
  // 160 "Ligne cartouche profil en travers".
  kIddLigne = 160, kLignesRappel = 1377, kDecimales = 1378, kLibelle = 1379, kReprendreInfo = 1380,
  kFacteurTexte = 1381, kPasToutCoter = 1382, kVariationPente = 1383,
};
}  // namespace idCotations
