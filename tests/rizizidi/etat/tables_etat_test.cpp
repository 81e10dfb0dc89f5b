// The survey point tables under seeded random sequences of the commands that write points:
// placing a point file (renumbered or not), a closed traverse and a network, add_pt and krvnaddpt,
// the drawing edited by hand (a block erased, moved, a text retyped), MAJPOINTS, the tables
// created, made current, merged and deleted, UNDO, REDO, SAVE and a save reopened. The points
// have heights of three decimals, names in lower case and with accents, remarks with blanks, tabs
// and a euro sign.
//
// After every step:
//  - every point of every table equals its block: number, X and Y as the table holds them, the
//    height the text shows, the code; the hand edits not yet taken by MAJPOINTS aside;
//  - every point block of the drawing is a point of a table;
//  - the export of the current table (EXPORTPOINTS) is the table, in its order, each line with
//    its point's remark;
//  - the step changed nothing it was not asked to change: a placing its points, MAJPOINTS what
//    the hand changed, a merge a new table; UNDO gives back the state before the step, REDO the
//    one after it, and a saved drawing reopened gives back its tables and blocks.
// A failure prints the sequence as a zurerev script to replay it.
//
// ZR_ETAT_SEQUENCES=N runs N sequences (3 by default), ZR_ETAT_PAS=M steps each (30 by default),
// ZR_ETAT_GRAINE=S starts the seeds at S.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/codepage.h"
#include "compat/cstring.h"
#include "core/console.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dossier_temporaire.h"
#include "host_fixture.h"
#include "projetsTopo.h"

