// The drag protocol over the command-line stream.
#include "ed/jig.h"

#include <cstring>

#include "ed/answers.h"
#include "ed/userio.h"
#include "ed/useriointernal.h"

// Only kNormal and kNoChange reach update(), and both then report kNormal; any other sampler
// status (cancel, null, keyword, other) is returned as it is, with no update.
AcEdJig::DragStatus AcEdJig::drag() {
  const DragStatus st = sampler();
  if (st != kNormal && st != kNoChange) return st;
  update();
  return kNormal;
}

// The base sampler acquires nothing and reports kNormal, so drag() on a jig that overrides neither
// only calls update().
AcEdJig::DragStatus AcEdJig::sampler() { return kNormal; }

bool AcEdJig::update() { return true; }

AcDbEntity* AcEdJig::entity() const { return nullptr; }

// Null input is refused unless kNullResponseAccepted is set, the one inverted control; for
// example, controls_ holding only kAccept3dCoordinates gives RSG_NONULL | RSG_GETZ.
int AcEdJig::initBits() const {
  int bits = 0;
  if (!(controls_ & kNullResponseAccepted)) bits |= RSG_NONULL;
  if (controls_ & kNoZeroResponseAccepted) bits |= RSG_NOZERO;
  if (controls_ & kNoNegativeResponseAccepted) bits |= RSG_NONEG;
  if (controls_ & kNoDwgLimitsChecking) bits |= RSG_NOLIM;
  if (controls_ & kAccept3dCoordinates) bits |= RSG_GETZ;
  if (controls_ & kAcceptOtherInputString) bits |= RSG_OTHER;
  return bits;
}

AcEdJig::DragStatus AcEdJig::toDragStatus(int status) const {
  switch (status) {
    case RTNORM: return kNormal;
    case RTNONE: return kNull;
    case RTCAN: return kCancel;
    // The last input is compared with the global names of the jig's keywords. Only the first nine
    // count, the i-th from zero giving kKW1 + i, and no match or no input gives kOther.
    case RTKWORD: {
      const char* input = zr::ed::lastInput();
      const std::vector<zr::ed::Keyword> list = zr::ed::parseKeywords(keywords_.c_str());
      for (size_t i = 0; i < list.size() && i < 9; ++i)
        if (input != nullptr && list[i].global == input) return static_cast<DragStatus>(kKW1 + i);
      return kOther;
    }
    default: return kOther;
  }
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
  // acedInitGet is renewed before each acquisition because its bits and keywords hold for the next
  // input call only. The point is written back only on RTNORM, so a cancel or keyword leaves the
  // caller's point as it was.
  acedInitGet(initBits(), keywords_.c_str());
  ads_point p;
  const int st = acedGetPoint(nullptr, prompt_.c_str(), p);
  if (st == RTNORM) point.set(p[0], p[1], p[2]);
  return toDragStatus(st);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint) {
  acedInitGet(initBits(), keywords_.c_str());
  const ads_point base = {basePoint.x, basePoint.y, basePoint.z};
  ads_point p;
  const int st = acedGetPoint(base, prompt_.c_str(), p);
  if (st == RTNORM) point.set(p[0], p[1], p[2]);
  return toDragStatus(st);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) {
  acedInitGet(initBits(), keywords_.c_str());
  return toDragStatus(acedGetDist(nullptr, prompt_.c_str(), &distance));
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
  acedInitGet(initBits(), keywords_.c_str());
  const ads_point base = {basePoint.x, basePoint.y, basePoint.z};
  return toDragStatus(acedGetDist(base, prompt_.c_str(), &distance));
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) {
  acedInitGet(initBits(), keywords_.c_str());
  return toDragStatus(acedGetAngle(nullptr, prompt_.c_str(), &angle));
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
  acedInitGet(initBits(), keywords_.c_str());
  const ads_point base = {basePoint.x, basePoint.y, basePoint.z};
  return toDragStatus(acedGetAngle(base, prompt_.c_str(), &angle));
}
