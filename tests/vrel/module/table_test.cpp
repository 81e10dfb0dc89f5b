// Every one of the terrain plug-in's 119 LISP functions run from the command line, on a drawing
// without terrain and on one with a triangulated model, every prompt left unanswered: each returns
// to the prompt; the built ones do their work or refuse in their own words, and those whose work
// comes with the profile views and the cross sections say that they are not available yet.
// The face picks put PICKSTYLE back however they end.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/ads.h"
#include "ed/sysvars.h"
#include "host_fixture.h"
#include "lisp/interp.h"
#include "outils_terrain.h"

namespace {

enum class Etat {
  Disponible,  // built: never says it is not available
  PlusTard,    // comes with the profile views and cross sections: says it is not available yet
  Libre,       // work under way elsewhere: only runs and returns
};

struct Fonction {
  const char* nom;
  Etat etat;
};

constexpr Etat D = Etat::Disponible, P = Etat::PlusTard, L = Etat::Libre;

const Fonction kTable[] = {
    // Terrain masks, volumes, slope map, altitudes, hand editing, breaklines, statistics, paths.
    {"C:POLHIDE", D}, {"C:HIDEALLTRIS", D}, {"C:POLDELOUT", D}, {"C:POLHIDEOUT", D}, {"C:POLDELTRIS", D},
    {"C:REVERTTRI", D}, {"C:ALLTRISVISIBLES", D}, {"C:QVOLUMECALC", D}, {"C:CRBHAUTCAPA", D}, {"C:3DPERMUT", D},
    {"C:3DSUPPR", D}, {"C:CARTEPENTES", D}, {"C:TNTRANSFORMZ", D}, {"C:OPTIMTRI", D}, {"C:ADOUCIRTN", D},
    {"C:APPROXPNT", D}, {"C:Permut", D}, {"C:CacheTri", D}, {"C:Deltri", D}, {"C:AddTri", D}, {"C:3DTRITN", D},
    {"C:Tn3DMaille", D}, {"C:TriangulFXYZ", D}, {"C:Triangul", D}, {"C:Vniv", D}, {"C:Vtri", D},
    {"C:Affine_Tri", D}, {"C:LoadTri", D}, {"C:SaveTri", D}, {"C:TriangulFNXYZ", D}, {"C:LIREALTI", D},
    {"C:INJLICAR", D}, {"C:STATTRIANG", D}, {"C:STATTRIANGVISIBLES", D}, {"C:PROJSURPTSMNT", D},
    {"C:CHEMINSURMNT", D},
    // The module's data, survey triangulation, daylight lines, terrain sections, clothoids.
    {"C:TRIANGULERLEVES", D}, {"C:LOADDATA", D}, {"C:LoadPrj", D}, {"C:UNLOADDATA", D}, {"C:SAVEDATA", D},
    {"C:SavePrj", D}, {"C:OPTIONSSAUVEGARDEDATA", D}, {"C:GERERMNT", D}, {"C:ENTREESTERRE", D}, {"C:QPRELEV", D},
    {"C:PROJETERSURMNT", D}, {"C:CLOTHSELONTGTES", D}, {"C:DRWCLOTH", D}, {"C:INFOSCLOTH", D},
    {"C:CLOTHARCARCARC", D}, {"C:CLOTHALAC", D}, {"C:CLOTHALAS", D}, {"C:CLOTHLICERCLE", D}, {"C:REDRAWCLOTH", D},
    // Profiles and cross sections.
    {"C:FindPtrav", D}, {"C:CHOISIRPROFIL", D}, {"C:CREERPROFIL", D}, {"c:DessinerAxe", D}, {"PLVERSAXE", D},
    {"C:GPrvPlong", D}, {"C:PlanGrep", D}, {"c:LocaliserProfil", D}, {"C:RepOnPlong", D}, {"C:PrelevAltis", D},
    {"lspGetPlong", D}, {"PLplacerTnSurProfil", D}, {"C:AffPtravType", D}, {"C:REPPTRAVTYPE", D},
    {"C:CHECKLIST", D}, {"C:Cotations", D}, {"C:DessTous", D}, {"C:Dess1", D}, {"C:DessSerie", D},
    {"C:DefProfil", D}, {"C:GetProjet", D}, {"C:ExportCub", D}, {"C:Calculer", D}, {"C:ListerPtrav", D},
    {"C:PutInCB", D}, {"C:LICAR", D}, {"C:LIMITESLICAR2D", D}, {"C:LIMITESLICAR3D", D}, {"C:PlanVRep", D},
    {"AXEVERSPL", D}, {"PL_TRANSFERTDATA", D}, {"C:Surfaces", D}, {"C:PtravType", D}, {"C:VOIRCOUPESTN", D},
    {"C:INTERSPLOBJS", D}, {"C:INTERSPLAXE", D}, {"C:EXPORTTOPTRAV", D}, {"C:EXPORTTOPL", D},
    {"C:DLGPROFILS", D}, {"C:EDITNUMEROT", D}, {"C:MDLNUMEROT", D}, {"C:RenumPtrav", D}, {"C:VoirPlong", D},
    // Terrain comparison, outlines and further terrain commands.
    {"C:COMPAREMNT", D}, {"C:3DDIST", D}, {"C:COUPERENTITE", D}, {"C:LIMITESTN", D}, {"C:LIMITESTN3D", D},
    {"C:LTER", D},
    {"C:REMOVEHIDDEN", D}, {"C:TN3DFACES", D}, {"C:VOIRTRIANGULATION", D}, {"C:MOVEMNT", D},
    // Contour lines.
    {"C:POSTVREL", D}, {"C:ParamVisu", D}, {"C:TRI_ALTI_PT", D},
    // Terrain commands with cross sections or alignments, alignments.
    {"C:PTRAVTOMNT", D}, {"C:PTRAVTO3DFACES", D},
    {"C:AXEMNTSUPP", D}, {"C:INVERSERAXE", D}, {"C:OUTAXEPLAN", D}, {"C:AXEDEPORTE", D},
    {"C:TRACEPLAN", D}, {"C:CLOTHLARCL", D},
};

class TableVrel : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
  }
  // Runs every row with no answer to its prompts; each must come back with its own words.
  void toutAppeler(const char* dessin) {
    for (const Fonction& f : kTable) {
      SCOPED_TRACE(std::string(dessin) + " " + f.nom);
      ASSERT_TRUE(zr::lisp::isDefinedFunction(f.nom));
      host.takeOutput();
      const std::string nom(f.nom);
      // C: functions as commands, the others as LISP calls.
      if (nom.size() > 2 && (nom[0] == 'C' || nom[0] == 'c') && nom[1] == ':')
        host.command(nom.substr(2));
      else
        host.lispPrinted("(" + nom + ")");
      const std::string sortie = host.takeOutput();
      const bool indisponible = sortie.find("\n" + nom + " : fonction non disponible dans cette version.") != std::string::npos;
      if (f.etat != Etat::Libre) {
        EXPECT_EQ(indisponible, f.etat == Etat::PlusTard) << sortie;
      }
      EXPECT_EQ(host.pendingAnswers(), 0u);
    }
  }
  DossierTest dossier;
  zr::test::HostSession host;
};