namespace {

constexpr double kSansZ = 1e38;

// ---------------------------------------------------------------------------------------------
// What is seen after a step.

struct BlocVu {
  double x = 0.0, y = 0.0;
  std::string numero, z, code, obs;
  bool operator==(const BlocVu&) const = default;
};

struct PointVu {
  std::string nom;
  double x = 0.0, y = 0.0, z = kSansZ;
  int code = 1;
  uint64_t bloc = 0;  // the handle of its block, 0 without
  bool blocEfface = false;
  bool operator==(const PointVu&) const = default;
};

struct TableVue {
  std::string nom;
  std::vector<PointVu> points;
  bool operator==(const TableVue&) const = default;
};

// A hand edit of a block that MAJPOINTS has not taken yet.
struct Retouche {
  bool efface = false;
  std::set<std::string> champs;  // "position", "NUMPT", "Z", "CODE"
  bool operator==(const Retouche&) const = default;
};

struct Etat {
  int courante = -1;
  std::vector<TableVue> tables;
  std::map<uint64_t, BlocVu> blocs;         // the point blocks of model space, by handle
  std::map<uint64_t, Retouche> retouches;  // the model's: edits by hand not yet refreshed
  bool operator==(const Etat&) const = default;
};

std::string enTexte(const Etat& e) {
  std::ostringstream s;
  s.precision(17);
  s << "table courante " << e.courante << "\n";
  for (const TableVue& t : e.tables) {
    s << "[" << t.nom << "]\n";
    for (const PointVu& p : t.points) {
      s << "  " << p.nom << " " << p.x << " " << p.y << " " << p.z << " code " << p.code << " bloc " << std::hex
        << p.bloc << std::dec << (p.blocEfface ? " (effacé)" : "") << "\n";
    }
  }
  for (const auto& [h, b] : e.blocs) {
    s << "bloc " << std::hex << h << std::dec << " " << b.x << " " << b.y << " «" << b.numero << "» «" << b.z
      << "» «" << b.code << "» «" << b.obs << "»";
    auto r = e.retouches.find(h);
    if (r != e.retouches.end()) {
      s << " retouché";
      if (r->second.efface) s << " effacé";
      for (const std::string& c : r->second.champs) s << " " << c;
    }
    s << "\n";
  }
  return s.str();
}

// ---------------------------------------------------------------------------------------------
// Names and texts as the module treats them.

// The key of a name in a table: lower case, blanks and tabs trimmed.
std::string cle(const std::string& nom) {
  CString c(nom.c_str());
  c.Trim(" \t");
  c.MakeLower();
  return c.GetString();
}

// Whether the "Z" text of a block shows `z`: the height rounded to the text's decimals, or no
// text for no height.
bool montreAltitude(const std::string& texte, double z) {
  if (z == kSansZ) return texte.empty();
  if (texte.empty()) return false;
  const size_t point = texte.find('.');
  const int decimales = point == std::string::npos ? 0 : static_cast<int>(texte.size() - point - 1);
  char attendu[64];
  std::snprintf(attendu, sizeof attendu, "%.*f", decimales, z);
  return texte == attendu;
}

std::string formatNombre(const char* format, double v) {
  char texte[64];
  std::snprintf(texte, sizeof texte, format, v);
  return texte;
}

// ---------------------------------------------------------------------------------------------
// The points the sequences place.

struct LigneFichier {
  std::string nom;
  double x, y, z;  // z kSansZ: "." in the file
  int code;
  std::string obs;
};

// Names of nine characters at most, two of them differing only in case.
const char* const kNoms[] = {"p1", "P2", "Bé1", "borne", "ab", "AB", "Été3", "mur_4", "CHFT5", "r6", "Regard7", "p8"};
// Remarks: blanks before and after, a tab and double blanks inside, the euro sign, a full stop.
const char* const kRemarques[] = {"", "mur", "  angle bâti ", "regard\tEU", "coin  nord", "5 € le m", "fin.", " a"};
const int kCodes[] = {1, 1, 1, 2, 100, 7};

LigneFichier ligneAuHasard(std::mt19937& alea, const std::string& nom) {
  auto entier = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
  LigneFichier l;
  l.nom = nom;
  // Lambert-93 places with millimetres; heights with three decimals, one in ten without height.
  // The values are those of their texts in the file, as a reader of numbers gives them.
  auto lu = [](double v) { return std::strtod(formatNombre("%.3f", v).c_str(), nullptr); };
  l.x = lu(700000.0 + entier(500000) / 1000.0);
  l.y = lu(6600000.0 + entier(500000) / 1000.0);
  l.z = entier(10) == 0 ? kSansZ : lu(300.0 + entier(50000) / 1000.0);
  l.code = kCodes[entier(static_cast<int>(std::size(kCodes)))];
  l.obs = kRemarques[entier(static_cast<int>(std::size(kRemarques)))];
  return l;
}

// A line of a COORDSXYZ file: the observation is the rest of the line after one blank.
std::string ligneTexte(const LigneFichier& l) {
  std::string s = l.nom + " " + formatNombre("%.3f", l.x) + " " + formatNombre("%.3f", l.y) + " " +
                  (l.z == kSansZ ? std::string(".") : formatNombre("%.3f", l.z)) + " " + std::to_string(l.code);
  if (!l.obs.empty()) s += " " + l.obs;
  return s;
}

// ---------------------------------------------------------------------------------------------
// The expected state of a step, with what the step may choose itself.

struct Attendu {
  explicit Attendu(const Etat& e) : etat(e) {}
  Etat etat;
  // Per table and point position: a block the step makes (any handle not seen before), with its
  // remark; the remark of a block that stays comes from the state before.
  std::map<std::pair<size_t, size_t>, std::string> blocsNeufs;
  // Per table: names the step computes, placed where a point of the same key stood or appended
  // in any order (their coordinates and code are the step's).
  std::map<size_t, std::set<std::string>> calcules;
  // Blocks whose place the step moves: read back as the host computed it.
  std::set<uint64_t> positionsLues;
  bool quelconque = false;  // UNDO or REDO with no state to expect (nothing recorded)
};

class TablesEtat : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZUREREV_ROOT", dossier.chemin().c_str(), 1);
    ASSERT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" ZR_SOURCE_DIR "/support/defcodif.cod' '" ZR_SOURCE_DIR
                           "/examples/guide/reseau.mc' '" + dossier.chemin() + "/'")
                              .c_str()),
              0);
    host.newDrawing();
    ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
    host.takeOutput();
  }
  void TearDown() override { unsetenv("ZUREREV_ROOT"); }

  std::string chemin(const std::string& nom) const { return dossier.chemin() + "/" + nom; }

  // One command line with the answers its prompts and dialogs take, run and written to the
  // script of the sequence.
  bool lancer(const std::string& commande, const std::vector<std::string>& reponses = {}) {
    script += commande + "\n";
    for (const std::string& r : reponses) {
      script += r + "\n";
      host.answer(r);
    }
    const bool fait = host.command(commande);
    sortie += host.takeOutput();
    // A command that gave up leaves its answers: they belong to no later line.
    if (host.pendingAnswers() > 0) {
      sortie += "\n[" + std::to_string(host.pendingAnswers()) + " réponse(s) non lue(s) après " + commande + "]";
      zr::Console::instance().clearQueue();
    }
    return fait;
  }

  // The tables, the point blocks and the export as they are now.
  Etat observer(const std::string& export_) {
    lancer("EXPORTPOINTS", {"dlg click 1110", "dlg file " + export_, "dlg cancel"});
    Etat e;
    projetsTopo* ensemble = tablesPoints;
    if (ensemble == nullptr) return e;
    e.courante = ensemble->current;
    for (listePointsDuDessin* t : ensemble->tables) {
      TableVue vue;
      vue.nom = t->nomTable.GetString();
      for (int i = 0; i < t->points.GetSize(); ++i) {
        pointDuDessin& p = t->points[i];
        PointVu v;
        v.nom = p.name;
        v.x = p.X;
        v.y = p.Y;
        v.z = p.Z;
        v.code = p.code;
        const AcDbObjectId id = p.block;
        if (!id.isNull()) {
          v.bloc = id.handle().value();
          v.blocEfface = id.isErased();
        }
        vue.points.push_back(v);
      }
      e.tables.push_back(vue);
    }
    AcDbBlockTable* blocs = nullptr;
    if (host.database()->getBlockTable(blocs, AcDb::kForRead) != Acad::eOk) return e;
    AcDbBlockTableRecord* espace = nullptr;
    blocs->getAt(ACDB_MODEL_SPACE, espace, AcDb::kForRead);
    blocs->close();
    if (espace == nullptr) return e;
    const std::vector<AcDbObjectId> ids = espace->entityIds();
    espace->close();
    for (AcDbObjectId id : ids) {
      if (id.isErased()) continue;
      AcDbBlockReference* reference = nullptr;
      if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) continue;
      BlocVu b;
      b.x = reference->position().x;
      b.y = reference->position().y;
      bool point = false;
      for (AcDbObjectId a : reference->attributeIds()) {
        AcDbAttribute* attribut = nullptr;
        if (a.isErased() || acdbOpenObject(attribut, a, AcDb::kForRead) != Acad::eOk) continue;
        const std::string tag = attribut->tagConst(), texte = attribut->textStringConst();
        attribut->close();
        if (tag == "NUMPT") point = true, b.numero = texte;
        if (tag == "Z") b.z = texte;
        if (tag == "CODE") b.code = texte;
        if (tag == "OBS") b.obs = texte;
      }
      reference->close();
      if (point) e.blocs[id.handle().value()] = b;
    }
    return e;
  }

  // ------------------------------------------------------------------------------------------
  // The invariants of a state.

  void verifierInvariants(const Etat& e, const std::string& export_) {
    std::set<uint64_t> montres;
    for (const TableVue& t : e.tables) {
      for (const PointVu& p : t.points) {
        if (p.bloc == 0) continue;
        montres.insert(p.bloc);
        auto r = e.retouches.find(p.bloc);
        if (r != e.retouches.end() && r->second.efface) {
          EXPECT_TRUE(p.blocEfface) << t.nom << " " << p.nom << " : bloc effacé à la main, toujours là";
          continue;
        }
        auto b = e.blocs.find(p.bloc);
        if (b == e.blocs.end()) {
          ADD_FAILURE() << "table « " << t.nom << " », point " << p.nom << " : son bloc n'est pas dans le dessin"
                        << (p.blocEfface ? " (effacé)" : "");
          continue;
        }
        const std::set<std::string> retouches = r != e.retouches.end() ? r->second.champs : std::set<std::string>{};
        auto retouche = [&](const char* champ) { return retouches.count(champ) != 0; };
        const BlocVu& v = b->second;
        if (!retouche("position")) {
          EXPECT_TRUE(v.x == p.x && v.y == p.y)
              << t.nom << " " << p.nom << " : bloc en " << formatNombre("%.17g", v.x) << " "
              << formatNombre("%.17g", v.y) << ", table " << formatNombre("%.17g", p.x) << " " << formatNombre("%.17g", p.y);
        }
        if (!retouche("NUMPT")) {
          // The number in capitals, or retyped in lower case: the table's name either way.
          EXPECT_EQ(cle(v.numero), cle(p.nom)) << t.nom << " " << p.nom;
        }
        if (!retouche("Z")) {
          EXPECT_TRUE(montreAltitude(v.z, p.z)) << t.nom << " " << p.nom << " : le bloc montre « " << v.z
                                                << " », la table " << formatNombre("%.17g", p.z);
        }
        if (!retouche("CODE")) {
          EXPECT_EQ(v.code, std::to_string(p.code)) << t.nom << " " << p.nom;
        }
      }
    }
    for (const auto& [h, b] : e.blocs) {
      EXPECT_TRUE(montres.count(h) != 0) << "le bloc " << std::hex << h << std::dec << " « " << b.numero
                                         << " » n'est le point d'aucune table";
    }
    // The export: the current table's points whose block is in the drawing, in table order.
    std::ifstream fichier(export_, std::ios::binary);
    ASSERT_TRUE(fichier.good()) << export_ << " non écrit";
    std::vector<std::string> lignes;
    std::string ligne;
    while (std::getline(fichier, ligne)) {
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      lignes.push_back(zr::cp1252ToUtf8(ligne));
    }
    std::vector<const PointVu*> exportes;
    if (e.courante >= 0 && static_cast<size_t>(e.courante) < e.tables.size()) {
      for (const PointVu& p : e.tables[static_cast<size_t>(e.courante)].points) {
        if (!p.blocEfface) exportes.push_back(&p);
      }
    }
    ASSERT_EQ(lignes.size(), exportes.size()) << "lignes exportées";
    for (size_t i = 0; i < lignes.size(); ++i) {
      const PointVu& p = *exportes[i];
      std::vector<std::string> champs;
      size_t debut = 0;
      for (int k = 0; k < 6; ++k) {
        const size_t tab = lignes[i].find('\t', debut);
        champs.push_back(lignes[i].substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
        debut = tab == std::string::npos ? lignes[i].size() : tab + 1;
      }
      const std::string remarque = debut < lignes[i].size() ? lignes[i].substr(debut) : "";
      auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
      };
      EXPECT_EQ(champs[0], p.nom) << lignes[i];
      EXPECT_EQ(trim(champs[1]), formatNombre("%.4f", p.x)) << lignes[i];
      EXPECT_EQ(trim(champs[2]), formatNombre("%.4f", p.y)) << lignes[i];
      EXPECT_EQ(trim(champs[3]), p.z == kSansZ ? std::string(".") : formatNombre("%.4f", p.z)) << lignes[i];
      EXPECT_EQ(trim(champs[4]), std::to_string(p.code)) << lignes[i];
      auto b = e.blocs.find(p.bloc);
      EXPECT_EQ(remarque, b != e.blocs.end() ? b->second.obs : "") << lignes[i];
    }
  }

  // ------------------------------------------------------------------------------------------
  // The expected state against the one seen.

  void comparer(Attendu& a, const Etat& vu, const Etat& avant) {
    if (a.quelconque) return;
    Etat& e = a.etat;
    for (uint64_t h : a.positionsLues) {
      auto v = vu.blocs.find(h);
      if (v == vu.blocs.end() || e.blocs.count(h) == 0) continue;
      EXPECT_FALSE(v->second.x == avant.blocs.at(h).x && v->second.y == avant.blocs.at(h).y) << "bloc non déplacé";
      e.blocs[h].x = v->second.x;
      e.blocs[h].y = v->second.y;
    }
    EXPECT_EQ(vu.courante, e.courante) << "table courante";
    ASSERT_EQ(vu.tables.size(), e.tables.size()) << "nombre de tables";
    for (size_t t = 0; t < e.tables.size(); ++t) {
      const TableVue& te = e.tables[t];
      const TableVue& tv = vu.tables[t];
      EXPECT_EQ(tv.nom, te.nom) << "nom de la table " << t;
      auto calcules = a.calcules.find(t);
      if (calcules == a.calcules.end()) {
        ASSERT_EQ(tv.points.size(), te.points.size()) << "points de la table « " << te.nom << " »";
      } else {
        ASSERT_GE(tv.points.size(), te.points.size()) << "points de la table « " << te.nom << " »";
      }
      std::set<std::string> restants = calcules != a.calcules.end() ? calcules->second : std::set<std::string>{};
      for (size_t i = 0; i < tv.points.size(); ++i) {
        const PointVu& pv = tv.points[i];
        const bool calcule = restants.count(cle(pv.nom)) != 0;
        if (i >= te.points.size()) {
          // Appended by a computation: one of the names it computes, once.
          EXPECT_TRUE(calcule) << te.nom << " : point ajouté " << pv.nom;
          restants.erase(cle(pv.nom));
          continue;
        }
        const PointVu& pe = te.points[i];
        if (calcule && cle(pe.nom) == cle(pv.nom)) {
          restants.erase(cle(pv.nom));
          continue;
        }
        EXPECT_EQ(pv.nom, pe.nom) << te.nom << " position " << i;
        EXPECT_EQ(formatNombre("%.17g", pv.x), formatNombre("%.17g", pe.x)) << te.nom << " " << pe.nom << " X";
        EXPECT_EQ(formatNombre("%.17g", pv.y), formatNombre("%.17g", pe.y)) << te.nom << " " << pe.nom << " Y";
        EXPECT_EQ(formatNombre("%.17g", pv.z), formatNombre("%.17g", pe.z)) << te.nom << " " << pe.nom << " Z";
        EXPECT_EQ(pv.code, pe.code) << te.nom << " " << pe.nom << " code";
        auto neuf = a.blocsNeufs.find({t, i});
        if (neuf != a.blocsNeufs.end()) {
          EXPECT_NE(pv.bloc, 0u) << te.nom << " " << pe.nom << " : sans bloc";
          EXPECT_EQ(avant.blocs.count(pv.bloc), 0u) << te.nom << " " << pe.nom << " : bloc d'avant";
          auto b = vu.blocs.find(pv.bloc);
          if (b != vu.blocs.end()) {
            EXPECT_EQ(b->second.obs, neuf->second) << te.nom << " " << pe.nom << " : remarque";
          }
        } else {
          EXPECT_EQ(pv.bloc, pe.bloc) << te.nom << " " << pe.nom << " : bloc";
        }
      }
      EXPECT_TRUE(restants.empty()) << te.nom << " : points calculés absents";
    }
    // Every block the step did not make is as it was expected (those it replaced or erased gone).
    for (const auto& [h, b] : e.blocs) {
      auto v = vu.blocs.find(h);
      if (v == vu.blocs.end()) {
        ADD_FAILURE() << "bloc " << std::hex << h << std::dec << " « " << b.numero << " » disparu";
        continue;
      }
      EXPECT_EQ(v->second, b) << "bloc " << std::hex << h << std::dec << " « " << b.numero << " » changé";
    }
    for (const auto& [h, b] : vu.blocs) {
      if (e.blocs.count(h) != 0) continue;
      EXPECT_EQ(avant.blocs.count(h), 0u) << "bloc " << std::hex << h << std::dec << " « " << b.numero
                                          << " » resté alors qu'il devait partir";
    }
  }

  // ------------------------------------------------------------------------------------------
  // The steps.

  // The position of the point a lookup of `nom` in table `t` finds: the last one of its key.
  static int trouver(const TableVue& t, const std::string& nom) {
    for (size_t i = t.points.size(); i-- > 0;)
      if (cle(t.points[i].nom) == cle(nom)) return static_cast<int>(i);
    return -1;
  }

  static bool montreAilleurs(const Etat& e, uint64_t bloc, size_t table, size_t position) {
    for (size_t t = 0; t < e.tables.size(); ++t)
      for (size_t i = 0; i < e.tables[t].points.size(); ++i)
        if ((t != table || i != position) && e.tables[t].points[i].bloc == bloc) return true;
    return false;
  }

  // The point of `ligne` placed in the current table of `a`: in the place of the point of its
  // key, whose block goes unless another point shows it, or appended.
  static void placerLigne(Attendu& a, const LigneFichier& l) {
    Etat& e = a.etat;
    const size_t t = static_cast<size_t>(e.courante);
    TableVue& table = e.tables[t];
    PointVu p;
    p.nom = l.nom;
    p.x = l.x;
    p.y = l.y;
    p.z = l.z;
    p.code = l.code;
    const int i = trouver(table, l.nom);
    size_t position = table.points.size();
    if (i >= 0) {
      position = static_cast<size_t>(i);
      const uint64_t ancien = table.points[position].bloc;
      if (ancien != 0 && !montreAilleurs(e, ancien, t, position)) {
        e.blocs.erase(ancien);
        e.retouches.erase(ancien);
      }
      table.points[position] = p;
    } else {
      table.points.push_back(p);
    }
    a.blocsNeufs[{t, position}] = l.obs;
  }

  std::vector<LigneFichier> fichierAuHasard(const std::string& nom) {
    std::vector<LigneFichier> lignes;
    const int n = 1 + static_cast<int>(alea() % 5);
    std::string texte;
    for (int k = 0; k < n; ++k) {
      lignes.push_back(ligneAuHasard(alea, kNoms[alea() % std::size(kNoms)]));
      texte += ligneTexte(lignes.back()) + "\r\n";
    }
    std::ofstream(chemin(nom), std::ios::binary) << zr::utf8ToCp1252(texte);
    return lignes;
  }

  // A point file placed by COORDSXYZ, renumbered first (R1, R2 ...) when asked.
  Attendu placerFichier(const Etat& avant, bool renumerote) {
    Attendu a(avant);
    const std::string nom = prefixe + "leve" + std::to_string(numeroPas) + ".txt";
    std::vector<LigneFichier> lignes = fichierAuHasard(nom);
    std::vector<std::string> reponses = {"dlg menu 32771", "dlg file " + chemin(nom)};
    if (renumerote) {
      reponses.insert(reponses.end(), {"dlg menu 32776", "dlg set 1175 R", "dlg ok"});
      for (size_t k = 0; k < lignes.size(); ++k) lignes[k].nom = "R" + std::to_string(k + 1);
    }
    reponses.insert(reponses.end(), {"dlg menu 32775", "dlg menu 32774"});
    for (const LigneFichier& l : lignes) placerLigne(a, l);
    lancer("COORDSXYZ", reponses);
    return a;
  }

  // A closed traverse of four legs from ST1, its stations placed: ST1, B, C and D computed.
  Attendu polygonale(const Etat& avant) {
    Attendu a(avant);
    std::vector<std::string> r;
    const std::string cote = std::to_string(100 + static_cast<int>(alea() % 3));
    for (const char* station : {"B", "C", "D", "ST1"}) {
      r.insert(r.end(), {std::string("dlg set 1024 ") + station, "dlg set 1026 300",
                         "dlg set 1029 " + std::string(station[0] == 'C' ? cote : "100"), "dlg set 1031 0.01",
                         "dlg click 1050"});
    }
    r.insert(r.end(), {"dlg click 1100", "dlg click 1102", "dlg ok", "dlg ok", "dlg cancel"});
    calculer(a, {"ST1", "B", "C", "D"});
    lancer("CORRPOLFERMEE", r);
    return a;
  }

  // The guide's network adjusted in plan and its points to compute placed.
  Attendu reseau(const Etat& avant) {
    Attendu a(avant);
    calculer(a, {"P1", "P2", "P3", "P4", "P5", "P6"});
    lancer("CORRMCARRES", {"dlg click 1088", "dlg file " + chemin("reseau.mc"), "dlg click 1089", "dlg click 1091",
                           "dlg click 1091", "dlg click 1108", "dlg ok"});
    return a;
  }

  // Names a computation places in the current table: where a point of their key stands (its
  // block gone unless another point shows it) or appended.
  static void calculer(Attendu& a, const std::vector<std::string>& noms) {
    Etat& e = a.etat;
    const size_t t = static_cast<size_t>(e.courante);
    for (const std::string& nom : noms) {
      a.calcules[t].insert(cle(nom));
      const int i = trouver(e.tables[t], nom);
      if (i < 0) continue;
      const uint64_t ancien = e.tables[t].points[static_cast<size_t>(i)].bloc;
      if (ancien != 0 && !montreAilleurs(e, ancien, t, static_cast<size_t>(i))) {
        e.blocs.erase(ancien);
        e.retouches.erase(ancien);
      }
    }
  }

  // A point block of any table, by its handle; 0 when there is none in the drawing.
  uint64_t blocAuHasard(const Etat& e) {
    std::vector<uint64_t> blocs;
    for (const auto& [h, b] : e.blocs) blocs.push_back(h);
    if (blocs.empty()) return 0;
    return blocs[alea() % blocs.size()];
  }

  static std::string entite(uint64_t bloc) {
    char hex[17];
    AcDbHandle(bloc).getIntoAsciiBuffer(hex);
    return std::string("(handent \"") + hex + "\")";
  }

  // ERASE of a point block: the table keeps the point until MAJPOINTS or a save takes it out.
  Attendu effacer(const Etat& avant) {
    Attendu a(avant);
    const uint64_t bloc = blocAuHasard(avant);
    if (bloc == 0) return a;
    a.etat.blocs.erase(bloc);
    a.etat.retouches[bloc] = Retouche{true, {}};
    for (TableVue& t : a.etat.tables)
      for (PointVu& p : t.points)
        if (p.bloc == bloc) p.blocEfface = true;
    lancer("(command \"ERASE\" " + entite(bloc) + " \"\")");
    return a;
  }

  // A block moved with MOVE, or one of its texts retyped (entmod of the attribute).
  Attendu retoucher(const Etat& avant) {
    Attendu a(avant);
    const uint64_t bloc = blocAuHasard(avant);
    if (bloc == 0) return a;
    BlocVu& b = a.etat.blocs[bloc];
    const int quoi = static_cast<int>(alea() % 4);
    if (quoi == 0) {
      const double dx = static_cast<int>(alea() % 2000) / 1000.0 + 0.5, dy = -1.25;
      lancer("(command \"MOVE\" " + entite(bloc) + " \"\" '(0.0 0.0) '(" + formatNombre("%.3f", dx) + " " +
             formatNombre("%.3f", dy) + "))");
      // The move as the host computes it: the block's place is read back after the step.
      a.etat.retouches[bloc].champs.insert("position");
      a.positionsLues.insert(bloc);
      return a;
    }
    const char* const tags[] = {"NUMPT", "Z", "CODE"};
    const std::string tag = tags[quoi - 1];
    std::string texte = tag == "NUMPT" ? "n" + std::to_string(numeroPas)
                        : tag == "Z"   ? formatNombre("%.3f", 250.0 + static_cast<int>(alea() % 1000) / 1000.0)
                                       : std::to_string(kCodes[alea() % std::size(kCodes)]);
    lancer("(progn (setq e (entnext " + entite(bloc) + ")) (while (/= (strcase (cdr (assoc 2 (entget e)))) \"" + tag +
           "\") (setq e (entnext e))) (entmod (subst (cons 1 \"" + texte + "\") (assoc 1 (entget e)) (entget e))) nil)");
    if (tag == "NUMPT") b.numero = texte;
    if (tag == "Z") b.z = texte;
    if (tag == "CODE") b.code = texte;
    a.etat.retouches[bloc].champs.insert(tag);
    return a;
  }

  // MAJPOINTS "Rafraîchir": every table takes from the drawing what the hand changed, nothing else.
  Attendu rafraichir(const Etat& avant) {
    Attendu a(avant);
    Etat& e = a.etat;
    for (TableVue& t : e.tables) {
      std::vector<PointVu> gardes;
      for (PointVu& p : t.points) {
        auto r = e.retouches.find(p.bloc);
        if (p.bloc == 0 || r == e.retouches.end()) {
          gardes.push_back(p);
          continue;
        }
        if (r->second.efface) continue;
        const BlocVu& b = e.blocs[p.bloc];
        p.x = b.x;
        p.y = b.y;
        if (cle(b.numero) != cle(p.nom)) p.nom = b.numero;
        if (!montreAltitude(b.z, p.z)) p.z = b.z.empty() ? kSansZ : std::strtod(b.z.c_str(), nullptr);
        p.code = std::atoi(b.code.c_str());
        gardes.push_back(p);
      }
      t.points = gardes;
    }
    e.retouches.clear();
    lancer("MAJPOINTS", {"dlg click 1113", "dlg cancel"});
    return a;
  }

  // Dialog 140: a table created under a typed name, one made current, two merged, one deleted.
  Attendu gererTables(const Etat& avant) {
    Attendu a(avant);
    Etat& e = a.etat;
    const size_t n = e.tables.size();
    const int quoi = static_cast<int>(alea() % 4);
    if (quoi == 0 || n == 1) {
      const std::string nom = "Levé " + std::to_string(numeroPas);
      TableVue t;
      t.nom = nom;
      e.tables.push_back(t);
      lancer("GERERLEVES", {"dlg set 1247 " + nom, "dlg click 1248", "dlg ok"});
      return a;
    }
    if (quoi == 1) {
      const size_t i = alea() % n;
      e.courante = static_cast<int>(i);
      lancer("GERERLEVES", {"dlg select 1252 " + std::to_string(i), "dlg click 1219", "dlg ok"});
      return a;
    }
    if (quoi == 2) {
      // Two tables merged into a new one: their points in list order, the same point (block)
      // once, names and remarks kept.
      size_t i = alea() % n, j = alea() % n;
      if (i == j) j = (i + 1) % n;
      if (i > j) std::swap(i, j);
      TableVue fusion;
      fusion.nom = e.tables[i].nom + "+" + e.tables[j].nom;
      std::set<uint64_t> vus;
      for (size_t k : {i, j}) {
        for (const PointVu& p : e.tables[k].points) {
          if (p.bloc != 0 && !vus.insert(p.bloc).second) continue;
          fusion.points.push_back(p);
        }
      }
      e.tables.push_back(fusion);
      lancer("GERERLEVES", {"dlg select 1252 " + std::to_string(i) + " " + std::to_string(j), "dlg click 1249", "dlg ok"});
      return a;
    }
    // A table deleted after the question: its blocks that no other table shows leave the drawing.
    const size_t i = alea() % n;
    for (const PointVu& p : e.tables[i].points) {
      if (p.bloc == 0) continue;
      bool ailleurs = false;
      for (size_t t = 0; t < n; ++t)
        if (t != i)
          for (const PointVu& q : e.tables[t].points) ailleurs = ailleurs || q.bloc == p.bloc;
      if (!ailleurs) {
        e.blocs.erase(p.bloc);
        e.retouches.erase(p.bloc);
      }
    }
    e.tables.erase(e.tables.begin() + static_cast<long>(i));
    if (e.courante >= static_cast<int>(i)) --e.courante;
    if (e.courante < 0) e.courante = 0;
    lancer("GERERLEVES", {"dlg select 1252 " + std::to_string(i), "dlg click 1250", "dlg oui", "dlg ok"});
    return a;
  }

  // add_pt of a new point (a name the table has is refused) or krvnaddpt replacing one under
  // another code.
  Attendu lisp(const Etat& avant) {
    Attendu a(avant);
    LigneFichier l = ligneAuHasard(alea, kNoms[alea() % std::size(kNoms)]);
    const std::string z = l.z == kSansZ ? "nil" : formatNombre("%.3f", l.z);
    const std::string obs = "\"" + std::string(l.obs.find('\t') == std::string::npos ? l.obs : "note") + "\"";
    if (l.obs.find('\t') != std::string::npos) l.obs = "note";
    const std::string lieu = "'(" + formatNombre("%.3f", l.x) + " " + formatNombre("%.3f", l.y) + ")";
    if (alea() % 2 == 0) {
      const TableVue& t = a.etat.tables[static_cast<size_t>(a.etat.courante)];
      if (trouver(t, l.nom) < 0) placerLigne(a, l);
      lancer("(add_pt \"" + l.nom + "\" " + std::to_string(l.code) + " " + lieu + " " + z + " " + obs + ")");
    } else {
      placerLigne(a, l);
      lancer("(krvnaddpt \"" + l.nom + "\" " + std::to_string(l.code) + " " + lieu + " " + z + " " + obs + ")");
    }
    return a;
  }

  // SAVE: the points whose block was erased by hand leave the tables, the edits by hand stay.
  Attendu enregistrer(const Etat& avant, bool rouvrir) {
    Attendu a(avant);
    Etat& e = a.etat;
    for (TableVue& t : e.tables) {
      std::vector<PointVu> gardes;
      for (const PointVu& p : t.points) {
        auto r = e.retouches.find(p.bloc);
        if (p.bloc != 0 && r != e.retouches.end() && r->second.efface) continue;
        gardes.push_back(p);
      }
      t.points = gardes;
    }
    for (auto it = e.retouches.begin(); it != e.retouches.end();) it = it->second.efface ? e.retouches.erase(it) : std::next(it);
    const std::string fichier = chemin(prefixe + "etat" + std::to_string(numeroPas) + ".dxf");
    lancer("SAVEAS " + fichier);
    if (rouvrir) {
      // Closed first: a drawing open already is only made current again.
      lancer("CLOSE", {"Non"});
      lancer("OPEN " + fichier);
    }
    return a;
  }

  // ------------------------------------------------------------------------------------------

  // Runs one sequence; false after the first step whose state is not the expected one.
  bool sequence(unsigned graine, int pas) {
    alea.seed(graine);
    script.clear();
    sortie.clear();
    numeroPas = 0;
    // The states before the steps UNDO can take back, and after those REDO can bring back.
    std::vector<Etat> annulables, retablissables;
    prefixe = "s" + std::to_string(graine) + "_";
    // UNDO reaches no further back than the sequence.
    host.database()->clearUndo();
    Etat courant = observer(chemin(prefixe + "export0.xyz"));
    verifierInvariants(courant, chemin(prefixe + "export0.xyz"));
    for (numeroPas = 1; numeroPas <= pas; ++numeroPas) {
      script += "; pas " + std::to_string(numeroPas) + "\n";
      const size_t pasAnnulablesAvant = host.database()->undoStepNumber();
      Attendu attendu(courant);
      const unsigned tirage = alea() % 100;
      bool annulation = false;
      if (tirage < 18) attendu = placerFichier(courant, false);
      else if (tirage < 22) attendu = placerFichier(courant, true);
      else if (tirage < 26) attendu = polygonale(courant);
      else if (tirage < 29) attendu = reseau(courant);
      else if (tirage < 37) attendu = effacer(courant);
      else if (tirage < 47) attendu = retoucher(courant);
      else if (tirage < 55) attendu = rafraichir(courant);
      else if (tirage < 65) attendu = gererTables(courant);
      else if (tirage < 71) attendu = lisp(courant);
      else if (tirage < 84) {
        annulation = true;
        lancer("UNDO 1");
        if (annulables.empty()) {
          attendu.quelconque = true;
        } else {
          attendu.etat = annulables.back();
          annulables.pop_back();
          retablissables.push_back(courant);
        }
      } else if (tirage < 92) {
        annulation = true;
        lancer("REDO");
        if (retablissables.empty()) {
          attendu.quelconque = true;
        } else {
          attendu.etat = retablissables.back();
          retablissables.pop_back();
          annulables.push_back(courant);
        }
      } else if (tirage < 96) {
        attendu = enregistrer(courant, false);
      } else {
        attendu = enregistrer(courant, true);
      }
      const std::string fichier = chemin(prefixe + "export" + std::to_string(numeroPas) + ".xyz");
      Etat vu = observer(fichier);
      vu.retouches = attendu.etat.retouches;
      const bool rouvert = !annulation && tirage >= 96;
      {
        SCOPED_TRACE("pas " + std::to_string(numeroPas));
        verifierInvariants(vu, fichier);
        comparer(attendu, vu, courant);
      }
      if (::testing::Test::HasFailure()) {
        std::cout << "état attendu :\n" << enTexte(attendu.etat) << "état vu :\n" << enTexte(vu);
        return false;
      }
      if (rouvert) {
        annulables.clear();
        retablissables.clear();
      } else if (!annulation && host.database()->undoStepNumber() > pasAnnulablesAvant) {
        annulables.push_back(courant);
        retablissables.clear();
      } else if (!annulation && !(vu.courante == courant.courante && vu.tables == courant.tables && vu.blocs == courant.blocs)) {
        ADD_FAILURE() << "pas " << numeroPas << " : changement sans étape d'annulation";
        return false;
      }
      courant = vu;
    }
    return true;
  }

  // ------------------------------------------------------------------------------------------
  // Helpers of the regression tests.

  // A point file (UTF-8 here, Windows-1252 on disk) placed by COORDSXYZ in the current table.
  void placer(const std::string& nom, const std::string& lignes) {
    std::ofstream(chemin(nom), std::ios::binary) << zr::utf8ToCp1252(lignes);
    lancer("COORDSXYZ", {"dlg menu 32771", "dlg file " + chemin(nom), "dlg menu 32775", "dlg menu 32774"});
  }
  // The point of that name in table `t` of `e` (the last of its key); fails the test when none.
  static const PointVu& point(const Etat& e, size_t t, const std::string& nom) {
    static const PointVu aucun;
    const int i = t < e.tables.size() ? trouver(e.tables[t], nom) : -1;
    if (i < 0) {
      ADD_FAILURE() << "pas de point " << nom << " dans la table " << t;
      return aucun;
    }
    return e.tables[t].points[static_cast<size_t>(i)];
  }
  std::string exporter(const std::string& nom) {
    lancer("EXPORTPOINTS", {"dlg click 1110", "dlg file " + chemin(nom), "dlg cancel"});
    std::ifstream f(chemin(nom), std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return zr::cp1252ToUtf8(t.str());
  }

  zr::test::DossierTemporaire dossier{"zretat"};
  zr::test::HostSession host;
  std::mt19937 alea;
  int numeroPas = 0;
  std::string prefixe;  // of the files of the sequence
  std::string script, sortie;
};

