// HELP's prompt lists against the prompts the commands really ask. The guide's jobs and a table of
// short scripts run through zurerev with its prompt journal (--journal-invites); then HELP NAME
// is read for every name that asked something. Both ways: every prompt asked must stand in its
// row, and every prompt a row lists must have been asked by one of the runs.
//
// How a row's prompt is compared (communs/descriptionsFonctions.h says it to whoever writes rows):
// blanks run together, the final colon left out; "…" stands for any text (a default, a number,
// a name); the lines a command prints before its prompt stand before " — ", and only the prompt
// after the last one is compared; a note in parentheses at the end, after the prompt's colon or
// its closing bracket, says when it is asked, and is not compared.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "guide_chapitres.h"
#include "zurerev_run.h"

namespace {

const std::string kPoints = "…";  // "…" in UTF-8

// Blanks run together and trimmed, the final colons left out.
std::string normaliser(const std::string& texte) {
  std::string r = guide::resserrer(texte);
  while (!r.empty() && (r.back() == ':' || r.back() == ' ')) r.pop_back();
  while (!r.empty() && r.front() == ' ') r.erase(0, 1);
  return r;
}

// The prompt a row lists, as compared: after the last " — ", without its note.
std::string inviteDeLigne(std::string ligne) {
  const std::string tiret = " — ";
  if (const size_t t = ligne.rfind(tiret); t != std::string::npos) ligne = ligne.substr(t + tiret.size());
  const size_t note = ligne.rfind(" (");
  if (note != std::string::npos && ligne.back() == ')') {
    const size_t avant = ligne.find_last_not_of(' ', note);
    if (avant != std::string::npos && (ligne[avant] == ':' || ligne[avant] == '>' || ligne[avant] == ']'))
      ligne.erase(note);
  }
  return normaliser(ligne);
}

// Whether `texte` is the pattern, "…" standing for any text (backtracking on the last "…").
bool correspond(const std::string& motif, const std::string& texte) {
  size_t m = 0, t = 0, etoile = std::string::npos, reprise = 0;
  while (t < texte.size()) {
    if (motif.compare(m, kPoints.size(), kPoints) == 0) {
      etoile = m;
      m += kPoints.size();
      reprise = t;
    } else if (m < motif.size() && motif[m] == texte[t]) {
      ++m;
      ++t;
    } else if (etoile != std::string::npos) {
      m = etoile + kPoints.size();
      t = ++reprise;
    } else {
      return false;
    }
  }
  while (motif.compare(m, kPoints.size(), kPoints) == 0) m += kPoints.size();
  return m == motif.size();
}

// The prompts HELP NAME lists, by name, from the output of a script of HELP lines.
std::map<std::string, std::vector<std::string>> lireAide(const std::string& sortie) {
  std::map<std::string, std::vector<std::string>> aide;
  std::istringstream flux(sortie);
  std::string ligne, nom;
  while (std::getline(flux, ligne)) {
    if (ligne.rfind("Commande: HELP ", 0) == 0) {
      nom = ligne.substr(15);
      aide[nom];
      continue;
    }
    const std::string tete = "Invites, dans l'ordre :";
    const size_t debut = ligne.find(tete);
    if (nom.empty() || debut == std::string::npos) continue;
    const std::string ouvre = "« ", ferme = " »";
    for (size_t o = ligne.find(ouvre, debut); o != std::string::npos; o = ligne.find(ouvre, o)) {
      const size_t f = ligne.find(ferme, o + ouvre.size());
      if (f == std::string::npos) break;
      aide[nom].push_back(ligne.substr(o + ouvre.size(), f - o - ouvre.size()));
      o = f + ferme.size();
    }
  }
  return aide;
}

// The name HELP takes: a LISP command's name without its "C:".
std::string nomPourAide(const std::string& nom) { return nom.rfind("C:", 0) == 0 ? nom.substr(2) : nom; }

// Short jobs for the paths the guide's jobs do not take, each on a drawing a chapter saved
// (chapitre0.dxf: the terrain chapter's; route.dxf: the road study's).
struct Parcours {
  const char* quoi;
  const char* dessin;
  const char* script;
};
const Parcours kParcours[] = {
    {"TRIANGUL on a model already triangulated asks first whether to delete it", "route.dxf", "TRIANGUL\nNon\n"},
    {"COMPAREMNT of the finer model against the coarser suggests swapping them", "chapitre0.dxf",
     "COMPAREMNT\nNon\n2\n1\nNon\n"},
    {"CREERPROFIL: an element taken, then removed", "route.dxf",
     "CREERPROFIL\n2\nEssai\n712000,5292000\nSupprimer\n712000,5292000\nQuitter\n"},
    {"AXEDEPORTE at two distances", "route.dxf", "AXEDEPORTE\n5\n\ndlg cancel\n"},
    {"AXEDEPORTE between limits selected", "route.dxf", "AXEDEPORTE\nSelection\nD\n\nD\n\n\ndlg cancel\n"},
    {"GPRVPLONG: the view picked, then the deletion state", "route.dxf",
     "GPRVPLONG\n710000,5230000\nSupprimer\nFin\n"},
    {"AFFPTRAVTYPE: by distance, then the edit states", "route.dxf",
     "AFFPTRAVTYPE\nDistance\nEditer\nType\nAjouter\nFin\n"},
    {"selectionnerCode asks a code", "route.dxf", "(selectionnerCode)\n\n"},
};

class AideInvites : public ZurerevRun {};

TEST_F(AideInvites, HelpListsEveryPromptAskedAndOnlyThose) {
  guide::installer(dir_);
  const std::string env = "ZUREREV_ROOT=" + dir_.string();
  const std::string journal = " --journal-invites invites.txt";
  const std::vector<guide::Chapitre> chapitres = guide::lireGuide(ZR_SOURCE_DIR "/docs/guide.md");
  ASSERT_GE(chapitres.size(), 2u);
  for (size_t i = 0; i < chapitres.size(); ++i) {
    const std::string script = "chapitre" + std::to_string(i) + ".scr";
    write(script, chapitres[i].script);
    const Outcome r = zurerev("--script " + script + " --save-as chapitre" + std::to_string(i) + ".dxf" + journal, env);
    ASSERT_EQ(r.status, 0) << chapitres[i].titre << "\n" << r.out;
  }
  for (const Parcours& p : kParcours) {
    write("parcours.scr", p.script);
    const Outcome r = zurerev(std::string(p.dessin) + " --script parcours.scr" + journal, env);
    EXPECT_EQ(r.status, 0) << p.quoi << "\n" << r.out;
  }

  // What was asked, by name.
  std::map<std::string, std::set<std::string>> posees;
  {
    std::ifstream lu(dir_ / "invites.txt");
    std::string ligne;
    while (std::getline(lu, ligne)) {
      const size_t tab = ligne.find('\t');
      ASSERT_NE(tab, std::string::npos) << ligne;
      posees[ligne.substr(0, tab)].insert(normaliser(ligne.substr(tab + 1)));
    }
  }
  ASSERT_FALSE(posees.empty());
  std::string aideScript;
  for (const auto& [nom, invites] : posees) aideScript += "HELP " + nomPourAide(nom) + "\n";
  write("aide.scr", aideScript);
  const Outcome aide = zurerev("--script aide.scr", env);
  ASSERT_EQ(aide.status, 0) << aide.out;
  const auto lignes = lireAide(aide.out);

  for (const auto& [nom, invites] : posees) {
    const auto trouve = lignes.find(nomPourAide(nom));
    ASSERT_NE(trouve, lignes.end()) << "no HELP for " << nom;
    std::vector<std::string> motifs;
    for (const std::string& l : trouve->second) motifs.push_back(inviteDeLigne(l));
    std::set<std::string> vus;
    for (const std::string& invite : invites) {
      bool dansLaLigne = false;
      for (const std::string& m : motifs) {
        if (!correspond(m, invite)) continue;
        dansLaLigne = true;
        vus.insert(m);
      }
      EXPECT_TRUE(dansLaLigne) << "HELP " << nomPourAide(nom) << " does not list the prompt it asks: « " << invite << " »";
    }
    for (const std::string& m : motifs)
      EXPECT_EQ(vus.count(m), 1u) << "HELP " << nomPourAide(nom) << " lists « " << m << " », never asked in the runs";
  }
}

// The comparison itself, on rows whose right answer is plain.
TEST(AideInvitesComparaison, PatternsNotesAndPrintedLines) {
  struct Cas {
    const char* ligne;
    const char* posee;
    bool attendu;
  };
  const Cas cas[] = {
      {"Nom du fichier projet <…> :", "Nom du fichier projet <Dessin1.DAT> : ", true},
      {"Nom du fichier projet <…> :", "Nom du fichier projet : ", false},
      {"Nom du fichier projet", "Nom du fichier projet <Dessin1.DAT> : ", false},
      {"1 .. Pour profil Standard — Votre choix:", "Votre choix:", true},
      {"Spécifiez le point suivant ou [Clore/Annuler] : (dès le deuxième segment)",
       "Spécifiez le point suivant ou [Clore/Annuler] : ", true},
      {"Distance maximale (min …)", "Distance maximale (min 12.5)", true},
      {"Distance Editer / Fin < Point a ajouter > (après Distance)", "Distance Editer / Fin < Point a ajouter >", true},
      {"Taille des textes  (0 pour ne pas reporter) <…>:", "Taille des textes (0 pour ne pas reporter) <2.0>:", true},
      {"Taille des textes  (0 pour ne pas reporter) <…>:", "Taille des textes <2.0>:", false},
      {"Plan de comparaison zmin=… <…>", "Plan de comparaison zmin=      255.1330 <      250.0000> ", true},
      {"Point:", "Point suivant:", false},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(correspond(inviteDeLigne(c.ligne), normaliser(c.posee)), c.attendu) << c.ligne << " / " << c.posee;
}

}  // namespace