TEST_F(TableVrel, EveryRowRunsOnADrawingWithoutTerrainAndOnATriangulatedOne) {
  // 119 distinct names, all defined: exactly the plug-in's table, whose size is fixed.
  std::set<std::string> noms;
  for (const Fonction& f : kTable) EXPECT_TRUE(noms.insert(f.nom).second) << f.nom;
  EXPECT_EQ(noms.size(), 119u);
  toutAppeler("sans terrain");
  host.newDrawing();
  {
    std::ofstream f("grille.xyz");
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j) f << 10.0 * i + 0.25 * j << " " << 10.0 * j << " " << i * j * 0.1 << "\n";
  }
  host.answer("grille.xyz");
  ASSERT_TRUE(host.command("TriangulFXYZ")) << host.lastError();
  toutAppeler("triangule");
}

// The README says what the plug-in does today: every built function is named there.
TEST(TableVrelReadme, TheReadmeNamesEveryBuiltFunction) {
  std::ifstream f(ZR_SOURCE_DIR "/README.md");
  std::string readme((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(readme.empty());
  auto minuscules = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  readme = minuscules(readme);
  for (const Fonction& fonction : kTable) {
    if (fonction.etat != Etat::Disponible) continue;
    std::string nom = minuscules(fonction.nom);
    if (nom.rfind("c:", 0) == 0) nom.erase(0, 2);
    EXPECT_NE(readme.find("`" + nom + "`"), std::string::npos) << fonction.nom;
  }
}

TEST_F(TableVrel, PickstyleComesBackAfterTheFacePicks) {
  {
    std::ofstream f("grille.xyz");
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) f << 10.0 * i + 0.25 * j << " " << 10.0 * j << " " << i + j << "\n";
  }
  host.answer("grille.xyz");
  ASSERT_TRUE(host.command("TriangulFXYZ")) << host.lastError();
  resbuf valeur{};
  valeur.restype = RTSHORT;
  valeur.resval.rint = 3;
  ASSERT_EQ(acedSetVar("PICKSTYLE", &valeur), RTNORM);
  // Cancelled at the pick, and after an empty selection.
  for (const char* commande : {"3DPERMUT", "3DSUPPR"})
    for (const char* reponse : {"*cancel*", ""}) {
      host.answer(reponse);
      EXPECT_TRUE(host.command(commande));
      resbuf lu{};
      ASSERT_EQ(acedGetVar("PICKSTYLE", &lu), RTNORM);
      EXPECT_EQ(lu.resval.rint, 3) << commande << " " << reponse;
    }
}

}  // namespace