int entierEnvironnement(const char* nom, int defaut) {
  const char* v = std::getenv(nom);
  return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : defaut;
}

TEST_F(TablesEtat, RandomSequencesKeepTableDrawingAndExportTogether) {
  const int sequences = entierEnvironnement("ZR_ETAT_SEQUENCES", 3);
  const int pas = entierEnvironnement("ZR_ETAT_PAS", 30);
  const int premiere = entierEnvironnement("ZR_ETAT_GRAINE", 1);
  for (int s = 0; s < sequences; ++s) {
    const unsigned graine = static_cast<unsigned>(premiere + s);
    if (s > 0) host.newDrawing();
    if (!sequence(graine, pas)) {
      ADD_FAILURE() << "graine " << graine << ", pas " << numeroPas << " : la séquence, en script pour zurerev (depuis "
                    << dossier.chemin() << ") :\n"
                    << script << "\nsa sortie :\n"
                    << sortie.substr(sortie.size() > 6000 ? sortie.size() - 6000 : 0);
      return;
    }
  }
}

// MAJPOINTS "Rafraîchir" takes from the drawing what the drawing changed and nothing else: the
// heights of three decimals stay (the blocks show two), the names keep their case and accents
// (the blocks show capitals); a block moved, a height retyped, a block erased are taken, each
// said with its point.
TEST_F(TablesEtat, RefreshTakesOnlyWhatTheDrawingChanged) {
  placer("leve.txt",
         "p2 700000.123 6600000.456 326.037 1 mur\nBé1 700010.5 6600010.25 314.628 1\nP3 700020 6600020 300.5 1\n"
         "P4 700030 6600030 301.25 1\nP5 700040 6600040 302.125 1\n");
  const Etat avant = observer(chemin("avant.xyz"));
  ASSERT_EQ(avant.tables.at(0).points.size(), 5u);
  lancer("(command \"ERASE\" " + entite(point(avant, 0, "P3").bloc) + " \"\")");
  lancer("(command \"MOVE\" " + entite(point(avant, 0, "P4").bloc) + " \"\" '(0.0 0.0) '(1.0 -2.0))");
  lancer("(progn (setq e (entnext " + entite(point(avant, 0, "P5").bloc) +
         ")) (while (/= (cdr (assoc 2 (entget e))) \"Z\") (setq e (entnext e))) (entmod (subst (cons 1 \"310.50\") "
         "(assoc 1 (entget e)) (entget e))) nil)");
  sortie.clear();
  lancer("MAJPOINTS", {"dlg click 1113", "dlg cancel"});
  const Etat apres = observer(chemin("apres.xyz"));
  const std::vector<PointVu>& points = apres.tables.at(0).points;
  ASSERT_EQ(points.size(), 4u);
  const PointVu& p2 = points[0];
  EXPECT_EQ(p2.nom, "p2");
  EXPECT_EQ(p2.z, 326.037);
  EXPECT_EQ(points[1].nom, "Bé1");
  EXPECT_EQ(points[1].z, 314.628);
  EXPECT_EQ(points[2].nom, "P4");
  EXPECT_EQ(points[2].x, 700031.0);
  EXPECT_EQ(points[2].y, 6600028.0);
  EXPECT_EQ(points[2].z, 301.25);
  EXPECT_EQ(points[3].nom, "P5");
  EXPECT_EQ(points[3].z, 310.5);
  EXPECT_EQ(points[3].x, 700040.0);
  EXPECT_NE(sortie.find("Table « LEVE » : 3 point(s) repris du dessin :\n  P3 : bloc effacé, retiré de la table\n  P4 : "
                        "déplacé de 2.2361 m (X 700031.0000, Y 6600028.0000)\n  P5 : altitude 302.1250 → 310.5000"),
            std::string::npos)
      << sortie;
  EXPECT_EQ(sortie.find("p2 :"), std::string::npos) << sortie;
  // Nothing left to take: said so.
  sortie.clear();
  lancer("MAJPOINTS", {"dlg click 1113", "dlg cancel"});
  EXPECT_NE(sortie.find("rien à reprendre"), std::string::npos) << sortie;
  EXPECT_EQ(observer(chemin("encore.xyz")), apres);
}

