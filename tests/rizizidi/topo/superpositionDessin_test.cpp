// The label overlap removal on its own: the places tried around a block (spaced by its larger
// scale), the order in which equal places win, blocks without visible labels, and a label that
// cannot be written back.
#include <string>
#include <vector>

#include "db/dbents.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/selset.h"
#include "Topo/Points/superpositionEtiquettesDessin.h"
#include "topo_fixture.h"

namespace {

class Superposition : public SessionTopo {
 protected:
  // A point block at (x, y) with only its number visible, and its X and Y scales.
  AcDbObjectId bloc(const char* nom, double x, double y, double echelleX = 1.0, double echelleY = 1.0) {
    pointDuDessin p = point({nom, x, y, 1.0, 1});
    EXPECT_EQ(p.creer(true, ""), 1);
    AcDbObjectPointer<AcDbBlockReference> reference(p.block, AcDb::kForWrite);
    EXPECT_EQ(reference.openStatus(), Acad::eOk);
    reference->setScaleFactors(AcGeVector3d(echelleX, echelleY, 1.0));
    for (AcDbObjectId a : reference->attributeIds()) {
      AcDbObjectPointer<AcDbAttribute> attribut(a, AcDb::kForWrite);
      attribut->setInvisible(std::string(attribut->tagConst()) != "NUMPT");
    }
    return p.block;
  }
  // The box of the visible attribute of a block.
  static AcDbExtents boiteNumero(AcDbObjectId id) {
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    AcDbExtents boite;
    for (AcDbObjectId a : reference->attributeIds()) {
      AcDbObjectPointer<AcDbAttribute> attribut(a, AcDb::kForRead);
      if (!attribut->isInvisible()) attribut->getGeomExtents(boite);
    }
    return boite;
  }
  // The labels of the entities, in that order, gathered and placed in memory.
  static void examiner(superpositionEtiquettes& travail, const std::vector<AcDbObjectId>& ids) {
    ads_name ss;
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
    for (AcDbObjectId id : ids) {
      ads_name nom;
      ASSERT_EQ(acdbGetAdsName(nom, id), Acad::eOk);
      acedSSAdd(nom, ss, ss);
    }
    ASSERT_TRUE(travail.ouvrirFichiers());
    travail.collecter(ss);
    travail.verifierSuperpositions();
    acedSSFree(ss);
  }
};

TEST_F(Superposition, PlacesAreSpacedByTheLargerScaleAndTheFirstBestPlaceWins) {
  // A text over the number of a block scaled 1 by 2: every other place is free, so the first,
  // above, wins, 0.5 x 2 x 1.1 above the insertion point and centred on it.
  const AcDbObjectId b = bloc("7", 10, 20, 1.0, 2.0);
  const AcDbExtents numero = boiteNumero(b);
  AcDbObjectId texte;
  ASSERT_EQ(addText("XX", AcGePoint3d(numero.minPoint().x, numero.minPoint().y, 0), 1.0, 0.0, &texte), Acad::eOk);
  superpositionEtiquettes travail;
  examiner(travail, {texte, b});
  ASSERT_EQ(travail.nombreSupports(), 2);
  ASSERT_EQ(travail.nombreEtiquettes(), 2);
  const boiteEtiquette e = boiteDe(travail.etiquette(1));
  const double largeur = numero.maxPoint().x - numero.minPoint().x;
  EXPECT_EQ(travail.etiquette(1).deplace, 1);
  EXPECT_NEAR(e.x, 10 - largeur / 2, 1e-9);
  EXPECT_NEAR(e.y, 20 + 1.1, 1e-9);
  EXPECT_EQ(travail.etiquette(0).deplace, 0);  // the text stays

  travail.appliquer();
  const AcDbExtents apres = boiteNumero(b);
  EXPECT_NEAR(apres.minPoint().x, 10 - largeur / 2, 1e-9);
  EXPECT_NEAR(apres.minPoint().y, 21.1, 1e-9);
}

TEST_F(Superposition, ABlockWithoutVisibleLabelTakesNoOwnerIndex) {
  const AcDbObjectId cache = bloc("1", 0, 0);
  {
    AcDbObjectPointer<AcDbBlockReference> reference(cache, AcDb::kForRead);
    for (AcDbObjectId a : reference->attributeIds()) {
      AcDbObjectPointer<AcDbAttribute> attribut(a, AcDb::kForWrite);
      attribut->setInvisible(true);
    }
  }
  // Two blocks far from the first, at one spot: the labels go around their own insertion point.
  const AcDbObjectId b = bloc("2", 100, 0);
  const AcDbObjectId c = bloc("3", 100, 0);
  superpositionEtiquettes travail;
  examiner(travail, {cache, b, c});
  ASSERT_EQ(travail.nombreSupports(), 2);
  ASSERT_EQ(travail.nombreEtiquettes(), 2);
  EXPECT_EQ(int32_t{travail.etiquette(0).support}, 0);
  EXPECT_EQ(int32_t{travail.etiquette(1).support}, 1);
  // The first label of the pile takes the first free place around (100, 0): above it.
  EXPECT_EQ(travail.etiquette(0).deplace, 1);
  const boiteEtiquette premiere = boiteDe(travail.etiquette(0));
  EXPECT_NEAR(premiere.x, 100 - premiere.largeur / 2, 1e-9);
  EXPECT_NEAR(premiere.y, 0.55, 1e-9);
}

TEST_F(Superposition, ALabelThatCannotBeWrittenBackIsReported) {
  const AcDbObjectId b = bloc("1", 0, 0);
  const AcDbObjectId c = bloc("2", 0, 0);
  superpositionEtiquettes travail;
  examiner(travail, {b, c});
  ASSERT_EQ(travail.etiquette(0).deplace, 1);
  // The label that moved is gone from the drawing before it is written back.
  {
    AcDbObjectPointer<AcDbBlockReference> reference(b, AcDb::kForRead);
    for (AcDbObjectId a : reference->attributeIds()) {
      AcDbObjectPointer<AcDbAttribute> attribut(a, AcDb::kForWrite);
      attribut->erase();
    }
  }
  host.takeOutput();
  travail.appliquer();
  EXPECT_NE(host.output().find("\nEchec du déplacement d'une étiquette (entmod)."), std::string::npos) << host.output();
}

}  // namespace
