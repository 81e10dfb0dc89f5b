// The templates of the cross-section type, layer record and road set dialogs.
#include "CUndoMark.h"
#include "dialoguesPtravType.h"
#include "modeleDialogue.h"
#include "ui/dialog.h"

using zr::ui::ControlTemplate;
using zr::ui::DialogTemplate;
using namespace idPtrav;

namespace {

using modeleDialogue::controle;
// These dialogs' rows are 14 units high: labels and check boxes sit lower to line up with the
// text of the fields.
ControlTemplate libelle(const char* texte, int x, int y, int l) { return modeleDialogue::libelle(texte, x, y + 2, l); }
// Fields keep the row's y, unlike labels and check boxes, and take the shared button height. The
// default width of 60 units is the one the road and berm dialogs use for their value boxes.
ControlTemplate champ(int id, int x, int y, int l = 60) {
  return modeleDialogue::champ(id, x, y, l, 0, modeleDialogue::kHauteurBouton);
}
// Buttons default to the 14-unit row height. The tall "?" of the berm dialogs passes 68 so that it
// spans four rows.
ControlTemplate bouton(int id, const char* texte, int x, int y, int l, int h = 14) {
  return modeleDialogue::bouton(id, texte, x, y, l, 0, h);
}
// Check boxes drop 1 unit where labels drop 2, which lines their text up with a field's text on
// the same row.
ControlTemplate caseACocher(int id, const char* texte, int x, int y, int l) {
  return modeleDialogue::caseACocher(id, texte, x, y + 1, l);
}
// Group boxes get IDC_STATIC, so no code addresses them. Their caption sits on the top edge, so
// the controls inside start 12 units lower: 19 for a box at 7.
ControlTemplate groupe(const char* texte, int x, int y, int l, int h) {
  return controle(IDC_STATIC, WndKind::GroupBox, texte, 0, x, y, l, h);
}
// CBS_DROPDOWNLIST gives a list the person picks from without typing. Any extra style, such as
// CBS_SORT in the chooser, is OR-ed in.
ControlTemplate listeDeroulante(int id, int x, int y, int l, DWORD style = 0) {
  return controle(id, WndKind::ComboBox, "", CBS_DROPDOWNLIST | style, x, y, l, 14);
}
// OK is the default push button, so Enter presses it. Annuler sits 56 units to the right (its
// 50-unit width plus a 6-unit gap), so the pair takes 106 units from x.
void okAnnuler(DialogTemplate& t, int x, int y) {
  t.controls.push_back(controle(IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, x, y, 50, 14));
  t.controls.push_back(bouton(IDCANCEL, "Annuler", x + 56, y, 50));
}
// The rectangle starts at 0,0 and gives only the size in dialog units. Callers add the controls
// afterwards.
DialogTemplate dialogue(int id, const char* titre, int l, int h) {
  DialogTemplate t;
  t.id = id;
  t.caption = titre;
  t.rect = CRect(0, 0, l, h);
  return t;
}

DialogTemplate modele150() {
  DialogTemplate t = dialogue(kIddChoix, "Choisir un profil en travers type", 240, 150);
  // The models are sorted in the combo box, the types sit in a list that notifies its selection
  // changes, and the preview frame is at the left.
  t.controls = {
      libelle("Modèle", 7, 7, 35),
      listeDeroulante(kModeles, 44, 7, 189, CBS_SORT),
      // The preview: 104 x 54 pixels.
      controle(kApercu, WndKind::Static, "", SS_BLACKFRAME, 7, 28, 104, 54),
      controle(kTypes, WndKind::ListBox, "", LBS_NOTIFY, 120, 28, 113, 92),
  };
  // OK and Annuler end at 120 + 106 = 226, 7 units inside the 240-unit width, and at y 142, inside
  // the 150-unit height.
  okAnnuler(t, 120, 128);
  return t;
}

// The editor has only a close button on IDOK and no Annuler. The tree fills the left side (7 + 255
// = 262 of 270), and the right column's full-width buttons end at 180 + 173 = 353, 7 units from
// the edge.
DialogTemplate modele137() {
  DialogTemplate t = dialogue(kIddTypes, "Profils en travers type", 360, 270);
  t.controls = {
      controle(kArbre, WndKind::TreeView, "", 0, 7, 7, 163, 255),
      libelle("Extrémités", 180, 7, 50),
      listeDeroulante(kExtremites, 232, 7, 121),
      caseACocher(kFosses, "Fossés", 180, 27, 95),
      bouton(kParamsFosses, "Paramètres", 280, 27, 73),
      bouton(kPentesTalus, "Pentes des talus", 180, 47, 173),
      caseACocher(kBanqDeblais, "Banquettes en &Déblais", 180, 67, 95),
      bouton(kParamsBanqDeblais, "Paramètres", 280, 67, 73),
      caseACocher(kBanqRemblais, "Banquettes en &Remblais", 180, 87, 95),
      bouton(kParamsBanqRemblais, "Paramètres", 280, 87, 73),
      bouton(kBoutonApercu, "Aper&çu", 180, 109, 173),
      bouton(kSauverDefaut, "Sauver pour valeurs par défaut", 180, 129, 173),
      bouton(kChargerDefaut, "Charger valeur par défaut", 180, 149, 173),
      bouton(kPlusModele, "+ Modele", 180, 179, 80),
      bouton(kPlusType, "+ Prof. Type", 273, 179, 80),
      bouton(kSupprimer, "Supprimer", 180, 199, 80),
      controle(IDOK, WndKind::Button, "&Fermer", BS_DEFPUSHBUTTON, 273, 248, 80, 14),
  };
  return t;
}

DialogTemplate modele151() {
  DialogTemplate t = dialogue(kIddNouvelleClasse, "Nouvelle classe de profils en travers", 250, 180);
  // The model name comes first. The layer name field has Ajouter beside it, and the layer list has
  // Enlever beside it.
  t.controls = {
      libelle("Nom du modèle", 7, 7, 75),
      champ(kNomModele, 84, 7, 159),
      libelle("Couche", 7, 27, 75),
      champ(kNomCouche, 84, 27, 106),
      bouton(kAjouter, "Ajouter", 195, 27, 48),
      controle(kListeCouches, WndKind::ListBox, "", LBS_NOTIFY, 7, 47, 183, 103),
      bouton(kEnlever, "Enlever", 195, 47, 48),
  };
  // 137 + 106 = 243 leaves the 7-unit margin of the 250-unit width.
  okAnnuler(t, 137, 158);
  return t;
}

// Every size in metres, the berm's gradient in metres per metre: each label says its unit.
DialogTemplate modele140() {
  DialogTemplate t = dialogue(kIddFosses, "Paramètres des fossés", 400, 240);
  // There are three columns, one per ditch, at x 95, 195 and 295, each 95 wide. The header labels
  // and the side combo boxes sit above the rows built below.
  t.controls = {
      libelle("Aux extrémités des profs en travers", 95, 7, 95),
      libelle("Fossés en pieds de talus", 195, 7, 95),
      libelle("Fossés de crête", 295, 7, 95),
      libelle("Côtés", 7, 25, 85),
      listeDeroulante(1298, 95, 25, 95),
      listeDeroulante(1296, 195, 25, 95),
      listeDeroulante(1297, 295, 25, 95),
  };
  // Rows: label, then the boxes of the three ditches (0: no box in that column).
  const struct {
    // Text of the label that starts the row.
    const char* libelle;
    // Box ids by column: ditches at the ends, at the foot of the slopes, at the crest.
    int ids[3];
  } lignes[] = {{"Hauteur H1 (m)", {1257, 1259, 1264}},   {"A (m)", {1258, 1261, 1266}},
                {"Largeur (m)", {1158, 1172, 1218}},      {"B (m)", {1174, 1208, 1220}},
                {"Hauteur H2 (m)", {1181, 1211, 1222}},   {"Largeur Maximale (m)", {1188, 1214, 1225}},
                {"Largeur Berme (m)", {1196, 0, 0}},      {"Pente Berme (m/m)", {1203, 0, 0}},
                {"Décalage (m)", {0, 1216, 1228}}};
  // Rows start under the combo boxes (25 + 14 = 39, plus a gap) and step 18 units each.
  int y = 45;
  for (const auto& ligne : lignes) {
    t.controls.push_back(libelle(ligne.libelle, 7, y, 85));
    // Column c puts its box at 95 + 100 c: c = 2 gives 295, ending at 390.
    for (int c = 0; c < 3; ++c)
      if (ligne.ids[c] != 0) t.controls.push_back(champ(ligne.ids[c], 95 + 100 * c, y, 95));
    y += 18;
  }
  // After nine rows y is 45 + 9 x 18 = 207, so the buttons sit at 213 and end at 227, inside the
  // 240-unit height. Adding a row moves them down 18 units.
  okAnnuler(t, 284, y + 6);
  return t;
}

DialogTemplate modele138() {
  // There are two group boxes side by side, left at x 7 and right at x 152, each 141 wide, ending
  // at 148 and 293 of 300. Each holds a cut row and a fill row of dx / dy boxes.
  DialogTemplate t = dialogue(kIddTalus, "Pentes des talus", 300, 120);
  const struct {
    const char* titre;
    // Left edge of the side's group box; every control of that side is placed from it.
    int x;
    // Ids of the dx and dy boxes of the cut slope.
    int deblais[2];
    // Ids of the dx and dy boxes of the fill slope.
    int remblais[2];
  } cotes[] = {{"à Gauche", 7, {1255, 1256}, {1155, 1167}}, {"à droite", 152, {1173, 1179}, {1191, 1199}}};
  // Each side adds the same eleven controls shifted by its x, so the right side's dx box sits at
  // 152 + 50 = 202 and its dy box at 250.
  for (const auto& c : cotes) {
    t.controls.push_back(groupe(c.titre, c.x, 7, 141, 75));
    t.controls.push_back(libelle("dx (m)", c.x + 50, 19, 38));
    t.controls.push_back(libelle("dy (m)", c.x + 98, 19, 38));
    t.controls.push_back(libelle("Déblais", c.x + 5, 35, 45));
    t.controls.push_back(champ(c.deblais[0], c.x + 50, 35, 38));
    t.controls.push_back(libelle("/", c.x + 90, 35, 8));
    t.controls.push_back(champ(c.deblais[1], c.x + 98, 35, 38));
    t.controls.push_back(libelle("Remblais", c.x + 5, 55, 45));
    t.controls.push_back(champ(c.remblais[0], c.x + 50, 55, 38));
    t.controls.push_back(libelle("/", c.x + 90, 55, 8));
    t.controls.push_back(champ(c.remblais[1], c.x + 98, 55, 38));
  }
  // Annuler ends at 187 + 106 = 293, level with the right group box's edge.
  okAnnuler(t, 187, 98);
  return t;
}

// Dialogs 141 and 149 share their layout. Ids: minimum height, height, width, base slope, dx, dy,
// then the two "?" buttons.
DialogTemplate modeleBanquettes(int id, const char* titre, const int (&ids)[8]) {
  // Fields sit at x 225 with the default width of 60, ending at 285, and the "?" buttons sit at
  // 290, 16 wide. The tall one runs from y 29 to 29 + 68 = 97, the bottom of the dx/dy row at 83.
  DialogTemplate t = dialogue(id, titre, 330, 150);
  t.controls = {
      libelle("Hauteur Minimale pour la mise en place de banquettes (m)", 7, 7, 215),
      champ(ids[0], 225, 7),
      bouton(ids[6], "?", 290, 7, 16),
      libelle("Hauteur (m)", 7, 29, 215),
      champ(ids[1], 225, 29),
      libelle("Largeur (m)", 7, 47, 215),
      champ(ids[2], 225, 47),
      libelle("Pente de la base (m/m)", 7, 65, 215),
      champ(ids[3], 225, 65),
      libelle("Pente du talus", 7, 83, 70),
      libelle("dx (m)", 80, 83, 45),
      champ(ids[4], 127, 83, 45),
      libelle("/", 176, 83, 8),
      libelle("dy (m)", 186, 83, 37),
      champ(ids[5], 225, 83),
      // The tall "?" beside the berm values.
      bouton(ids[7], "?", 290, 29, 16, 68),
  };
  // 207 + 106 = 313 leaves a margin of 17 in the 330-unit width.
  okAnnuler(t, 207, 128);
  return t;
}

// These dialogs carry only their id, caption and 300 x 200 size; no control is added.
DialogTemplate modeleImage(int id, const char* titre) { return dialogue(id, titre, 300, 200); }

DialogTemplate modele156() {
  // The road set dialog holds a carriageway group with left and right columns, a central reserve
  // group below it, and on the right the buttons to the ditch, slope and berm dialogs.
  DialogTemplate t = dialogue(kIddRoute, "Profils en travers Route", 430, 330);
  // Widths in metres, falls in metres per metre (0.025 is 2.5 %): each label says its unit.
  t.controls = {
      groupe("Caractéristiques de la voie", 7, 7, 290, 188),
      libelle("Gauche", 160, 19, 60),
      libelle("Droite", 227, 19, 60),
  };
  const struct {
    // Text of the row's label.
    const char* libelle;
    // Id of the left-hand box.
    int gauche;
    // Id of the right-hand box.
    int droite;
  } voie[] = {{"Largeur (m)", 1289, 1165},
              {"Origine (m)", 1194, 1200},
              {"Pente (m/m)", 1204, 1210},
              {"Surlargeur (m)", 1213, 1215},
              {"Pente surlargeur en déblais (m/m)", 1219, 1217},
              {"Pente Surlargeur en remblais (m/m)", 1224, 1221},
              {"Accotement (m)", 1230, 1227},
              {"Pente Accotement (m/m)", 1235, 1232}};
  // The first row sits under the Gauche / Droite headers at y 19. Eight rows of 19 units put the
  // last at 168, ending at 182, inside the group that ends at 195.
  int y = 35;
  for (const auto& ligne : voie) {
    t.controls.push_back(libelle(ligne.libelle, 14, y, 140));
    // Left boxes sit at 160 and right ones at 227, 60 wide, ending at 287, inside the group's edge
    // at 297.
    t.controls.push_back(champ(ligne.gauche, 160, y));
    t.controls.push_back(champ(ligne.droite, 227, y));
    y += 19;
  }
  // These use fixed positions below the carriageway group. The right column of buttons at x 307,
  // 116 wide, ends at 423, 7 units from the 430-unit edge.
  const ControlTemplate suite[] = {
      libelle("Décapage (m)", 14, 203, 140),
      champ(1180, 160, 203),
      libelle("Hauteur corps de chauss&ée (m)", 14, 221, 140),
      champ(1178, 160, 221),
      groupe("Terre plein Central", 7, 241, 290, 80),
      libelle("Gauche", 160, 253, 60),
      libelle("Droite", 227, 253, 60),
      libelle("Largeur (m)", 14, 269, 140),
      champ(1290, 160, 269),
      champ(1292, 227, 269),
      libelle("Pente (m/m)", 14, 287, 140),
      champ(1207, 160, 287),
      champ(1238, 227, 287),
      libelle("Diam Buse (m)", 14, 305, 140),
      champ(1287, 160, 303),
      bouton(1186, "Fosses", 307, 7, 116),
      bouton(1291, "Pentes des talus", 307, 27, 116),
      // Each berm box above the button it enables.
      caseACocher(1293, "Avec banquettes en déblais", 307, 49, 116),
      bouton(1288, "Banquettes Deblais", 307, 63, 116),
      caseACocher(1295, "Avec banquettes en remblais", 307, 85, 116),
      bouton(1294, "Banquettes Remblais", 307, 99, 116),
  };
  // Appended after the looped rows, so the controls keep the order in which they are listed.
  t.controls.insert(t.controls.end(), std::begin(suite), std::end(suite));
  // Annuler ends at 317 + 106 = 423, and the buttons end at y 322, within 330.
  okAnnuler(t, 317, 308);
  return t;
}

}  // namespace