// "Fusionner" keeps every point's name, values and block, so its remark; a point held by both
// tables (one block) comes once, names held by two points are said; "Créer" takes the name typed.
TEST_F(TablesEtat, MergingKeepsNamesRemarksAndBlocks) {
  placer("a.txt", "A1 1000 2000 50.125 1 borne\nP2 1010 2000 51.5 1 angle mur\n");
  lancer("GERERLEVES", {"dlg set 1247 LEVE2", "dlg click 1248", "dlg select 1252 1", "dlg click 1219", "dlg ok"});
  placer("b.txt", "B1 1020 2000 52 1 regard\nP2 1013 2004 53 1\n");
  const Etat avant = observer(chemin("avant.xyz"));
  ASSERT_EQ(avant.tables.size(), 2u);
  EXPECT_EQ(avant.tables[1].nom, "LEVE2");
  sortie.clear();
  lancer("GERERLEVES", {"dlg select 1252 0 1", "dlg click 1249", "dlg select 1252 2", "dlg click 1219", "dlg ok"});
  EXPECT_NE(sortie.find("1 nom(s) porté(s) par plusieurs points, tous gardés : P2 (LEVE, LEVE2 ; à 5.0000 m l'un de "
                        "l'autre)."),
            std::string::npos)
      << sortie;
  const Etat apres = observer(chemin("apres.xyz"));
  ASSERT_EQ(apres.tables.size(), 3u);
  const TableVue& fusion = apres.tables[2];
  EXPECT_EQ(fusion.nom, "LEVE+LEVE2");
  std::vector<PointVu> attendus = avant.tables[0].points;
  attendus.insert(attendus.end(), avant.tables[1].points.begin(), avant.tables[1].points.end());
  EXPECT_EQ(fusion.points, attendus);
  EXPECT_EQ(apres.blocs, avant.blocs);
  const std::string export_ = exporter("fusion.xyz");
  for (const char* remarque : {"\tborne\r\n", "\tangle mur\r\n", "\tregard\r\n"})
    EXPECT_NE(export_.find(remarque), std::string::npos) << export_;
  // Merged again with one of its sources: the points it holds already come once.
  lancer("GERERLEVES", {"dlg select 1252 0 2", "dlg click 1249", "dlg ok"});
  EXPECT_EQ(observer(chemin("encore.xyz")).tables.at(3).points, attendus);
}

