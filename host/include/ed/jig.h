// The drag protocol: a jig shows an entity that follows the cursor while the person answers.
// Here each sample takes one answer of the command-line stream, so drag() takes one answer:
// the sampler reads it (acquirePoint / acquireDist / acquireAngle), update() reshapes the
// entity, and the answer is final.
#pragma once

#include <string>

#include "db/dbid.h"
#include "ge/gepnt3d.h"

class AcDbEntity;

class AcEdJig {
 public:
  enum DragStatus {
    kModeless = -17,
    kNoChange = -6,
    kCancel = -4,
    kOther = -3,
    kNull = -1,
    kNormal = 0,
    kKW1 = 1, kKW2, kKW3, kKW4, kKW5, kKW6, kKW7, kKW8, kKW9
  };
  enum UserInputControls {
    kGovernedByOrthoMode = 0x0001,
    kNullResponseAccepted = 0x0002,
    kDontEchoCancelForCtrlC = 0x0004,
    kDontUpdateLastPoint = 0x0008,
    kNoDwgLimitsChecking = 0x0010,
    kNoZeroResponseAccepted = 0x0020,
    kNoNegativeResponseAccepted = 0x0040,
    kAccept3dCoordinates = 0x0080,
    kAcceptMouseUpAsPoint = 0x0100,
    kAnyBlankTerminatesInput = 0x0200,
    kInitialBlankTerminatesInput = 0x0400,
    kAcceptOtherInputString = 0x0800,
  };

  AcEdJig() = default;
  virtual ~AcEdJig() = default;

  // One sample: sampler(), then update() when it gives kNormal or kNoChange (returned as
  // kNormal). Any other status is returned as it is: kCancel, kNull (Enter), kKWn (the n-th
  // keyword of the list), kOther.
  DragStatus drag();
  virtual DragStatus sampler();
  virtual bool update();
  virtual AcDbEntity* entity() const;
  // Adds entity() to the current space of the working database and closes it. Its id; a null
  // id when there is no entity or no database (the entity then stays the caller's).
  AcDbObjectId append();

  // Read one answer with the display prompt, the keyword list and the input controls.
  // kNormal, kNull (Enter, when kNullResponseAccepted; otherwise Enter is asked again),
  // kCancel, kKWn, kOther (other text with kAcceptOtherInputString).
  DragStatus acquirePoint(AcGePoint3d& point);
  DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
  DragStatus acquireAngle(double& angle);
  DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);

  const char* dispPrompt() const { return prompt_.c_str(); }
  void setDispPrompt(const char* prompt) { prompt_ = prompt != nullptr ? prompt : ""; }
  const char* keywordList() const { return keywords_.c_str(); }
  void setKeywordList(const char* list) { keywords_ = list != nullptr ? list : ""; }
  UserInputControls userInputControls() const { return controls_; }
  void setUserInputControls(UserInputControls controls) { controls_ = controls; }

 private:
  int initBits() const;
  DragStatus toDragStatus(int status) const;

  std::string prompt_;
  std::string keywords_;
  UserInputControls controls_ = static_cast<UserInputControls>(0);
};
