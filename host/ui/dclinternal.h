// The DCL runtime as the host's own code and tests reach it: the last dialog's state, the hook
// running the LISP actions of a file, the parser.
#pragma once

#include "ui/dcl.h"

namespace zr::ui {

struct DclImageOp {
  bool fill = true;  // a filled rectangle (x, y, width, height), else a vector (x1, y1, x2, y2)
  int a = 0, b = 0, c = 0, d = 0;
  int color = 0;
};

// The state of the last DCL dialog when ads_start_dialog returned, for tests.
struct DclSnapshot {
  std::string name;
  int status = 0;
  std::map<std::string, std::string> values;                 // by key
  std::map<std::string, std::vector<std::string>> lists;     // list tiles by key
  std::map<std::string, std::vector<DclImageOp>> images;     // image tiles by key
};
const DclSnapshot& lastDclDialog();

// Actions written in the file (action = "(...)") are LISP: without a C action the runtime
// hands them to this hook with the tile's key, value and reason ($key, $value, $reason).
using DclLispAction = std::function<void(ads_hdlg dialog, const std::string& expression,
                                         const std::string& key, const std::string& value,
                                         int reason)>;
void setDclLispAction(DclLispAction hook);

// Parses DCL text; false with `error` ("ligne N : ...") when it does not parse. The names of
// the dialogs it defines are listed in `dialogs`.
bool parseDcl(const std::string& text, std::vector<std::string>& dialogs, std::string& error);

}  // namespace zr::ui