// A point whose block was erased is left out of the export, named, and leaves its table at the
// next save, said; the drawing reopened holds the other points only.
TEST_F(TablesEtat, AnErasedBlockLeavesTheExportAndTheSavedTable) {
  placer("a.txt", "A1 1000 2000 50 1\nP2 1010 2000 51 1\n");
  const Etat avant = observer(chemin("avant.xyz"));
  lancer("(command \"ERASE\" " + entite(point(avant, 0, "P2").bloc) + " \"\")");
  sortie.clear();
  const std::string export_ = exporter("export.xyz");
  EXPECT_EQ(std::count(export_.begin(), export_.end(), '\n'), 1) << export_;
  EXPECT_NE(sortie.find("1 point(s) de la table non écrit(s), leur bloc ayant été effacé du dessin (« Rafraîchir » les "
                        "retire de la table) : P2."),
            std::string::npos)
      << sortie;
  sortie.clear();
  lancer("SAVEAS " + chemin("leve.dxf"));
  EXPECT_NE(sortie.find("Table « LEVE » : 1 point(s) dont le bloc a été effacé du dessin retiré(s) de la table : P2."),
            std::string::npos)
      << sortie;
  lancer("CLOSE", {"Non"});
  lancer("OPEN " + chemin("leve.dxf"));
  const Etat rouvert = observer(chemin("rouvert.xyz"));
  ASSERT_EQ(rouvert.tables.at(0).points.size(), 1u);
  EXPECT_EQ(rouvert.tables[0].points[0].nom, "A1");
}

