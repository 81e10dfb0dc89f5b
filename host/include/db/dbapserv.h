// The host application's services as the database sees them: the working database.
#pragma once

class AcDbDatabase;

class AcDbHostApplicationServices {
 public:
  // The database commands work on (the current document's); may be null.
  AcDbDatabase* workingDatabase() const { return working_; }
  void setWorkingDatabase(AcDbDatabase* db) { working_ = db; }

 private:
  AcDbDatabase* working_ = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
