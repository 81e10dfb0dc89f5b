// The XYZ point list: its coordinate files, its order for the dialog's columns, its numbering and
// its placing in the drawing.
#include "listePointsXYZ.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CDlgProgression.h"
#include "blocsPoints.h"
#include "compat/codepage.h"
#include "compat/paths.h"
#include "compat/stdiofile.h"
#include "core/wholenumber.h"
#include "db/dbapserv.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "fichierPointsTexte.h"
#include "listePointsDuDessin.h"
#include "nomsAPlacer.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Topo/Points/calcul/ligneExportPoints.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/calcul/nomsPoints.h"
#include "Topo/Outils/outilsTopo.h"
#include "stockageTopo.h"
#include "Topo/Codes/tableCodification.h"
#include "Topo/Outils/calcul/texteAligne.h"
#include "texteUtil.h"
#include "ui/commdlg.h"

namespace {

constexpr const char* kBords = " \t,;.";

void erreurFichier() { MessageBox(nullptr, "Erreur ouverture de fichier", "erreur", MB_ICONWARNING); }

// A number of the file: the module's number form, and finite (an overflowing value is none).
bool nombreFini(const CString& mot, double& valeur) {
  double lu = 0.0;
  if (!stringToDouble(mot, &lu) || !std::isfinite(lu)) return false;
  valeur = lu;
  return true;
}

// The words of a line, cut at blanks and tabs.
CStringArray mots(const CString& ligne) {
  CStringArray resultat;
  const char* p = ligne.GetString();
  while (*p != '\0') {
    while (*p == ' ' || *p == '\t') ++p;
    const char* debut = p;
    while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
    if (p > debut) resultat.Add(CString(debut, static_cast<int>(p - debut)));
  }
  return resultat;
}

// What follows the first `nombre` words of a line and the blank or tab after them, as it stands:
// the blanks and tabs before, inside and after it are the person's. Blanks alone are nothing.
CString resteApresMots(const CString& ligne, int nombre) {
  const char* p = ligne.GetString();
  for (int k = 0; k < nombre; ++k) {
    while (*p == ' ' || *p == '\t') ++p;
    while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
  }
  if (*p == ' ' || *p == '\t') ++p;
  CString reste(p);
  if (CString(reste).Trim(" \t").IsEmpty()) reste.Empty();
  return reste;
}

// One line of a coordinate file into `record`: false when it holds no point.
bool lireLigne(const CString& brute, pointXYZ& record) {
  CString ligne = brute;
  ligne.Trim(kBords);
  const CStringArray m = mots(ligne);
  if (m.GetSize() < 3 || !nombreFini(m[1], record.X) || !nombreFini(m[2], record.Y)) return false;
  record.nom = m[0];
  record.Z = kSansAltitude;
  if (m.GetSize() > 3 && !nombreFini(m[3], record.Z)) record.Z = kSansAltitude;
  // A code is a whole number of the codes' range, written as such: "100x", "100.7" or "1e3" is
  // no code (the point is named among those without a valid code), never its leading digits.
  const zr::num::WholeNumber code =
      m.GetSize() > 4 ? zr::num::readWholeNumber(m[4].GetString()) : zr::num::WholeNumber{};
  record.sansCode =
      code.status != zr::num::WholeNumberStatus::ok || code.value < kCodeMinimum || code.value > kCodeMaximum;
  record.code = record.sansCode ? kCodeMinimum : static_cast<int>(code.value);
  // The observation from the line as read: trimming the line would take the blanks and the full
  // stop that end it.
  if (m.GetSize() > 5) record.observation = resteApresMots(brute, 5);
  return true;
}

// Whether `libelle` is the label the drawing points' export writes for `code`: the label of the
// code in the list's library or in the module's, or the one a code missing from a library is
// given (also in its earlier form, "Code N° 7").
bool libelleExporte(const tableCodification* codes, int code, CString libelle) {
  libelle.Trim(" ");
  CString ancien;
  ancien.Format("Code N° %d", code);
  if (libelle == libelleCodeAjoute(code) || libelle == ancien) return true;
  for (const tableCodification* t : {codes, static_cast<const tableCodification*>(bibliothequeCodes)}) {
    if (t == nullptr) continue;
    for (const definitionCode& d : t->codes)
      if (d.code == code && CString(d.libelle).Trim(" ") == libelle) return true;
  }
  return false;
}

// A line of the drawing points' export into `record`: its label column is the code's, not a
// remark, and the remark is the column after it. False for a line of another layout.
bool lireLigneExportee(const CString& ligne, const tableCodification* codes, pointXYZ& record) {
  ligneExportPoints lue;
  if (!lireLigneExportPoints(ligne, lue) || !codeValide(lue.code) || !libelleExporte(codes, lue.code, lue.libelle))
    return false;
  record.nom = lue.nom;
  record.X = lue.x;
  record.Y = lue.y;
  record.Z = lue.z;
  record.code = lue.code;
  record.observation = lue.remarque;
  return true;
}

int signe(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

listePointsXYZ::listePointsXYZ(const char* path) {
  if (path == nullptr) return;
  chemin = path;
  charger(nullptr, true);
}

listePointsXYZ::~listePointsXYZ() { vider(); }

void listePointsXYZ::vider() { points.RemoveAll(); }

CString listePointsXYZ::nomFichier(const char* path) const {
  CString fichier = path != nullptr ? CString(path) : chemin;
  fichier.Trim(kBords);
  fichier.MakeLower();
  return fichier;
}

int listePointsXYZ::charger(const char* path, bool viderAvant) {
  const CString fichier = nomFichier(path);
  if (fichier.IsEmpty()) return 0;
  // A file refused is a failure of the command: a script stops there (zrRefuseInput), as at a
  // file it cannot find.
  std::string raison;
  std::FILE* lu = ouvrirFichierLecture(zr::hostPath(fichier.GetString()).c_str(), &raison);
  if (lu == nullptr) {
    erreurFichier();
    zrGiveUp("\n%s : aucun point lu, %s.", fichier.GetString(), raison.c_str());
    return 0;
  }
  const natureTexte nature = examinerTexte(lu);
  if (nature != natureTexte::texte) {
    std::fclose(lu);
    zrGiveUp("\n%s : aucun point lu, %s.", fichier.GetString(), raisonNature(nature));
    return 0;
  }
  // Read aside: a file that fails half way, or that is not of this layout, leaves the list as
  // it was.
  CArray<pointXYZ, pointXYZ> lus;
  lecteurLignesPoints lignes(lu);
  std::string brute;
  int ignorees = 0, sansAltitude = 0, ligneVirgule = 0, lignesNul = 0, premiereNul = 0;
  // Three numbers on every line, the first with decimals: an "X Y Z" file, whose X would
  // become the names.
  bool xyzSeulement = true, nomReel = false;
  while (lignes.ligne(brute)) {
    const CString ligne(lignes.utf8() ? brute.c_str() : zr::cp1252ToUtf8(brute).c_str());
    CString coupee = ligne;
    coupee.Trim(kBords);
    if (coupee.IsEmpty() && !lignes.illisible()) continue;
    if (ligneVirgule == 0 && virguleDecimale(brute)) ligneVirgule = lignes.numero();
    pointXYZ record;  // built for each line: records come in increasing identifier order
    // A name with characters Windows-1252 has not would not come back from the drawing.
    const bool lue = !lignes.illisible() && (lireLigneExportee(ligne, codes, record) || lireLigne(ligne, record));
    if (!lue || !nomPointStockable(record.nom)) {
      ++ignorees;
      if (lignes.octetNul() && ++lignesNul == 1) premiereNul = lignes.numero();
      continue;
    }
    const CStringArray m = mots(coupee);
    double valeur = 0.0;
    if (m.GetSize() != 3 || !nombreFini(m[0], valeur)) xyzSeulement = false;
    if (!estEntierEcrit(m[0].GetString())) nomReel = true;
    if (record.Z == kSansAltitude) ++sansAltitude;
    lus.Add(record);
  }
  const bool erreurLecture = std::ferror(lu) != 0;
  std::fclose(lu);
  if (erreurLecture) {
    erreurFichier();
    zrGiveUp("\n%s : aucun point lu, erreur de lecture.", fichier.GetString());
    return 0;
  }
  acutPrintf("\n%s : %s", fichier.GetString(), bilanLecturePoints(lus.GetSize(), ignorees).c_str());
  if (sansAltitude > 0) acutPrintf(", %d sans altitude", sansAltitude);
  acutPrintf(".");
  if (lignesNul > 0)
    acutPrintf("\n%d ligne(s) ignorée(s) pour un octet nul (première : ligne %d) : le fichier est peut-être endommagé.",
               lignesNul, premiereNul);
  const char* format = "nom X Y [Z [code [observation]]], le séparateur décimal étant le point";
  if (ligneVirgule > 0) {
    zrGiveUp("\nFichier refusé : la ligne %d écrit ses nombres avec une virgule décimale ; format attendu : %s.",
                  ligneVirgule, format);
    return 0;
  }
  if (!lus.IsEmpty() && xyzSeulement && nomReel) {
    zrGiveUp("\nFichier refusé : ses lignes sont X Y Z, sans nom de point ; format attendu : %s.", format);
    return 0;
  }
  if (lus.IsEmpty()) {
    zrGiveUp("\nFichier refusé : aucune ligne au format %s.", format);
    return 0;
  }
  if (viderAvant) vider();
  points.Append(lus);
  return 1;
}

int listePointsXYZ::sauver(const char* path) {
  CString fichier = nomFichier(path);
  if (fichier.IsEmpty()) return 0;
  if (fichier.Right(4) != ".xyz") fichier += ".xyz";
  CStdioFile ecrit;
  CFileException erreur;
  bool ok = ecrit.Open(fichier, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur) != FALSE;
  for (int i = 0; ok && i < points.GetSize(); ++i) {
    const pointXYZ& p = points[i];
    CString ligne = "\n" + alignerADroite(p.nom, 10);
    ligne.AppendFormat("\t%14.6f\t%14.6f\t", p.X, p.Y);
    // A point without altitude shows ".", as the drawing points' export writes it and every
    // reader of points takes it: its mark 1e38 would be read elsewhere as a height.
    if (p.Z != kSansAltitude) ligne.AppendFormat("%14.6f", p.Z);
    else ligne += alignerADroite(".", 14);
    ligne.AppendFormat("\t%6d", p.code);
    if (!p.observation.IsEmpty()) ligne += "\t" + p.observation;
    ok = ecrit.WriteString(ligne) != FALSE;
  }
  // Close() replaces the file only when every line was written.
  if (!ecrit.Close(&erreur) || !ok) {
    acutPrintf("\nFichier de points non enregistré : %s", erreur.m_strMessage.GetString());
    erreurFichier();
    return 0;
  }
  return 1;
}

int listePointsXYZ::indexDeIdentifiant(int identifier) {
  int bas = 0;
  int haut = points.GetSize() - 1;
  while (bas <= haut) {
    const int milieu = bas + (haut - bas) / 2;
    const int valeur = points[milieu].id.getValue();
    if (valeur == identifier) return milieu;
    if (valeur < identifier) bas = milieu + 1;
    else haut = milieu - 1;
  }
  // The identifier counter may have wrapped round past its largest value while the list was
  // filled: the order then breaks once, and the record is searched one by one.
  for (int i = 0; i < points.GetSize(); ++i) {
    if (points[i].id.getValue() == identifier) return i;
  }
  return -1;
}

int listePointsXYZ::comparer(int identifierA, int identifierB, int column) {
  const int a = indexDeIdentifiant(identifierA);
  const int b = indexDeIdentifiant(identifierB);
  if (a < 0 || b < 0) return 0;
  const pointXYZ& pa = points[a];
  const pointXYZ& pb = points[b];
  switch (column) {
    case 0: return comparerNomsPoints(pa.nom, pb.nom);
    case 1: return signe(pa.X, pb.X);
    case 2: return signe(pa.Y, pb.Y);
    case 3: return signe(pa.Z, pb.Z);
    case 4: return signe(pa.code, pb.code);
    case 5: return signe(a, b);  // records are in the order they were built
    default: return 0;
  }
}

void listePointsXYZ::placerDansDessin(AcDbDatabase* database) {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return;
  const int n = points.GetSize();
  // Every name is checked before any point is placed: names that differ only after their ninth
  // character would become one point, each replacing the one before, and a name cut to nine
  // characters may take the name of another point of the table; the list is then refused whole,
  // so that the drawing is not left with part of it. A script stops there: nothing it meant to
  // place is in the drawing.
  std::vector<CString> noms;
  noms.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) noms.push_back(points[i].nom);
  if (!nomsPlacables(table, noms, "Aucun point placé", "Renommez-les (Renuméroter) ou raccourcissez leurs noms."))
    return;
  const pointsRemplaces remplaces(*table, noms);
  AcDbDatabase* dessin = database != nullptr ? database : acdbHostApplicationServices()->workingDatabase();
  if (codes != nullptr && dessin != nullptr) codes->creerCalques(dessin);
  CDlgProgression progression(kModeleProgressionTopo, kBarreProgressionTopo, kPourcentageProgressionTopo);
  progression.setRange(0, n - 1);
  progression.setStep(1);
  const bool fenetre = n > 0 && progression.create() != 0;
  // The points placed: lines of one name replace one another. A line replaces one placed before
  // it when the table's point of its name has a block made since the first placed (blocks are
  // numbered in the order they are made).
  int64_t premierBloc = 0;
  int nombre = 0, lignesPlacees = 0;
  std::vector<std::string> nonPlaces;  // each with why
  // What the table changed of the lines placed: names cut to nine characters, codes given.
  std::vector<std::string> coupes, sansCode, reprises;
  const placementGroupe groupe;
  // The table's name index grows once to hold the list.
  table->indexNoms.InitHashTable(static_cast<UINT>(table->points.GetSize() + n));
  for (int i = 0; i < n; ++i) {
    pointDuDessin point;
    point = points[i];
    int avant = -1;
    const bool dejaPlace = premierBloc != 0 && table->existPoint(point.getNomPoint(), avant) &&
                           AcDbObjectId(table->points[avant].block).asOldId() >= premierBloc;
    // The line it replaces, named with the distance between them (names that differ only in case
    // are one name for the table).
    std::string reprise;
    if (dejaPlace) {
      pointDuDessin& precedent = table->points[avant];
      reprise = formatText("%s → %s à %.4f m", precedent.getNomPoint(), point.getNomPoint(), precedent.distanceTo(point));
    }
    if (remplacerPoint(point, points[i].observation)) {
      if (premierBloc == 0) premierBloc = AcDbObjectId(point.block).asOldId();
      if (!dejaPlace) ++nombre;
      else reprises.push_back(reprise);
      ++lignesPlacees;
      if (nombreCaracteres(points[i].nom) > kCaracteresNomPoint)
        coupes.push_back(std::string(points[i].nom.GetString()) + " → " + point.getNomPoint());
      if (points[i].sansCode) sansCode.push_back(point.getNomPoint());
    } else {
      nonPlaces.push_back(std::string(point.getNomPoint()) + " (" + raisonBlocNonCree() + ")");
    }
    if (fenetre) progression.stepIt();
  }
  acutPrintf("\n%d %s dans la table « %s »", nombre, nombre > 1 ? "points placés" : "point placé",
             table->nomTable.GetString());
  if (lignesPlacees > nombre)
    acutPrintf(" (%d %s : %s)", lignesPlacees - nombre,
               lignesPlacees - nombre > 1 ? "lignes reprenant le nom d'une ligne précédente l'ont remplacée"
                                          : "ligne reprenant le nom d'une ligne précédente l'a remplacée",
               listeNommee(reprises).c_str());
  acutPrintf(".");
  remplaces.dire();
  if (!coupes.empty())
    acutPrintf("\n%d nom(s) coupé(s) à %d caractères, que la table garde : %s.", static_cast<int>(coupes.size()),
               kCaracteresNomPoint, listeNommee(coupes).c_str());
  if (!sansCode.empty())
    acutPrintf("\n%d point(s) sans code valide dans le fichier, placé(s) avec le code %d : %s.",
               static_cast<int>(sansCode.size()), kCodeMinimum, listeNommee(sansCode).c_str());
  if (nonPlaces.empty()) return;
  // Not one point placed: the command gave up (a script stops there); some: said.
  if (lignesPlacees == 0)
    zrGiveUp("\n%d point(s) non placé(s) : %s ; aucun n'est placé.", static_cast<int>(nonPlaces.size()),
             listeNommee(nonPlaces).c_str());
  else
    acutPrintf("\n%d point(s) non placé(s) : %s.", static_cast<int>(nonPlaces.size()), listeNommee(nonPlaces).c_str());
}

void listePointsXYZ::renumeroter(CString& prefix, int& first, CString& suffix) {
  for (int i = 0; i < points.GetSize(); ++i) {
    // Counted in 64 bits: a start number near the largest int gives large numbers, not negative ones.
    points[i].nom.Format("%s%lld%s", prefix.GetString(), static_cast<long long>(first) + i, suffix.GetString());
  }
}
