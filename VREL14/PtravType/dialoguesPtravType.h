// The dialogs of cross-section types, layer records and road sets: their templates and the
// control identifiers the dialogs share with their templates.
#pragma once

// Registers every template under the module's resources (again and again: each dialog does it
// before it opens).
void enregistrerModelesDialoguesPtrav();

namespace idPtrav {
enum : int {
  // 150 "Choisir un profil en travers type".
  kIddChoix = 150, kModeles = 1274, kApercu = 1275, kTypes = 1276,
  // 137 "Profils en travers type".
  kIddTypes = 137, kArbre = 1250, kExtremites = 1251, kFosses = 1171, kParamsFosses = 1004, kPentesTalus = 1202,
  kBanqDeblais = 1177, kParamsBanqDeblais = 1206, kBanqRemblais = 1209, kParamsBanqRemblais = 1212,
  kBoutonApercu = 1252, kSauverDefaut = 1253, kChargerDefaut = 1254, kSupprimer = 1190, kPlusModele = 1183,
  kPlusType = 1286,
  // 151 "Nouvelle classe de profils en travers".
  kIddNouvelleClasse = 151, kListeCouches = 1277, kNomModele = 1278, kNomCouche = 1279, kAjouter = 1184,
  kEnlever = 1192,
  // 140 "Paramètres des fossés", 138 "Pentes des talus", 141 / 149 the berms, the pictures.
  kIddFosses = 140, kIddTalus = 138, kIddBanqDeblais = 141, kIddBanqRemblais = 149, kIddInfoMinDeblais = 144,
  kIddInfoMinRemblais = 145, kIddDetailDeblais = 148, kIddDetailRemblais = 163,
  // 156 "Profils en travers Route".
  kIddRoute = 156,
};
}  // namespace idPtrav