// Deleting a table asks first, saying how many blocks leave the drawing, and erases the blocks no
// other table shows; the only table of a drawing is not deleted, and that is said.
TEST_F(TablesEtat, DeletingATableErasesItsBlocksAndTheLastTableStays) {
  placer("a.txt", "A1 1000 2000 50 1\nP2 1010 2000 51 1\n");
  lancer("GERERLEVES", {"dlg set 1247 Sud", "dlg click 1248", "dlg select 1252 1", "dlg click 1219", "dlg ok"});
  placer("b.txt", "B1 1020 2000 52 1\n");
  sortie.clear();
  lancer("GERERLEVES", {"dlg select 1252 0", "dlg click 1250", "dlg oui", "dlg ok"});
  EXPECT_NE(sortie.find("1 table(s) supprimée(s) (LEVE), 2 bloc(s) de leurs points effacé(s) du dessin."), std::string::npos)
      << sortie;
  const Etat apres = observer(chemin("apres.xyz"));
  ASSERT_EQ(apres.tables.size(), 1u);
  EXPECT_EQ(apres.tables[0].nom, "Sud");
  ASSERT_EQ(apres.blocs.size(), 1u);
  EXPECT_EQ(apres.blocs.begin()->second.numero, "B1");
  sortie.clear();
  lancer("GERERLEVES", {"dlg select 1252 0", "dlg click 1250", "dlg ok"});
  EXPECT_NE(sortie.find("La table « Sud » est la seule du dessin : elle n'est pas supprimée, un dessin garde une table."),
            std::string::npos)
      << sortie;
  EXPECT_EQ(observer(chemin("encore.xyz")), apres);
}

