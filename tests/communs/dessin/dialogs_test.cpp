// The yes/no confirmation dialog read from the support folder's DCL file.
#include <cstdlib>

#include "core/console.h"
#include "dialogueUtil.h"
#include "drawing_fixture.h"
#include "ed/output.h"
#include "ed/outputinternal.h"

TEST_F(Drawing, ConfirmationAnswers) {
  unsetenv("MORVAINE");
  unsetenv("ZUREREV_ROOT");
  // Each queued click answers one dialog, oui giving true and non false; the queue must end empty,
  // so each call takes exactly one click.
  zr::Console::instance().queue("click oui");
  EXPECT_TRUE(confirmerOuiNon("Effacer le modèle ?"));
  zr::Console::instance().queue("click non");
  EXPECT_FALSE(confirmerOuiNon("Effacer le modèle ?"));
  EXPECT_EQ(zr::Console::instance().queued(), 0u);
}

TEST_F(Drawing, ConfirmationWithoutItsFileAlerts) {
  // With the support folder pointing nowhere the dialog file cannot be opened: the call answers
  // false and raises exactly one alert.
  setenv("MORVAINE", "/nonexistent/support", 1);
  zr::ed::alerts().clear();
  EXPECT_FALSE(confirmerOuiNon("x"));
  ASSERT_EQ(zr::ed::alerts().size(), 1u);
  EXPECT_EQ(zr::ed::alerts()[0], "\nEchec ouverture boite de dialogue \nde confirmation");
  unsetenv("MORVAINE");
}
