// The horizontal alignment's records (the element count, then the elements) and its debug line.
#include "CResbuf.h"
#include "axeEnPlan.h"
#include "fichierTague.h"
#include "texteUtil.h"

int axeEnPlan::SaveToFile(int fd) const {
  const int n = nbElements();
  if (!ecrireEntier(fd, &n)) return 0;
  for (const elementAxePlan& e : elements) {
    if (!e.SaveToFile(fd)) return 0;
  }
  return 1;
}

// The count only bounds the loop: elements are appended as they are read, so a count larger
// than the record stops at the first missing element without reserving anything for it.
int axeEnPlan::LoadFromFile(int fd) {
  int n = 0;
  if (!lireEntier(fd, &n) || n < 0) return 0;
  CArray<elementAxePlan> lus;
  for (int i = 0; i < n; ++i) {
    elementAxePlan e;
    if (!e.LoadFromFile(fd)) return 0;
    lus.Add(e);
  }
  elements.Copy(lus);
  return 1;
}

int axeEnPlan::SaveToXrecord(CResbuf& rb) const {
  if (!rb.addInt(nbElements())) return 0;
  for (const elementAxePlan& e : elements) {
    if (!e.SaveToXrecord(rb)) return 0;
  }
  return 1;
}

int axeEnPlan::LoadFromXrecord(CResbuf& rb) {
  int n = 0;
  if (!rb.getInt(&n) || n < 0) return 0;
  CArray<elementAxePlan> lus;
  for (int i = 0; i < n; ++i) {
    elementAxePlan e;
    if (!e.LoadFromXrecord(rb)) return 0;
    lus.Add(e);
  }
  elements.Copy(lus);
  return 1;
}

void axeEnPlan::dump(int indentation) const {
  CString ligne;
  ligne.Format("Nbre de segments = %d", nbElements());
  logDebugInfo(indentation, ligne);
}