// A code's block file given by its name alone, in the current folder, is kept with its folder and
// its points are placed; a point whose block file cannot be read is named, with why.
TEST_F(TablesEtat, ABlockFileGivenByItsNameIsFoundAndAPointNotPlacedIsNamed) {
  // The test's folder current, and the user's folder of the library in it, for the test alone.
  struct dossierCourant {
    std::filesystem::path ancien = std::filesystem::current_path();
    explicit dossierCourant(const std::string& d) {
      std::filesystem::current_path(d);
      setenv("XDG_CONFIG_HOME", d.c_str(), 1);
    }
    ~dossierCourant() {
      std::filesystem::current_path(ancien);
      unsetenv("XDG_CONFIG_HOME");
    }
  } courant(dossier.chemin());
  ASSERT_EQ(std::system("cp biblio/spotblk1.dxf monbloc.dxf && cp biblio/spotblk1.dxf perdu.dxf"), 0);
  for (const char* code : {"77 monbloc.dxf", "78 perdu.dxf"}) {
    const std::string c(code);
    lancer("VCODIFICATION", {"dlg click 1037", "dlg set 1041 " + c.substr(0, 2), "dlg set 1043 Essai",
                             "dlg click 1045", c.substr(3), "dlg ok", "dlg ok"});
  }
  EXPECT_NE(sortie.find("Bloc du code 77 : monbloc.dxf trouvé dans le dossier courant, gardé sous " + dossier.chemin() +
                        "/monbloc.dwg."),
            std::string::npos)
      << sortie;
  // The block file of code 78 gone before its first point is placed.
  std::filesystem::remove("perdu.dxf");
  sortie.clear();
  placer("a.txt", "R1 10 20 30 77\nR2 30 20 30 78\n");
  EXPECT_NE(sortie.find("1 point placé dans la table « LEVE »."), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("1 point(s) non placé(s) : R2 (fichier du bloc du code 78 illisible ou introuvable : "),
            std::string::npos)
      << sortie;
  const Etat e = observer(chemin("e.xyz"));
  ASSERT_EQ(e.tables.at(0).points.size(), 1u);
  EXPECT_EQ(e.tables[0].points[0].nom, "R1");
}