// Builds each template and registers it under the module's resource handle. Six are built through
// their functions, the two berm dialogs get eight ids each, and four dialogs have an image layout
// with no controls.
void enregistrerModelesDialoguesPtrav() {
  const HINSTANCE module = getModuleResourceHandle();
  // Pointers to the builders, called in turn; each template is built anew on every call.
  for (DialogTemplate (*modele)() : {modele150, modele137, modele151, modele140, modele138, modele156})
    zr::ui::registerTemplate(module, modele());
  // Cut berms: the seventh id goes to the short "?" button and the eighth to the tall one.
  zr::ui::registerTemplate(module, modeleBanquettes(kIddBanqDeblais, "Banquettes en déblais",
                                                    {1260, 1262, 1161, 1169, 1175, 1197, 1182, 1189}));
  // Fill berms: a separate run of ids in the same order.
  zr::ui::registerTemplate(module, modeleBanquettes(kIddBanqRemblais, "Banquettes en remblais",
                                                    {1265, 1267, 1268, 1269, 1270, 1271, 1272, 1273}));
  // Both info dialogs and both detail dialogs share the empty 300 x 200 layout and differ only in
  // id and caption.
  zr::ui::registerTemplate(module,
                           modeleImage(kIddInfoMinDeblais, "Détail info hauteur min banquette en déblais"));
  zr::ui::registerTemplate(module,
                           modeleImage(kIddInfoMinRemblais, "Détail info hauteur min banquette en remblais"));
  zr::ui::registerTemplate(module, modeleImage(kIddDetailDeblais, "Détail params banquette en déblais"));
  zr::ui::registerTemplate(module, modeleImage(kIddDetailRemblais, "Détail params banquette en remblais"));
}
