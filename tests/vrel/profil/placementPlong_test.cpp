// Dialog 162, the placement of a profile on a profile sheet, driven as a person would: fields
// left with values it refuses, the stretch limits, "Tout", OK's range checks, and the choices
// kept from one run to the next by the module's instance.
#include <gtest/gtest.h>

#include "CUndoMark.h"
#include "Profil/CParamPlacementPlong.h"
#include "host_fixture.h"

namespace {

class PlacementPlong : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  void TearDown() override { libererParamPlacementPlong(); }
  // A run of the module's dialog with the stretch shown between the limits.
  int executer(std::initializer_list<std::string> lignes, double limiteMin = 120.0, double limiteMax = 850.0) {
    CParamPlacementPlong& d = paramPlacementPlong();
    d.placerDe = d.limiteMin = limiteMin;
    d.placerA = d.limiteMax = limiteMax;
    d.intervalleVisible = 1;
    host.answers(lignes);
    CModuleResourceGuard guard;
    const int r = static_cast<int>(d.DoModal());
    EXPECT_EQ(host.pendingAnswers(), 0u);
    return r;
  }
  zr::test::HostSession host;
};

TEST_F(PlacementPlong, LeftFieldsPutBackValidValues) {
  // Zero text height and scale, a start before the lower limit, an end after the upper one.
  ASSERT_EQ(executer({"dlg set 1397 0", "dlg set 1398 0", "dlg set 1399 100", "dlg set 1400 900", "dlg focus 1390",
                      "dlg ok"}),
            IDOK);
  const CParamPlacementPlong& d = paramPlacementPlong();
  EXPECT_EQ(d.hauteurTextes, 2.5);
  EXPECT_EQ(d.echelleVert, 10.0);
  EXPECT_EQ(d.placerDe, 120.0);
  EXPECT_EQ(d.placerA, 850.0);
  // Values within the limits are kept.
  ASSERT_EQ(executer({"dlg set 1399 130.5", "dlg set 1400 800", "dlg set 1397 3", "dlg ok"}), IDOK);
  EXPECT_EQ(d.placerDe, 130.5);
  EXPECT_EQ(d.placerA, 800.0);
  EXPECT_EQ(d.hauteurTextes, 3.0);
}

TEST_F(PlacementPlong, ToutRestoresTheLimitsAndKeepsTheTicks) {
  ASSERT_EQ(executer({"dlg check 1394 1", "dlg set 1399 200", "dlg set 1400 300", "dlg click 1376", "dlg ok"}), IDOK);
  const CParamPlacementPlong& d = paramPlacementPlong();
  EXPECT_EQ(d.placerDe, 120.0);
  EXPECT_EQ(d.placerA, 850.0);
  EXPECT_EQ(d.matriceAEP, 1);
}

TEST_F(PlacementPlong, OkRefusesAScaleOutOfRange) {
  EXPECT_EQ(executer({"dlg set 1398 0.005", "dlg ok", "dlg ok", "dlg cancel"}), IDCANCEL);
  EXPECT_EQ(host.messageBoxTexts().size(), 1u);
}

TEST_F(PlacementPlong, ChoicesCarryOverUntilTheModuleGoes) {
  ASSERT_EQ(executer({"dlg check 1391 1", "dlg check 1390 0", "dlg set 1398 5", "dlg set 1397 1.5", "dlg ok"}), IDOK);
  CParamPlacementPlong& d = paramPlacementPlong();
  EXPECT_EQ(d.matriceVoirie, 1);
  // The next run shows them: OK at once keeps them.
  ASSERT_EQ(executer({"dlg ok"}), IDOK);
  EXPECT_EQ(paramPlacementPlong().matriceVoirie, 1);
  EXPECT_EQ(paramPlacementPlong().matriceTN, 0);
  EXPECT_EQ(paramPlacementPlong().echelleVert, 5.0);
  EXPECT_EQ(paramPlacementPlong().hauteurTextes, 1.5);
  // A new instance (the module loaded again) starts from the defaults.
  libererParamPlacementPlong();
  EXPECT_EQ(paramPlacementPlong().matriceTN, 1);
  EXPECT_EQ(paramPlacementPlong().echelleVert, 10.0);
  EXPECT_EQ(paramPlacementPlong().hauteurTextes, 2.0);
}

}  // namespace