// PTSEN3D names the points it does not place, with why.
TEST_F(TablesEtat, PointsWithoutHeightAreNamedByPtsen3d) {
  placer("a.txt", "A1 1000 2000 50 1\nP2 1010 2000 . 1\nP3 1020 2000 52 1\n");
  sortie.clear();
  lancer("PTSEN3D");
  EXPECT_NE(sortie.find(" 2 points placés\n1 point(s) sans altitude non placé(s) : P2."), std::string::npos) << sortie;
}

// Triangul on three point blocks makes their one triangle; on two it says why it makes none and
// leaves the model as it was.
TEST_F(TablesEtat, TriangulOnThreePointsMakesTheirTriangle) {
  placer("a.txt", "A1 0 0 50 1\nA2 100 0 51 1\n");
  sortie.clear();
  lancer("Triangul", {"Tout", ""});
  EXPECT_NE(sortie.find("Triangul : 2 point(s) avec une altitude dans la sélection, il en faut 3 au moins"),
            std::string::npos)
      << sortie;
  placer("b.txt", "A3 0 100 52 1\n");
  sortie.clear();
  lancer("Triangul", {"Tout", ""});
  lancer("STATTRIANG", {"dlg show", "dlg ok"});
  EXPECT_NE(sortie.find("Nombre de points=3"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("Nombre de triangles:\t1"), std::string::npos) << sortie;
}

}  // namespace
